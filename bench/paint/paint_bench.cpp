// Paint cost of the live scan items and the area items into a raster image the size of a
// typical field view, judged against the 25 ms between revolutions of a 40 Hz sensor. CPU time
// is reported: the figure should not depend on what else the machine is running. The live frame
// and the line display are also judged against the plain painter calls doing the same work
// (drawPoints, drawPolyline with the same pen), measured in the same run, so a busy machine
// slows both sides alike.

#include "bench_support.h"
#include "geometry/field_scale.h"
#include "geometry/scan_polygon.h"
#include "model/records.h"
#include "scene/area_watch.h"
#include "scene/paint_out1.h"
#include "scene/paint_out2.h"
#include "scene/paint_out3.h"
#include "scene/paint_outline.h"
#include "scene/paint_strength.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QStatusBar>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const double Extent = 48000;

// Scan data shaped like a room seen by the sensor: a smooth contour with a few objects in
// front and a little noise.
const double SensorPeriodUs = 25000; // 40 Hz
const double FrameTargetUs = 1000;
// The same frame with the points inside the areas found and drawn in their colours.
const double EvaluatedFrameTargetUs = 1200;
// The line display is a single item among the frame's five.
const double LineTargetUs = 1500;
const double FrameBaselineTarget = 0.25;
const double LineBaselineTarget = 0.1;

double contour(double angle)
{
    return 10000 + 4000 * std::sin(3 * angle);
}

struct Fixture
{
    // The same points from the Ethernet source (as a point cloud or a line) or as a graph of
    // one scan from the serial source.
    Fixture(bool ethernet, int mode)
        : image(1200, 750, QImage::Format_ARGB32_Premultiplied)
    {
        store.ConnectType = ethernet ? 1 : 0;
        store.DispMode = mode;
        QRandomGenerator random(7);
        for (int i = 0; i < CloudPointCapacity; ++i) {
            const double angle = (-45 + 270.0 * i / CloudPointCapacity) * M_PI / 180;
            const double r = contour(angle) + random.bounded(30) + (i % 5000 < 300 ? -3000 : 0);
            store.DistanceX[i] = static_cast<int>(r * std::cos(angle));
            store.DistanceY[i] = static_cast<int>(-r * std::sin(angle));
            store.IntensityX[i] = store.DistanceX[i] / 3;
            store.IntensityY[i] = store.DistanceY[i] / 3;
        }
        store.PointCount = CloudPointCapacity;
        for (int i = 0; i < ScanSamples; ++i) {
            const double angle = (225 - 0.5 * i) * M_PI / 180;
            store.Distance[i] = static_cast<uint16_t>(contour(angle) + random.bounded(30)
                                                      - (i % 90 < 10 ? 3000 : 0));
            store.Intensity[i] = static_cast<uint16_t>(random.bounded(4000));
        }
        CaseArea &c = project.Cases[0];
        c.Out1Coord = {{-8000, 6000}, {-3000, 12000}, {4000, 14000}, {9000, 5000}, {6000, -2000}};
        c.Out2Shape = Fan;
        c.Out2Coord = {{0, 8000}};
        c.Out3Shape = Ratio;
        c.Out3Coord = {{0, 5000}};
        out2.shareOutlinesWith(out1);
        out3.shareOutlinesWith(out1);
        QObject::connect(&out1, &PAINT_OUT1::PaintOut1Path, &out2, &PAINT_OUT2::PaintOut1Path);
        QObject::connect(&out2, &PAINT_OUT2::PaintOut2Path, &out3, &PAINT_OUT3::PaintOut2Path);
    }

    // One paint pass as the view runs it: antialiasing left on by the background.
    template<typename Paint> void paint(Paint &&items)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(image.width() / 2, image.height() / 2);
        painter.scale(scale, scale);
        items(painter);
    }
    // Both live items and the three areas, in the scene's z order.
    void paintFrame()
    {
        paint([this](QPainter &p) {
            out1.paint(&p, nullptr, nullptr);
            out2.paint(&p, nullptr, nullptr);
            out3.paint(&p, nullptr, nullptr);
            strength.paint(&p, nullptr, nullptr);
            outline.paint(&p, nullptr, nullptr);
        });
    }

    // The pen the live items draw their points and lines with.
    QPen livePen(const QColor &colour) const
    {
        return QPen(colour, LiveScanPenWidth(scale), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }
    // The scene points of one quantity, the sensor first, as the items draw them.
    QPolygonF points(bool distances) const
    {
        QPolygonF p;
        BuildCloudPolygon(distances ? store.DistanceX : store.IntensityX,
                          distances ? store.DistanceY : store.IntensityY, store.PointCount, p);
        return p;
    }

    double scale = ZoomScale(0);
    QImage image;
    SCAN_STORE store;
    AREA_PROJECT project;
    PAINT_OUTLINE outline {Extent, Extent, &store, &scale};
    PAINT_STRENGTH strength {Extent, Extent, &store, &scale};
    PAINT_OUT1 out1 {Extent, Extent, &project};
    PAINT_OUT2 out2 {Extent, Extent, &project};
    PAINT_OUT3 out3 {Extent, Extent, &project};
};

