// The looping player view as QML builds it, over fake players: same-address redraws, pausing on
// the first frame, and the error animation's buttons.
#include "FakeVideoPlayer.h"

#include "TempGroupDir.h"
#include "components/ComponentHelpers.h"
#include "components/SheetSections.h"
#include "components/VideoView.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

class PlayerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        VideoView::setDefaultPlayerFactory(players.factory());
    }
    void TearDown() override
    {
        root.reset();
        VideoView::setDefaultPlayerFactory({});
    }

    QObject *load(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Cirranel.Core\n" + qml, QUrl(QStringLiteral("qrc:/test/Player.qml")));
        root.reset(component.createWithInitialProperties(properties));
        if (!root)
            ADD_FAILURE() << component.errorString().toStdString();
        return root.get();
    }

    TempGroupDir group;
    FakePlayers players;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
};

} // namespace

TEST_F(PlayerViewTest, ARedrawWithTheSameAddressNeitherReloadsNorRewinds)
{
    QObject *view = load("PlayerView { width: 40; height: 30; url: \"file:///clips/a.mp4\" }");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(players.made.size(), 1u);
    FakeVideoPlayer *player = players.last();
    EXPECT_TRUE(player->playing);
    EXPECT_TRUE(player->looping);
    player->now = 2.5;

    QMetaObject::invokeMethod(view, "redraw");
    view->setProperty("isLoop", false);
    view->setProperty("isLoop", true);
    EXPECT_EQ(players.made.size(), 1u);
    EXPECT_EQ(player->plays, 1);
    EXPECT_EQ(player->seeks, 0);
    EXPECT_DOUBLE_EQ(player->now, 2.5);

    view->setProperty("url", QUrl(QStringLiteral("file:///clips/b.mp4")));
    ASSERT_EQ(players.made.size(), 2u);
    EXPECT_EQ(players.last()->source, QUrl(QStringLiteral("file:///clips/b.mp4")));
    EXPECT_TRUE(players.last()->playing);
}

TEST_F(PlayerViewTest, NotPlayingPausesOnTheFirstFrameAndPlayingAgainStartsThere)
{
    QObject *view = load("PlayerView { width: 40; height: 30; url: \"file:///clips/a.mp4\"; isPlaying: false }");
    ASSERT_NE(view, nullptr);
    FakeVideoPlayer *player = players.last();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->playing);
    EXPECT_DOUBLE_EQ(player->now, 0.0);
    EXPECT_EQ(player->plays, 0);

    view->setProperty("isPlaying", true);
    EXPECT_TRUE(player->playing);
    player->now = 3;
    view->setProperty("isPlaying", false);
    EXPECT_FALSE(player->playing);
    EXPECT_DOUBLE_EQ(player->now, 0.0);
    view->setProperty("isPlaying", true);
    EXPECT_EQ(player->plays, 2);
    EXPECT_DOUBLE_EQ(player->now, 0.0);
}

TEST_F(PlayerViewTest, TheErrorAnimationPlaysTheBundledClipAndItsButtonsOnlyAskForAScreen)
{
    auto theme = std::make_unique<Theme>(QStringLiteral("Themes/Light"), SettingsPreferencesImpl::shared());
    SheetBinding binding;
    QObject *animation = load("ErrorAnimation { width: 390 }",
                              {{QStringLiteral("theme"), QVariant::fromValue(theme.get())},
                               {QStringLiteral("sectionOpened"), QVariant::fromValue(&binding)}});
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(players.made.size(), 1u);
    EXPECT_EQ(players.last()->source, ComponentHelpers::defaultErrorUrl());
    EXPECT_EQ(qobject_cast<QQuickItem *>(animation)->height(), 390 * 3 / 4.0);

    auto *city = animation->findChild<QObject *>(QStringLiteral("cityButton"));
    auto *settings = animation->findChild<QObject *>(QStringLiteral("settingsButton"));
    ASSERT_TRUE(city && settings);
    QMetaObject::invokeMethod(city, "clicked");
    EXPECT_EQ(binding.value(), SheetSections::CityManager);
    QMetaObject::invokeMethod(settings, "clicked");
    EXPECT_EQ(binding.value(), SheetSections::Settings);
    // The buttons sit at the standard padding when there is no safe-area inset.
    auto *buttons = animation->findChild<QQuickItem *>(QStringLiteral("errorButtons"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_DOUBLE_EQ(buttons->y(), 16);
    root.reset(); // before the theme it reads
}

TEST_F(PlayerViewTest, TheHeaderMakesItsPlayerOnlyOnceItsStillIsOnScreenAndThenPlaysInAStillWindow)
{
    // A bundled clip counts as present, so the header needs no download; nothing in the window
    // animates, so no frame comes unless the header asks for it.
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Cirranel.Home\n"
                      "Window { width: 120; height: 90; visible: true\n"
                      " property alias header: header\n"
                      " PlayerWithPlaceholder { id: header; anchors.fill: parent; animationUrl: \"" +
                          ComponentHelpers::defaultErrorUrl().toString().toUtf8() + "\" } }",
                      QUrl(QStringLiteral("qrc:/test/Header.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    QObject *header = window->property("header").value<QObject *>();
    ASSERT_TRUE(header->property("isAnimationDownloaded").toBool());
    EXPECT_TRUE(players.made.empty()); // no frame shown yet
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !players.made.empty(); }, 3000));
    EXPECT_EQ(players.made.size(), 1u);
    EXPECT_EQ(players.last()->source, ComponentHelpers::defaultErrorUrl());
    EXPECT_TRUE(players.last()->playing);
}
