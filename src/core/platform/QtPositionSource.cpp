/*
 * Answers a location request with a fix or a failure, signalled only after the request has
 * returned. A request makes sure a source exists, then queues its start on the event loop; the
 * source's signals come back to the two handlers. The flag m_requestActive ties this together:
 * whichever handler, failure path or stop clears it first ends the request, and later arrivals are
 * dropped.
 */
#include "platform/QtPositionSource.h"

#include <QFile>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QNmeaPositionInfoSource>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcPosition, "cirranel.position")

QtPositionSource::QtPositionSource(QObject *parent)
    : QtPositionSource(qEnvironmentVariable("CIRRANEL_NMEA_FILE"), parent)
{
}

QtPositionSource::QtPositionSource(const QString &nmeaFile, QObject *parent)
    : PositionSource(parent)
    , m_nmeaFile(nmeaFile)
{
}

QtPositionSource::~QtPositionSource() = default;

// Leaves m_source null when the log cannot be opened or the system offers no source, which
// requestLocation turns into a failure. A missing system source is looked for again on the next
// request.
void QtPositionSource::ensureSource()
{
    if (!m_nmeaFile.isEmpty()) {
        // A fresh replay per request: a simulated log that has been read to its end has no more
        // fixes to give.
        if (m_source) {
            m_source->stopUpdates();
            // The old source lives on until the event loop deletes it, so without this a late fix
            // from it could answer the new request.
            m_source->disconnect(this);
            m_source->deleteLater(); // may be the sender of the signal we are handling
            m_source = nullptr;
        }
        auto *file = new QFile(m_nmeaFile);
        if (!file->open(QIODevice::ReadOnly)) {
            qCWarning(lcPosition) << "cannot open NMEA log" << m_nmeaFile << file->errorString();
            delete file;
            return;
        }
        auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
        // setDevice takes no ownership; as a child of the source the file is closed and freed with
        // it.
        file->setParent(nmea);
        nmea->setDevice(file);
        m_source = nmea;
    } else if (!m_source) {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
        if (!m_source) {
            qCInfo(lcPosition) << "no position source on this machine";
            return;
        }
    } else {
        return; // the system's source is made once and kept
    }
    if (m_source) {
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &QtPositionSource::onPositionUpdated);
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
                [this](QGeoPositionInfoSource::Error e) { onError(int(e)); });
    }
}

void QtPositionSource::requestLocation()
{
    ensureSource();
    m_requestActive = true;
    if (!m_source) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A stop before this runs silences the failure. Two requests in a row give one
                // failure, since the first queued call clears the flag.
                if (!m_requestActive)
                    return;
                m_requestActive = false;
                Q_EMIT failed(PositionSourceError::NotAvailable);
            },
            Qt::QueuedConnection);
        return;
    }
    // Started from the event loop: a source may answer from inside the call (a simulated log
    // does), and callers are promised the answer only after `requestLocation` returns.
    QMetaObject::invokeMethod(
        this,
        [this, source = QPointer<QGeoPositionInfoSource>(m_source)] {
            // Skips the start when the request was stopped meanwhile, or when a later replay
            // request has already put another source in place.
            if (!m_requestActive || !source || source != m_source)
                return;
            if (m_nmeaFile.isEmpty())
                source->requestUpdate(requestTimeoutMs);
            else
                source->startUpdates(); // a simulated log answers no one-shot request; the first fix ends it
        },
        Qt::QueuedConnection);
}

void QtPositionSource::stopUpdatingLocation()
{
    // stopUpdates does not cancel a pending requestUpdate; with the flag cleared, its answer is
    // ignored.
    m_requestActive = false;
    if (m_source)
        m_source->stopUpdates();
}

void QtPositionSource::onPositionUpdated(const QGeoPositionInfo &info)
{
    if (!m_requestActive)
        return;
    // Cleared before the signal so that a slot may request again at once. Such a request can
    // replace m_source, so nothing touches it after the emit.
    m_requestActive = false;
    m_source->stopUpdates();
    PositionFix fix;
    fix.latitude = info.coordinate().latitude();
    fix.longitude = info.coordinate().longitude();
    fix.timestamp = info.timestamp();
    // The accuracy also carries validity: -1 marks an unusable fix, NaN a valid one whose accuracy
    // the source did not report.
    if (!info.isValid() || !info.coordinate().isValid())
        fix.horizontalAccuracy = -1;
    else if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        fix.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    else
        fix.horizontalAccuracy = std::numeric_limits<double>::quiet_NaN();
    Q_EMIT locationsUpdated({fix});
}

// Takes an int because the header only forward-declares the source class and so cannot name its
// nested Error enum.
void QtPositionSource::onError(int error)
{
    if (!m_requestActive || error == QGeoPositionInfoSource::NoError)
        return;
    m_requestActive = false;
    switch (QGeoPositionInfoSource::Error(error)) {
    case QGeoPositionInfoSource::AccessError:
        Q_EMIT failed(PositionSourceError::AccessDenied);
        break;
    case QGeoPositionInfoSource::UpdateTimeoutError:
        Q_EMIT failed(PositionSourceError::Timeout);
        break;
    case QGeoPositionInfoSource::ClosedError:
        Q_EMIT failed(PositionSourceError::NotAvailable);
        break;
    default:
        Q_EMIT failed(PositionSourceError::Unknown);
        break;
    }
}

const char *PositionSourceFailure::what() const noexcept
{
    switch (m_error) {
    case PositionSourceError::AccessDenied:
        return "access to the position denied";
    case PositionSourceError::NotAvailable:
        return "no position source available";
    case PositionSourceError::Timeout:
        return "no position fix in time";
    case PositionSourceError::Unknown:
        break;
    }
    return "position source failed";
}
