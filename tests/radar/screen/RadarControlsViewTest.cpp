/*
 * Puts radar controls alone in small windows, compares single pixels of a grab with the colours
 * handed in, then sends mouse events and checks what the control reports. Geometry is set by the
 * tests, so expected positions follow from arithmetic on the item's size. The scrubber and slider
 * only emit valueEdited and nothing here writes the value back, so later checks still see the old
 * one. The chip layout is checked by item positions, and the stable content by counting builds and
 * signals, without a window.
 */
#include "RadarChipLayout.h"
#include "RadarOpacitySlider.h"
#include "RadarShadow.h"
#include "RadarShapeItems.h"
#include "RadarStableContent.h"
#include "RadarTimelineScrubber.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// Accent, outline and background differ from one another, so an exact pixel comparison tells which
// role painted a spot.
Colors testColors()
{
    Colors colors;
    colors.primaryText = QColor(20, 20, 20);
    colors.secondaryText = QColor(90, 90, 90);
    colors.background = QColor(255, 255, 255);
    colors.surface = QColor(240, 240, 240);
    colors.outline = QColor(200, 200, 200);
    colors.primaryAccent = QColor(0, 102, 255);
    colors.onPrimary = QColor(255, 255, 255);
    return colors;
}

// Shows one item at a fixed size in a real window. setParentItem() sets only the visual parent, so
// the caller keeps ownership: the tests declare the item first and this after it, which destroys
// the window before the item.
struct Window
{
    QQuickWindow window;
    explicit Window(QQuickItem *item, QSizeF size)
    {
        window.resize(size.toSize());
        window.setColor(Qt::white);
        item->setParentItem(window.contentItem());
        item->setSize(size);
        window.show();
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QImage grab() { return window.grabWindow(); }
};

} // namespace

TEST(RadarTimelineScrubberView, DrawsTicksAndPlayheadAndReportsTouches)
{
    RadarTimelineScrubber scrubber;
    scrubber.setColors(testColors());
    scrubber.setLower(0);
    scrubber.setUpper(12);
    scrubber.setStep(1);
    scrubber.setForecastStart(6);
    scrubber.setValue(3);
    // The expected positions spread 12 steps over 300 of the 303 units, 25 each: value 3 starts at
    // 75 and the tick at 11 starts at 275. The checks add 1 to land inside the mark.
    Window window(&scrubber, QSizeF(303, 24));
    const QImage image = window.grab();
    // The playhead at 3 of 12: full height in the accent colour.
    EXPECT_EQ(image.pixelColor(75 + 1, 2).rgb(), testColors().primaryAccent.rgb());
    // An upcoming tick at 11 stands in the outline colour, bottom-aligned; nothing above it.
    EXPECT_EQ(image.pixelColor(275 + 1, 20).rgb(), testColors().outline.rgb());
    EXPECT_EQ(image.pixelColor(275 + 1, 4).rgb(), QColor(Qt::white).rgb());

    QSignalSpy edited(&scrubber, &RadarTimelineScrubber::valueEdited);
    QTest::mousePress(&window.window, Qt::LeftButton, {}, QPoint(302, 12));
    QTest::mouseRelease(&window.window, Qt::LeftButton, {}, QPoint(302, 12));
    ASSERT_GE(edited.count(), 1);
    EXPECT_DOUBLE_EQ(edited.first().first().toDouble(), 12);
    EXPECT_EQ(scrubber.value(), 3);   // the owner writes the value back, not the control

    EXPECT_EQ(scrubber.accessibilityValue(), "25%");
    edited.clear();
    // Steps on from the unchanged value 3, not from the touched 12, so it reports 4.
    scrubber.increment();
    ASSERT_EQ(edited.count(), 1);
    EXPECT_DOUBLE_EQ(edited.first().first().toDouble(), 4);
}

