/*
 * Covers typed preferences kept in a JSON file, from the layer with defaults down to the store
 * beneath it. Reads fall back to a default when the file, the key or the right type is missing,
 * and they do not create the file; writes merge into what is on disk. Several stores may use one
 * file, so the tests often write through one object and read through another to tell saved data
 * from cached data. The last test covers read batches, which put off that check of the file for a
 * while.
 */
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"

#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

class SettingsPreferencesTest : public testing::Test
{
protected:
    QString file() const { return m_dir.filePath(u"suite.json"_qs); }
    // Makes a new store on each call, so two preferences objects built from it share the file but
    // no memory.
    std::shared_ptr<UserDefaults> defaults() { return std::make_shared<UserDefaults>(file()); }

    // Puts bytes in the file without going through a store. The QFile closes, and so flushes, at
    // the end of the function, before a caller reads.
    void writeRaw(const QByteArray &bytes) const
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    QTemporaryDir m_dir;
};

TEST_F(SettingsPreferencesTest, FreshInstallationReadsTheTableDefaults)
{
    SettingsPreferencesImpl preferences(defaults());
    using namespace PreferenceKeys;
    // Pairs a key constant with its stored name and default. The name is part of the file format:
    // renaming it would orphan values that users have already saved.
    const struct
    {
        TextPreference key;
        const char *name;
        const char *expected;
    } texts[] = {
        {hourFormat, "hourFormat", "HH:mm"},
        {dateFormat, "dateFormat", "EEE dd MMM"},
        {temperatureUnit, "temperatureUnit", "ca"},
        {speedUnit, "speedUnit", "km/h"},
        {distanceUnit, "distanceUnit", "km"},
        {pressureUnit, "pressureUnit", "hPa"},
        {precipitationUnit, "precipitationUnit", "mm"},
        {weatherProvider, "weatherProvider", "vc"},
        {minAndMaxTemperatureOrder, "minAndMaxTemperatureOrder", "maxFirst"},
        {themeSelected, "themeSelected", "Themes/Light"},
        {themeWeatherIcon, "themeWeatherIcon", "Icons/Light/weather"},
        {themeStyle, "themeStyle", "card"},
        {colorModeSelected, "colorModeSelected", "system"},
        {themeDarkColorBackground, "themeDarkColorBackground", "Oled"},
    };
    for (const auto &row : texts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.key.key(), QString::fromLatin1(row.name));
        EXPECT_EQ(row.key.store, PreferenceStore::Suite);
        EXPECT_EQ(preferences.string(row.key), QString::fromUtf8(row.expected));
    }
    EXPECT_EQ(preferences.int64(timeCache), 1800000);
    EXPECT_TRUE(preferences.boolean(animateWeatherAnimation));
    EXPECT_TRUE(preferences.boolean(showWeatherAlerts));
    EXPECT_FALSE(preferences.boolean(monetColor));
    EXPECT_FALSE(QFile::exists(file())) << "reading must not create the file";
}

TEST_F(SettingsPreferencesTest, ValuesKeepTheirType)
{
    SettingsPreferencesImpl preferences(defaults());
    preferences.set("hh:mm a", u"hourFormat"_qs);
    preferences.set(qint64(7200000), u"timeCache"_qs);
    preferences.set(false, u"showWeatherAlerts"_qs);
    // This is 2^53 + 1. Passing through a double would round it to 9007199254740992, so the exact
    // comparison below proves that integers keep their full 64 bits.
    preferences.set(9007199254740993LL, u"big"_qs); // not representable as a double

    // A second store on the same file reads what is on disk, not an in-memory copy.
    SettingsPreferencesImpl reader(defaults());
    EXPECT_EQ(reader.string(u"hourFormat"_qs, u"HH:mm"_qs), u"hh:mm a"_qs);
    EXPECT_EQ(reader.int64(u"timeCache"_qs, 1800000), 7200000);
    EXPECT_FALSE(reader.boolean(u"showWeatherAlerts"_qs, true));
    EXPECT_EQ(reader.int64(u"big"_qs, 0), 9007199254740993LL);
}

