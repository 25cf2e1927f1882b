// The settings models over a real preference file in the test's group directory.
#include "settings/GeneralPreferencesModel.h"
#include "settings/SettingsModel.h"
#include "settings/SettingsValueLists.h"
#include "settings/UnitModel.h"

#include "TempGroupDir.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>

#include <functional>

using namespace Qt::StringLiterals;
using Preference = GeneralListPreference;

namespace {

/**
 * Makes a directory read-only for as long as it lives: by its permissions, and where those do not
 * bind (tests run as root) by the immutable attribute.
 */
class ReadOnlyDirectory
{
public:
    // Tries the ordinary permissions first and turns to the immutable attribute only if a file can
    // still be created. Neither step is certain to work, so users must ask holds() before relying
    // on it.
    explicit ReadOnlyDirectory(QString path)
        : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!writable())
            return;
        // Set only when chattr reported success, so that release() undoes no attribute that was
        // never applied.
        m_immutable = QProcess::execute(u"chattr"_s, {u"+i"_s, m_path}) == 0;
    }
    ~ReadOnlyDirectory() { release(); }

    bool holds() const { return !writable(); }
    // May be called early and again by the destructor. The attribute has to go first, because the
    // permissions of an immutable directory cannot be changed.
    void release()
    {
        if (m_immutable)
            QProcess::execute(u"chattr"_s, {u"-i"_s, m_path});
        m_immutable = false;
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    // Asks by creating a file instead of reading the permission bits, since those bits do not bind
    // root. The probe is removed again, so the directory is left as it was found.
    bool writable() const
    {
        QFile probe(m_path + u"/probe"_s);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.remove();
        return true;
    }

    QString m_path;
    // True while the attribute is applied by this object.
    bool m_immutable = false;
};

// Each test gets its own directory and preference file. Models are built over store, and file()
// reads the result back from disk, so a test can compare what the screen shows with what was
// written.
class SettingsModels : public ::testing::Test
{
protected:
    /** What the file holds, as the other readers of the shared store see it. */
    QJsonObject file() const
    {
        // Opened anew on each call, so it reflects the disk and not what suite may hold in memory.
        // A file that does not exist yet gives an empty object, which tests use to show that
        // nothing was written.
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(in.readAll()).object();
    }

    // The order of these members matters: the path comes from the directory, the suite is opened
    // on the path, and the store is built on the suite.
    TempGroupDir group;
    QString path = group.filePath(u"suite.json"_s);
    std::shared_ptr<UserDefaults> suite = std::make_shared<UserDefaults>(path);
    SettingsPreferencesImpl store{suite};
};

TEST_F(SettingsModels, AFreshStorePublishesTheDefaultsLabels)
{
    SettingsModel model(&store);
    GeneralPreferencesModel &general = *model.generalModel();
    UnitModel &units = *model.unitModel();
    EXPECT_EQ(general.hourFormat(), u"24h"_s);
    EXPECT_EQ(general.dateFormat(), u"Mon 01 Jan"_s);
    EXPECT_EQ(general.refreshInterval(), u"30 min"_s);
    EXPECT_TRUE(general.animateIllustrations());
    // With no picker open, both the selection and the list of values to offer are empty.
    EXPECT_EQ(general.selectedPreference(), Preference::none);
    EXPECT_TRUE(general.selectedPreferenceSelection().isEmpty());
    EXPECT_TRUE(general.selectedValueListToShow().isEmpty());
    EXPECT_EQ(units.temperatureSelected(), u"°C"_s);
    EXPECT_EQ(units.speedSelected(), u"km/h"_s);
    EXPECT_EQ(units.distanceSelected(), u"km"_s);
    EXPECT_EQ(units.pressureSelected(), u"hPa"_s);
    EXPECT_EQ(units.precipitationselected(), u"mm"_s);
    EXPECT_EQ(model.providerModel()->currentProvider().id, u"vc"_s);
    EXPECT_EQ(general.refreshIntervalValues(),
              (QStringList{u"15 min"_s, u"30 min"_s, u"1h"_s, u"2h"_s, u"4h"_s, u"8h"_s}));
    EXPECT_EQ(units.windValues(), (QStringList{u"km/h"_s, u"m/s"_s, u"mph"_s, u"Beaufort"_s, u"Knots"_s}));
    // Reading a default must not store it, otherwise a preference nobody has chosen would look
    // like a choice to other readers of the file.
    EXPECT_TRUE(file().isEmpty()) << "making the models writes nothing";
}

