// The three usage events, as the local event log keeps them.
#include "analytics/Analytics2.h"
#include "analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty list, so a log that was never written shows up as a
// wrong line count in the caller. Splitting after the last newline leaves an empty piece, which is
// skipped. A line that is not valid JSON still counts, as an empty object.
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

// The type is local to this unnamed namespace, so the logging call has to accept it by its members
// rather than by a known type name. The path is filled in but must not turn up among the logged
// parameters.
struct CataloguePreview
{
    QString name;
    QString relativePath;
};

struct AlternateIcon
{
    QString iconName;
    QString displayName;
};

struct ForecastProvider
{
    QString id;
    QString name;
};

// Configures the client before installing it, since an unconfigured client writes nothing. The
// destructor body runs before the member is destroyed, so the global pointer is cleared while the
// client still exists.
struct InstalledClient
{
    explicit InstalledClient(const QString &path)
        : client(path)
    {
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
    InstalledClient installed(path);

    const ForecastProvider defaultProvider{QStringLiteral("vc"), QStringLiteral("Visual Crossing")};
    Analytics2::logThemeSelected(CataloguePreview{QStringLiteral("Ocean"), QStringLiteral("Themes/Ocean")});
    Analytics2::logWeatherProviderSelected(defaultProvider);
    Analytics2::logAppIconSelected(AlternateIcon{QStringLiteral("onyx"), QStringLiteral("Onyx")});
    Analytics2::logAppIconSelected(AlternateIcon{QStringLiteral("onyx"), QStringLiteral("Onyx")});

    const QList<QJsonObject> lines = readLines(path);
    // Fatal, because the checks below index the list: one theme, one provider and two icon events
    // make four.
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
    // Sent without a call to configure(), so it must not even create the file.
    client.logEvent(QStringLiteral("early"), {});
    Analytics2::install(nullptr);
    Analytics2::logThemeSelected(CataloguePreview{QStringLiteral("Light"), QStringLiteral("Themes/Light")});
    EXPECT_FALSE(QFile::exists(path));
}
