#pragma once

#include "model/Location.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

/**
 * The current temperature of one place as a row shows it ("22°"), fetched for a forecast provider.
 * Each change of the place or the provider starts a new fetch and forgets the shown text; an
 * answer for an earlier place or provider is dropped, and an answer that arrives after the row is
 * gone touches nothing. No place, the placeholder position (0, 0) and positions that are not on
 * the globe fetch nothing. A failed fetch shows no text; a later change tries again.
 *
 * A row hands over its whole place at once (`place`): its position is what is fetched for, and
 * the row's two lines and whether it is the device position are read from it here, in one step,
 * instead of by a binding each.
 */
class PlaceTemperature : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPlace READ hasPlace WRITE setHasPlace NOTIFY placeChanged FINAL)
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY placeChanged FINAL)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY placeChanged FINAL)
    /** Sets `latitude` and `longitude` from the place and keeps it for the lines below. */
    Q_PROPERTY(Location place READ place WRITE setPlace NOTIFY placeChanged FINAL)
    /** The place's title, or "---" without a place or a title. */
    Q_PROPERTY(QString titleLine READ titleLine NOTIFY placeChanged FINAL)
    /** The place's subtitle, or "---" without a place or a subtitle. */
    Q_PROPERTY(QString subtitleLine READ subtitleLine NOTIFY placeChanged FINAL)
    /** Whether there is a place and it is the device-position row. */
    Q_PROPERTY(bool isDevicePosition READ isDevicePosition NOTIFY placeChanged FINAL)
    /** A provider identifier; empty takes the stored "weatherProvider" (unknown ones give "vc"). */
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged FINAL)
    /** Empty while there is no temperature. */
    Q_PROPERTY(QString temperature READ temperature NOTIFY temperatureChanged FINAL)
    /**
     * Whether this object has had a temperature at some time: a row makes the temperature's text
     * then, and keeps it while it is shown for other places (a first frame has no temperatures).
     */
    Q_PROPERTY(bool hadTemperature READ hadTemperature NOTIFY hadTemperatureChanged FINAL)

public:
    /** Fetches the text for a position and a provider identifier; none on any failure. */
    using Fetcher = std::function<QCoro::Task<std::optional<QString>>(double, double, QString)>;

    explicit PlaceTemperature(QObject *parent = nullptr);

    bool hasPlace() const { return m_hasPlace; }
    void setHasPlace(bool hasPlace);
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude);
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude);
    Location place() const { return m_place; }
    void setPlace(const Location &place);
    QString titleLine() const;
    QString subtitleLine() const;
    bool isDevicePosition() const { return m_hasPlace && m_place.id == Location::devicePositionId; }
    QString provider() const { return m_provider; }
    void setProvider(const QString &provider);
    QString temperature() const { return m_temperature; }
    bool hadTemperature() const { return m_hadTemperature; }

    /** Fetches started so far in this process (tests). */
    static int fetchCount();
    /** Replaces how every row fetches (tests point it at a stand-in); an empty one restores the shared repository. */
    static void setFetcher(Fetcher fetcher);

Q_SIGNALS:
    void placeChanged();
    void providerChanged();
    void temperatureChanged();
    void hadTemperatureChanged();

private:
    void scheduleFetch();
    static void startPendingFetches();
    void startFetch(const std::function<QString()> &storedProvider);
    void setTemperature(const QString &text);

    bool m_hasPlace = false;
    double m_latitude = 0;
    double m_longitude = 0;
    Location m_place;
    QString m_provider;
    QString m_temperature;
    quint64 m_generation = 0;
    bool m_scheduled = false;
    bool m_hadTemperature = false;
};
