// Time of one reported move while a corner of a 100-corner polygon is dragged in the main
// window: the view's report, the model write, the refresh of the six coordinate tables and of
// the case's thumbnail (once per pass of the event loop) and the repaint that follows, with
// the 64 case thumbnails in the case table. The mouse reports moves
// at up to a few hundred per second; each must be handled well within that. Judged by CPU
// time: everything runs on the GUI thread, and wall time on a shared machine measures the
// neighbours as much as the program.

#include "bench_support.h"
#include "mainwindow.h"
#include "model/records.h"
#include "scene/item_types.h"
#include "scene/view_window.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr double TargetMs = 1.5;

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void fillProject()
{
    QList<QPoint> corners;
    for (int i = 0; i < MaxPolygonPoints; ++i) {
        const double angle = (-40.0 + i * 2.6) * M_PI / 180.0;
        const double r = 2500 + 800 * std::sin(i * 0.7);
        corners.append(QPoint(int(r * std::cos(angle)), int(r * std::sin(angle))));
    }
    for (CaseArea &area : AreaProject.Cases) {
        area.Out1Shape = Polygon;
        area.Out1Coord = corners;
    }
}

void DragPolygonCorner(benchmark::State &state)
{
    fillProject();
    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto *view = window.findChild<ViewWindow *>(QStringLiteral("graphicsView"));
    window.findChild<QSlider *>(QStringLiteral("ZoomSlider"))->setValue(100);
    // A click on the Out 1 tab rebuilds the handles from the filled project.
    QTabBar *tabs = window.findChild<QTabWidget *>(QStringLiteral("AreaEditTab"))->tabBar();
    const QPoint tab = tabs->tabRect(0).center();
    sendMouse(tabs, QEvent::MouseButtonPress, tab, Qt::LeftButton, Qt::LeftButton);
    sendMouse(tabs, QEvent::MouseButtonRelease, tab, Qt::LeftButton, Qt::NoButton);

    const QPoint corner = AreaProject.Cases[0].Out1Coord[50];
    const QPointF at(corner.x(), -corner.y());
    view->centerOn(at);
    QApplication::processEvents();
    QWidget *viewport = view->viewport();
    const QPoint start = view->mapFromScene(at);
    QGraphicsItem *grabbed = view->itemAt(start);
    if (!grabbed || !FieldItemType::isHandle(grabbed->type())) {
        state.SkipWithError("no handle under the corner");
        return;
    }

    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPoint to = start + QPoint(step % 7, (step / 7) % 7);
        sendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    if (AreaProject.Cases[0].Out1Coord.size() != MaxPolygonPoints)
        state.SkipWithError("the drag changed the number of corners");
}
BENCHMARK(DragPolygonCorner)->Unit(benchmark::kMillisecond)->Repetitions(BenchRepetitions);

} // namespace

int main(int argc, char *argv[])
{
    const BenchResults results = runBenchmarks(argc, argv);
    if (const BenchTime *time = results.find("DragPolygonCorner"))
        printBenchLine("scene_drag_move", time->cpuSeconds * 1e3, "ms", TargetMs);
    return results.failed ? 1 : 0;
}