TEST_F(SettingsPreferencesTest, ValueOfAnotherTypeReadsAsTheDefault)
{
    writeRaw(R"({"hourFormat": 24, "timeCache": "3600000", "monetColor": "true",
                 "flagAsNumber": 1, "otherNumber": 2, "halfNumber": 1.5, "wholeReal": 900000.0,
                 "boolAsInt": true, "nested": {"a": 1}, "list": [1], "nothing": null})");
    SettingsPreferencesImpl preferences(defaults());
    // The default differs from the expected value only where a conversion is allowed: 1 reads as
    // true, true reads as 1, and the whole real 900000.0 reads as an integer. The number 2 is no
    // boolean, 1.5 is not rounded, and quoted numbers or booleans are not parsed.
    const struct
    {
        const char *key;
        QVariant expected;
        QVariant defaultValue;
    } rows[] = {
        {"hourFormat", u"HH:mm"_qs, u"HH:mm"_qs},
        {"timeCache", qint64(1800000), qint64(1800000)},
        {"monetColor", false, false},
        {"flagAsNumber", true, false},
        {"otherNumber", false, false},
        {"halfNumber", qint64(-1), qint64(-1)},
        {"wholeReal", qint64(900000), qint64(-1)},
        {"boolAsInt", qint64(1), qint64(0)},
        {"nested", u"d"_qs, u"d"_qs},
        {"list", qint64(5), qint64(5)},
        {"nothing", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        const QString key = QString::fromLatin1(row.key);
        // The type of the default selects the getter to test; qint64 rows take the default branch.
        switch (row.defaultValue.typeId()) {
        case QMetaType::QString:
            EXPECT_EQ(preferences.string(key, row.defaultValue.toString()), row.expected.toString());
            break;
        case QMetaType::Bool:
            EXPECT_EQ(preferences.boolean(key, row.defaultValue.toBool()), row.expected.toBool());
            break;
        default:
            EXPECT_EQ(preferences.int64(key, row.defaultValue.toLongLong()), row.expected.toLongLong());
        }
    }
    // The odd value stays until the next write.
    preferences.set("HH:mm", u"list"_qs);
    EXPECT_EQ(preferences.string(u"list"_qs, u"x"_qs), u"HH:mm"_qs);
    // The write to "list" left the number under hourFormat alone, and the earlier read did not
    // store its default, so the caller's new default comes back.
    EXPECT_EQ(preferences.string(u"hourFormat"_qs, u"x"_qs), u"x"_qs);
}

TEST_F(SettingsPreferencesTest, WithoutASuiteReadsDefaultsAndDropsWrites)
{
    SettingsPreferencesImpl preferences(nullptr);
    preferences.set("dark", u"colorModeSelected"_qs);
    preferences.set(true, u"monetColor"_qs);
    // The value set above is lost, not held in memory, so the table default is returned.
    EXPECT_EQ(preferences.string(PreferenceKeys::colorModeSelected), u"system"_qs);
    EXPECT_FALSE(preferences.boolean(PreferenceKeys::monetColor));
    EXPECT_EQ(preferences.userDefaults(), nullptr);

    // A directory that cannot exist behaves the same, without crashing.
    SettingsPreferencesImpl unwritable(std::make_shared<UserDefaults>(u"/proc/no-such-dir/suite.json"_qs));
    unwritable.set("dark", u"colorModeSelected"_qs);
    EXPECT_EQ(unwritable.string(PreferenceKeys::colorModeSelected), u"system"_qs);
}

TEST_F(SettingsPreferencesTest, CorruptFileReadsAsEmptyAndIsKeptOnTheNextWrite)
{
    const QByteArray garbage = "{\"hourFormat\": \"hh:mm a\", oops";
    writeRaw(garbage);
    SettingsPreferencesImpl preferences(defaults());
    // The hourFormat entry before the syntax error looks complete, but nothing is salvaged from a
    // file that does not parse.
    EXPECT_EQ(preferences.string(PreferenceKeys::hourFormat), u"HH:mm"_qs);

    // The first write after corruption copies the old bytes to suite.json.corrupt and then starts
    // a new file.
    preferences.set("mi", u"distanceUnit"_qs);
    EXPECT_EQ(preferences.string(PreferenceKeys::distanceUnit), u"mi"_qs);
    QFile backup(file() + u".corrupt"_qs);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), garbage);

    // A JSON document that is not an object counts as corrupt too.
    writeRaw("[1, 2, 3]");
    // The "mi" written before is gone: the store follows the file and does not fall back on values
    // it has seen earlier.
    EXPECT_EQ(preferences.string(PreferenceKeys::distanceUnit), u"km"_qs);
}