// What each stored value reads as: the matching label, or the default's for anything else.
TEST_F(SettingsModels, StoredValuesReadAsTheirLabelOrTheDefaults)
{
    // The key and value as stored, the label to read from a new model, and the text expected
    // there.
    struct Row
    {
        const char *key;
        QVariant stored;
        std::function<QString(SettingsModel &)> shown;
        QString expected;
    };
    // Each reader picks one label from a model, which lets a single loop cover preferences of both
    // the general and the unit model.
    auto hour = [](SettingsModel &m) { return m.generalModel()->hourFormat(); };
    auto refresh = [](SettingsModel &m) { return m.generalModel()->refreshInterval(); };
    auto wind = [](SettingsModel &m) { return m.unitModel()->speedSelected(); };
    auto temperature = [](SettingsModel &m) { return m.unitModel()->temperatureSelected(); };
    auto animate = [](SettingsModel &m) { return m.generalModel()->animateIllustrations() ? u"on"_s : u"off"_s; };
    // Intervals are stored as whole milliseconds: 3600000 is 1h, 900000 is 15 min, 28800000 is 8h.
    // A value of the wrong type, in the wrong letter case or outside the offered list reads as the
    // default. The value 60000 is a proper interval of one minute, yet no label offers it.
    const Row rows[] = {
        {"timeCache", QVariant(qint64(3600000)), refresh, u"1h"_s},
        {"timeCache", QVariant(qint64(900000)), refresh, u"15 min"_s},
        {"timeCache", QVariant(qint64(28800000)), refresh, u"8h"_s},
        {"timeCache", QVariant(u"3600000"_s), refresh, u"30 min"_s}, // text, not an integer
        {"timeCache", QVariant(3600000.5), refresh, u"30 min"_s},
        {"timeCache", QVariant(true), refresh, u"30 min"_s},
        {"timeCache", QVariant(qint64(60000)), refresh, u"30 min"_s}, // not offered
        {"hourFormat", QVariant(u"hh:mm a"_s), hour, u"12h"_s},
        {"hourFormat", QVariant(u"12h"_s), hour, u"24h"_s}, // a label is not a stored value
        {"hourFormat", QVariant(qint64(12)), hour, u"24h"_s},
        {"hourFormat", QVariant(u""_s), hour, u"24h"_s},
        {"speedUnit", QVariant(u"B"_s), wind, u"Beaufort"_s},
        {"speedUnit", QVariant(u"kn"_s), wind, u"Knots"_s},
        {"speedUnit", QVariant(u"KN"_s), wind, u"km/h"_s},
        {"temperatureUnit", QVariant(u"us"_s), temperature, u"°F"_s},
        {"temperatureUnit", QVariant(false), temperature, u"°C"_s},
        {"animateWeatherAnimation", QVariant(false), animate, u"off"_s},
        {"animateWeatherAnimation", QVariant(qint64(0)), animate, u"on"_s}, // a number is no flag
        {"animateWeatherAnimation", QVariant(u"false"_s), animate, u"on"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.stored.toString().toStdString());
        suite->remove(QString::fromLatin1(row.key));
        // Calls the overload that matches the variant's type, because the stored type is what is
        // under test: the text "3600000" must reach the file as text and not as a number.
        switch (row.stored.typeId()) {
        case QMetaType::QString: suite->set(row.stored.toString(), QString::fromLatin1(row.key)); break;
        case QMetaType::Bool: suite->set(row.stored.toBool(), QString::fromLatin1(row.key)); break;
        case QMetaType::Double: suite->set(row.stored.toDouble(), QString::fromLatin1(row.key)); break;
        default: suite->set(row.stored.toLongLong(), QString::fromLatin1(row.key)); break;
        }
        // Made after the value is set, and again for each row, so no label is carried over from
        // the row before.
        SettingsModel model(&store);
        EXPECT_EQ(row.shown(model), row.expected);
        // Cleared so that the next row, often with another key, starts from a store holding
        // nothing but its own value.
        suite->remove(QString::fromLatin1(row.key));
    }
}

