#pragma once

#include "RadarCyclone.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "RadarViewModel.h"

/** Texts of the cyclone cards. */
namespace RadarCycloneTexts {
/** The classification of `point` for a storm of `basin`: depression, storm, or hurricane/typhoon/cyclone with its category. */
QString classification(const RadarCyclonePoint &point, const std::optional<QString> &basin);
/** Classification and basin, each when present, joined by " · ". */
QString classificationLine(const RadarCyclone &storm);
/** "–" without a category, "Cat n" for "C1" … "C5", else the category itself. */
QString badgeText(const RadarCyclonePoint &point);
/** The storm's forecasts with the official ones first, the rest in feed order. */
QList<RadarCycloneForecast> orderedSources(const RadarCyclone &storm);
} // namespace RadarCycloneTexts

/**
 * The active storms of a radar view model as cards: name, classification, badge, the wind,
 * pressure and movement texts in the user's units, and the forecast sources to choose from.
 */
class RadarCycloneListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RadarViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    /** The accessibility label of the cyclones button, e.g. "2 active cyclones". */
    Q_PROPERTY(QString countLabel READ countLabel NOTIFY countChanged FINAL)
    /** Category and latitude of the button's marker: the selected storm's point, else the first storm's. */
    Q_PROPERTY(QString leadCategory READ leadCategory NOTIFY countChanged FINAL)
    Q_PROPERTY(double leadLatitude READ leadLatitude NOTIFY countChanged FINAL)
    Q_PROPERTY(QString speedUnit READ speedUnit WRITE setSpeedUnit NOTIFY unitsChanged FINAL)
    Q_PROPERTY(QString pressureUnit READ pressureUnit WRITE setPressureUnit NOTIFY unitsChanged FINAL)

public:
    enum Role {
        StormIdRole = Qt::UserRole + 1,
        NameRole,
        ClassificationRole,
        BadgeTextRole,
        BadgeColorRole,
        CategoryRole,
        LatitudeRole,
        WindRole,
        PressureRole,
        MovementRole,
        SelectedRole,
        SourcesRole, ///< list of { source, label, official, selected }
    };
    Q_ENUM(Role)

    explicit RadarCycloneListModel(QObject *parent = nullptr);

    RadarViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(RadarViewModel *model);
    int count() const { return rowCount(); }
    QString countLabel() const;
    QString leadCategory() const { return leadPoint().category.value_or(QString()); }
    double leadLatitude() const { return leadPoint().lat; }
    QString speedUnit() const { return m_speedUnit; }
    void setSpeedUnit(const QString &unit);
    QString pressureUnit() const { return m_pressureUnit; }
    void setPressureUnit(const QString &unit);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /** Opens the storm of `row`: selects it, closes the panel and flies the camera to it. */
    Q_INVOKABLE void open(int row);
    /** Chooses the forecast `source` of the storm of `row` and selects the storm. */
    Q_INVOKABLE void chooseSource(int row, const QString &source);

signals:
    void viewModelChanged();
    void countChanged();
    void unitsChanged();

private:
    void reload();
    RadarCyclonePoint leadPoint() const;

    QPointer<RadarViewModel> m_viewModel;
    QList<QMetaObject::Connection> m_connections;
    QList<RadarCyclone> m_storms;
    QString m_speedUnit = QStringLiteral("km/h");
    QString m_pressureUnit = QStringLiteral("hPa");
};
