// Draws the shared components and every icon set offscreen and keeps the picture in the build tree
// (components-scene.png) for a look; checks that each set's icons actually drew.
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

    // The Light set's first icon is tinted with the band's ink colour.
    const TintedImage *first = images.first();
    const QRectF box = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
    int inked = 0;
    for (int y = int(box.top()); y < int(box.bottom()); ++y) {
        for (int x = int(box.left()); x < int(box.right()); ++x)
            inked += picture.pixelColor(x, y) == QColor(0x2B, 0x2D, 0x42);
    }
    EXPECT_GT(inked, 20);
}