TEST_F(SettingsPreferencesTest, CorruptFileThatCannotBeKeptAsideIsLeftAsItIs)
{
    const QByteArray garbage = "{\"hourFormat\": \"hh:mm a\", oops";
    writeRaw(garbage);
    // A non-empty directory where the copy would go: the copy cannot be made.
    ASSERT_TRUE(QDir().mkpath(file() + u".corrupt/keep"_qs));
    SettingsPreferencesImpl preferences(defaults());

    // If the backup fails, the write is given up, because replacing the file would destroy the
    // only copy of the user's data.
    preferences.set("mi", u"distanceUnit"_qs);
    QFile original(file());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), garbage);
}

TEST_F(SettingsPreferencesTest, SeesWritesOfAnotherWriterAtOnce)
{
    SettingsPreferencesImpl reader(defaults());
    SettingsPreferencesImpl writer(defaults());
    EXPECT_EQ(reader.string(PreferenceKeys::speedUnit), u"km/h"_qs);
    // Same length each time: the change must be seen even when the file size stays the same.
    for (const char *unit : {"m/s", "mph", "m/s", "mph"}) {
        writer.set(unit, u"speedUnit"_qs);
        // The units are three characters long, so the reader has to notice the change by something
        // other than the file's size.
        EXPECT_EQ(reader.string(PreferenceKeys::speedUnit), QString::fromLatin1(unit));
    }
    // A deleted file counts as a change as well, so the reader must drop its cached value.
    QFile::remove(file());
    EXPECT_EQ(reader.string(PreferenceKeys::speedUnit), u"km/h"_qs);
}

TEST_F(SettingsPreferencesTest, MonitorIsReentrant)
{
    SettingsPreferencesImpl preferences(defaults());
    {
        // set() needs the same lock that this thread already holds; a mutex that is not recursive
        // would deadlock here. Holding it lets a caller group several writes.
        QMutexLocker outer(&preferences.monitor());
        preferences.set("us", u"temperatureUnit"_qs);
        preferences.set("in", u"precipitationUnit"_qs);
    }
    EXPECT_EQ(preferences.string(PreferenceKeys::temperatureUnit), u"us"_qs);
    EXPECT_EQ(preferences.string(PreferenceKeys::precipitationUnit), u"in"_qs);
}

TEST(SharedSettingsPreferences, OneInstanceOverTheGroupSuite)
{
    // Comes before the first use of the shared object, so that the test works in a temporary
    // directory.
    TempGroupDir group;
    SettingsPreferencesImpl *shared = SettingsPreferencesImpl::shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, SettingsPreferencesImpl::shared());

    shared->set("Themes/Dark", u"themeSelected"_qs);
    // Reading the file directly confirms both its name and its plain JSON layout, independently of
    // the store's own code.
    QFile file(group.filePath(u"group.com.weather.cirranel.json"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value(u"themeSelected").toString(), u"Themes/Dark"_qs);

    // A new group directory is a fresh installation.
    TempGroupDir other;
    // The same shared object now sees the new directory, so the location must be looked up at use
    // and not fixed when the object is made.
    EXPECT_EQ(shared->string(PreferenceKeys::themeSelected), u"Themes/Light"_qs);
}

TEST(SharedSettingsPreferences, ReadingNeedsNoGroupFolderAndWritingMakesIt)
{
    TempGroupDir group;
    const QString folder = group.path() + u"/not-yet"_qs;
    const QByteArray previous = qgetenv("CIRRANEL_GROUP_DIR");
    qputenv("CIRRANEL_GROUP_DIR", folder.toLocal8Bit());
    // Restores the variable even when an ASSERT leaves the test early. Being declared after the
    // group directory, it runs before that directory is cleaned up.
    const auto restore = qScopeGuard([&previous] { qputenv("CIRRANEL_GROUP_DIR", previous); });
    SettingsPreferencesImpl *shared = SettingsPreferencesImpl::shared();
    EXPECT_EQ(shared->string(PreferenceKeys::themeSelected), u"Themes/Light"_qs);
    // Reading a default must leave no trace on disk, not even the folder.
    EXPECT_FALSE(QFileInfo::exists(folder));

    shared->set("Themes/Dark", u"themeSelected"_qs);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/group.com.weather.cirranel.json"_qs));
    EXPECT_EQ(shared->string(PreferenceKeys::themeSelected), u"Themes/Dark"_qs);

    // The folder taken away: a fresh installation again, and the next write makes it anew.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(shared->string(PreferenceKeys::themeSelected), u"Themes/Light"_qs);
    shared->set("Themes/Dark", u"themeSelected"_qs);
    // A separate store reads the file, so the value cannot come from the memory of the shared
    // object.
    EXPECT_EQ(UserDefaults(folder + u"/group.com.weather.cirranel.json"_qs).string(u"themeSelected"_qs),
              u"Themes/Dark"_qs);
}

