#pragma once

#include "CoordinateRegion.h"
#include "model/BaseHomeModel.h"
#include "model/Location.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

/**
 * The model of the home screen's radar card: the place, the map region around it (8.5° by 8.5°)
 * and the base-map appearance, which follows the radar screen's stored "radar_mapAppearance"
 * while the card lives. Main thread only.
 */
class RadarModel : public QObject, public BaseHomeModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home view model")
    Q_PROPERTY(HomeSections::HomeSectionId id READ id CONSTANT FINAL)
    Q_PROPERTY(Location location READ location CONSTANT FINAL)
    Q_PROPERTY(CoordinateRegion coordinateRegion READ coordinateRegion CONSTANT FINAL)
    Q_PROPERTY(QString mapAppearance READ mapAppearance WRITE setMapAppearance NOTIFY mapAppearanceChanged FINAL)

public:
    static constexpr double regionSpan = 8.5; ///< degrees of latitude and of longitude

    /**
     * `store` is the application's standard store; it must outlive the model. The appearance is
     * the stored one, else "satellite" when the earlier map type is satellite or hybrid, else "auto".
     */
    explicit RadarModel(const Location &location, QObject *parent = nullptr);
    RadarModel(const Location &location, UserDefaults &store, QObject *parent = nullptr);

    HomeSectionId id() const override { return HomeSectionId::radarSection; }
    Location location() const { return m_location; }
    CoordinateRegion coordinateRegion() const { return m_coordinateRegion; }

    QString mapAppearance() const { return m_mapAppearance; }
    void setMapAppearance(const QString &appearance);

Q_SIGNALS:
    void mapAppearanceChanged();

private:
    void userDefaultsChanged();

    UserDefaults &m_store;
    Location m_location;
    CoordinateRegion m_coordinateRegion;
    QString m_mapAppearance;
};
