#include "ThemesViewFixture.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)

namespace {

using RadarLegendBarView = ThemesViewFixture;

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
    const QPointF mid = gradient->mapToScene(QPointF(gradient->width() / 2, gradient->height() / 2));
    EXPECT_GT(image.pixelColor(mid.toPoint()).alpha(), 200);
    EXPECT_NE(image.pixelColor(mid.toPoint()).rgb(), theme->colors().background.rgb());
}
