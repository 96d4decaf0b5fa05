/*
 * Drives the scene controller with simulated mouse gestures on a shown view and checks what ends
 * up in the project model and in the handles. Each test starts from objects newly built by init();
 * rebuild() then writes a shape and its points into the first case and has the controller make the
 * handles from them. A gesture passes from the mouse helper to the view, whose signals call the
 * controller, which writes the new positions back to the model. Model y grows ahead of the sensor
 * and scene y grows downwards, so the point (1000, 2000) has its handle at (1000, -2000).
 */
#include "support/recording_prompts.h"
#include "support/scene_mouse.h"
#include "support/test_main.h"

#include "geometry/geometry.h"
#include "model/records.h"
#include "scene/item_types.h"
#include "scene/option_scene.h"
#include "scene/view_window.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <climits>
#include <cmath>
#include <memory>

using Points = QList<QPoint>;

// The scene controller on a real field view, wired to it as the main window wires them.
// Level 100 is 0.125 pixels per millimetre: every travel below is a multiple of 8 mm, so a
// pixel-exact drag lands on an exact millimetre.
class TestOptionScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void centreHandleDraggedOutBecomesACorner();
    void aDragIsOneEditCommittedWhereTheHandleWasLetGo();
    void arcKeepsBothPointsOnOneCircle();
    void rectangleStaysAxisParallel();
    void rightClickDeletesOnlyPolygonCorners_data();
    void rightClickDeletesOnlyPolygonCorners();
    void ratioBarStaysOnTheForwardAxisAheadOfTheSensor();
    void pointsOnTheSensorAreKept_data();
    void pointsOnTheSensorAreKept();
    void lowestYIsMirroredWithoutOverflow();
    void shiftHoldsAHandleInPlace();
    void rebuildFollowsTheCurrentOutput_data();
    void rebuildFollowsTheCurrentOutput();
    void deviceTypeResizesEveryWholeSceneItem_data();
    void deviceTypeResizesEveryWholeSceneItem();
    void cornerBeyondTheSensorLimitIsRefused();
    void staleHandleNeverReachesTheNewOnes();
    void handlesKeepTheirPixelSize();
    void hiddenLiveItemsStillRepaintTheAreas();

private:
    CaseArea &area() { return m_project->Cases[0]; }
    // A reference to the controller's own list, not a copy. A rebuild replaces the handles, so a
    // pointer taken from it earlier must not be used afterwards; index the list again.
    const QList<QGraphicsItem *> &handles() const { return m_control->handles(); }
    void rebuild(int output, int shape, const Points &points);

    // The view and the controller both receive the address of this member, so it has to outlive
    // them, and a test can change the device type in place.
    DEVICETYPE m_type = LASER_05;
    std::unique_ptr<AREA_PROJECT> m_project;
    std::unique_ptr<SCAN_STORE> m_store;
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<ViewWindow> m_view;
    std::unique_ptr<OPTION_SCENE> m_control;
    // Has no view until init() has shown one; a gesture before that would have nothing to act on.
    SceneMouse m_mouse {nullptr};
};

