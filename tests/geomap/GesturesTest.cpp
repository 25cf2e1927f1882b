// Gestures by synthetic events: drags, wheel zoom, taps on the map and on annotation views.
#include "GeoMapAnnotationView.h"
#include "MapTestSupport.h"

#include <QTest>
#include <QWheelEvent>

namespace {

// Gives every annotation a plain 40 × 40 view, so tests know how far a tap must be to miss it, and
// logs selections along with the gesture flag as it stood when each region change began.
class GestureDelegate : public GeoMapDelegate
{
public:
    GeoMapAnnotationView *viewForAnnotation(GeoMap *, const MapAnnotationPtr &annotation) override
    {
        auto *view = new GeoMapAnnotationView(annotation);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        view->setImage(image);
        return view;
    }
    void didSelectAnnotationView(GeoMap *, GeoMapAnnotationView *view) override { selected.append(view); }
    void regionWillChange(GeoMap *map, bool) override { userGesture.append(map->isUserGestureActive()); }
    QList<GeoMapAnnotationView *> selected;
    QList<bool> userGesture;
};

class GestureFixture : public MapFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the lines after it already use the map.
        MapFixture::SetUp();
        map->setBaseMapSource(std::nullopt);
        map->setDelegate(&delegate);
        map->setCamera(MapCamera{QGeoCoordinate(48, 10), WebMercator::distanceForZoom(48, 6, 844), 0, 0}, false);
        frame();
        // Setting the camera above has itself reported a region change; clearing the list lets a
        // test take the first entry as its own.
        delegate.userGesture.clear();
    }
    void TearDown() override
    {
        // Detached before the base class takes the map down, so that nothing reported during
        // teardown reaches the delegate.
        map->setDelegate(nullptr);
        MapFixture::TearDown();
    }
    // Presses and moves but does not release, so a test can look at the map in mid-drag; the
    // caller has to send the release. The last step lands exactly on `to`, because i / steps is
    // then 1.
    void drag(QPoint from, QPoint to, int steps = 8)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window.get(), from + (to - from) * i / steps, 30);
    }
    GestureDelegate delegate;
};

} // namespace

// Remembers the coordinate at the press point and expects it under the pointer after the drag,
// which holds only if the map moves by exactly the pointer's way.
TEST_F(GestureFixture, TheCoordinateUnderTheFingerStaysThereWhileDragging)
{
    const QPoint from(100, 400), to(260, 520);
    const QGeoCoordinate grabbed = map->coordinateForPoint(from);
    QSignalSpy taps(map, &GeoMap::tapped);
    drag(from, to);
    const QPointF now = map->pointForCoordinate(grabbed);
    EXPECT_NEAR(now.x(), to.x(), 0.5);
    EXPECT_NEAR(now.y(), to.y(), 0.5);
    EXPECT_TRUE(map->isUserGestureActive());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to, 400); // a pause: no fling
    EXPECT_FALSE(map->isUserGestureActive());
    EXPECT_EQ(taps.size(), 0); // a drag is no tap
    ASSERT_FALSE(delegate.userGesture.isEmpty());
    EXPECT_TRUE(delegate.userGesture.first());

    // A programmatic move is not the user's.
    delegate.userGesture.clear();
    map->setRegion(CoordinateRegion::around(40, 0, 5, 5), false);
    // Exactly one report per call, animated or not, and each with the gesture flag off, although a
    // real drag has just gone before.
    ASSERT_EQ(delegate.userGesture.size(), 1);
    EXPECT_FALSE(delegate.userGesture.first());
    delegate.userGesture.clear();
    map->setRegion(CoordinateRegion::around(41, 1, 5, 5), true);
    ASSERT_EQ(delegate.userGesture.size(), 1);
    EXPECT_FALSE(delegate.userGesture.first());
}

