/*
 * Drives a shown ViewWindow with mouse, wheel, key and slider events and checks its zoom, its
 * signals and its pixels. A zoom level turns into the scale 2 to the power of (level - 250) / 50,
 * and grid, rings and pens are chosen from that scale. Mouse tests send press, move and release in
 * that order, since the view keeps the grabbed item between them. Two tests check that the
 * background kept between paints looks the same as a fresh one. The scale helpers and the check of
 * renderer names are tested without the view.
 */
#include "support/test_main.h"

#include "geometry/field_scale.h"
#include "model/records.h"
#include "scene/item_types.h"
#include "scene/paint_outline.h"
#include "scene/software_renderer.h"
#include "scene/view_window.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>
#include <cmath>
#include <memory>

namespace {

// A stand-in for a corner handle: 20 mm square, movable, recognised by its type.
class Handle : public QGraphicsObject
{
public:
    explicit Handle(const QPointF &at)
    {
        setPos(at);
        // Set above the items of the field, so that a press finds the handle first.
        setZValue(7);
        // Movable lets the scene drag the item along with the mouse; selectable makes a press
        // select it, which the delete key relies on.
        setFlags(ItemIsMovable | ItemIsSelectable);
    }
    // Centred on the position. At level 250, where one unit is one pixel, a press within 10 pixels
    // hits it.
    QRectF boundingRect() const override { return QRectF(-10, -10, 20, 20); }
    // Draws nothing; hit testing goes by the bounding rectangle.
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
    int type() const override { return FieldItemType::HandlePoint; }
};

// button is the one that changed and held are those down after the event. A move therefore has no
// button but a held one, and a release a button but none held.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent returns after the event is handled, so signals can be checked right afterwards.
    QApplication::sendEvent(target, &event);
}

// More than the last bit of a channel apart: the engine's edge coverage of a shape drawn in a
// strip may round one level off the same shape drawn whole.
bool differs(QRgb a, QRgb b)
{
    // A difference of one level passes and two levels fail, in any channel.
    return std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1
        || std::abs(qBlue(a) - qBlue(b)) > 1;
}

bool isWhite(QRgb c)
{
    return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250;
}

} // namespace

class TestFieldView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deviceTypeSetsTheLowestLevel_data();
    void deviceTypeSetsTheLowestLevel();
    void zoomStaysWithinTheLimits();
    void sliderAndViewFollowEachOther();
    void stepsAndPensFollowTheScale_data();
    void stepsAndPensFollowTheScale();
    void ringsSpanTheExposedDistances_data();
    void ringsSpanTheExposedDistances();
    void partialRepaintKeepsTheRingsCrossingIt();
    void wheelZoomsByItsDominantAxis_data();
    void wheelZoomsByItsDominantAxis();
    void backgroundShowsGridAxesAndBlindZone();
    void fineGridAtTheHighestLevel();
    void keptBackgroundLooksAsDrawn_data();
    void keptBackgroundLooksAsDrawn();
    void panAndZoomLookAsAFreshDrawing_data();
    void panAndZoomLookAsAFreshDrawing();

    void draggingAHandleReportsItsMoves();
    void pressOnTheFieldSelectsNoHandle();
    void handleOverTheSensorKeepsTheCentreHandle();
    void deletedHandleIsNeverMistakenForANewOne();
    void deleteKeyRemovesTheSelectedHandle();
    void cursorPositionIsRoundedToWholeMillimetres();
    void processorDriversAreNotUsedForTheView_data();
    void processorDriversAreNotUsedForTheView();

private:
    // Declared before the view, so that it is also destroyed after it when cleanup has not run.
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<ViewWindow> m_view;
    // The live items in the scene point to the store, so the scene has to be gone before the store
    // is replaced. cleanup sees to that ahead of the next init.
    std::unique_ptr<SCAN_STORE> m_store;
    // The view is given this variable's address. After changing it, a test calls SetDeviceType
    // again to apply the new limits.
    DEVICETYPE m_type = LASER_05;
    double m_scale = 1.0;
};