void TestOptionScene::init()
{
    // The test object is shared by all test functions, so a device type set by an earlier one has
    // to be undone here.
    m_type = LASER_05;
    m_project = std::make_unique<AREA_PROJECT>();
    m_store = std::make_unique<SCAN_STORE>();
    m_scene = std::make_unique<QGraphicsScene>();
    m_view = std::make_unique<ViewWindow>();
    m_view->setScene(m_scene.get());
    m_view->SetDeviceType(&m_type);
    // The controller works on the view's own list of background items, so the view has to exist
    // first and has to be destroyed later than the controller.
    m_control = std::make_unique<OPTION_SCENE>(&m_type, m_scene.get(), m_project.get(),
                                               m_store.get(), &m_view->backgroundItems());
    OPTION_SCENE *c = m_control.get();
    connect(m_view.get(), &ViewWindow::AddCenterPointItem, c,
            &OPTION_SCENE::AddCenterPointItemSlots);
    connect(m_view.get(), &ViewWindow::MovePointItem, c, &OPTION_SCENE::MovePointItemSlots);
    connect(m_view.get(), qOverload<qreal>(&ViewWindow::ChangeSetupMatrix), c,
            &OPTION_SCENE::ChangeScaleSize);
    connect(m_view.get(), &ViewWindow::DeletePointItem, c, &OPTION_SCENE::DeletePointItemSlots);
    // Press opens an edit and release commits it; the moves in between arrive through
    // MovePointItem.
    connect(m_view.get(), &ViewWindow::PressPointItem, c, &OPTION_SCENE::beginHandleDrag);
    connect(m_view.get(), &ViewWindow::ReleasePointItem, c, &OPTION_SCENE::commitHandleDrag);

    m_view->resize(800, 700);
    // Done after the connections, so that a scale change reported by the view reaches the
    // controller, which sizes the handles by it.
    m_view->ChangeSetupMatrix(100);
    // At 0.125 pixels per mm the 800 x 700 window shows about 6400 x 5600 mm. Centred 1500 mm
    // ahead of the sensor, it spans roughly y -4300 to 1300 in the scene, which leaves most of the
    // room to the area in front.
    m_view->centerOn(0, -1500);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // Made last, because scene positions can be turned into pixels correctly only once the window
    // has its final size, scale and centre.
    m_mouse = SceneMouse {m_view.get()};
}

// The controller goes first, since it points at the scene, the project, the store and the view's
// item list. The view goes before the scene it displays. Project and store may stay until the next
// init() replaces them, as nothing refers to them by then.
void TestOptionScene::cleanup()
{
    m_control.reset();
    m_view.reset();
    m_scene.reset();
}

// Changes the model directly, as an edit outside the scene would, and then has the handles
// rebuilt. The output, shape and points must all be in place before the last call, because the
// handles are made for the current output from what the model holds at that moment.
void TestOptionScene::rebuild(int output, int shape, const Points &points)
{
    m_project->CurrentOutput = output;
    area().shape(output) = shape;
    area().coords(output) = points;
    m_control->CoordTableUpdatePointItem();
}

void TestOptionScene::centreHandleDraggedOutBecomesACorner()
{
    // An empty polygon still has one handle, the centre handle on the sensor, from which the first
    // corner is pulled out.
    rebuild(0, Polygon, {});
    QCOMPARE(handles().size(), 1);
    QCOMPARE(handles()[0]->pos(), QPointF(0, 0));

    QSignalSpy changed(m_control.get(), &OPTION_SCENE::PointItemChannelSignal);
    m_mouse.drag(QPointF(0, 0), QPointF(1000, -2000));

    QCOMPARE(area().Out1Coord, Points({QPoint(1000, 2000)}));
    // Every reported move and the release wrote the model back.
    QCOMPARE(changed.count(), 4 + 2);
    // The new corner takes index 0 and a centre handle is again last in the list, ready for the
    // next corner.
    QCOMPARE(handles().size(), 2);
    QCOMPARE(handles()[0]->pos(), QPointF(1000, -2000));
    QCOMPARE(handles()[1]->pos(), QPointF(0, 0));
    QCOMPARE(handles()[1]->type(), int(FieldItemType::HandlePoint));
}

void TestOptionScene::aDragIsOneEditCommittedWhereTheHandleWasLetGo()
{
    rebuild(0, Arc, {QPoint(1000, 400), QPoint(-1000, 1000)});
    QList<Points> committed;
    // Copies the points at the moment of the signal. Comparing that copy with the final model
    // shows that the last position was written before the commit was announced, not after it.
    connect(m_control.get(), &OPTION_SCENE::handleDragCommitted, this,
            [this, &committed] { committed.append(area().Out1Coord); });

    m_mouse.drag(QPointF(1000, -400), QPointF(800, -2000));

    QCOMPARE(committed.size(), 1);
    QCOMPARE(committed.first(), area().Out1Coord);
    QCOMPARE(committed.first()[0], QPoint(1800, 2400));
    // A release that no press on a handle opened is no edit.
    m_control->commitHandleDrag();
    QCOMPARE(committed.size(), 1);
}

