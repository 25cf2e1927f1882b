// The three usage events, as the local event log keeps them, and the attribution client's switch.
#include "app/Analytics2.h"
#include "app/platform/AnalyticsClient.h"
#include "app/platform/AttributionClient.h"
#include "data/WeatherProvider.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Parses the log as one JSON object per line. A file that cannot be opened gives an empty list,
// which the tests count as zero events; a line that is not valid JSON still counts, as an empty
// object.
QList<QJsonObject> readLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    return lines;
}

// Input for the theme event. Only the name is expected in the log, and comparing the whole
// parameter object would reveal a path written beside it.
struct CataloguePreview
{
    QString name;
    QString relativePath;
};

// The two names differ in their first letter, "onyx" and "Onyx", so the test can tell which of
// them was logged.
struct AlternateIcon
{
    QString iconName;
    QString displayName;
};

// Installs a configured client for the length of a scope. The destructor's body runs before the
// client member is destroyed, so Analytics2 is not left pointing at a dead object for later tests.
struct InstalledClient
{
    explicit InstalledClient(const QString &path)
        : client(path)
    {
        // Configuration has to come first, since the client is expected to drop events until then.
        client.configure();
        Analytics2::install(&client);
    }
    ~InstalledClient() { Analytics2::install(nullptr); }
    EventLogAnalyticsClient client;
};

} // namespace

TEST(Analytics, TheThreeEventsCarryTheirNamesAndParameters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analytics.jsonl"));
    // Declared after the directory, so it is uninstalled and destroyed before the directory is
    // removed.
    InstalledClient installed(path);

    const WeatherProvider &defaultProvider = WeatherProvider::allProviders().constFirst();
    // The expected parameters below name this id, so a different first provider stops the test
    // here.
    ASSERT_EQ(defaultProvider.id, "vc");
    Analytics2::logThemeSelected(CataloguePreview{QStringLiteral("Ocean"), QStringLiteral("Themes/Ocean")});
    Analytics2::logWeatherProviderSelected(defaultProvider);
    Analytics2::logAppIconSelected(AlternateIcon{QStringLiteral("onyx"), QStringLiteral("Onyx")});
    Analytics2::logAppIconSelected(AlternateIcon{QStringLiteral("onyx"), QStringLiteral("Onyx")});

    const QList<QJsonObject> lines = readLines(path);
    // Stops the test before the indexing below if a line is missing. The count is four because the
    // same icon is logged twice.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0]["event"].toString(), "theme_selected");
    EXPECT_EQ(lines[0]["params"].toObject(), (QJsonObject{{"theme_name", "Ocean"}}));
    EXPECT_EQ(lines[1]["event"].toString(), "weather_provider_selected");
    EXPECT_EQ(lines[1]["params"].toObject(),
              (QJsonObject{{"provider_id", "vc"}, {"provider_name", defaultProvider.name}}));
    EXPECT_EQ(lines[2]["event"].toString(), "app_icon_selected");
    // The display name, not the name of the icon resource.
    EXPECT_EQ(lines[2]["params"].toObject(), (QJsonObject{{"icon_name", "Onyx"}}));
    // Repeats are never filtered.
    EXPECT_EQ(lines[3]["event"].toString(), "app_icon_selected");
    EXPECT_TRUE(lines[0]["time"].isDouble());
}

TEST(Analytics, NothingIsLoggedBeforeConfigurationOrWithoutAClient)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analytics.jsonl"));
    EventLogAnalyticsClient client(path);
    // Sent straight to a client that was never configured; it must write nothing.
    client.logEvent(QStringLiteral("early"), {});
    // With no client installed, the logging call must simply return.
    Analytics2::install(nullptr);
    Analytics2::logThemeSelected(CataloguePreview{QStringLiteral("Light"), QStringLiteral("Themes/Light")});
    // Checking for the file, not for its lines, also proves that constructing the client does not
    // create it.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Attribution, AnEmptyKeyKeepsTheClientOffAndTheKeyNeverReachesTheLog)
{
    QTemporaryDir dir;
    struct Row
    {
        QString key;
        // The number of log lines expected after start().
        int lines;
    };
    const Row rows[] = {{QString(), 0}, {QStringLiteral("secret-dev-key"), 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        // Each row has its own file, so lines from one cannot be counted for the other.
        const QString path = dir.filePath(row.key.isEmpty() ? QStringLiteral("off.jsonl") : QStringLiteral("on.jsonl"));
        EventLogAttributionClient client(path);
        // The key, id and wait are set before start(), because the line it writes is expected to
        // carry the id and the wait.
        client.setDevKey(row.key);
        client.setAppId(QStringLiteral("id42"));
        client.waitForTrackingAuthorization(180.0);
        client.start();
        const QList<QJsonObject> lines = readLines(path);
        // Must hold before lines[0] is read; a row expecting no lines skips the content checks.
        ASSERT_EQ(lines.size(), row.lines);
        if (row.lines) {
            EXPECT_EQ(lines[0]["appId"].toString(), "id42");
            EXPECT_EQ(lines[0]["trackingWaitSeconds"].toDouble(), 180.0);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The raw bytes are searched instead of parsed fields, so the key would be found under
            // any field name.
            EXPECT_FALSE(file.readAll().contains("secret-dev-key"));
        }
    }
}
