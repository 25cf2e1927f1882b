/*
 * Tests observable values that are tied to a key in a preference store. On creation a value takes
 * what is stored, or writes its default when the key is absent or holds another type; later
 * changes go back to the store and raise a signal. When two values are made for one key, the newer
 * one takes over writing. Most checks read the store directly, since the value object alone could
 * not show that anything was saved.
 */
#include "preferences/PersistedPublished.h"
#include "preferences/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class PersistedPublishedTest : public testing::Test
{
protected:
    QTemporaryDir m_dir;
    // Members are initialised in order of declaration, so the directory must stay above the store
    // whose path is taken from it.
    UserDefaults m_store{m_dir.filePath(u"standard.json"_qs)};
};

TEST_F(PersistedPublishedTest, AbsentKeyStartsAtTheDefaultAndStoresIt)
{
    const auto opacity = makePersistedPublished(PreferenceKeys::radarOpacity.key(), 0.5, m_store);
    const auto appearance = makePersistedPublished(u"radar_mapAppearance"_qs, "auto", m_store);
    const auto cyclones = makePersistedPublished(u"radar_showCyclones"_qs, true, m_store);
    EXPECT_EQ(opacity->value(), 0.5);
    EXPECT_EQ(appearance->value(), u"auto"_qs);
    EXPECT_TRUE(cyclones->value());
    // No setValue() has been called yet, so creating the value is what wrote the default.
    EXPECT_EQ(m_store.real(u"radar_opacity"_qs), 0.5);
    EXPECT_EQ(m_store.string(u"radar_mapAppearance"_qs), u"auto"_qs);
    EXPECT_EQ(m_store.boolean(u"radar_showCyclones"_qs), true);
}

TEST_F(PersistedPublishedTest, StartsFromTheStoredValueOrTheDefaultForAnotherType)
{
    m_store.set(0.8, u"radar_opacity"_qs);
    // A number under a key that is later opened as text sets up the wrong-type case.
    m_store.set(3.0, u"radar_mapAppearance"_qs);
    m_store.set(false, u"radar_showCyclones"_qs);
    EXPECT_EQ(makePersistedPublished(u"radar_opacity"_qs, 0.5, m_store)->value(), 0.8);
    EXPECT_EQ(makePersistedPublished(u"radar_mapAppearance"_qs, "auto", m_store)->value(), u"auto"_qs);
    EXPECT_FALSE(makePersistedPublished(u"radar_showCyclones"_qs, true, m_store)->value());
    // The default replaced the value of the wrong type in the store.
    EXPECT_EQ(m_store.string(u"radar_mapAppearance"_qs), u"auto"_qs);
}

TEST_F(PersistedPublishedTest, ChangesAreWrittenBackAndAnnouncedOnce)
{
    const auto speed = makePersistedPublished(u"radar_animationSpeed"_qs, 0.65, m_store);
    QSignalSpy changed(speed.get(), &PersistedPublishedBase::changed);
    speed->setValue(1.0);
    // Setting an equal value again is not a change, so the signal count stays at one.
    speed->setValue(1.0);
    EXPECT_EQ(changed.count(), 1);
    // A second store on the same path proves that the new value reached the disk.
    EXPECT_EQ(UserDefaults(m_store.filePath()).real(u"radar_animationSpeed"_qs), 1.0);
}

TEST_F(PersistedPublishedTest, OnlyTheNewestValueOfAKeyWritesBack)
{
    const auto first = makePersistedPublished(u"radar_opacity"_qs, 0.5, m_store);
    first->setValue(0.7);
    const auto second = makePersistedPublished(u"radar_opacity"_qs, 0.5, m_store);
    // The second value starts from the stored 0.7, not from its default of 0.5.
    EXPECT_EQ(second->value(), 0.7);
    EXPECT_FALSE(first->isWritingBack());
    EXPECT_TRUE(second->isWritingBack());

    // The displaced value still changes for its own users, but the store keeps 0.7 until the
    // second value writes 0.9.
    first->setValue(0.1);
    EXPECT_EQ(first->value(), 0.1);
    EXPECT_EQ(m_store.real(u"radar_opacity"_qs), 0.7);
    second->setValue(0.9);
    EXPECT_EQ(m_store.real(u"radar_opacity"_qs), 0.9);
}

TEST_F(PersistedPublishedTest, DefaultsToTheStandardStore)
{
    // Without a store argument the value uses the process-wide standard store, for the initial
    // default as well as for later changes.
    const auto layer = makePersistedPublished(u"radar_selectedRadarLayer"_qs, "nowcast");
    EXPECT_EQ(UserDefaults::standard().string(u"radar_selectedRadarLayer"_qs), u"nowcast"_qs);
    layer->setValue(u"wind"_qs);
    EXPECT_EQ(UserDefaults::standard().string(u"radar_selectedRadarLayer"_qs), u"wind"_qs);
}

} // namespace