void TestFieldView::init()
{
    // Some tests switch the type, so it is set back each time.
    m_type = LASER_05;
    m_store = std::make_unique<SCAN_STORE>();
    m_scene = std::make_unique<QGraphicsScene>(-6000, -6000, 12000, 12000);
    m_view = std::make_unique<ViewWindow>();
    m_view->setScene(m_scene.get());
    m_view->SetDeviceType(&m_type);
    // A fixed size: the wheel and drag positions used below, such as (200, 150), lie inside it.
    m_view->resize(400, 300);
    m_view->show();
    // Grabs of the window and mapped positions are dependable only once it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestFieldView::cleanup()
{
    // The view refers to the scene, so it goes first; the scene then deletes its items.
    m_view.reset();
    m_scene.reset();
}

void TestFieldView::deviceTypeSetsTheLowestLevel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("exponent");

    // Level and exponent belong together: (70 - 250) / 50 = -3.6. The longer the sensor's range,
    // the further out the view may zoom.
    QTest::newRow("5 m") << 0 << 70 << -3.6;
    QTest::newRow("10 m") << 1 << 30 << -4.4;
    QTest::newRow("20 m") << 2 << -20 << -5.4;
    QTest::newRow("30 m") << 3 << -55 << -6.1;
    QTest::newRow("50 m") << 4 << -90 << -6.8;
}

void TestFieldView::deviceTypeSetsTheLowestLevel()
{
    QFETCH(int, type);
    QFETCH(int, level);
    QFETCH(double, exponent);

    // Starts well above the lowest levels, so that setting the type has to move the zoom.
    m_view->ChangeSetupMatrix(300);
    // The name is both a slot taking a level and a signal giving the scale; the overload picks the
    // signal.
    QSignalSpy scaleSpy(m_view.get(), qOverload<qreal>(&ViewWindow::ChangeSetupMatrix));
    m_type = static_cast<DEVICETYPE>(type);
    m_view->SetDeviceType(&m_type);
    QCOMPARE(m_view->zoomLevel(), level);
    QVERIFY(std::abs(m_view->zoomScale() - std::pow(2.0, exponent)) < 1e-12);
    // Setting the type announces the new scale exactly once.
    QCOMPARE(scaleSpy.count(), 1);
    QCOMPARE(scaleSpy.at(0).at(0).toDouble(), m_view->zoomScale());
    QCOMPARE(m_view->transform().m11(), m_view->zoomScale());
}

void TestFieldView::zoomStaysWithinTheLimits()
{
    QSignalSpy levelSpy(m_view.get(), &ViewWindow::ChangeMatrixSignal);
    // The view already is at the lowest level of the 5 m type. Zooming out changes nothing, but
    // the level is still reported, so a slider is put back in step.
    m_view->ZoomOutButtonSlots();
    QCOMPARE(m_view->zoomLevel(), 70);
    QCOMPARE(levelSpy.takeFirst().at(0).toInt(), 70);

    m_view->ChangeSetupMatrix(350);
    m_view->ZoomInButtonSlots();
    QCOMPARE(m_view->zoomLevel(), 350);
    QCOMPARE(levelSpy.takeFirst().at(0).toInt(), 350);
    // Level 350 gives 2 to the power of 100 / 50, a scale of 4.
    QCOMPARE(m_view->zoomScale(), 4.0);

    // The signals so far were taken out of the spy, so an empty spy below means that setting a
    // level directly sends none.
    m_view->ChangeSetupMatrix(250);
    QCOMPARE(m_view->zoomScale(), 1.0);
    QVERIFY(levelSpy.isEmpty()); // the slider is not written back
    m_view->ChangeSetupMatrix(-500);
    QCOMPARE(m_view->zoomLevel(), 70);

    // Without a known device type only the upper limit holds.
    DEVICETYPE unknown = static_cast<DEVICETYPE>(9);
    m_view->SetDeviceType(&unknown);
    m_view->ChangeSetupMatrix(-500);
    QCOMPARE(m_view->zoomLevel(), -500);
}

