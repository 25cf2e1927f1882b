/*
 * Loads the legend bar and the settings panel from QML strings through the shared fixture, finds
 * their parts by name and checks geometry, pixels and reported choices. Each string has a root
 * that requires a theme; the settings root also stores what the panel's signals report, so the C++
 * side reads the outcome as properties after a tap.
 */
#include "ThemesViewFixture.h"
#include "theme/Translations.h"

#include <QtQml/qqmlextensionplugin.h>

// The plugins are linked statically; without these references the linker may drop them and the
// imports in the QML below fail.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)

namespace {

using RadarLegendBarView = ThemesViewFixture;

// Six colours but only two positions, while the nine values and label positions match one to one.
const QByteArray kLegend = R"(
import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen
Item {
    id: root
    required property Theme theme
    RadarLegendBar {
        objectName: "legend"
        x: 20; y: 20
        width: 350
        theme: root.theme
        unit: "mm/h"
        colors: ["#00000000", "#3fa0ff", "#00d000", "#ffe000", "#ff2000", "#c000c0"]
        colorPositions: [0, 0.1]
        values: ["0.1", "0.5", "1", "2", "5", "10", "20", "50", "100"]
        labelPositions: [0, 0.02, 0.1, 0.2, 0.35, 0.5, 0.65, 0.8, 1]
    }
}
)";

} // namespace

TEST_F(RadarLegendBarView, ShowsUnitGradientAndTheLabelsThatFit)
{
    QQuickItem *root = show(kLegend, QSize(390, 80));
    ASSERT_NE(root, nullptr);
    QQuickItem *scale = find(QStringLiteral("radar.legend.scale"));
    ASSERT_NE(scale, nullptr);
    QTRY_VERIFY(scale->width() > 200);

    // The first and last labels always stay, flush with the scale's ends.
    QQuickItem *first = find(QStringLiteral("radar.legend.label.0"));
    QQuickItem *last = find(QStringLiteral("radar.legend.label.8"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(first->x(), 0, 0.5);
    EXPECT_NEAR(last->x() + last->width(), scale->width(), 1);
    // "0.5" at 2 % crowds "0.1" and is dropped.
    EXPECT_EQ(find(QStringLiteral("radar.legend.label.1")), nullptr);
    EXPECT_NE(find(QStringLiteral("radar.legend.label.5")), nullptr);

    // Fewer colour positions than colours: spread evenly, so the middle of the bar is not transparent.
    const QImage image = grab(QStringLiteral("radar-legend"));
    QQuickItem *gradient = find(QStringLiteral("radar.legend.gradient"));
    ASSERT_NE(gradient, nullptr);
    // The grab covers the whole window, so the item's centre is mapped to scene coordinates first.
    const QPointF mid = gradient->mapToScene(QPointF(gradient->width() / 2, gradient->height() / 2));
    // Spread evenly, six colours stand at 0, 0.2, 0.4 and so on, so the middle at 0.5 blends
    // #00d000 and #ffe000, both opaque.
    EXPECT_GT(image.pixelColor(mid.toPoint()).alpha(), 200);
    EXPECT_NE(image.pixelColor(mid.toPoint()).rgb(), theme->colors().background.rgb());
}

namespace {

using RadarSettingsPanelView = ThemesViewFixture;

// The handlers only record; none writes back to the panel, which keeps its opacity of 0.5 and
// speed of 0.65 through the whole test. A value of -1 marks a number not yet reported.
const QByteArray kSettings = R"(
import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen
Rectangle {
    id: root
    required property Theme theme
    property string chosenStyle
    property real editedOpacity: -1
    property real chosenSpeed: -1
    property int toggles: 0
    color: root.theme.colors.background
    RadarSettingsPanel {
        x: 12; y: 12
        width: 366
        theme: root.theme
        mapAppearance: "dark"
        overlayOpacity: 0.5
        selectedSpeed: 0.65
        showCyclones: true
        onMapAppearanceChosen: (style) => root.chosenStyle = style
        onOpacityEdited: (value) => root.editedOpacity = value
        onSpeedChosen: (value) => root.chosenSpeed = value
        onShowCyclonesToggled: root.toggles++
    }
}
)";

} // namespace

TEST_F(RadarSettingsPanelView, ShowsTheChoicesAndReportsEachChange)
{
    // Installed before the panel is created, so its texts are looked up with the translations in
    // place.
    Translations::install(QCoreApplication::instance());
    QQuickItem *root = show(kSettings, QSize(390, 420));
    ASSERT_NE(root, nullptr);
    grab(QStringLiteral("radar-settings-panel"));

    QQuickItem *label = find(QStringLiteral("radar.opacityLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), QLocale().toString(50) + QLocale().percent());

    tap(find(QStringLiteral("radar.style.light")));
    EXPECT_EQ(root->property("chosenStyle").toString(), "light");
    tap(find(QStringLiteral("radar.speed.fast")));
    EXPECT_DOUBLE_EQ(root->property("chosenSpeed").toDouble(), 0.3);
    tap(find(QStringLiteral("radar.showCyclones")));
    EXPECT_EQ(root->property("toggles").toInt(), 1);

    QQuickItem *slider = find(QStringLiteral("radar.opacity"));
    ASSERT_NE(slider, nullptr);
    // x = 10 is the left end of the slider's track, which stands for 0.1, the lowest value.
    tap(slider, QPointF(10, slider->height() / 2));
    EXPECT_DOUBLE_EQ(root->property("editedOpacity").toDouble(), 0.1);

    // The medium chip is the selected one: dark text colour as its fill.
    QQuickItem *medium = find(QStringLiteral("radar.speed.medium"));
    ASSERT_NE(medium, nullptr);
    // Still medium after the tap on fast, since selectedSpeed stayed at 0.65.
    EXPECT_EQ(medium->property("color").value<QColor>(), theme->colors().primaryText);
}