TEST_F(GestureFixture, WheelZoomKeepsTheCoordinateUnderTheCursor)
{
    const QPointF cursor(300, 200);
    const QGeoCoordinate under = map->coordinateForPoint(cursor);
    const double zoom = map->zoomLevel();
    // An angle delta of 240 is two notches of 120, and the test expects one whole zoom level from
    // it.
    QWheelEvent wheel(cursor, window->mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &wheel);
    EXPECT_NEAR(map->zoomLevel(), zoom + 1.0, 1e-9);
    const QPointF after = map->pointForCoordinate(under);
    EXPECT_NEAR(after.x(), cursor.x(), 0.5);
    EXPECT_NEAR(after.y(), cursor.y(), 0.5);
    ASSERT_FALSE(delegate.userGesture.isEmpty());
    EXPECT_TRUE(delegate.userGesture.first());
    // A wheel turn has no release to end it, so the gesture is on while the change is reported and
    // already over when sendEvent() returns.
    EXPECT_FALSE(map->isUserGestureActive());
}

TEST_F(GestureFixture, ATapOnAnAnnotationSelectsItAndIsNoMapTap)
{
    auto annotation = std::make_shared<MapAnnotation>(QGeoCoordinate(48, 10));
    map->addAnnotation(annotation);
    frame();
    QSignalSpy taps(map, &GeoMap::tapped);
    // The annotation sits at the camera's centre, so this is the middle of the item, (195, 422),
    // and the middle of its view.
    const QPoint onView = map->pointForCoordinate(annotation->coordinate()).toPoint();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, onView);
    ASSERT_EQ(delegate.selected.size(), 1);
    EXPECT_EQ(delegate.selected.first(), map->viewForAnnotation(annotation));
    EXPECT_EQ(map->selectedAnnotations(), QList<MapAnnotationPtr>{annotation});
    EXPECT_EQ(taps.size(), 0);

    // Beside it, a tap on the map, with the coordinate under it.
    const QPoint beside = onView + QPoint(120, 0);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, beside, 10);
    ASSERT_EQ(taps.size(), 1);
    const QGeoCoordinate tapped = taps.first().first().value<QGeoCoordinate>();
    EXPECT_NEAR(tapped.longitude(), map->coordinateForPoint(beside).longitude(), 1e-9);

    // A drag that starts on the view pans the map and selects nothing more.
    const QGeoCoordinate grabbed = map->coordinateForPoint(onView);
    drag(onView, onView + QPoint(-100, 60));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, onView + QPoint(-100, 60), 400);
    EXPECT_NEAR(map->pointForCoordinate(grabbed).x(), onView.x() - 100, 1.0);
    EXPECT_EQ(delegate.selected.size(), 1);
}

// The drag must neither move the camera nor count as a tap on release, while a plain click still
// reports one.
TEST_F(GestureFixture, ANonInteractiveMapKeepsOnlyTheTap)
{
    map->setInteractive(false);
    const MapCamera before = map->camera();
    QSignalSpy taps(map, &GeoMap::tapped);
    drag(QPoint(100, 400), QPoint(250, 500));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(250, 500), 400);
    EXPECT_EQ(map->camera(), before);
    EXPECT_EQ(taps.size(), 0);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 300), 10);
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(GestureFixture, PinchZoomsAboutTheFingersAndRotatesOnlyWhenEnabled)
{
    // Static, so that repeated runs in one process share a single registered touch device.
    static QPointingDevice *touch = QTest::createTouchDevice();
    for (const bool rotate : {false, true}) {
        SCOPED_TRACE(rotate);
        map->setRotateEnabled(rotate);
        // Starts both rounds from zoom 6 and heading 0; the first round would otherwise leave its
        // zoom of 7 to the second.
        map->setCamera(MapCamera{QGeoCoordinate(48, 10), WebMercator::distanceForZoom(48, 6, 844), 0, 0}, false);
        frame();
        const QPoint a(150, 400), b(250, 400);
        const QGeoCoordinate middle = map->coordinateForPoint(QPointF(200, 400));
        QTest::touchEvent(window.get(), touch).press(0, a).press(1, b);
        EXPECT_TRUE(map->isUserGestureActive());
        // Fingers twice as far apart, turned by 90°, around the same middle. The window may hold
        // a touch move back until its next frame.
        QSignalSpy moved(map, &GeoMap::cameraChanged);
        QTest::touchEvent(window.get(), touch).move(0, QPoint(200, 300)).move(1, QPoint(200, 500));
        if (moved.isEmpty())
            moved.wait(2000);
        // The fingers go from 100 to 200 points apart; twice the distance is log2(2) = 1 level, so
        // 6 becomes 7.
        EXPECT_NEAR(map->zoomLevel(), 7.0, 1e-6);
        const QPointF p = map->pointForCoordinate(middle);
        EXPECT_NEAR(p.x(), 200, 0.5);
        EXPECT_NEAR(p.y(), 400, 0.5);
        // The line between the fingers turns from pointing right to pointing down, 90° clockwise
        // on screen. The map turns with it, which takes the heading from 0 to −90, given as 270.
        EXPECT_NEAR(map->heading(), rotate ? 270.0 : 0.0, 1e-6);
        // Released where the last move left them, so that lifting the fingers adds no movement.
        QTest::touchEvent(window.get(), touch).release(0, QPoint(200, 300)).release(1, QPoint(200, 500));
        EXPECT_FALSE(map->isUserGestureActive());
    }
}