void TestFieldView::sliderAndViewFollowEachOther()
{
    QSlider slider;
    // The slider has the same limits as the view, so neither can hold a level that the other
    // refuses.
    slider.setRange(deviceTypeInfo(m_type).minZoom, MaxZoomLevel);
    connect(&slider, &QSlider::valueChanged, m_view.get(),
            qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    // Connected in both directions. This does not loop, because setting the level from the slider
    // sends no level signal back.
    connect(m_view.get(), &ViewWindow::ChangeMatrixSignal, &slider, &QSlider::setValue);

    slider.setValue(200);
    QCOMPARE(m_view->zoomLevel(), 200);
    // A button moves by one level: 200 becomes 201.
    m_view->ZoomInButtonSlots();
    QCOMPARE(slider.value(), 201);

    // One notch back is ten levels: 201 - 10 = 191.
    QWheelEvent down(QPointF(200, 150), m_view->mapToGlobal(QPoint(200, 150)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A QGraphicsView gets its mouse and wheel events through the viewport, so they are sent
    // there.
    QApplication::sendEvent(m_view->viewport(), &down);
    QVERIFY(down.isAccepted());
    QCOMPARE(m_view->zoomLevel(), 191);
    QCOMPARE(slider.value(), 191);

    // The first turn would reach 355 and stops at 350; the further turns must leave both there.
    slider.setValue(345);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent up(QPointF(200, 150), m_view->mapToGlobal(QPoint(200, 150)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->viewport(), &up);
    }
    QCOMPARE(m_view->zoomLevel(), 350);
    QCOMPARE(slider.value(), 350);
}

void TestFieldView::stepsAndPensFollowTheScale_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("gridPen");
    QTest::addColumn<int>("axisPen");

    // The rows sit on both sides of each change of step: 341 and 340, 180 and 179, 40 and 39.
    QTest::newRow("350") << 350 << 10 << 50 << 0 << 0;
    // A pen width of 0 is Qt's cosmetic pen, one pixel wide at any scale.
    QTest::newRow("341") << 341 << 10 << 50 << 0 << 0;
    QTest::newRow("340") << 340 << 100 << 100 << 0 << 0;
    QTest::newRow("250") << 250 << 100 << 100 << 1 << 2;
    QTest::newRow("180") << 180 << 100 << 100 << 3 << 5;
    QTest::newRow("179") << 179 << 1000 << 1000 << 3 << 5;
    // The widths fit 1.2 / scale and 2 / scale cut to whole numbers. Level 40 has a scale of about
    // 0.0544, which gives 22.05 and 36.8, so 22 and 36.
    QTest::newRow("40") << 40 << 1000 << 1000 << 22 << 36;
    QTest::newRow("39") << 39 << 10000 << 10000 << 22 << 37;
    QTest::newRow("-90") << -90 << 10000 << 10000 << 133 << 222;
}

void TestFieldView::stepsAndPensFollowTheScale()
{
    QFETCH(int, level);
    QFETCH(int, grid);
    QFETCH(int, label);
    QFETCH(int, gridPen);
    QFETCH(int, axisPen);

    const double scale = ZoomScale(level);
    QCOMPARE(GridStep(scale), grid);
    QCOMPARE(LabelStep(scale), label);
    QCOMPARE(GridPenWidth(scale), gridPen);
    QCOMPARE(AxisPenWidth(scale), axisPen);
}

void TestFieldView::ringsSpanTheExposedDistances_data()
{
    QTest::addColumn<QRectF>("exposed");
    QTest::addColumn<int>("innermost");
    QTest::addColumn<int>("outermost");

    // From the nearest point down to the step, out to the farthest corner down to the step.
    QTest::newRow("sensor exposed") << QRectF(-250, -150, 500, 300) << 0 << 200; // 291.5
    QTest::newRow("right of the sensor on the x axis")
        << QRectF(1234, -150, 500, 300) << 1200 << 1700; // 1234 .. 1740.5
    QTest::newRow("ahead of the sensor on the y axis")
        << QRectF(-300, -2500, 400, 200) << 2300 << 2500; // 2300 .. 2517.9
    QTest::newRow("away from both axes")
        << QRectF(1000, -2000, 500, 300) << 1900 << 2500; // 1972.3 .. 2500
    // The nearest corner (82, -46) is 94.0 away and the farthest (91, -54) 105.8, so the 100 ring
    // passes through although the rectangle is only 9 wide.
    QTest::newRow("small repaint beside the sensor")
        << QRectF(82, -54, 9, 8) << 0 << 100; // 94.0 .. 105.8
}

void TestFieldView::ringsSpanTheExposedDistances()
{
    QFETCH(QRectF, exposed);
    QFETCH(int, innermost);
    QFETCH(int, outermost);

    // The step is 100, so both ends come out as multiples of 100.
    const RingRange r = VisibleRingRange(exposed, 100);
    QCOMPARE(r.innermost, innermost);
    QCOMPARE(r.outermost, outermost);

    // The start is cut towards zero on both sides: -1234.5 gives -1200, not -1300.
    QCOMPARE(StepStart(-1234.5, 100), -1200);
    QCOMPARE(StepStart(1234.5, 100), 1200);
}

void TestFieldView::partialRepaintKeepsTheRingsCrossingIt()
{
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    // A few pixels around the 100 mm ring at 30 degrees, clear of grid lines and axes, far
    // nearer to the sensor than any corner of the view.
    const QPoint onRing = m_view->mapFromScene(86.6, -50);
    // The ring point is the middle pixel of a 9 x 9 square.
    const QRect repaint(onRing - QPoint(4, 4), QSize(9, 9));
    // As large as the viewport, so that the same coordinates hold in the view and in the image.
    QImage image(m_view->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Only the small square is painted, as in a partial repaint. Its top left corner is also the
    // target offset, so the pixels stay in their place.
    m_view->viewport()->render(&image, repaint.topLeft(), QRegion(repaint));

    int drawn = 0;
    for (int y = repaint.top(); y <= repaint.bottom(); ++y)
        for (int x = repaint.left(); x <= repaint.right(); ++x)
            drawn += isWhite(image.pixel(x, y)) ? 0 : 1;
    // If the visible rings were worked out from the view's corners instead of the repainted part,
    // the square could stay empty.
    QVERIFY(drawn > 0);
}

void TestFieldView::wheelZoomsByItsDominantAxis_data()
{
    QTest::addColumn<QPoint>("turn");
    QTest::addColumn<int>("change");

    QTest::newRow("forward") << QPoint(0, 120) << 10;
    QTest::newRow("backward") << QPoint(0, -120) << -10;
    QTest::newRow("tilted one way") << QPoint(120, 0) << 10;
    QTest::newRow("tilted the other way") << QPoint(-120, 0) << -10;
    // The larger axis decides alone. Adding both up would give -105 and less than a full notch.
    QTest::newRow("backward with a little tilt") << QPoint(15, -120) << -10;
    QTest::newRow("tilted with a little backward") << QPoint(120, -15) << 10;
    QTest::newRow("no turn") << QPoint(0, 0) << 0;
}

void TestFieldView::wheelZoomsByItsDominantAxis()
{
    QFETCH(QPoint, turn);
    QFETCH(int, change);

    // Far from both limits, so ten levels either way are not cut short.
    m_view->ChangeSetupMatrix(200);
    QSignalSpy levelSpy(m_view.get(), &ViewWindow::ChangeMatrixSignal);
    const QPointF at(100, 100);
    QWheelEvent wheel(at, m_view->viewport()->mapToGlobal(at.toPoint()), QPoint(), turn,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view->viewport(), &wheel);

    QCOMPARE(m_view->zoomLevel(), 200 + change);
    // Without a turn no level is reported, but the event is still accepted and does not travel on
    // to a parent widget.
    QCOMPARE(levelSpy.count(), change == 0 ? 0 : 1);
    QVERIFY(wheel.isAccepted());
}

void TestFieldView::backgroundShowsGridAxesAndBlindZone()
{
    // At level 250 one unit is one pixel, so the coordinates below are also pixel distances from
    // the centre.
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    const QImage image = m_view->viewport()->grab().toImage();
    // mapFromScene gives viewport positions, which match an image grabbed from the viewport.
    const auto at = [&](qreal x, qreal y) {
        return image.pixel(m_view->mapFromScene(x, y));
    };
    // A line on a whole coordinate can fall into the pixel on either side, so both are tried.
    const auto lineNear = [&](qreal x, qreal y) {
        return !isWhite(at(x - 0.5, y)) || !isWhite(at(x + 0.5, y));
    };

    QVERIFY(lineNear(100, -60)); // grid line x = 100
    QVERIFY(lineNear(-100, -60));
    // 150 and 50 lie midway between grid lines. With y -60 they are about 162 and 78 from the
    // sensor, so also clear of the rings at 100 and 200.
    QVERIFY(isWhite(at(150, -60)));
    QVERIFY(isWhite(at(50, -60)));
    const QRgb axis = at(0.5, -60);
    const QRgb axisLeft = at(-0.5, -60);
    QVERIFY(qRed(axis) < 60 || qRed(axisLeft) < 60);
    // Behind the sensor (model angle -79 degrees) lies in the grey blind zone.
    const QRgb blind = at(50, 110);
    QVERIFY(qAbs(qRed(blind) - 190) < 8 && qRed(blind) == qBlue(blind));
    // The same point mirrored to the front stays white, so the grey belongs to the area behind the
    // sensor.
    QVERIFY(isWhite(at(50, -110)));
}

void TestFieldView::fineGridAtTheHighestLevel()
{
    // At this level the scale is 4 and the grid step 10 units, so lines are 40 pixels apart.
    m_view->ChangeSetupMatrix(350);
    m_view->centerOn(0, 0);
    const QImage image = m_view->viewport()->grab().toImage();
    const QPoint line = m_view->mapFromScene(10, -15);
    // Rounding may move the thin line by a pixel, so its neighbours count as well.
    const bool hasLine = !isWhite(image.pixel(line))
        || !isWhite(image.pixel(line.x() - 1, line.y()))
        || !isWhite(image.pixel(line.x() + 1, line.y()));
    QVERIFY(hasLine);
    QVERIFY(isWhite(image.pixel(m_view->mapFromScene(15, -15))));
}

void TestFieldView::keptBackgroundLooksAsDrawn_data()
{
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("firstLevel");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("level");
    // Nothing but the centre changes in this row, so the kept picture is only shifted.
    QTest::newRow("scrolled") << int(LASER_05) << 250 << int(LASER_05) << 250;
    QTest::newRow("zoomed") << int(LASER_05) << 200 << int(LASER_05) << 320;
    // The 5 m sensor's lowest level, so only the grey zone changes.
    QTest::newRow("other device, same level") << int(LASER_50) << 70 << int(LASER_05) << 70;
}

void TestFieldView::keptBackgroundLooksAsDrawn()
{
    QFETCH(int, firstType);
    QFETCH(int, firstLevel);
    QFETCH(int, type);
    QFETCH(int, level);
    m_type = DEVICETYPE(firstType);
    m_view->SetDeviceType(&m_type);
    m_view->ChangeSetupMatrix(firstLevel);
    m_view->centerOn(0, 0);
    // Lets the pending paints run, so that a background has been kept before anything changes.
    QCoreApplication::processEvents();
    m_view->viewport()->grab();

    // What the kept picture is built from changes after it was made.
    m_type = DEVICETYPE(type);
    m_view->SetDeviceType(&m_type);
    m_view->ChangeSetupMatrix(level);
    // Moves the view too, so that kept parts have to land in new places in all rows.
    m_view->centerOn(120, -80);
    QCoreApplication::processEvents();
    const QImage kept = m_view->viewport()->grab().toImage();
    // Without the cache the background is drawn anew; the two grabs must agree in each pixel.
    m_view->setCacheMode(QGraphicsView::CacheNone);
    QCOMPARE(kept, m_view->viewport()->grab().toImage());
}

namespace {
// One step of the technician's hands on the field: a drag of the background by (dx, dy)
// pixels, or a wheel turn (dy > 0 zooms in) at the view point (dx, dy) when wheel is set.
struct ViewGesture
{
    bool wheel;
    // For a wheel turn this is the x of the pointer; its y is fixed at 120.
    int dx;
    // For a wheel turn this is the number of notches of 120 units, positive zooming in. 1 adds ten
    // levels.
    int dy;
};
} // namespace

// Lets the list of gestures travel as a column of the test table.
Q_DECLARE_METATYPE(QVector<ViewGesture>)

void TestFieldView::panAndZoomLookAsAFreshDrawing_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QVector<ViewGesture>>("gestures");

    QTest::newRow("dragged twice at the lowest level")
        << 70 << QVector<ViewGesture> {{false, 37, 23}, {false, -11, 41}};
    QTest::newRow("dragged into the blind zone")
        << 120 << QVector<ViewGesture> {{false, 5, -60}, {false, -70, -33}, {false, 90, 12}};
    // The wheel turn at x 150 takes level 200 to 210; the two drags then scroll the picture drawn
    // at the new scale.
    QTest::newRow("zoomed, then dragged")
        << 200 << QVector<ViewGesture> {{true, 150, 1}, {false, -23, 17}, {false, 3, -29}};
    QTest::newRow("dragged, zoomed out, dragged")
        << 160 << QVector<ViewGesture> {{false, 44, -8}, {true, 90, -1}, {false, -17, -36}};
}

// What the view keeps from one paint to the next (the scrolled background, the strips drawn
// in after a drag) shows exactly what drawing the whole view afresh shows, areas included.
void TestFieldView::panAndZoomLookAsAFreshDrawing()
{
    QFETCH(int, level);
    QFETCH(QVector<ViewGesture>, gestures);

    // An area with a translucent fill and a slanted edge, as the outputs are drawn.
    auto *area
        = m_scene->addPolygon(QPolygonF({{-700, -2600}, {1900, -900}, {600, 400}, {-1200, 300}}),
                              QPen(QColor(0, 0, 255), 30), QColor(255, 255, 0, 125));
    area->setZValue(1);
    m_view->ChangeSetupMatrix(level);
    m_view->centerOn(0, 0);
    // One full paint before the gestures, so that there is something kept to go wrong.
    QCoreApplication::processEvents();
    m_view->viewport()->grab();

    QWidget *viewport = m_view->viewport();
    for (const ViewGesture &g : qAsConst(gestures)) {
        if (g.wheel) {
            const QPointF at(g.dx, 120);
            QWheelEvent wheel(at, viewport->mapToGlobal(at.toPoint()), QPoint(),
                              QPoint(0, 120 * g.dy), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        } else {
            const QPoint from(200, 150);
            const QPoint to = from + QPoint(g.dx, g.dy);
            // The drag goes through a point halfway, so the view scrolls in two steps and not in a
            // single jump.
            sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            sendMouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
            sendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        }
        // Paints after each gesture, so the next one starts from the kept picture instead of a
        // pending repaint.
        QCoreApplication::processEvents();
    }
    // What the window shows after the gestures, rulers included, against the same view drawn
    // whole without a kept background.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        // Takes the pixels from the screen. A grab of the widget would paint it again and not show
        // what was left standing in the window.
        return m_view->screen()->grabWindow(m_view->winId()).toImage();
    };
    // Must be taken before the cache is switched off, since that discards the kept picture.
    const QImage kept = shown();
    m_view->setCacheMode(QGraphicsView::CacheNone);
    // repaint draws the whole viewport at once instead of queueing it.
    viewport->repaint();
    const QImage fresh = shown();
    // Equal sizes are checked first, because the loop reads both images at the same positions.
    QCOMPARE(kept.size(), fresh.size());
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x)
            differing += differs(kept.pixel(x, y), fresh.pixel(x, y)) ? 1 : 0;
    }
    QCOMPARE(differing, 0);
}

