// The app-icon picker offscreen: the mark, the long press that opens the zoomed preview, its
// dismissal and clearing, and the joystick.
#include "FakeAlternateIcons.h"
#include "ThemesViewFixture.h"

#include "themes/AppIconSelectionModel.h"

#include <QSignalSpy>

namespace {

const QByteArray picker = "import QtQuick\nimport Cirranel.Core\nimport Cirranel.Themes\nAppIconSelectionView { }\n";

} // namespace

class AppIconPickerTest : public ThemesViewFixture
{
protected:
    void SetUp() override
    {
        ThemesViewFixture::SetUp();
        // Every test starts with this fake in place, before it calls `show`. The installed pointer
        // refers to a fixture member, so `TearDown` has to clear it before the fixture is
        // destroyed.
        AlternateIcons::install(&icons);
    }
    void TearDown() override
    {
        ThemesViewFixture::TearDown();
        AlternateIcons::install(nullptr);
    }

    AppIconSelectionModel *state() const { return view->property("state").value<AppIconSelectionModel *>(); }
    QQuickItem *row(int index) { return find(QStringLiteral("iconRow%1").arg(index)); }
    bool marked(int index)
    {
        // The search starts at the row because the mark's object name is the same in each row. A
        // row without a mark counts as unmarked.
        QQuickItem *mark = find(QStringLiteral("iconMark"), row(index));
        return mark && mark->property("isSelected").toBool();
    }
    void longPress(QQuickItem *item)
    {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        // The wait keeps the event loop running with the button down, so the hold can be
        // recognised before the release arrives. A blocking sleep would not let its timer fire.
        QTest::qWait(650);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    }

    FakeAlternateIcons icons{FakeAlternateIcons::Mode::Succeeding};
};

TEST_F(AppIconPickerTest, thePrimaryRowIsMarkedAndATapMovesTheMarkAtOnce)
{
    ASSERT_TRUE(show(picker, {390, 844}));
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    // The first row has no divider; every other row has one.
    const QList<QQuickItem *> dividers = findAll(QStringLiteral("iconDivider"));
    // The hidden divider of the first row is counted too, so 14 dividers stand for rows 0 to 13.
    ASSERT_EQ(dividers.size(), 14);
    EXPECT_FALSE(dividers[0]->isVisible());
    for (int i = 1; i < 14; ++i)
        EXPECT_TRUE(dividers[i]->isVisible());

    tap(row(2));
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(0));
    // Comparing the whole list also proves that the tap made exactly one request.
    EXPECT_EQ(icons.requests, (QList<std::optional<QString>>{QStringLiteral("ic_rainbow")}));
    grab(QStringLiteral("app-icon-list"));
    // The theme changes under the view already on screen, so the dark picture still has the mark
    // on row 2.
    theme->setColorMode(ThemeColorMode::dark);
    grab(QStringLiteral("app-icon-list-dark"));
}

TEST_F(AppIconPickerTest, withoutSupportTheMarkStillMoves)
{
    FakeAlternateIcons unsupported(FakeAlternateIcons::Mode::Unsupported);
    // Replaces the fake from `SetUp` before the view is created.
    AlternateIcons::install(&unsupported);
    ASSERT_TRUE(show(picker, {390, 844}));
    tap(row(4));
    EXPECT_TRUE(marked(4));
    EXPECT_TRUE(unsupported.requests.isEmpty());
}

