// Draws the shared components and every icon set offscreen and keeps the picture in the build tree
// (components-scene.png) for a look; checks in the picture that icons are tinted or keep their
// colours as their set says, and that the shapes cut and stroke where they should.
#include "components/TintedImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

// Repeater delegates are visual children only, so walk the item tree rather than QObject children.
void collect(QQuickItem *item, QList<TintedImage *> &found)
{
    if (auto *image = qobject_cast<TintedImage *>(item))
        found.append(image);
    for (QQuickItem *child : item->childItems())
        collect(child, found);
}

} // namespace

TEST(RenderedScene, componentsAndIconSetsDraw)
{
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setSource(QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/RenderedScene.qml")));
    for (const auto &error : view.errors())
        ADD_FAILURE() << error.toString().toStdString();
    ASSERT_TRUE(view.rootObject());
    view.show();

    QList<TintedImage *> images;
    collect(view.rootObject(), images);
    ASSERT_EQ(images.size(), 7 * (10 + 12));
    for (const TintedImage *image : images)
        EXPECT_TRUE(image->isReady()) << image->source().toString().toStdString();

    const QImage picture = view.grabWindow();
    const QString file = QDir(QStringLiteral(CIRRANEL_TEST_OUTPUT_DIR)).filePath(QStringLiteral("components-scene.png"));
    ASSERT_TRUE(picture.save(file));

    const auto countIn = [&](const QQuickItem *item, auto &&predicate) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        int count = 0;
        for (int y = int(box.top()); y < int(box.bottom()); ++y) {
            for (int x = int(box.left()); x < int(box.right()); ++x)
                count += predicate(picture.pixelColor(x, y));
        }
        return count;
    };
    const auto isColourful = [](const QColor &c) {
        return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
    };

    // The Light set's first icon is tinted with the band's ink colour and nothing else.
    const TintedImage *lightSun = images.first();
    EXPECT_GT(countIn(lightSun, [](const QColor &c) { return c == QColor(0x2B, 0x2D, 0x42); }), 20);
    EXPECT_EQ(countIn(lightSun, isColourful), 0);
    // Realistic (the fourth band) is drawn in its own colours: its sun is not a one-colour shape.
    const TintedImage *realisticSun = images.at(3 * 22);
    ASSERT_TRUE(realisticSun->source().toString().contains(QStringLiteral("/Realistic/weather/clear-day")));
    EXPECT_FALSE(realisticSun->isTinted());
    EXPECT_GT(countIn(realisticSun, isColourful), 100);

    const QColor ground(0xF8, 0xF9, 0xFC);
    const auto pixelAt = [&](const QQuickItem *item, qreal x, qreal y) {
        return picture.pixelColor(item->mapToScene(QPointF(x, y)).toPoint());
    };
    // Rounded corners are cut away; square ones are filled to the very corner.
    const auto *all = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("allCorners"));
    const auto *top = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("topCorners"));
    ASSERT_TRUE(all && top);
    const QColor blue(0x3A, 0x7B, 0xD5), orange(0xF0, 0x8A, 0x5D);
    for (const QPointF corner : {QPointF(2, 2), QPointF(147, 2), QPointF(2, 97), QPointF(147, 97)})
        EXPECT_EQ(pixelAt(all, corner.x(), corner.y()), ground) << corner.x() << "," << corner.y();
    EXPECT_EQ(pixelAt(all, 20, 50), blue); // clear of the label
    EXPECT_EQ(pixelAt(top, 2, 2), ground);
    EXPECT_EQ(pixelAt(top, 147, 2), ground);
    EXPECT_EQ(pixelAt(top, 1, 98), orange);
    EXPECT_EQ(pixelAt(top, 148, 98), orange);

    // The chevron is an open stroke: ink at its apex and along both arms,
    // nothing inside or along the bottom.
    const auto *arrow = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("arrowUp"));
    ASSERT_TRUE(arrow);
    const auto inked = [](const QColor &c) { return c.lightness() < 160; };
    EXPECT_TRUE(inked(pixelAt(arrow, 12, 0)));
    EXPECT_TRUE(inked(pixelAt(arrow, 6, 3)));
    EXPECT_TRUE(inked(pixelAt(arrow, 18, 3)));
    EXPECT_EQ(pixelAt(arrow, 12, 3), ground); // not filled
    EXPECT_EQ(pixelAt(arrow, 12, 6), ground); // not closed along the bottom
}