void TestFieldView::draggingAHandleReportsItsMoves()
{
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    auto *field = new PAINT_OUTLINE(12000, 12000, m_store.get(), &m_scale);
    m_scene->addItem(field);
    // Items in this list do not count as handles, nor as something lying over the sensor, although
    // they cover the whole field.
    m_view->backgroundItems() << field;
    auto *handle = new Handle(QPointF(100, -100));
    m_scene->addItem(handle);

    QSignalSpy moved(m_view.get(), &ViewWindow::MovePointItem);
    QSignalSpy released(m_view.get(), &ViewWindow::ReleasePointItem);
    QSignalSpy mouseUp(m_view.get(), &ViewWindow::MouseReleaseSignal);
    QSignalSpy centre(m_view.get(), &ViewWindow::AddCenterPointItem);

    QWidget *vp = m_view->viewport();
    const QPoint start = m_view->mapFromScene(100, -100);
    sendMouse(vp, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseMove, start + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    // Checked before the release, which reports the handle once more and makes it two.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).value<QGraphicsItem *>(), handle);
    sendMouse(vp, QEvent::MouseButtonRelease, start + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);

    QCOMPARE(released.count(), 1);
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(0).value<QGraphicsItem *>(), handle);
    QCOMPARE(mouseUp.count(), 1);
    QCOMPARE(centre.count(), 1); // nothing covers the sensor but the live item
    // 30 pixels at a scale of 1 move the handle from x 100 to about 130.
    QVERIFY(handle->pos().x() > 120);
}