TEST_F(AppIconPickerTest, aLongPressZoomsTheTileAndTheDismissalClearsItHalfASecondLater)
{
    ASSERT_TRUE(show(picker, {390, 844}));
    QQuickItem *tile = find(QStringLiteral("iconTile"), row(1));
    ASSERT_TRUE(tile);
    longPress(tile);
    AppIconSelectionModel *model = state();
    EXPECT_TRUE(icons.requests.isEmpty()); // a long press is no tap
    ASSERT_TRUE(model->hasPreview());
    EXPECT_TRUE(model->showPreview());
    EXPECT_EQ(model->appIconZoomed(), 1);
    EXPECT_EQ(model->iconToZoomFrame().height(), 55);
    // The pressed tile's picture is hidden while the preview shows it.
    EXPECT_EQ(find(QStringLiteral("iconTilePicture"), row(1))->opacity(), 0);

    QQuickItem *preview = find(QStringLiteral("appIconPreview"));
    ASSERT_TRUE(preview);
    QQuickItem *square = find(QStringLiteral("zoomedIcon"), preview);
    // The size is polled because the zoom takes time. The target is 2.5 times the tile's side: 55
    // * 2.5 = 137.5.
    QTRY_COMPARE(square->width(), 137.5);
    EXPECT_EQ(preview->property("cornerRadius").toReal(), 37.5);
    EXPECT_EQ(square->x() + square->width() / 2, preview->width() / 2);
    // The square's centre sits one zoomed side above the middle: in a preview 844 high, 422 -
    // 137.5 = 284.5.
    EXPECT_EQ(square->y() + square->height() / 2, preview->height() / 2 - 137.5);

    // Push the knob far to the right: it stops at a quarter of the width, then springs back.
    QQuickItem *knob = find(QStringLiteral("joystickArea"), preview);
    QQuickItem *joystick = find(QStringLiteral("joystick"), preview);
    const QPoint start = knob->mapToScene(QPointF(25, 25)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
    // Thirteen small moves, from 5 to 185 pixels, make a drag that ends well past the limit of 390
    // / 4 = 97.5.
    for (int dx = 5; dx <= 185; dx += 15)
        QTest::mouseMove(window.get(), start + QPoint(dx, 0), 5);
    EXPECT_EQ(joystick->property("offsetX").toReal(), 390.0 / 4);
    EXPECT_EQ(joystick->property("offsetY").toReal(), 0);
    grab(QStringLiteral("app-icon-preview-knob-pushed"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(185, 0));
    QTRY_COMPARE(joystick->property("offsetX").toReal(), 0.0);

    // A tap on the backdrop shrinks it back; the preview goes 0.5 s later.
    QSignalSpy cleared(model, &AppIconSelectionModel::previewCleared);
    // The tap lands near the bottom left corner, clear of the zoomed icon. The spy already exists,
    // so the signal cannot be missed.
    tap(preview, QPointF(20, preview->height() - 20));
    // Dismissal has two stages: `showPreview` drops at once, while `hasPreview` holds until
    // `previewCleared`.
    EXPECT_FALSE(model->showPreview());
    EXPECT_TRUE(model->hasPreview());
    ASSERT_TRUE(cleared.wait(2000));
    EXPECT_FALSE(model->hasPreview());
    EXPECT_EQ(find(QStringLiteral("iconTilePicture"), row(1))->opacity(), 1);
}

// The state on its own: the pending clear, the frame rules, the computed sizes.
TEST(AppIconSelectionState, aLongPressWithinTheClearDelayKeepsThePreview)
{
    FakeAlternateIcons icons;
    AppIconSelectionModel model(&icons, nullptr);
    model.setClearDelay(50);
    model.longPress(3, QRectF(40, 100, 55, 55));
    model.setShowPreview(false);
    // No event loop runs between the dismissal and this press, so the 50 ms clear is still pending
    // here and the press must call it off.
    model.longPress(5, QRectF(40, 300, 55, 55));
    QSignalSpy cleared(&model, &AppIconSelectionModel::previewCleared);
    // Waiting 200 ms, four times the delay, gives a leftover clear ample time to show itself.
    EXPECT_FALSE(cleared.wait(200));
    EXPECT_TRUE(model.hasPreview());
    EXPECT_EQ(model.appIconZoomed(), 5);
}

TEST(AppIconSelectionState, noPreviewWithoutAFrameOrAPicture)
{
    FakeAlternateIcons icons;
    AppIconSelectionModel model(&icons, nullptr);
    const QRectF frames[] = {QRectF(10, 10, 55, 0), QRectF(10, 10, 0, 0), QRectF(qQNaN(), 10, 55, 55),
                             QRectF(10, 10, 55, qInf())};
    // One model takes all four frames in turn: zero height, zero size, a NaN position and an
    // infinite height.
    for (const QRectF &frame : frames) {
        model.longPress(1, frame);
        EXPECT_FALSE(model.hasPreview());
        EXPECT_FALSE(model.showPreview());
    }
    // The frame is valid here, so only the index, which has no picture, can prevent the preview.
    model.longPress(99, QRectF(10, 10, 55, 55));
    EXPECT_FALSE(model.hasPreview());

    model.longPress(0, QRectF(10, 20, 55, 55));
    EXPECT_TRUE(model.hasPreview());
    EXPECT_EQ(model.targetAppIconSize(), 137.5);
    EXPECT_EQ(AppIconSelectionModel::targetCornerRadius, 37.5);
    model.setScrollViewOffset(-100);
    // The start is the frame's centre with the scroll offset added to y: 10 + 27.5 = 37.5, and 20
    // + 27.5 - 100 = -52.5.
    EXPECT_EQ(model.startingPosition(), QPointF(37.5, 47.5 - 100));
}

TEST(AppIconSelectionState, noClearRunsOnceThePickerIsGone)
{
    FakeAlternateIcons icons;
    auto model = std::make_unique<AppIconSelectionModel>(&icons, nullptr);
    model->setClearDelay(10);
    model->longPress(2, QRectF(0, 0, 55, 55));
    model->setShowPreview(false);
    // The model goes while its 10 ms clear is pending; the wait below outlasts that delay.
    model.reset();
    QTest::qWait(40); // nothing may run into the destroyed state
    SUCCEED();
}

TEST(AppIconSelectionState, theStoredIconIsMarkedFromTheStart)
{
    FakeAlternateIcons icons(FakeAlternateIcons::Mode::Succeeding, QStringLiteral("rose"));
    AppIconSelectionModel model(&icons, nullptr);
    EXPECT_EQ(model.selectedIcon(), "rose");
    // The stored name alone selects row 6, with no tap, and row 0 loses the mark it has by
    // default.
    EXPECT_TRUE(model.isSelected(6));
    EXPECT_FALSE(model.isSelected(0));
}
