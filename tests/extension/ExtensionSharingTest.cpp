// The extension and other programs on the same saved places at once: the extension sees every
// change made elsewhere, and concurrent writers lose nothing and leave one selected row.
#include "ExtensionProcess.h"

#include "TempGroupDir.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <QSet>

#include <sqlite3.h>

namespace {

// Names in the order of the answer's "locations" array, repeats kept, so the size of the list
// counts rows. A missing array gives an empty list and an entry without a name gives an empty
// string, so a malformed answer fails a comparison instead of stopping the test.
QStringList names(const QJsonObject &answer)
{
    QStringList list;
    for (const QJsonValue &v : answer.value(QLatin1String("locations")).toArray())
        list << v.toObject().value(QLatin1String("name")).toString();
    return list;
}

ExtensionPlace placeOf(const TempGroupDir &group)
{
    // The test's own stores use $CIRRANEL_GROUP_DIR, which TempGroupDir points at `group`.
    return {group.path(), group.filePath(QStringLiteral("config"))};
}

// Runs one statement on a store opened just for this call and gives the first column of its first
// row. If the store does not open, the statement does not compile or no row comes, the result is a
// null string, which matches none of the expected values.
QString pragma(const char *sql)
{
    auto store = LocationDatabase::create();
    sqlite3_stmt *stmt = nullptr;
    QString value;
    if (store && sqlite3_prepare_v2(store->handle(), sql, -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        // SQLite owns this text and frees it with the statement, so it is copied before the
        // finalize below.
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    // Finalizing a null statement does nothing, so this one call serves the failed paths too.
    sqlite3_finalize(stmt);
    return value;
}

} // namespace

// One extension process answers all three requests, so the later answers are right only if it
// looks at the store again instead of keeping its first list.
TEST(ExtensionSharing, ARunningExtensionSeesEveryChange)
{
    TempGroupDir group;
    auto store = LocationDatabase::create();
    ASSERT_TRUE(store);
    ExtensionSession extension(placeOf(group));
    ASSERT_TRUE(extension.isRunning());
    // A new store already yields one entry, "---"; it is the 1 in the counts of the next test.
    EXPECT_EQ(names(extension.ask(optionsRequest(1))), QStringList{QStringLiteral("---")});

    Location oslo;
    oslo.latitude = 59.91;
    oslo.longitude = 10.75;
    oslo.title = QStringLiteral("Oslo");
    store->insertLocation(oslo);
    EXPECT_EQ(names(extension.ask(optionsRequest(2))), (QStringList{QStringLiteral("---"), QStringLiteral("Oslo")}));

    // The row is read back by title because deleting needs the id it was stored under.
    const auto stored = store->queryLocation(QStringLiteral("title=?"), {QStringLiteral("Oslo")});
    ASSERT_TRUE(stored);
    store->deleteLocation(stored->id);
    EXPECT_EQ(names(extension.ask(optionsRequest(3))), QStringList{QStringLiteral("---")});
    EXPECT_EQ(extension.finish(), 0);
}

// Two child processes and the loop below each add 200 rows under their own title prefix, so the
// end must be 1 + 3 * 200 = 601 rows. Each writer also selects its rows, so all three compete for
// the single selection.
TEST(ExtensionSharing, ThreeWritersAndAReaderLoseNothing)
{
    TempGroupDir group;
    constexpr int perWriter = 200;
    auto store = LocationDatabase::create();
    ASSERT_TRUE(store);
    // Write-ahead logging lets readers go on while another connection writes, which the rest of
    // the test leans on.
    EXPECT_EQ(pragma("PRAGMA journal_mode;"), QStringLiteral("wal"));

    // The reader: an extension answering the saved places again and again.
    ExtensionSession reader(placeOf(group));
    ASSERT_TRUE(reader.isRunning());

    QProcess writers[2];
    const char *tags[] = {"alpha", "beta"};
    for (int i = 0; i < 2; ++i) {
        writers[i].setProgram(QStringLiteral(CIRRANEL_STORE_WRITER_PATH));
        writers[i].setArguments({QString::fromLatin1(tags[i]), QString::number(perWriter)});
        // The same environment as the extension's, so that the writers open the same group
        // directory.
        writers[i].setProcessEnvironment(extensionEnvironment(placeOf(group)));
        writers[i].start();
        ASSERT_TRUE(writers[i].waitForStarted());
    }

    // The test itself is the third writer, and reads an answer between its writes.
    QList<qsizetype> answerSizes;
    bool everyAnswerWhole = true;
    for (int i = 0; i < perWriter; ++i) {
        Location place;
        // Negative coordinates keep these places apart from those of the child writers, whose
        // latitudes start at 10.
        place.latitude = -10 - i * 0.01;
        place.longitude = -20 - i * 0.01;
        place.title = QStringLiteral("test-%1").arg(i);
        store->insertLocation(place);
        if (const auto stored = store->queryLocation(QStringLiteral("title=?"), {*place.title}))
            store->selectLocation(*stored);
        if (i % 4 == 0) {
            // The loop number doubles as the request id, so an answer left over from an earlier
            // request would be noticed.
            const QJsonObject answer = reader.ask(optionsRequest(i));
            const QStringList list = names(answer);
            everyAnswerWhole = everyAnswerWhole && answer.value(QLatin1String("id")).toInt() == i
                && !list.isEmpty() && list.first() == QStringLiteral("---");
            answerSizes.append(list.size());
        }
    }
    for (QProcess &writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(120000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        // The writer exits with its failure count, capped at 99, or with 100 or 101 when it could
        // not begin.
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
    }
    // Asked only after both writers have ended, so this answer must hold every row.
    const QJsonObject last = reader.ask(optionsRequest(-1));
    EXPECT_EQ(reader.finish(), 0);

    EXPECT_TRUE(everyAnswerWhole);
    // Rows are only added, so no answer may hold fewer than the one before it.
    EXPECT_TRUE(std::is_sorted(answerSizes.begin(), answerSizes.end()));
    EXPECT_EQ(names(last).size(), 1 + 3 * perWriter);

    const QList<Location> all = store->allLocations();
    ASSERT_EQ(all.size(), 1 + 3 * perWriter);
    // With 601 rows in all, finding 600 different titles besides the first row leaves no room for
    // a duplicate.
    QSet<QString> titles;
    for (const Location &l : all)
        titles.insert(l.titleText());
    for (const char *tag : {"alpha", "beta", "test"}) {
        for (int i = 0; i < perWriter; ++i)
            EXPECT_TRUE(titles.contains(QStringLiteral("%1-%2").arg(QLatin1String(tag)).arg(i))) << tag << i;
    }
    EXPECT_EQ(pragma("PRAGMA integrity_check;"), QStringLiteral("ok"));
    // None would mean a lost selection; two would mean that selections from different writers had
    // mixed.
    EXPECT_EQ(pragma("SELECT COUNT(*) FROM location WHERE isSelected = 1;"), QStringLiteral("1"));
}