// Dragging one end of an arc sets the radius for both. The first point goes from (1000, 400) to
// (1800, 2400), which is 3000 mm from the sensor; the second keeps its angle of 135 degrees and
// moves out to the same distance, near (-2121, 2121).
void TestOptionScene::arcKeepsBothPointsOnOneCircle()
{
    rebuild(0, Arc, {QPoint(1000, 400), QPoint(-1000, 1000)});
    QCOMPARE(handles().size(), 2); // no centre handle for an arc

    m_mouse.drag(QPointF(1000, -400), QPointF(800, -2000));

    QCOMPARE(area().Out1Coord[0], QPoint(1800, 2400)); // distance 3000
    const QPoint other = area().Out1Coord[1];
    const PolarPoint polar = CartesianToPolar(other.x(), other.y());
    // Coordinates are whole millimetres, so the radius can be off by a fraction: (-2121, 2121)
    // lies 2999.6 mm out.
    QVERIFY2(std::abs(polar.r - 3000.0f) <= 1.0f, qPrintable(QString::number(polar.r)));
    QVERIFY(std::abs(polar.theta - 3.0f * float(M_PI) / 4.0f) < 1e-3f);
    QCOMPARE(handles()[1]->pos(), QPointF(other.x(), -other.y()));
}

// Corners 0 and 1 share their x, as do 2 and 3; corners 0 and 3 share their y, as do 1 and 2.
// Moving a corner therefore carries one coordinate to each neighbour and leaves the opposite
// corner alone.
void TestOptionScene::rectangleStaysAxisParallel()
{
    const Points fresh {QPoint(20, 0), QPoint(20, 0), QPoint(20, 0), QPoint(20, 0)};
    rebuild(0, Rectangle, fresh);
    QCOMPARE(handles().size(), 4);

    // All four handles on one spot: the mouse picks the topmost, corner 3.
    m_mouse.drag(QPointF(20, 0), QPointF(-1016, -2000));
    // Corner 3 lands on (-996, 2000): corner 0 takes the y of 2000, corner 2 the x of -996, and
    // corner 1 stays at (20, 0).
    QCOMPARE(area().Out1Coord,
             Points({QPoint(20, 2000), QPoint(20, 0), QPoint(-996, 0), QPoint(-996, 2000)}));
    QCOMPARE(handles()[0]->pos(), QPointF(20, -2000));
    QCOMPARE(handles()[2]->pos(), QPointF(-996, 0));

    rebuild(0, Rectangle, fresh);
    // The mouse cannot reach corner 0 under the other three, so the handle is placed by hand and
    // the slot called as the view's signal would call it.
    handles()[0]->setPos(-1000, -2000);
    m_control->MovePointItemSlots(handles()[0]);
    QCOMPARE(area().Out1Coord,
             Points({QPoint(-1000, 2000), QPoint(-1000, 0), QPoint(20, 0), QPoint(20, 2000)}));
    QCOMPARE(handles()[1]->pos(), QPointF(-1000, 0));
    QCOMPARE(handles()[3]->pos(), QPointF(20, -2000));
}

void TestOptionScene::rightClickDeletesOnlyPolygonCorners_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<Points>("points");
    QTest::addColumn<Points>("after");

    const Points polygon {QPoint(-800, 800), QPoint(0, 1600), QPoint(800, 800)};
    const Points arc {QPoint(1000, 1000), QPoint(-1000, 1000)};
    const Points rectangle {QPoint(-800, 1600), QPoint(-800, 400), QPoint(800, 400),
                            QPoint(800, 1600)};
    // Only the middle corner goes, and the order of the remaining two is kept. An arc needs its
    // two points and a rectangle its four, so those rows expect no change.
    QTest::newRow("polygon") << int(Polygon) << polygon << Points({polygon[0], polygon[2]});
    QTest::newRow("arc") << int(Arc) << arc << arc;
    QTest::newRow("rectangle") << int(Rectangle) << rectangle << rectangle;
}