// A fresh fixture per run keeps the benchmarks independent; building it is not timed.
void outline(benchmark::State &state, bool ethernet, int mode)
{
    Fixture f(ethernet, mode);
    for (auto _ : state)
        f.paint([&f](QPainter &p) { f.outline.paint(&p, nullptr, nullptr); });
}

// Both live items and the three areas, in the scene's z order; the cloud is the heavy case.
void liveFrame(benchmark::State &state)
{
    Fixture f(true, 1);
    for (auto _ : state) {
        f.paintFrame();
    }
}

// The same frame after every revolution's points were placed in the areas, which the cloud
// then draws in their outputs' colours.
void evaluatedLiveFrame(benchmark::State &state)
{
    Fixture f(true, 1);
    DEVICETYPE type = LASER_20;
    QStatusBar bar;
    AreaWatch watch(&f.project, &f.store, &type, &bar, [] { return std::nullopt; });
    f.outline.showAreaPoints(&watch.areaPoints());
    for (auto _ : state) {
        watch.revolutionArrived();
        f.paintFrame();
    }
}

// The same frame with each cloud drawn by drawPoints with the items' pens.
void plainLiveFrame(benchmark::State &state)
{
    Fixture f(true, 1);
    const QPolygonF distances = f.points(true);
    const QPolygonF intensities = f.points(false);
    for (auto _ : state) {
        f.paint([&](QPainter &p) {
            f.out1.paint(&p, nullptr, nullptr);
            f.out2.paint(&p, nullptr, nullptr);
            f.out3.paint(&p, nullptr, nullptr);
            p.setPen(f.livePen(Qt::blue));
            p.drawPoints(intensities);
            p.setPen(f.livePen(Qt::green));
            p.drawPoints(distances);
        });
    }
}

// The closed line through every point, drawn by drawPolyline with the item's pen.
void plainLine(benchmark::State &state)
{
    Fixture f(true, 2);
    QPolygonF line = f.points(true);
    line.append(line.first());
    for (auto _ : state) {
        f.paint([&](QPainter &p) {
            p.setPen(f.livePen(Qt::green));
            p.drawPolyline(line);
        });
    }
}

double targetUs(const std::string &name)
{
    if (name == "paint_live_frame")
        return FrameTargetUs;
    if (name == "paint_live_frame_evaluated")
        return EvaluatedFrameTargetUs;
    if (name == "paint_line_30000")
        return LineTargetUs;
    return SensorPeriodUs;
}

// A figure divided by its baseline's, both CPU time of the same run.
void printBaselineRatio(const BenchResults &results, const std::string &name,
                        const std::string &baseline, double target)
{
    const BenchTime *figure = results.find(name);
    const BenchTime *plain = results.find(baseline);
    if (figure && plain && plain->cpuSeconds > 0)
        printBenchLine(name + "_baseline_ratio", figure->cpuSeconds / plain->cpuSeconds, "x",
                       target);
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::RegisterBenchmark("paint_cloud_30000", outline, true, 1)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    benchmark::RegisterBenchmark("paint_line_30000", outline, true, 2)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    benchmark::RegisterBenchmark("paint_graph_540", outline, false, 0)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    benchmark::RegisterBenchmark("paint_live_frame", liveFrame)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    benchmark::RegisterBenchmark("paint_live_frame_evaluated", evaluatedLiveFrame)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    benchmark::RegisterBenchmark("plain_live_frame", plainLiveFrame)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    benchmark::RegisterBenchmark("plain_line_30000", plainLine)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(BenchRepetitions);
    const BenchResults results = runBenchmarks(argc, argv);
    for (const auto &entry : results.times) {
        // The baselines count only in the ratios below.
        if (entry.first.rfind("plain_", 0) == 0)
            continue;
        const double us = entry.second.cpuSeconds * 1e6;
        const double target = targetUs(entry.first);
        printBenchLine(entry.first + "_us", us, "us", target);
        printBenchLine(entry.first + "_period_ratio", us / SensorPeriodUs, "x",
                       target / SensorPeriodUs);
    }
    printBaselineRatio(results, "paint_live_frame", "plain_live_frame", FrameBaselineTarget);
    printBaselineRatio(results, "paint_line_30000", "plain_line_30000", LineBaselineTarget);
    return results.failed ? 1 : 0;
}