// What each choice stores, in the form the other readers of the file expect.
TEST_F(SettingsModels, EachChoiceStoresItsValueInItsForm)
{
    // A choice made through a setter, and the JSON value that must then stand under its key.
    struct Row
    {
        std::function<void(SettingsModel &)> choose;
        const char *key;
        QJsonValue stored;
    };
    // The setters take labels, the file holds values. "8h" becomes 8 x 3600000 = 28800000, "12h"
    // becomes its time pattern and "Beaufort" becomes "B", while a few units such as "mi" are the
    // same on both sides.
    const Row rows[] = {
        {[](SettingsModel &m) { m.generalModel()->setRefreshInterval(u"8h"_s); }, "timeCache", QJsonValue(qint64(28800000))},
        {[](SettingsModel &m) { m.generalModel()->setHourFormat(u"12h"_s); }, "hourFormat", u"hh:mm a"_s},
        {[](SettingsModel &m) { m.generalModel()->setDateFormat(u"Monday 01"_s); }, "dateFormat", u"EEEE dd"_s},
        {[](SettingsModel &m) { m.generalModel()->setAnimateIllustrations(false); }, "animateWeatherAnimation", false},
        {[](SettingsModel &m) { m.unitModel()->setSpeedSelected(u"Beaufort"_s); }, "speedUnit", u"B"_s},
        {[](SettingsModel &m) { m.unitModel()->setSpeedSelected(u"Knots"_s); }, "speedUnit", u"kn"_s},
        {[](SettingsModel &m) { m.unitModel()->setTemperatureSelected(u"°F"_s); }, "temperatureUnit", u"us"_s},
        {[](SettingsModel &m) { m.unitModel()->setDistanceSelected(u"mi"_s); }, "distanceUnit", u"mi"_s},
        {[](SettingsModel &m) { m.unitModel()->setPressureSelected(u"inHg"_s); }, "pressureUnit", u"inHg"_s},
        {[](SettingsModel &m) { m.unitModel()->setPrecipitationselected(u"in"_s); }, "precipitationUnit", u"in"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        // Each choice has its own model, but all share one store, so the values add up. The speed
        // unit is chosen twice and the later "Knots" is what remains.
        SettingsModel model(&store);
        row.choose(model);
        const QJsonValue stored = file().value(QString::fromLatin1(row.key));
        EXPECT_EQ(stored, row.stored);
        EXPECT_EQ(stored.type(), row.stored.type()) << "stored as the same JSON type";
    }
    // A new screen shows what the last one chose.
    SettingsModel again(&store);
    EXPECT_EQ(again.generalModel()->refreshInterval(), u"8h"_s);
    EXPECT_EQ(again.generalModel()->hourFormat(), u"12h"_s);
    EXPECT_EQ(again.unitModel()->speedSelected(), u"Knots"_s);
    EXPECT_FALSE(again.generalModel()->animateIllustrations());
}

// Follows one picker from opening to closing and counts the writes at each step.
TEST_F(SettingsModels, OpeningThePickerRewritesClosingWritesNothing)
{
    SettingsModel model(&store);
    GeneralPreferencesModel &general = *model.generalModel();
    QSignalSpy writes(&general, &GeneralPreferencesModel::preferenceWritten);

    // Opening fills the selection with the current label, and that already counts as a write: the
    // default "24h" reaches the file as "HH:mm" although nobody has picked it.
    general.setSelectedPreference(Preference::hourFormat);
    EXPECT_EQ(general.selectedValueListToShow(), (QStringList{u"24h"_s, u"12h"_s}));
    EXPECT_EQ(general.selectedPreferenceSelection(), u"24h"_s);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0][0].toString(), u"hourFormat"_s);
    EXPECT_EQ(file().value(u"hourFormat"_s), QJsonValue(u"HH:mm"_s));

    // The second write. A new selection goes through to the preference and the file at once,
    // without waiting for the picker to close.
    general.setSelectedPreferenceSelection(u"12h"_s);
    EXPECT_EQ(general.hourFormat(), u"12h"_s);
    EXPECT_EQ(file().value(u"hourFormat"_s), QJsonValue(u"hh:mm a"_s));
    EXPECT_EQ(writes.size(), 2);

    // Closing empties the selection. If that empty text were treated as a choice, it would
    // overwrite the "12h" just picked.
    general.setSelectedPreference(Preference::none);
    EXPECT_EQ(writes.size(), 2) << "closing writes nothing";
    EXPECT_TRUE(general.selectedValueListToShow().isEmpty());
    EXPECT_TRUE(general.selectedPreferenceSelection().isEmpty());
    EXPECT_EQ(general.hourFormat(), u"12h"_s) << "the emptied selection is not copied";
}