void TestOptionScene::rightClickDeletesOnlyPolygonCorners()
{
    QFETCH(int, shape);
    QFETCH(Points, points);
    QFETCH(Points, after);

    rebuild(0, shape, points);
    const int handlesBefore = handles().size();
    const QPoint second = points[1];
    m_mouse.rightClick(QPointF(second.x(), -second.y()));
    QCOMPARE(area().Out1Coord, after);
    // Counted as a difference because a polygon has one handle more than it has points: four
    // before the click and three after it.
    QCOMPARE(handles().size(), handlesBefore - (points.size() - after.size()));

    // The right-clicked handle stays the view's selection; Delete must not reach further.
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    QCOMPARE(area().Out1Coord, after);
}

void TestOptionScene::ratioBarStaysOnTheForwardAxisAheadOfTheSensor()
{
    area().Out1Coord = {QPoint(-2000, 2000), QPoint(2000, 2000)};
    rebuild(1, Fan, {QPoint(0, 800)});
    QCOMPARE(handles().size(), 1);
    QCOMPARE(handles()[0]->type(), int(FieldItemType::HandleRatio));

    // Pressed off the bar's centre and dragged sideways and far behind the sensor.
    m_mouse.drag(QPointF(80, -800), QPointF(400, 2400));
    QCOMPARE(handles()[0]->pos(), QPointF(0, 0));

    m_mouse.drag(QPointF(0, 0), QPointF(-400, -2400));
    QCOMPARE(handles()[0]->pos(), QPointF(0, -2400));
    QCOMPARE(area().Out2Coord, Points({QPoint(0, 2400)}));
}

// Start and travel are in scene coordinates, while the points before and after are in model
// coordinates with y mirrored.
void TestOptionScene::pointsOnTheSensorAreKept_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("travel");
    QTest::addColumn<Points>("expected");

    // A bar pulled below the sensor's line stops on it, and y = 0 is a valid cut, radius or
    // height.
    const Points bar {QPoint(0, 800)};
    const QPointF onBar(0, -800);
    const QPointF down(0, 2400);
    QTest::newRow("Straight bar of Out 2")
        << 1 << int(Straight) << bar << onBar << down << Points({QPoint(0, 0)});
    QTest::newRow("Fan bar of Out 2")
        << 1 << int(Fan) << bar << onBar << down << Points({QPoint(0, 0)});
    QTest::newRow("Ratio bar of Out 3")
        << 2 << int(Ratio) << bar << onBar << down << Points({QPoint(0, 0)});
    // Only the centre handle stands for no point; a corner at the sensor is a corner.
    QTest::newRow("typed polygon corner at the sensor")
        << 0 << int(Polygon) << Points({QPoint(0, 0), QPoint(800, 800)}) << QPointF(800, -800)
        << QPointF(800, 0) << Points({QPoint(0, 0), QPoint(1600, 800)});
    // From the scene position (800, -800) this travel ends exactly at (0, 0), where the centre
    // handle also sits; the point must still be stored as a corner.
    QTest::newRow("polygon corner dragged onto the sensor")
        << 0 << int(Polygon) << Points({QPoint(800, 800)}) << QPointF(800, -800)
        << QPointF(-800, 800) << Points({QPoint(0, 0)});
}

void TestOptionScene::pointsOnTheSensorAreKept()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(Points, points);
    QFETCH(QPointF, from);
    QFETCH(QPointF, travel);
    QFETCH(Points, expected);

    area().Out1Coord = {QPoint(-2000, 2000), QPoint(2000, 2000)};
    // Out 3 comes after two other outputs, so Out 2 gets an area as well. For output 1 the rebuild
    // fills Out 2 itself.
    if (output == 2)
        area().Out2Coord = {QPoint(-1000, 1000), QPoint(1000, 1000)};
    rebuild(output, shape, points);
    m_mouse.drag(from, travel);

    QCOMPARE(area().coords(output), expected);
}

