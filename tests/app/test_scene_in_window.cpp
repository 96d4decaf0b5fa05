/*
 * Works a shown main window with mouse and action events and checks that the scene, the tables and
 * the undo history agree with the global AreaProject. Before each test init() resets that project,
 * builds the window and brings zoom and view centre to known values, on which the pixel positions
 * of the drag depend. The handles are read from the scene, the corners from the model and the rows
 * from the tables, so a broken connection between them shows up as a difference.
 */
#include "support/recording_prompts.h"
#include "support/scene_mouse.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include "geometry/coord_math.h"
#include "mainwindow.h"
#include "scene/item_types.h"
#include "scene/view_window.h"

#include <QAction>
#include <QGraphicsScene>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

namespace {

// Collects by item type, so it also returns the handle for a new corner, which has no corner in
// the model yet.
QList<QGraphicsItem *> handlesIn(QGraphicsScene *scene)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : scene->items()) {
        if (FieldItemType::isHandle(item->type()))
            found.append(item);
    }
    return found;
}

// Counts the paint events of the widget it is installed on as an event filter.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // false lets the event go on to the widget, which is still painted as usual.
        return false;
    }
};

} // namespace

// The scene controller inside the whole main window, so the wiring between the view, the
// controller, the coordinate tables and the case table is what is tested.
class TestSceneInWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragUpdatesTablesAndThumbnailEachPassThenUndoOnRelease();
    void tabClickRebuildsHandlesForThatOutput();
    void liveSwitchesWithoutALinkHideTheLiveItems();

private:
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<MainWindow> m_window;
    ViewWindow *m_view = nullptr;
};

// Qt Test calls this before each test. The project is reset ahead of the window, and the view is
// used only after the window has been exposed and laid out.
void TestSceneInWindow::init()
{
    AreaProject = AREA_PROJECT();
    m_prompts = std::make_unique<RecordingPrompts>();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_view = child<ViewWindow>(m_window.get(), "graphicsView");
    child<QSlider>(m_window.get(), "ZoomSlider")->setValue(100);
    QCOMPARE(m_view->zoomLevel(), 100);
    // Halfway between (0,0) and (1000,-2000), the two ends of the drag, so that both lie around
    // the middle of the view.
    m_view->centerOn(500, -1000);
}

// The window goes first, while the prompts it may call still exist.
void TestSceneInWindow::cleanup()
{
    m_window.reset();
    m_prompts.reset();
}