// The two pickers share one selection property, so a switch replaces an hour label by a date label
// in the same place. Neither label may end up in the other preference.
TEST_F(SettingsModels, SwitchingFromTheHourToTheDatePickerCopiesNothingAcross)
{
    // Stored as "12h" and not the default, so that an hour format lost in the switch would show.
    suite->set(u"hh:mm a"_s, u"hourFormat"_s);
    SettingsModel model(&store);
    GeneralPreferencesModel &general = *model.generalModel();
    general.setSelectedPreference(Preference::hourFormat);
    // Both spies start after the hour picker was opened, so the write made by that opening is not
    // counted.
    QSignalSpy hourChanges(&general, &GeneralPreferencesModel::hourFormatChanged);
    QSignalSpy writes(&general, &GeneralPreferencesModel::preferenceWritten);

    general.setSelectedPreference(Preference::dateFormat);
    EXPECT_EQ(general.selectedPreferenceSelection(), u"Mon 01 Jan"_s);
    EXPECT_EQ(general.selectedValueListToShow().size(), 5);
    EXPECT_EQ(general.hourFormat(), u"12h"_s);
    EXPECT_EQ(general.dateFormat(), u"Mon 01 Jan"_s);
    EXPECT_EQ(hourChanges.size(), 0);
    // The only write is the one for the date picker's own opening, which stores the pattern of the
    // default date label.
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0][0].toString(), u"dateFormat"_s);
    EXPECT_EQ(file().value(u"hourFormat"_s), QJsonValue(u"hh:mm a"_s));
    EXPECT_EQ(file().value(u"dateFormat"_s), QJsonValue(u"EEE dd MMM"_s));
}

TEST_F(SettingsModels, LabelsOutsideTheirListAreRefused)
{
    // A date other than the default, so a refused label that fell back to the default would be
    // noticed.
    suite->set(u"MMM dd"_s, u"dateFormat"_s);
    SettingsModel model(&store);
    GeneralPreferencesModel &general = *model.generalModel();
    UnitModel &units = *model.unitModel();
    QSignalSpy writes(&general, &GeneralPreferencesModel::preferenceWritten);
    QSignalSpy unitWrites(&units, &UnitModel::preferenceWritten);
    QSignalSpy dateChanges(&general, &GeneralPreferencesModel::dateFormatChanged);

    // None of these is a label of the date list: an empty text, a bare number, a label of the hour
    // list, a stored pattern instead of its label, and a label in the wrong letter case.
    for (const QString &label : {u""_s, u"5"_s, u"12h"_s, u"EEE dd MMM"_s, u"jan 01"_s})
        general.setDateFormat(label);
    // The number is 30 min in milliseconds, the stored form of a label that is offered. Setters
    // accept the label only.
    general.setRefreshInterval(u"1800000"_s);
    units.setSpeedSelected(u"°F"_s);
    units.setTemperatureSelected(u"ca"_s);
    // The picker takes only labels of the list it shows, and nothing while it is closed.
    general.setSelectedPreferenceSelection(u"12h"_s);
    general.setSelectedPreference(Preference::dateFormat);
    // Opening the picker writes by itself, so the spy is emptied to leave only what the two
    // refused selections might cause.
    writes.clear();
    general.setSelectedPreferenceSelection(u"12h"_s);
    general.setSelectedPreferenceSelection(u""_s);

    EXPECT_EQ(general.dateFormat(), u"Jan 01"_s);
    EXPECT_EQ(general.selectedPreferenceSelection(), u"Jan 01"_s);
    EXPECT_EQ(units.speedSelected(), u"km/h"_s);
    EXPECT_EQ(units.temperatureSelected(), u"°C"_s);
    EXPECT_EQ(writes.size(), 0);
    EXPECT_EQ(unitWrites.size(), 0);
    // A refused label also sends no change signal, as the label shown has stayed the same.
    EXPECT_EQ(dateChanges.size(), 0);
    EXPECT_EQ(file().value(u"dateFormat"_s), QJsonValue(u"MMM dd"_s));
    EXPECT_EQ(file().size(), 1) << "the picker's opening rewrote the same date only";
}

// A stored value without a label is shown as the default, but merely opening and closing its
// picker must not replace it. Only a real choice may do so.
TEST_F(SettingsModels, AnUnknownStoredValueIsKeptWhenThePickerOpensAndReplacedByAChoice)
{
    // Both values have a type the store accepts but match no offered label: a time pattern with
    // seconds, and an interval of 5000 ms.
    suite->set(u"HH:mm:ss"_s, u"hourFormat"_s);
    suite->set(qint64(5000), u"timeCache"_s);
    SettingsModel model(&store);
    GeneralPreferencesModel &general = *model.generalModel();
    EXPECT_EQ(general.hourFormat(), u"24h"_s);
    // Goes straight from one picker to the other and then closes, so opening, switching and
    // closing are all covered for the unknown values.
    general.setSelectedPreference(Preference::hourFormat);
    general.setSelectedPreference(Preference::refreshInterval);
    general.setSelectedPreference(Preference::none);
    EXPECT_EQ(file().value(u"hourFormat"_s), QJsonValue(u"HH:mm:ss"_s));
    EXPECT_EQ(file().value(u"timeCache"_s), QJsonValue(qint64(5000)));

    general.setSelectedPreference(Preference::refreshInterval);
    // A label that differs from the one shown is a choice: "2h" replaces 5000 by 2 x 3600000 =
    // 7200000.
    general.setSelectedPreferenceSelection(u"2h"_s);
    EXPECT_EQ(file().value(u"timeCache"_s), QJsonValue(qint64(7200000)));
    // Choosing the label already shown replaces the unknown value too.
    general.setSelectedPreference(Preference::none);
    general.setSelectedPreference(Preference::hourFormat);
    EXPECT_EQ(file().value(u"hourFormat"_s), QJsonValue(u"HH:mm:ss"_s));
}

