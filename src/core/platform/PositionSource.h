#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>

/** One position fix. A negative `horizontalAccuracy` marks an invalid fix; NaN means unknown. */
struct PositionFix
{
    double latitude = 0;            ///< degrees
    double longitude = 0;           ///< degrees
    double horizontalAccuracy = -1; ///< metres
    QDateTime timestamp;
};

/** Why a position request failed. */
enum class PositionSourceError {
    AccessDenied, ///< the user or the system refused access to the position
    NotAvailable, ///< no position source on this machine
    Timeout,      ///< no fix came in time
    Unknown,
};

/**
 * The platform's source of position fixes. `requestLocation` asks for one fix; it arrives with
 * `locationsUpdated` (a list, most recent last) or the request ends with `failed`. Both are
 * emitted on the source's thread, never from inside `requestLocation`. After
 * `stopUpdatingLocation` nothing more is reported until the next request.
 */
class PositionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void requestLocation() = 0;
    virtual void stopUpdatingLocation() = 0;

    /** How close a fix should be, in metres; a hint the source may not be able to honour. */
    virtual void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    double desiredAccuracy() const { return m_desiredAccuracy; }

    /** Movement in metres below which no new fix is reported; a hint as well. */
    virtual void setDistanceFilter(double metres) { m_distanceFilter = metres; }
    double distanceFilter() const { return m_distanceFilter; }

Q_SIGNALS:
    void locationsUpdated(const QList<PositionFix> &fixes);
    void failed(PositionSourceError error);

private:
    double m_desiredAccuracy = 0;
    double m_distanceFilter = 0;
};

Q_DECLARE_METATYPE(PositionFix)

#include <exception>

/** A failed position request, thrown or passed on as an error value. */
class PositionSourceFailure : public std::exception
{
public:
    explicit PositionSourceFailure(PositionSourceError error)
        : m_error(error)
    {
    }
    PositionSourceError error() const { return m_error; }
    const char *what() const noexcept override;

private:
    PositionSourceError m_error;
};
