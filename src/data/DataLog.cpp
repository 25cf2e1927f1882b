/*
 * Writes data errors as warnings with a shortened address, so a caller may pass the full request
 * URL.
 */
#include "DataLog.h"

Q_LOGGING_CATEGORY(lcData, "cirranel.data")

QString loggableAddress(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

void logDataError(const DataError &error, const QUrl &url)
{
    qCWarning(lcData).noquote() << DataError::kindName(error.kind) << "error for" << loggableAddress(url) << "-"
                                << error.message;
}
