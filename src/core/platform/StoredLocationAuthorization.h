#pragma once

#include "platform/LocationAuthorization.h"
#include "platform/LocationPermissionPrompt.h"

#include <QString>

/**
 * The location authorisation this program keeps itself: the status is stored in a small JSON
 * file in the app's config directory and read again at the next start. Asking while the status
 * is not determined raises the in-app prompt; the user's answer is stored (authorised when in
 * use, or denied) and announced with `statusChanged`.
 *
 * A missing, unreadable or malformed file reads as not determined.
 */
class StoredLocationAuthorization : public LocationAuthorization
{
    Q_OBJECT

public:
    /** `filePath` empty: "location-authorization.json" in the app's config directory. */
    explicit StoredLocationAuthorization(const QString &filePath = {}, QObject *parent = nullptr);

    /** The process-wide instance, made on first use (on the main thread) and never released. */
    static StoredLocationAuthorization *shared();

    static QString defaultFilePath();

    LocationAuthorizationStatus::Status status() const override { return m_status; }
    void requestWhenInUseAuthorization() override;

    /** Sets and stores the status (settings, tests); emits `statusChanged` when it changes. */
    void setStatus(LocationAuthorizationStatus::Status status);

    LocationPermissionPrompt *prompt() { return &m_prompt; }
    QString filePath() const { return m_filePath; }

private:
    static LocationAuthorizationStatus::Status readStatus(const QString &filePath);
    bool writeStatus(LocationAuthorizationStatus::Status status) const;

    QString m_filePath;
    LocationAuthorizationStatus::Status m_status = LocationAuthorizationStatus::NotDetermined;
    LocationPermissionPrompt m_prompt;
};