void TestFieldView::pressOnTheFieldSelectsNoHandle()
{
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    auto *field = new PAINT_OUTLINE(12000, 12000, m_store.get(), &m_scale);
    m_scene->addItem(field);
    m_view->backgroundItems() << field;

    QSignalSpy moved(m_view.get(), &ViewWindow::MovePointItem);
    QSignalSpy released(m_view.get(), &ViewWindow::ReleasePointItem);
    QSignalSpy deleted(m_view.get(), &ViewWindow::DeletePointItem);
    QSignalSpy mouseUp(m_view.get(), &ViewWindow::MouseReleaseSignal);
    QWidget *vp = m_view->viewport();
    const QPoint at = m_view->mapFromScene(-80, -50);
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    // A right press switches the view's interaction off until the release, which must switch it on
    // again.
    QVERIFY(!m_view->isInteractive());
    sendMouse(vp, QEvent::MouseMove, at + QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    QVERIFY(m_view->isInteractive());
    // With no handle under the pointer only the end of the gesture is reported, not a move, a
    // deletion or a released handle.
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(released.count(), 0);
    QCOMPARE(mouseUp.count(), 1);
}

void TestFieldView::handleOverTheSensorKeepsTheCentreHandle()
{
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    auto *field = new PAINT_OUTLINE(12000, 12000, m_store.get(), &m_scale);
    m_scene->addItem(field);
    m_view->backgroundItems() << field;
    // The handle reaches 10 units to each side of the sensor, so the view finds it there.
    m_scene->addItem(new Handle(QPointF(0, 0)));

    QSignalSpy centre(m_view.get(), &ViewWindow::AddCenterPointItem);
    QWidget *vp = m_view->viewport();
    // The press is far from that handle: what counts is what lies at the sensor, not what was
    // clicked.
    const QPoint at = m_view->mapFromScene(-100, -100);
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(centre.count(), 0);
}

void TestFieldView::deletedHandleIsNeverMistakenForANewOne()
{
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    auto *handle = new Handle(QPointF(-100, -50));
    m_scene->addItem(handle);
    Handle *replacement = nullptr;
    // The receiver deletes the corner and rebuilds the handles, as the scene controller does.
    connect(m_view.get(), &ViewWindow::DeletePointItem, this, [&](QGraphicsItem *item) {
        // A failing QCOMPARE leaves only this lambda. The replacement then stays null and the
        // check after the press fails the test.
        QCOMPARE(item, handle);
        delete handle;
        // The same place, and possibly the same memory address as the deleted one, so a view that
        // went on comparing the old pointer could take it for the old handle.
        replacement = new Handle(QPointF(-100, -50));
        m_scene->addItem(replacement);
    });
    QSignalSpy moved(m_view.get(), &ViewWindow::MovePointItem);
    QSignalSpy released(m_view.get(), &ViewWindow::ReleasePointItem);

    QWidget *vp = m_view->viewport();
    const QPoint at = m_view->mapFromScene(-100, -50);
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    QVERIFY(replacement);
    sendMouse(vp, QEvent::MouseMove, at + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
    // The move comes with the left button held and over the new handle, but the gesture began with
    // one that is gone.
    QCOMPARE(moved.count(), 0);
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    // The release still reports the end of the gesture, but never with the new handle.
    QCOMPARE(released.count(), 1);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).value<QGraphicsItem *>(), nullptr);

    QSignalSpy deleted(m_view.get(), &ViewWindow::DeletePointItem);
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    // Nothing is selected after the deletion, so the key must not remove the new handle.
    QCOMPARE(deleted.count(), 0);
}