TEST(RadarTimelineScrubberView, AKeptScrubberPaintsWhatAFreshOneShowsAfterEveryChange)
{
    // The scrubber keeps a picture of its ticks between paints; after each change it must show
    // exactly what a scrubber made afresh in that state shows.
    struct State { const char *change; double lower, upper, step, forecast, value; double width; bool dark; };
    const double nan = qQNaN();
    // Order matters: the kept scrubber goes through the rows in turn, so each one tests the step
    // from the row before, such as a playhead moved from 3 to 3.4 within one gap.
    const State states[] = {
        {"first paint", 0, 12, 1, 6, 3, 303, false},
        {"playhead within a tick gap", 0, 12, 1, 6, 3.4, 303, false},
        {"playhead past a tick", 0, 12, 1, 6, 4.2, 303, false},
        {"playhead past the forecast start", 0, 12, 1, 6, 7.5, 303, false},
        {"forecast start moved", 0, 12, 1, 9, 7.5, 303, false},
        {"colours changed", 0, 12, 1, 9, 7.5, 303, true},
        {"narrower", 0, 12, 1, 9, 7.5, 251, true},
        {"a storm's range without steps", 1000, 91000, nan, 40000, 1000, 251, true},
        {"the storm plays on", 1000, 91000, nan, 40000, 23500.5, 251, true},
        {"to the upper bound", 1000, 91000, nan, 40000, 91000, 251, true},
        {"back to the lower bound", 1000, 91000, nan, 40000, 1000, 251, true},
    };
    const auto apply = [](RadarTimelineScrubber &scrubber, const State &state) {
        Colors colors = testColors();
        if (state.dark) {
            colors.outline = QColor(70, 70, 80);
            colors.primaryText = QColor(240, 240, 240);
            colors.primaryAccent = QColor(255, 140, 0);
        }
        scrubber.setColors(colors);
        scrubber.setLower(state.lower);
        scrubber.setUpper(state.upper);
        scrubber.setStep(state.step);
        scrubber.setForecastStart(state.forecast);
        scrubber.setValue(state.value);
        scrubber.setSize(QSizeF(state.width, 24));
    };
    RadarTimelineScrubber kept;
    apply(kept, states[0]);
    Window keptWindow(&kept, QSizeF(states[0].width, 24));
    for (const State &state : states) {
        SCOPED_TRACE(state.change);
        apply(kept, state);
        const QImage shown = keptWindow.grab();
        RadarTimelineScrubber fresh;
        apply(fresh, state);
        // Opened at 303 like the kept window, so that both images have the same size. The
        // constructor also sizes the item to 303, so the state's own width has to be set again
        // afterwards.
        Window freshWindow(&fresh, QSizeF(303, 24));
        fresh.setSize(QSizeF(state.width, 24));
        const QImage expected = freshWindow.grab();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
    }
}

