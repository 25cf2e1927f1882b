/*
 * Checks the shared drawing components at two levels. The first tests call the geometry, chunking
 * and tinting functions directly and compare exact points, sizes and pixels. The QmlScene tests
 * load small QML files into a real window, then read properties or grab the picture. The
 * TintedImage tests cover what lies between: loading a source, noticing that a file changed, and
 * sharing finished images between items. The scene tests depend on the QML module being linked in
 * and on its import path being set before a file is loaded.
 */
#include "components/Chunked.h"
#include "components/ShapeGeometry.h"
#include "components/TintedImage.h"
#include "components/Tinting.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

// Pulls the statically linked QML module into the test binary. Nothing else here refers to the
// plugin class, so without this line the linker could drop it and the QML imports would fail.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

using namespace ShapeGeometry;

namespace {

TEST(Shapes, arrowIsAnOpenUpwardChevron)
{
    // The apex sits at the middle of the top edge and the arms end at half the height, not at the
    // bottom. For the second rectangle that is x = 2 + 20/2 = 12 at y = 10, with arm ends at y =
    // 10 + 6/2 = 13.
    const QList<QPointF> points = arrowPoints(QRectF(0, 0, 8, 8));
    EXPECT_EQ(points, (QList<QPointF>{{0, 4}, {4, 0}, {8, 4}}));
    EXPECT_EQ(arrowPoints(QRectF(2, 10, 20, 6)), (QList<QPointF>{{2, 13}, {12, 10}, {22, 13}}));
}

TEST(Shapes, roundCornerRoundsOnlyTheMaskedCorners)
{
    const QRectF rect(0, 0, 100, 60);
    const QPainterPath top = roundCornerPath(rect, 20, RectCorner::TopLeft | RectCorner::TopRight);
    // With radius 20 the corner's circle is centred on (20, 20). The point (1, 1) is about 26.9
    // away from it and so is cut off, while (20, 1) lies where the straight top edge begins.
    EXPECT_FALSE(top.contains(QPointF(1, 1)));
    EXPECT_FALSE(top.contains(QPointF(99, 1)));
    EXPECT_TRUE(top.contains(QPointF(1, 59)));
    EXPECT_TRUE(top.contains(QPointF(99, 59)));
    EXPECT_TRUE(top.contains(QPointF(20, 1)));
    EXPECT_EQ(top.boundingRect(), rect);

    const QPainterPath none = roundCornerPath(rect, 20, {});
    EXPECT_TRUE(none.contains(QPointF(1, 1)));
    // A radius past half the shorter side is limited to it, as the platform's path does.
    const QPainterPath pill = roundCornerPath(rect, 500, RectCorner::AllCorners);
    // The radius of 500 is cut to 30, half of the height 60. The point (3, 3) is then about 38
    // from the corner centre (30, 30) and falls outside.
    EXPECT_EQ(pill.boundingRect(), rect);
    EXPECT_TRUE(pill.contains(QPointF(50, 1)));
    EXPECT_FALSE(pill.contains(QPointF(3, 3)));
}

TEST(Shapes, rotatedFrameTakesTheTurnedContentsIntegralRoom)
{
    // The expected frame is the turned content's bounding box, centred on the origin, with each
    // edge moved outward to a whole number. At 45 degrees a 10 by 10 square spans about
    // -7.07..7.07, which becomes -8..8 and so 16. Quarter and half turns must stay exact: a tiny
    // floating-point remainder from sine or cosine, if it reached the rounding, would turn 20 into
    // 22.
    struct Row { QSizeF content; qreal degrees; QSizeF frame; };
    const Row rows[] = {
        {{100, 20}, 90, {20, 100}},
        {{100, 20}, -90, {20, 100}},
        {{100, 20}, 0, {100, 20}},
        {{100, 20}, 180, {100, 20}},
        {{100.4, 20.2}, 0, {102, 22}}, // a centred 100.4 spans -50.2..50.2: floor and ceil widen it
        {{10, 10}, 45, {16, 16}},
        {{0, 0}, 30, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1x%2 by %3").arg(row.content.width()).arg(row.content.height()).arg(row.degrees).toStdString());
        EXPECT_EQ(rotatedFrameSize(row.content, row.degrees), row.frame);
    }
}

TEST(Chunked, cutsIntoPiecesInOrder)
{
    const QList<int> seven{1, 2, 3, 4, 5, 6, 7};
    // The last piece holds whatever remains, here a single element.
    EXPECT_EQ(chunked(seven, 3), (QList<QList<int>>{{1, 2, 3}, {4, 5, 6}, {7}}));
    // An even division must not leave an empty piece at the end.
    EXPECT_EQ(chunked(seven.mid(0, 6), 3), (QList<QList<int>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(chunked(seven, 10), (QList<QList<int>>{seven}));
    EXPECT_EQ(chunked(seven, 1).size(), 7);
    EXPECT_TRUE(chunked(QList<int>{}, 3).isEmpty());
    // A size of zero or less gives no pieces, rather than one piece with everything.
    EXPECT_TRUE(chunked(seven, 0).isEmpty());
    EXPECT_TRUE(chunked(seven, -2).isEmpty());
}

TEST(Tinting, keepsTheShapeAndTakesTheColour)
{
    QImage icon(4, 2, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // One opaque and one half-transparent pixel, in different colours, on a clear ground. Tinting
    // must replace both colours and leave all three alpha levels as they were.
    icon.setPixelColor(0, 0, QColor(10, 200, 30, 255));
    icon.setPixelColor(1, 0, QColor(250, 250, 250, 128));
    icon.setDevicePixelRatio(2);
    const QImage result = tinted(icon, QColor(0, 0, 255));
    ASSERT_EQ(result.size(), icon.size());
    // The pixel ratio has to survive tinting, or the 4 by 2 image would be laid out at twice its
    // intended size of 2 by 1.
    EXPECT_EQ(result.devicePixelRatio(), 2);
    EXPECT_EQ(result.pixelColor(0, 0), QColor(0, 0, 255, 255));
    EXPECT_EQ(result.pixelColor(1, 0).blue(), 255);
    // One step of tolerance leaves room for rounding when colour and alpha are multiplied and
    // divided.
    EXPECT_NEAR(result.pixelColor(1, 0).alpha(), 128, 1);
    EXPECT_EQ(result.pixelColor(2, 1).alpha(), 0);
    EXPECT_TRUE(tinted(QImage(), Qt::red).isNull());
}

// ---- QML ---------------------------------------------------------------------------------------

class QmlScene : public ::testing::Test
{
protected:
    // Loads a QML file from the test data directory and shows the window. QML errors are added as
    // non-fatal failures so that all of them are printed. The root may be null after a failed
    // load, so callers must assert on it before use. The view keeps ownership of the returned
    // item.
    QQuickItem *load(const char *file)
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setSource(QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + QLatin1String(file)));
        for (const auto &error : view.errors())
            ADD_FAILURE() << error.toString().toStdString();
        view.show();
        return view.rootObject();
    }

    QQuickView view;
};

TEST_F(QmlScene, offsetKeySumsWhatTheSubtreeReportsAndInsetsFlowDown)
{
    QQuickItem *root = load("Keys.qml");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("offsetReported").toReal(), 15);
    EXPECT_EQ(root->property("outerTop").toReal(), 0);
    EXPECT_EQ(root->property("innerTop").toReal(), 10);
    EXPECT_EQ(root->property("innerBottom").toReal(), 20);
    EXPECT_EQ(root->property("overriddenTop").toReal(), 3);

    QSignalSpy read(root, SIGNAL(readCountChanged()));
    // The value may already have been read while the scene was loading. Waiting for a signal that
    // has come and gone would time out, so the test waits only while the count is still zero.
    if (root->property("readCount").toInt() == 0) {
        ASSERT_TRUE(read.wait());
    }
    EXPECT_EQ(root->property("readSize").toSizeF(), QSizeF(120, 80));
    // One settled layout must be reported once, not once for each step on the way to it.
    EXPECT_EQ(root->property("readCount").toInt(), 1);
    EXPECT_EQ(root->property("readFrame").toRectF(), QRectF(35, 40, 40, 10));
}

TEST(TintedImageItem, unreadableSourceShowsNothing)
{
    TintedImage item;
    for (const char *source : {"qrc:/no/such/icon.png", "https://example.org/icon.png", ""}) {
        SCOPED_TRACE(source);
        // The same item is reused, and the checks follow at once without running the event loop,
        // so the item must not be ready or take up width straight after the source is set.
        item.setSource(QUrl(QString::fromUtf8(source)));
        EXPECT_FALSE(item.isReady());
        EXPECT_EQ(item.implicitWidth(), 0);
    }
}

// Decoded images are shared between items, but a file on disk that changed or went is read again.
TEST(TintedImageItem, aChangedFileIsReadAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    // Sets the modification time by hand, so that two quick writes are sure to differ whatever the
    // file system's time resolution. ReadWrite opens the file without truncating it, which keeps
    // the image just saved. A failed assertion leaves only the lambda, not the test.
    const auto write = [&path](QSize size, const QDateTime &modified) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const QUrl source = QUrl::fromLocalFile(path);
    // A minute in the past, so that the second write, ten seconds later, is still not in the
    // future.
    const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
    write(QSize(4, 2), first);
    TintedImage one;
    one.setSource(source);
    EXPECT_EQ(QSizeF(one.implicitWidth(), one.implicitHeight()), QSizeF(4, 2));

    write(QSize(6, 3), first.addSecs(10));
    // A second item asks for the same URL. A cache that looked at the URL alone would hand back
    // the old 4 by 2 image.
    TintedImage two;
    two.setSource(source);
    EXPECT_EQ(QSizeF(two.implicitWidth(), two.implicitHeight()), QSizeF(6, 3));

    ASSERT_TRUE(QFile::remove(path));
    TintedImage three;
    three.setSource(source);
    EXPECT_FALSE(three.isReady());
}

// Every item drawing one image at one size and colour shares one scaled, tinted form of it; the
// form is what scaling and tinting give, and another size, colour or image makes its own.
TEST(TintedImageItem, renditionsAreMadeOncePerSizeAndColour)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when it is read below.
    QPainter(&image).fillRect(QRect(8, 8, 40, 40), Qt::black);
    const QColor blue(0, 0, 255);
    const QImage first = TintedImage::rendition(image, QSize(24, 24), true, blue);
    EXPECT_EQ(first, tinted(image.scaled(QSize(24, 24), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), blue));
    // Equal cache keys mean that both results share the same image data, which is stronger than
    // having equal pixels.
    EXPECT_EQ(TintedImage::rendition(image, QSize(24, 24), true, blue).cacheKey(), first.cacheKey());

    const QImage red = TintedImage::rendition(image, QSize(24, 24), true, Qt::red);
    EXPECT_NE(red.cacheKey(), first.cacheKey());
    // Scaling 64 to 24 moves the filled block from 8..48 to 3..18, so (12, 12) lies well inside
    // it, away from the smoothed edges.
    EXPECT_EQ(red.pixelColor(12, 12), QColor(Qt::red));
    EXPECT_EQ(TintedImage::rendition(image, QSize(30, 30), true, blue).size(), QSize(30, 30));
    // Untinted, the colour plays no part and the image keeps its own colours.
    const QImage plain = TintedImage::rendition(image, QSize(24, 24), false, blue);
    EXPECT_EQ(TintedImage::rendition(image, QSize(24, 24), false, Qt::red).cacheKey(), plain.cacheKey());
    EXPECT_EQ(plain.pixelColor(12, 12), QColor(Qt::black));
    // Another image (a changed file read again) never gets the first one's forms.
    QImage copy = image.copy();
    // The copy has its own pixel data and therefore its own cache key. Painting it white leaves
    // the first image as it was.
    QPainter(&copy).fillRect(QRect(8, 8, 40, 40), Qt::white);
    EXPECT_EQ(TintedImage::rendition(copy, QSize(24, 24), false, blue).pixelColor(12, 12), QColor(Qt::white));
}

TEST_F(QmlScene, rotatedTakesTheRoomOfTheTurnedContent)
{
    QQuickItem *root = load("Rotated.qml");
    ASSERT_TRUE(root);
    auto *quarter = root->property("quarter").value<QQuickItem *>();
    auto *none = root->property("none").value<QQuickItem *>();
    // The same sizes as in the geometry test: a quarter turn swaps 100 by 20, and unturned
    // fractional content is widened to whole numbers. The root's 122 is the sum of the two widths,
    // 20 + 102.
    EXPECT_EQ(QSizeF(quarter->width(), quarter->height()), QSizeF(20, 100));
    EXPECT_EQ(QSizeF(none->width(), none->height()), QSizeF(102, 22));
    EXPECT_EQ(root->width(), 122);
}

TEST_F(QmlScene, radioButtonShowsTheDotOnlyWhileSelected)
{
    QQuickItem *root = load("Radio.qml");
    ASSERT_TRUE(root);
    auto *on = root->property("on").value<QQuickItem *>();
    auto *dot = on->findChild<QQuickItem *>(QStringLiteral("radioButtonDot"));
    ASSERT_TRUE(dot);
    QImage image = view.grabWindow();
    const QColor blue(0, 0, 255);
    // Centres: (14, 15) unselected, (44, 15) selected. Both rings are drawn.
    EXPECT_EQ(image.pixelColor(14, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(44, 15), blue);
    // Nine pixels left of each centre, on the ring and clear of the dot.
    EXPECT_EQ(image.pixelColor(5, 15), blue);
    EXPECT_EQ(image.pixelColor(35, 15), blue);

    on->setProperty("isSelected", false);
    // The spy is created after the property is written, so the test relies on the dot being hidden
    // later, from the event loop. A dot hidden at once would have sent its signal too early, and
    // the wait would fail.
    QSignalSpy hidden(dot, &QQuickItem::visibleChanged);
    ASSERT_TRUE(hidden.wait());
    image = view.grabWindow();
    EXPECT_EQ(image.pixelColor(44, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(35, 15), blue);
}

} // namespace
