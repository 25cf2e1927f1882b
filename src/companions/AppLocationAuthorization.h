#pragma once

#include "platform/LocationAuthorization.h"

#include <QString>

/**
 * The app's stored location authorisation as another program of the app group sees it: read
 * once from the app's own file (not from a file of the running program), never written, and
 * never asking the user, so a request while the status is not determined changes nothing. Only
 * the app itself prompts.
 */
class AppLocationAuthorization : public LocationAuthorization
{
    Q_OBJECT

public:
    /** The application name whose configuration folder holds the file. */
    static constexpr char appName[] = "Cirranel";

    /** `filePath` empty: the app's "location-authorization.json" (`appFilePath`). */
    explicit AppLocationAuthorization(const QString &filePath = {}, QObject *parent = nullptr);

    /** "<XDG config home>/Cirranel/location-authorization.json", whatever program asks. */
    static QString appFilePath();

    LocationAuthorizationStatus::Status status() const override { return m_status; }
    void requestWhenInUseAuthorization() override {}

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
    LocationAuthorizationStatus::Status m_status;
};