TEST_F(SettingsModels, AFailedWriteShowsWhatTheStoreKeepsAndLosesNoOtherValue)
{
    // Two values stored while the directory can still be written. One is never touched again and
    // the other is the target of a failing write; both must survive.
    suite->set(u"mi"_s, u"distanceUnit"_s);
    suite->set(u"hh:mm a"_s, u"hourFormat"_s);
    SettingsModel model(&store);
    // The group directory turns read-only: no new file can replace the old one.
    ReadOnlyDirectory readOnly(group.path());
    // Where neither permissions nor attribute hold, the writes would succeed and the checks would
    // be meaningless, so the test is skipped instead of failing.
    if (!readOnly.holds())
        GTEST_SKIP() << "cannot make a directory read-only here";
    // The value does not change in the end, so this counts the signal that tells a control to drop
    // the choice it may already show.
    QSignalSpy unitChanges(model.unitModel(), &UnitModel::temperatureSelectedChanged);
    model.unitModel()->setTemperatureSelected(u"°F"_s);
    model.generalModel()->setHourFormat(u"24h"_s);
    model.generalModel()->setAnimateIllustrations(false);
    // Released before the checks, so file() and the clean-up of the temporary directory meet
    // normal permissions.
    readOnly.release();

    EXPECT_EQ(model.unitModel()->temperatureSelected(), u"°C"_s);
    EXPECT_EQ(unitChanges.size(), 1) << "the control is told to read the stored label again";
    // Back to "12h", the stored value, and not to the default "24h": after a failed write the
    // label comes from the store.
    EXPECT_EQ(model.generalModel()->hourFormat(), u"12h"_s);
    EXPECT_TRUE(model.generalModel()->animateIllustrations());
    const QJsonObject kept = file();
    EXPECT_EQ(kept.value(u"distanceUnit"_s), QJsonValue(u"mi"_s));
    EXPECT_EQ(kept.value(u"hourFormat"_s), QJsonValue(u"hh:mm a"_s));
    // The failed choice must leave no key behind, not even one holding the default.
    EXPECT_FALSE(kept.contains(u"temperatureUnit"_s));
}

// A store without a suite has nowhere to write. Reading gives the defaults, and a valid label such
// as "psi" is not kept, not even in the model.
TEST_F(SettingsModels, WithoutASuiteTheDefaultsShowAndNothingSticks)
{
    SettingsPreferencesImpl none(nullptr);
    SettingsModel model(&none);
    model.unitModel()->setPressureSelected(u"psi"_s);
    EXPECT_EQ(model.unitModel()->pressureSelected(), u"hPa"_s);
    EXPECT_EQ(model.generalModel()->dateFormat(), u"Mon 01 Jan"_s);
}

// Two models over the same store start equal. The comparison is by value, so separate objects with
// the same labels count as the same.
TEST_F(SettingsModels, ModelsCompareByTheirPreferences)
{
    SettingsModel a(&store);
    SettingsModel b(&store);
    EXPECT_TRUE(*a.generalModel() == *b.generalModel());
    EXPECT_TRUE(*a.unitModel() == *b.unitModel());
    // Only the first model has an open picker. Its opening may write the date, but the label stays
    // the same, so the models remain equal.
    a.generalModel()->setSelectedPreference(Preference::dateFormat);
    EXPECT_TRUE(*a.generalModel() == *b.generalModel()) << "the picker state is not compared";
    // The second model keeps the labels it has already read and does not follow a write made
    // through the first, even though they share a store. That is why the two now differ.
    a.unitModel()->setDistanceSelected(u"mi"_s);
    EXPECT_FALSE(*a.unitModel() == *b.unitModel());
    a.generalModel()->setAnimateIllustrations(false);
    EXPECT_FALSE(*a.generalModel() == *b.generalModel());
}

} // namespace