TEST(RadarOpacitySliderView, TouchesSnapToTenths)
{
    RadarOpacitySlider slider;
    slider.setColors(testColors());
    slider.setValue(0.5);
    // The expected thumb centre is 10 + 180 * 4 / 9 = 90: a track inset by 10 at each end, with
    // 0.5 lying 4/9 of the way from 0.1 to 1.
    Window window(&slider, QSizeF(200, 20));
    const QImage image = window.grab();
    // The thumb's ring in the accent colour and its centre in the background colour.
    const int thumb = qRound(10 + 180 * 4 / 9.0);
    EXPECT_EQ(image.pixelColor(thumb + 7, 10).rgb(), testColors().primaryAccent.rgb());
    EXPECT_EQ(image.pixelColor(thumb, 10).rgb(), testColors().background.rgb());

    QSignalSpy edited(&slider, &RadarOpacitySlider::valueEdited);
    // x = 100 is half-way along the track, 0.1 + 0.9 * 0.5 = 0.55, which snaps up to 0.6.
    QTest::mousePress(&window.window, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseRelease(&window.window, Qt::LeftButton, {}, QPoint(100, 10));
    ASSERT_GE(edited.count(), 1);
    EXPECT_DOUBLE_EQ(edited.first().first().toDouble(), 0.6);
    EXPECT_EQ(slider.accessibilityValue(), QLocale().toString(50) + QLocale().percent());
}

TEST(RadarChipLayoutView, ChipsFlowIntoRows)
{
    QQuickWindow window;
    window.resize(400, 300);
    RadarChipLayout layout;
    layout.setParentItem(window.contentItem());
    layout.setSpacing(6);
    std::vector<std::unique_ptr<QQuickItem>> chips;
    // With the spacing of 6 the first three take 100 + 6 + 100 + 6 + 100 = 312 and fit the
    // fallback row of 320. The 400-wide chip goes to the next row at y = 30 + 6 = 36, making the
    // height 36 + 30 = 66.
    for (double width : {100.0, 100.0, 100.0, 400.0}) {
        auto chip = std::make_unique<QQuickItem>();
        chip->setImplicitWidth(width);
        chip->setImplicitHeight(30);
        chip->setParentItem(&layout);
        chips.push_back(std::move(chip));
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(layout.implicitHeight(), 66.0);
    EXPECT_EQ(layout.implicitWidth(), 320);                 // no width of its own
    EXPECT_EQ(chips[2]->position(), QPointF(212, 0));
    EXPECT_EQ(chips[3]->position(), QPointF(0, 36));
    EXPECT_EQ(chips[3]->width(), 320);                      // no wider than the row

    layout.setWidth(150);                                   // a narrower row wraps every chip
    // 100 + 6 + 100 = 206 no longer fits 150, so the second chip drops to y = 36.
    QTRY_COMPARE(chips[1]->position(), QPointF(0, 36));
    EXPECT_EQ(chips[3]->width(), 150);
}

TEST(RadarShapeItemsView, MarkerAndDropDraw)
{
    RadarMarker marker;
    marker.setColors(testColors());
    marker.setMarkerSize(48);
    {
        Window window(&marker, QSizeF(48, 48));
        const QImage image = window.grab();
        EXPECT_EQ(image.pixelColor(24, 21).rgb(), testColors().background.rgb());     // the dot in the head
        EXPECT_EQ(image.pixelColor(24, 36).rgb(), testColors().primaryAccent.rgb());  // the pin body
        EXPECT_EQ(image.pixelColor(2, 46).rgb(), QColor(Qt::white).rgb());            // beside the tip
    }
    RadarCycloneDrop drop;
    drop.setColor(QColor(Qt::red));
    drop.setCenterX(150);
    drop.setProgress(0);
    Window window(&drop, QSizeF(300, 400));
    EXPECT_EQ(window.grab().pixelColor(150, 10).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(window.grab().pixelColor(150, 200).rgb(), QColor(Qt::white).rgb());
    // contains() has to follow the painted shape: the same point is outside at progress 0 and
    // inside at 1.
    EXPECT_FALSE(drop.contains(QPointF(150, 200)));
    drop.setProgress(1);
    QTRY_COMPARE(window.grab().pixelColor(150, 200).rgb(), QColor(Qt::red).rgb());
    EXPECT_TRUE(drop.contains(QPointF(150, 200)));
}

TEST(RadarStableContent, PassesOnOnlyAKeyWhoseValuesChanged)
{
    RadarStableContent content;
    // Connected before the first key, so its signal is counted too; builds therefore starts at 1
    // below.
    QSignalSpy passed(&content, &RadarStableContent::valuesChanged);
    const QVariantList first{0, QStringLiteral("nil"), 1.0, QColor(Qt::white), false};
    content.setKey(first);
    EXPECT_EQ(content.buildCount(), 1);
    EXPECT_EQ(content.values(), first);

    struct Row { const char *name; QVariantList key; bool passes; };
    // Each row is compared with the key left by the row before. Numbers match by value across int
    // and double (0 and 0.0), yet 1.0 and the text "1" count as different although one converts to
    // the other.
    const Row rows[] = {
        {"the same values again", first, false},
        {"a whole number as a double", {0.0, QStringLiteral("nil"), 1, QColor(Qt::white), false}, false},
        {"a new text", {0, QStringLiteral("layers"), 1.0, QColor(Qt::white), false}, true},
        {"a new colour", {0, QStringLiteral("layers"), 1.0, QColor(Qt::black), false}, true},
        {"a number beside a text", {0, QStringLiteral("layers"), QStringLiteral("1"), QColor(Qt::black), false}, true},
        {"one value more", {0, QStringLiteral("layers"), QStringLiteral("1"), QColor(Qt::black), false, 2}, true},
        {"an empty key", {}, true},
        {"empty again", {}, false},
    };
    int builds = 1;
    for (const Row &row : rows) {
        content.setKey(row.key);
        builds += row.passes ? 1 : 0;
        EXPECT_EQ(content.buildCount(), builds) << row.name;
        EXPECT_EQ(passed.count(), builds) << row.name;
    }
}

TEST(RadarShadow, DarkensUnderTheCardAndFadesOutwards)
{
    RadarShadow shadowItem;
    RadarShadow *shadow = &shadowItem;
    shadow->setRadius(26);
    shadow->setBlur(12);
    shadow->setStrength(1);
    Window window(shadow, QSizeF(200, 100));
    const QImage image = window.grab().convertToFormat(QImage::Format_RGB32);
    // Lower means darker: 0 is black, 255 white.
    const auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    // Solid in the middle, white at the outer edge, darker the further in along a line.
    EXPECT_LT(grey(100, 50), 40);
    EXPECT_GT(grey(0, 50), 230);
    EXPECT_GT(grey(100, 0), 230);
    EXPECT_GT(grey(6, 50), grey(12, 50));
    EXPECT_GT(grey(12, 50), grey(20, 50));
    // The rounded corner stays lighter than the straight edge at the same depth.
    EXPECT_GT(grey(16, 16), grey(16, 50));
    // Too small for two corners: still drawn, still solid at the centre.
    shadow->setSize(QSizeF(40, 30));
    QTest::qWait(50);
    const QImage small = window.grab().convertToFormat(QImage::Format_RGB32);
    // (20, 15) is the centre of the 40 by 30 item, whose sides are both shorter than the 52 that
    // two corners of radius 26 need.
    EXPECT_LT(qGray(small.pixel(20, 15)), 200);
}