void TestFieldView::deleteKeyRemovesTheSelectedHandle()
{
    m_view->ChangeSetupMatrix(250);
    m_view->centerOn(0, 0);
    auto *handle = new Handle(QPointF(60, 60));
    m_scene->addItem(handle);
    QSignalSpy deleted(m_view.get(), &ViewWindow::DeletePointItem);

    // Before any press no handle is selected and the key has no effect.
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    QCOMPARE(deleted.count(), 0);

    QWidget *vp = m_view->viewport();
    const QPoint at = m_view->mapFromScene(60, 60);
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The selection has to survive the release, since the key comes after it.
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The scene point at the view's top left corner changes with any scrolling, so it serves as
    // the mark.
    const QPointF scrolled = m_view->mapToScene(0, 0);
    QTest::keyClick(m_view.get(), Qt::Key_Down);
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).value<QGraphicsItem *>(), handle);
    QCOMPARE(m_view->mapToScene(0, 0), scrolled); // arrow keys do not scroll
}

void TestFieldView::cursorPositionIsRoundedToWholeMillimetres()
{
    m_view->ChangeSetupMatrix(350); // 4 pixels per mm: quarter millimetres
    m_view->centerOn(0, 0);
    // Find the pixel that lies on half millimetres in both axes.
    QPoint pixel = m_view->mapFromScene(12, -7);
    // Four pixels make up one unit, so one of four in a row hits the half. Quarters are exact in
    // binary, so comparing with == works. After a hit the later offsets are at least 1 and cannot
    // match again.
    for (int d = 0; d < 4; ++d) {
        if (m_view->mapToScene(pixel + QPoint(d, 0)).x() - 12 == 0.5)
            pixel.rx() += d;
    }
    for (int d = 0; d < 4; ++d) {
        if (m_view->mapToScene(pixel + QPoint(0, d)).y() + 7 == 0.5)
            pixel.ry() += d;
    }
    // Makes sure the search succeeded; otherwise the rounding below would be tested on some other
    // fraction.
    QCOMPARE(m_view->mapToScene(pixel), QPointF(12.5, -6.5));

    QSignalSpy coords(m_view.get(), &ViewWindow::CurrentCoordSignal);
    // No button is held: the position is reported for a plain move as well. It keeps the scene's
    // sign of y.
    sendMouse(m_view->viewport(), QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton);
    QCOMPARE(coords.count(), 1);
    // Up means towards larger values for negative numbers too: -6.5 becomes -6, where rounding
    // away from zero would give -7.
    QCOMPARE(coords.at(0).at(0).toPoint(), QPoint(13, -6)); // halves go up
}

void TestFieldView::processorDriversAreNotUsedForTheView_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("mesa softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("mesa classic") << QByteArray("Software Rasterizer") << true;
    QTest::newRow("windows without driver") << QByteArray("GDI Generic") << true;
    QTest::newRow("windows basic display") << QByteArray("Microsoft Basic Render Driver") << true;
    // A driver without a name counts as software.
    QTest::newRow("name not reported") << QByteArray() << true;
    QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1050/PCIe/SSE2") << false;
    // This name and the last one contain LLVM but belong to real or virtual graphics hardware, so
    // LLVM by itself must not mark a renderer as software.
    QTest::newRow("amd") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)")
                         << false;
    QTest::newRow("virtual machine gpu") << QByteArray("SVGA3D; build: RELEASE; LLVM;") << false;
}

void TestFieldView::processorDriversAreNotUsedForTheView()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(isSoftwareRenderer(renderer), software);
}

FIELDMARK_TEST_MAIN(TestFieldView)
#include "test_field_view.moc"