// The mirrored value of INT_MIN is 2147483648, one more than an int can hold, so the sign has to
// be changed after the conversion to floating point. A double holds both extremes exactly, which
// lets them return to the model unaltered.
void TestOptionScene::lowestYIsMirroredWithoutOverflow()
{
    rebuild(0, Polygon, {QPoint(800, INT_MIN), QPoint(800, INT_MAX)});
    QCOMPARE(handles()[0]->pos(), QPointF(800, 2147483648.0));
    QCOMPARE(handles()[1]->pos(), QPointF(800, -2147483647.0));

    // Written back unchanged when another handle is dragged.
    m_mouse.drag(QPointF(0, 0), QPointF(800, -800));
    QCOMPARE(area().Out1Coord,
             Points({QPoint(800, INT_MIN), QPoint(800, INT_MAX), QPoint(800, 800)}));
}

void TestOptionScene::shiftHoldsAHandleInPlace()
{
    rebuild(0, Polygon, {QPoint(800, 800)});
    m_mouse.drag(QPointF(800, -800), QPointF(400, -400), 4, Qt::ShiftModifier);
    QCOMPARE(handles()[0]->pos(), QPointF(800, -800));
    QCOMPARE(area().Out1Coord, Points({QPoint(800, 800)}));

    // The bar is another type of handle than a polygon corner, so the modifier is checked on it
    // separately.
    rebuild(1, Ratio, {QPoint(0, 800)});
    m_mouse.drag(QPointF(0, -800), QPointF(0, -400), 4, Qt::ShiftModifier);
    QCOMPARE(handles()[0]->pos(), QPointF(0, -800));
    QCOMPARE(area().Out2Coord, Points({QPoint(0, 800)}));
}

// The zValues column is indexed by output, not by stacking position. The current output's area is
// on top with 3, so {2, 3, 1} puts Out 2 above Out 1 and Out 1 above Out 3.
void TestOptionScene::rebuildFollowsTheCurrentOutput_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("handleType");
    QTest::addColumn<int>("handleCount");
    QTest::addColumn<QList<int>>("zValues");

    // Out 1 keeps its centre handle; Out 2 is a rectangle, Out 3 a cut.
    QTest::newRow("Out 1") << 0 << int(FieldItemType::HandlePoint) << 3 << QList<int>({3, 2, 1});
    QTest::newRow("Out 2") << 1 << int(FieldItemType::HandlePoint) << 4 << QList<int>({2, 3, 1});
    QTest::newRow("Out 3") << 2 << int(FieldItemType::HandleRatio) << 1 << QList<int>({1, 2, 3});
}

// Out 1's shape is left at its default, which has to be one with a centre handle for the first row
// to count three handles for two points.
void TestOptionScene::rebuildFollowsTheCurrentOutput()
{
    QFETCH(int, output);
    QFETCH(int, handleType);
    QFETCH(int, handleCount);
    QFETCH(QList<int>, zValues);

    area().Out1Coord = {QPoint(-800, 800), QPoint(800, 800)};
    area().Out2Shape = Rectangle;
    area().Out2Coord = {QPoint(-400, 600), QPoint(-400, 200), QPoint(400, 200), QPoint(400, 600)};
    area().Out3Shape = Straight;
    area().Out3Coord = {QPoint(0, 500)};
    m_project->CurrentOutput = output;
    m_control->CoordTableUpdatePointItem();

    QCOMPARE(handles().size(), handleCount);
    const Points &points = area().coords(output);
    // Runs over the points and not the handles, because the centre handle of Out 1 has no point to
    // compare with.
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(handles()[i]->type(), handleType);
        QCOMPARE(handles()[i]->pos(), QPointF(points[i].x(), -points[i].y()));
        // Above the areas, whose values run from 1 to 3, so a handle is drawn over them and found
        // first by the mouse.
        QCOMPARE(handles()[i]->zValue(), 7.0);
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_view->backgroundItems()[i]->zValue(), qreal(zValues[i]));
    // Five background items and the current handles; a handle left behind by a rebuild would raise
    // the count.
    QCOMPARE(m_scene->items().size(), 5 + handleCount);
}