// The drag's speed comes from the mouse events, while the glide after it follows the test's clock
// and moves only when advanceAnimations() is called. The gesture counts as active until the glide
// has ended.
TEST_F(GestureFixture, AFlingRunsOnTheMapClockAndEndsTheGesture)
{
    const QPoint from(100, 400);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(window.get(), from + QPoint(20 * i, 0), 10); // 2000 points a second
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(120, 0), 10);
    EXPECT_TRUE(map->isUserGestureActive()); // flinging
    const double lon = map->camera().centerCoordinate.longitude();
    clock->advance(0.05);
    map->advanceAnimations();
    EXPECT_LT(map->camera().centerCoordinate.longitude(), lon); // moving on west of the drag
    // At most 100 steps, which is 5 s of map time, so a fling that never ended would fail the
    // check below and not hang the test.
    for (int i = 0; i < 100 && map->isUserGestureActive(); ++i) {
        clock->advance(0.05);
        map->advanceAnimations();
    }
    EXPECT_FALSE(map->isUserGestureActive());

    // A press stops a running fling.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(window.get(), from + QPoint(20 * i, 0), 10);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(120, 0), 10);
    ASSERT_TRUE(map->isUserGestureActive());
    // Pressed again without advancing the clock, so the fling cannot have run out by itself; only
    // the press can have ended it.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from, 10);
    EXPECT_FALSE(map->isUserGestureActive());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from, 10);
}

TEST_F(GestureFixture, DoubleClickZoomsInAboutThePointerWithAnAnimation)
{
    const QPoint point(300, 600);
    const QGeoCoordinate under = map->coordinateForPoint(point);
    const double zoom = map->zoomLevel();
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, point);
    ASSERT_TRUE(map->isAnimating());
    // One step past the end must land exactly on the target, not beyond it. The point is off
    // centre, so the centre has to move along with the zoom.
    clock->advance(0.4);
    map->advanceAnimations();
    EXPECT_FALSE(map->isAnimating());
    EXPECT_NEAR(map->zoomLevel(), zoom + 1.0, 1e-9);
    const QPointF after = map->pointForCoordinate(under);
    EXPECT_NEAR(after.x(), point.x(), 0.5);
    EXPECT_NEAR(after.y(), point.y(), 0.5);
}

// The angle follows from the time since the epoch and is not added up frame by frame, which keeps
// all views with the same period in the same phase.
TEST_F(GestureFixture, ASpinningViewTurnsWithTheMapClockInStep)
{
    auto annotation = std::make_shared<MapAnnotation>(QGeoCoordinate(48, 10));
    map->addAnnotation(annotation);
    GeoMapAnnotationView *view = map->viewForAnnotation(annotation);
    view->setSpinPeriod(3.0);
    map->setSpinEpoch(clock->now());
    clock->advance(0.75);
    frame();
    // 0.75 s of a 3 s period is a quarter turn. Positive rotation is clockwise in Qt Quick, hence
    // the minus sign.
    EXPECT_NEAR(view->rotation(), -90.0, 1e-6); // a quarter turn, counter-clockwise
    view->setSpinClockwise(true);
    clock->advance(3.0); // a whole period later: the same phase
    frame();
    // 3.75 s after the epoch is 1.25 turns, again a quarter. Only the sign has changed, because
    // the new direction applies to the whole phase and not from the moment of switching.
    EXPECT_NEAR(view->rotation(), 90.0, 1e-6);
}