// During a drag the model follows each move, the tables and the thumbnail catch up within one pass
// of the event loop, and the undo history does not grow until the button is released.
void TestSceneInWindow::dragUpdatesTablesAndThumbnailEachPassThenUndoOnRelease()
{
    // Case 0 has no corner yet, so the single handle is the one for a new corner, waiting at the
    // origin.
    const QList<QGraphicsItem *> handles = handlesIn(m_view->scene());
    QCOMPARE(handles.size(), 1);
    QCOMPARE(handles[0]->pos(), QPointF(0, 0));

    auto *table = child<QTableWidget>(m_window.get(), "CoordTableWidgetOut1");
    auto *polar = child<QTableWidget>(m_window.get(), "PolarTableWidgeOut1");
    auto *cases = child<QTableWidget>(m_window.get(), "AreaTableWidget");
    QWidget *thumbnail = cases->cellWidget(0, 2);
    QVERIFY(thumbnail);
    PaintCounter painted;
    thumbnail->installEventFilter(&painted);
    const int snapshots = AreaProject.UndoHistory[0].size();
    // A reference to the live model and not a copy, so each later check sees the current corners.
    const QList<QPoint> &points = AreaProject.Cases[0].Out1Coord;
    const auto showsModel = [&] {
        // One extra row for a new corner.
        QCOMPARE(table->rowCount(), points.size() + 1);
        QCOMPARE(polar->rowCount(), points.size() + 1);
        for (int row = 0; row < points.size(); ++row) {
            QCOMPARE(table->item(row, 1)->text(), QString::number(points[row].x()));
            QCOMPARE(table->item(row, 2)->text(), QString::number(points[row].y()));
            QCOMPARE(polar->item(row, 1)->text(), polarDistanceText(points[row]));
            QCOMPARE(polar->item(row, 2)->text(), polarAngleText(points[row]));
        }
        // The thumbnail draws the model as it is when painted: it was painted since the move.
        QVERIFY(painted.paints > 0);
    };

    SceneMouse mouse {m_view};
    const QPoint start = mouse.pixel(QPointF(0, 0));
    const QPoint way = mouse.pixels(QPointF(1000, -2000));
    const int steps = 5;
    mouse.press(start, Qt::LeftButton);
    int lastX = 0;
    for (int i = 1; i <= steps; ++i) {
        // Handles paints still pending from the step before, so the count set to 0 next covers
        // this move alone.
        QCoreApplication::processEvents();
        painted.paints = 0;
        // Multiplies before dividing, so the fifth step is exactly start + way and small steps
        // lose nothing to rounding.
        mouse.move(start + way * i / steps, Qt::LeftButton);
        // The model follows every move at once; what shows it, within one pass of the loop.
        if (i > 1) {
            // Read before any events are processed: the model already has its one corner, and its
            // x has grown since the step before.
            QCOMPARE(points.size(), 1);
            QVERIFY(points[0].x() > lastX);
            lastX = points[0].x();
        }
        QCoreApplication::processEvents();
        showsModel();
    }
    QCOMPARE(AreaProject.UndoHistory[0].size(), snapshots);
    painted.paints = 0;

    mouse.release(start + way, Qt::LeftButton);
    // The scene end point (1000,-2000) becomes the model corner (1000,2000), as y changes sign
    // between the two.
    QCOMPARE(points, QList<QPoint>({QPoint(1000, 2000)}));
    // One undo step, holding the corner where it was let go.
    QCOMPARE(AreaProject.UndoHistory[0].size(), snapshots + 1);
    QCOMPARE(AreaProject.UndoHistory[0].last().Out1Coord, points);
    QCoreApplication::processEvents();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1000"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2000"));
    showsModel();
    // One handle for the corner just placed and a new one for the next corner.
    QCOMPARE(handlesIn(m_view->scene()).size(), 2);
}

// Corners are put straight into the model, without any signal. The click on the second tab must
// make output 1 current and build its handles from what the model holds by then.
void TestSceneInWindow::tabClickRebuildsHandlesForThatOutput()
{
    const QList<QPoint> corners {QPoint(-400, 600), QPoint(-400, 200), QPoint(400, 200),
                                 QPoint(400, 600)};
    AreaProject.Cases[0].Out2Shape = Rectangle;
    AreaProject.Cases[0].Out2Coord = corners;

    QTabBar *tabs = child<QTabWidget>(m_window.get(), "AreaEditTab")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());

    QCOMPARE(AreaProject.CurrentOutput, 1);
    QList<QPointF> at;
    for (QGraphicsItem *handle : handlesIn(m_view->scene())) {
        QCOMPARE(handle->type(), int(FieldItemType::HandlePoint));
        at.append(handle->pos());
    }
    QCOMPARE(at.size(), 4);
    for (const QPoint &corner : corners)
        QVERIFY(at.contains(QPointF(corner.x(), -corner.y())));
    // The chosen output is raised to 3 and so lies above the first one at 2.
    QCOMPARE(m_view->backgroundItems()[1]->zValue(), 3.0);
    QCOMPARE(m_view->backgroundItems()[0]->zValue(), 2.0);
}

// Both switches start checked with their items visible. Turning one off and on again without a
// connection leaves the action checked but its item hidden.
void TestSceneInWindow::liveSwitchesWithoutALinkHideTheLiveItems()
{
    QGraphicsItem *distances = m_view->backgroundItems()[3];
    QGraphicsItem *intensities = m_view->backgroundItems()[4];
    QVERIFY(distances->isVisible());
    QVERIFY(intensities->isVisible());
    for (const char *name : {"Distance", "Intensity"}) {
        QAction *action = child<QAction>(m_window.get(), name);
        QVERIFY(action->isChecked());
        action->trigger(); // off
        action->trigger(); // on again, but nothing is connected
        QVERIFY(action->isChecked());
    }
    QVERIFY(!distances->isVisible());
    QVERIFY(!intensities->isVisible());
}

FIELDMARK_TEST_MAIN(TestSceneInWindow)
#include "test_scene_in_window.moc"