TEST(StandardUserDefaults, LivesInTheConfigDirectory)
{
    UserDefaults &standard = UserDefaults::standard();
    EXPECT_EQ(&standard, &UserDefaults::standard());
    ASSERT_TRUE(standard.set(true, u"isIntroAlreadyShowed"_qs));
    EXPECT_TRUE(standard.filePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_EQ(standard.boolean(u"isIntroAlreadyShowed"_qs), true);
    // At this level a missing key gives nullopt; defaults belong to the preferences layer above.
    EXPECT_EQ(standard.int64(u"appOpens"_qs), std::nullopt);
    EXPECT_TRUE(standard.remove(u"isIntroAlreadyShowed"_qs));
    EXPECT_EQ(standard.boolean(u"isIntroAlreadyShowed"_qs), std::nullopt);
}

TEST(UserDefaultsReals, KeepTheirValue)
{
    QTemporaryDir dir;
    UserDefaults store(dir.filePath(u"d.json"_qs));
    store.set(0.65, u"radar_animationSpeed"_qs);
    store.set(1.0, u"one"_qs);
    // JSON has no way to write NaN, so this key is not stored. That is why the dictionary below
    // has 2 entries after three calls to set().
    store.set(std::nan(""), u"notANumber"_qs);
    UserDefaults reader(dir.filePath(u"d.json"_qs));
    EXPECT_EQ(reader.real(u"radar_animationSpeed"_qs), 0.65);
    EXPECT_EQ(reader.real(u"one"_qs), 1.0);
    EXPECT_EQ(reader.real(u"notANumber"_qs), std::nullopt);
    EXPECT_EQ(reader.string(u"one"_qs), std::nullopt);
    EXPECT_EQ(reader.dictionary().size(), 2);
}

} // namespace

// A read batch checks the file once: a change by another writer shows once the batch ends, while
// the store's own writes show at once.
TEST_F(SettingsPreferencesTest, AReadBatchChecksTheFileOnceAndSeesItsOwnWrites)
{
    // Two stores on one file stand in for two writers, so a change through one is foreign to the
    // other.
    UserDefaults reader(file());
    UserDefaults other(file());
    ASSERT_TRUE(other.set(u"one"_qs, u"key"_qs));
    {
        // The batch lasts as long as this object is in scope, and it is not told which store it
        // applies to.
        const UserDefaults::ReadBatch batch;
        EXPECT_EQ(reader.string(u"key"_qs), u"one"_qs);
        ASSERT_TRUE(other.set(u"two"_qs, u"key"_qs));
        EXPECT_EQ(reader.string(u"key"_qs), u"one"_qs) << "the file is not checked again in a batch";
        {
            // Batches nest: the end of this inner one must leave the outer one in force.
            const UserDefaults::ReadBatch nested;
            EXPECT_EQ(reader.string(u"key"_qs), u"one"_qs);
        }
        EXPECT_EQ(reader.string(u"key"_qs), u"one"_qs) << "a nested batch's end does not end the outer one";
        // A write has to load the current file even inside a batch. Merging into the cached copy
        // would put "one" back over the other writer's "two".
        ASSERT_TRUE(reader.set(u"three"_qs, u"own"_qs));
        EXPECT_EQ(reader.string(u"own"_qs), u"three"_qs);
        EXPECT_EQ(reader.string(u"key"_qs), u"two"_qs) << "a write reads the file it merges into";
    }
    ASSERT_TRUE(other.set(u"four"_qs, u"key"_qs));
    EXPECT_EQ(reader.string(u"key"_qs), u"four"_qs) << "after the batch every read checks the file";
}