// The extent is 2.4 times the range in millimetres: 5 m gives 12000, a square reaching 6000 mm to
// each side of the sensor, one fifth beyond the range. A type without a size of its own falls back
// to the smallest square.
void TestOptionScene::deviceTypeResizesEveryWholeSceneItem_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("extent");

    QTest::newRow("5 m") << 0 << 12000.0;
    QTest::newRow("10 m") << 1 << 24000.0;
    QTest::newRow("20 m") << 2 << 48000.0;
    QTest::newRow("30 m") << 3 << 72000.0;
    QTest::newRow("50 m") << 4 << 120000.0;
    QTest::newRow("unknown keeps 5 m") << 9 << 12000.0;
}

void TestOptionScene::deviceTypeResizesEveryWholeSceneItem()
{
    QFETCH(int, type);
    QFETCH(double, extent);

    m_type = DEVICETYPE(type);
    m_control->SetDeviceType(&m_type);
    const QRectF whole(-extent / 2, -extent / 2, extent, extent);
    // Checked before the loop, which would pass without testing anything if the list were empty.
    QCOMPARE(m_view->backgroundItems().size(), 5);
    for (QGraphicsItem *item : m_view->backgroundItems())
        QCOMPARE(item->boundingRect(), whole);
    QCOMPARE(m_scene->sceneRect(), whole);
    QCOMPARE(m_project->FieldWidth, extent);
    QCOMPARE(m_project->FieldHeight, extent);
}

void TestOptionScene::cornerBeyondTheSensorLimitIsRefused()
{
    RecordingPrompts prompts;
    // Selects the language of the warning whose English wording is checked below.
    m_control->SetLanguage(1);
    Points full;
    for (int i = 0; i < MaxPolygonPoints; ++i) {
        // Corners lie 2 degrees apart from 10 degrees on, at 2000 mm, well away from the centre
        // handle. Corner 0 is at (1969, 347) and its neighbour 68 mm further in y, which is 8.5
        // pixels; a handle reaches about 7.5 pixels from its middle, so a press on corner 0 does
        // not hit the neighbour.
        const double angle = (i * 2.0 + 10.0) * M_PI / 180.0;
        full.append(QPoint(int(2000 * std::cos(angle)), int(2000 * std::sin(angle))));
    }
    rebuild(0, Polygon, full);
    QCOMPARE(handles().size(), MaxPolygonPoints + 1);

    // Would add one corner more than the limit, inside the ring where no other handle is in the
    // way.
    m_mouse.drag(QPointF(0, 0), QPointF(400, -800));

    QCOMPARE(area().Out1Coord, full);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QVERIFY(prompts.messages[0].text.contains(QLatin1String("at most 100 corners")));
    // The handles are the model's again, the centre handle back on the sensor.
    QCOMPARE(handles().size(), MaxPolygonPoints + 1);
    QCOMPARE(handles().last()->pos(), QPointF(0, 0));

    // Moving an existing corner of the full polygon is still allowed.
    const QPoint first = full[0];
    // The start is no multiple of 8 mm, but the travel is: the corner moves by exactly 10 pixels
    // each way from where it was.
    m_mouse.drag(QPointF(first.x(), -first.y()), QPointF(80, -80));
    QCOMPARE(area().Out1Coord.size(), MaxPolygonPoints);
    QCOMPARE(area().Out1Coord[0], first + QPoint(80, 80));
    QCOMPARE(prompts.messages.size(), 1);
}

