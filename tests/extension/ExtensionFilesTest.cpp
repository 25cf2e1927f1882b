// The extension over the group directory's files as it may find them: missing, unwritable,
// damaged, or in write-ahead-log mode in a directory it cannot write. It never changes a file
// it cannot use.
#include "ExtensionProcess.h"

#include "TempGroupDir.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/** A directory tree an unprivileged child can walk (when the test runs as root). */
class OpenTree
{
public:
    OpenTree()
    {
        ::chmod(m_dir.path().toUtf8().constData(), 0755);
        QDir().mkpath(config());
        ::chmod(config().toUtf8().constData(), 0777);
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString config() const { return m_dir.filePath(QStringLiteral("config")); }
    ExtensionPlace place(const QString &group) const { return {group, config(), true}; }

private:
    QTemporaryDir m_dir;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonArray optionsOf(const ExtensionRun &run)
{
    EXPECT_EQ(run.exitCode, 0) << run.diagnostics.constData();
    EXPECT_EQ(run.answers.size(), 1) << run.diagnostics.constData();
    const QJsonObject answer = run.answers.value(0);
    EXPECT_TRUE(answer.value(QLatin1String("locations")).isArray()) << run.lines.value(0).constData();
    return answer.value(QLatin1String("locations")).toArray();
}

QStringList names(const QJsonArray &locations)
{
    QStringList list;
    for (const QJsonValue &v : locations)
        list << v.toObject().value(QLatin1String("name")).toString();
    return list;
}

// When the test runs as root the child runs as "nobody", so that file modes count; that needs a
// program and a temporary directory that "nobody" can reach.
bool unprivilegedRunWorks(const OpenTree &tree)
{
    if (::geteuid() != 0)
        return true;
    const ExtensionRun probe = runExtension({}, tree.place(tree.path(QStringLiteral("probe"))));
    return probe.exitStatus == QProcess::NormalExit && probe.exitCode == 0;
}

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

} // namespace

TEST(ExtensionFiles, NoGroupDirectoryGivesAFreshStore)
{
    OpenTree tree;
    const QString group = tree.path(QStringLiteral("not/yet/there"));
    const QJsonArray locations = optionsOf(runExtension(optionsRequest(1) + '\n', {group, tree.config()}));
    EXPECT_EQ(names(locations), QStringList{QStringLiteral("---")});
    EXPECT_TRUE(QFile::exists(group + QStringLiteral("/locationDB.sqlite")));
}

TEST(ExtensionFiles, NoStoreFileGivesAFreshStore)
{
    OpenTree tree;
    const QString group = tree.path(QStringLiteral("group"));
    QDir().mkpath(group);
    EXPECT_EQ(names(optionsOf(runExtension(optionsRequest(1) + '\n', {group, tree.config()}))),
              QStringList{QStringLiteral("---")});
}

TEST(ExtensionFiles, UnwritableDirectoryWithoutAFileOffersNothingAndSaysWhy)
{
    OpenTree tree;
    if (!unprivilegedRunWorks(tree))
        GTEST_SKIP() << "an unprivileged child cannot reach the program or the temporary directory";
    const QString group = tree.path(QStringLiteral("group"));
    QDir().mkpath(group);
    ::chmod(group.toUtf8().constData(), 0555);
    const ExtensionRun run = runExtension(optionsRequest(1) + '\n' + optionsRequest(2, "\"Berlin\"") + '\n',
                                          tree.place(group));
    ASSERT_EQ(run.answers.size(), 2) << run.diagnostics.constData();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.answers[0].value(QLatin1String("locations")).toArray().isEmpty());
    // The search needs no store.
    EXPECT_FALSE(run.answers[1].value(QLatin1String("locations")).toArray().isEmpty());
    EXPECT_TRUE(run.diagnostics.contains("not writable")) << run.diagnostics.constData();
    EXPECT_TRUE(QDir(group).isEmpty());
    ::chmod(group.toUtf8().constData(), 0755);
}

TEST(ExtensionFiles, RandomBytesOfferNothingAndStayAsTheyWere)
{
    OpenTree tree;
    const QString group = tree.path(QStringLiteral("group"));
    QDir().mkpath(group);
    const QString file = group + QStringLiteral("/locationDB.sqlite");
    QByteArray noise(8192, '\0');
    QRandomGenerator generator(13);
    for (char &c : noise)
        c = char(generator.bounded(256));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(noise);
    }
    const ExtensionRun run = runExtension(optionsRequest(1) + '\n', {group, tree.config()});
    EXPECT_TRUE(optionsOf(run).isEmpty());
    EXPECT_TRUE(run.diagnostics.contains("damaged")) << run.diagnostics.constData();
    EXPECT_EQ(fileBytes(file), noise);
    EXPECT_EQ(QDir(group).entryList(QDir::Files), QStringList{QStringLiteral("locationDB.sqlite")});
}

// A store left in write-ahead-log mode with its log (two places only the log holds) but without
// the log's index, in a directory nobody may write: the index cannot be made, so SQLite cannot
// read the file at all. The extension offers nothing, says why, and changes no file.
TEST(ExtensionFiles, ReadOnlyDirectoryWithALogButNoIndexOffersNothing)
{
    OpenTree tree;
    if (!unprivilegedRunWorks(tree))
        GTEST_SKIP() << "an unprivileged child cannot reach the program or the temporary directory";
    const QString source = tree.path(QStringLiteral("source"));
    const QString group = tree.path(QStringLiteral("group"));
    QDir().mkpath(source);
    QDir().mkpath(group);
    const QString sourceFile = source + QStringLiteral("/locationDB.sqlite");
    const QString file = group + QStringLiteral("/locationDB.sqlite");

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(sourceFile.toUtf8().constData(), &db), SQLITE_OK);
    exec(db, LocationDatabase::createTable().toUtf8().constData());
    exec(db, "INSERT INTO location (id, latitude, longitude, isSelected, title, subtitle) "
             "VALUES (0, 0, 0, 1, '---', '---');");
    exec(db, "PRAGMA journal_mode=WAL;");
    exec(db, "PRAGMA wal_autocheckpoint=0;");
    exec(db, "INSERT INTO location (latitude, longitude, title) VALUES (59.9, 10.7, 'Oslo'), (-12.0, -77.0, 'Lima');");
    // Copied while the connection is open, so the log still holds the two places.
    ASSERT_TRUE(QFile::copy(sourceFile, file));
    ASSERT_TRUE(QFile::copy(sourceFile + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
    sqlite3_close(db);
    const QByteArray before = fileBytes(file);
    const QByteArray logBefore = fileBytes(file + QStringLiteral("-wal"));
    ASSERT_GT(logBefore.size(), 0);
    ::chmod(file.toUtf8().constData(), 0444);
    ::chmod((file + QStringLiteral("-wal")).toUtf8().constData(), 0444);
    ::chmod(group.toUtf8().constData(), 0555);

    const ExtensionRun run = runExtension(optionsRequest(1) + '\n', tree.place(group));
    EXPECT_TRUE(optionsOf(run).isEmpty());
    EXPECT_TRUE(run.diagnostics.contains("unable to open database file")) << run.diagnostics.constData();
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(fileBytes(file + QStringLiteral("-wal")), logBefore);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
    ::chmod(group.toUtf8().constData(), 0755);
}
