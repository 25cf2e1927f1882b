// The attribution client's switch: an empty developer key keeps it off, and the key never reaches its log.
#include "app/platform/AttributionClient.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Reads a log of one JSON object per line. A file that can't be opened gives an empty list, so a
// client that never wrote its log counts as zero lines.
QList<QJsonObject> readLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Splitting text that ends in a line break leaves an empty last piece, which would otherwise
    // count as one line too many.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    return lines;
}

} // namespace

TEST(Attribution, AnEmptyKeyKeepsTheClientOffAndTheKeyNeverReachesTheLog)
{
    QTemporaryDir dir;
    struct Row
    {
        QString key;
        int lines;
    };
    const Row rows[] = {{QString(), 0}, {QStringLiteral("secret-dev-key"), 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        // Each row logs to its own file, so the lines counted come from that row's client alone.
        const QString path = dir.filePath(row.key.isEmpty() ? QStringLiteral("off.jsonl") : QStringLiteral("on.jsonl"));
        EventLogAttributionClient client(path);
        client.setDevKey(row.key);
        client.setAppId(QStringLiteral("id42"));
        client.waitForTrackingAuthorization(180.0);
        client.start();
        const QList<QJsonObject> lines = readLines(path);
        // Stops the test on a wrong count, because lines[0] is read below.
        ASSERT_EQ(lines.size(), row.lines);
        if (row.lines) {
            EXPECT_EQ(lines[0]["appId"].toString(), "id42");
            EXPECT_EQ(lines[0]["trackingWaitSeconds"].toDouble(), 180.0);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The raw bytes are searched, not the parsed fields, so the key would be found under
            // any field name.
            EXPECT_FALSE(file.readAll().contains("secret-dev-key"));
        }
    }
}