// A drag whose handle has been replaced must come to nothing: later moves, the release and the
// Delete key may not act on a new handle that happens to sit in the old one's place.
void TestOptionScene::staleHandleNeverReachesTheNewOnes()
{
    const Points corners {QPoint(-800, 800), QPoint(800, 800)};
    rebuild(0, Polygon, corners);
    const QPoint start = m_mouse.pixel(QPointF(-800, -800));
    // A distance in pixels, not a position: 400 mm each way is 50 pixels at this scale.
    const QPoint step = m_mouse.pixels(QPointF(400, -400));

    m_mouse.press(start, Qt::LeftButton);
    m_mouse.move(start + step, Qt::LeftButton);
    // The model changes elsewhere in mid-drag (a download, an undo): every handle is replaced.
    m_control->CoordTableUpdatePointItem();
    m_mouse.move(start + step * 2, Qt::LeftButton);
    m_mouse.release(start + step * 2, Qt::LeftButton);
    QTest::keyClick(m_view.get(), Qt::Key_Delete);

    QCOMPARE(area().Out1Coord, corners);
    QCOMPARE(handles().size(), 3);
    QCOMPARE(handles()[0]->pos(), QPointF(-800, -800));

    // New handles, possibly at the old ones' addresses, are dragged from where they are.
    for (int i = 0; i < 3; ++i) {
        // Read anew in each round, since a drag may replace handles. Index 2 is the centre handle,
        // which turns into a corner at that same index, so the check holds for it too.
        const QPointF from = handles()[i]->pos();
        m_mouse.drag(from, QPointF(80, -80));
        QCOMPARE(handles()[i]->pos(), from + QPointF(80, -80));
    }

    // Null, as the view reports a handle gone since the press, is accepted by every kind.
    for (int shape : {int(Polygon), int(Arc), int(Rectangle), int(Fan)}) {
        // Only the shape changes, without a rebuild, so that each kind's branch is entered with a
        // null handle. There is nothing to compare; returning normally is the test.
        area().Out1Shape = shape;
        m_control->MovePointItemSlots(nullptr);
        m_control->DeletePointItemSlots(nullptr);
    }
}

// A handle is 15 pixels wide at each scale, so its size in the scene has to change: 120 mm at
// level 100 and 15 mm at level 250. The same item is used throughout, so a change of scale must
// resize the handles and not replace them.
void TestOptionScene::handlesKeepTheirPixelSize()
{
    // Starting at the larger scale makes the first round a real change, in which the handle grows
    // from 15 to 120 mm.
    m_view->ChangeSetupMatrix(250); // 1 pixel per mm
    rebuild(0, Polygon, {QPoint(600, 600)});
    QGraphicsItem *handle = handles()[0];
    const QPointF at(600, -600);
    m_view->centerOn(at);

    for (int level : {100, 250, 100}) {
        m_view->ChangeSetupMatrix(level);
        // Centred again after each change so that the handle and the probed pixels around it stay
        // inside the window.
        m_view->centerOn(at);
        const QRect onScreen = m_view->mapFromScene(handle->sceneBoundingRect()).boundingRect();
        // One pixel of tolerance covers the rounding of the mapped rectangle to whole pixels.
        QVERIFY2(std::abs(onScreen.width() - 15) <= 1, qPrintable(QString::number(level)));
        // Hit-testing follows the new size, also when the handle grew in millimetres.
        QCOMPARE(m_view->itemAt(m_mouse.pixel(at) + QPoint(6, 6)), handle);
        // Half of 15 is 7.5, so an offset of 6 pixels is still on the handle and one of 10 is
        // clear of it.
        QVERIFY(m_view->itemAt(m_mouse.pixel(at) + QPoint(10, 10)) != handle);
    }
}

// Qt ignores an update requested on an invisible item, so a repaint that relied on the live items
// alone would stop once both are hidden, and the output areas would no longer be refreshed.
void TestOptionScene::hiddenLiveItemsStillRepaintTheAreas()
{
    m_control->SetDistanceVisible(false);
    m_control->SetIntensityVisible(false);
    QVERIFY(!m_control->distanceItem()->isVisible());
    QVERIFY(!m_control->intensityItem()->isVisible());
    // Delivers the change reports caused by hiding the items before the spy exists; otherwise they
    // could be mistaken for the repaint under test.
    QCoreApplication::processEvents();

    QSignalSpy changed(m_scene.get(), &QGraphicsScene::changed);
    m_control->UpdataPaintOutline();
    // The scene gathers changes and reports them from the event loop, so the signal comes some
    // time after the call.
    QTRY_VERIFY(!changed.isEmpty());
    const auto rects = changed.first().first().value<QList<QRectF>>();
    QVERIFY(!rects.isEmpty());
    // The repaint has to cover the whole scene, not just the rectangle of one item.
    QVERIFY(rects.first().contains(m_scene->sceneRect()));

    m_control->SetDistanceVisible(true);
    QVERIFY(m_control->distanceItem()->isVisible());
}

FIELDMARK_TEST_MAIN(TestOptionScene)
#include "test_option_scene.moc"
