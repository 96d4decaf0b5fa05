// Paint cost of the live scan items and the area items into a raster image the size of a
// typical field view, judged against the 25 ms between revolutions of a 40 Hz sensor. CPU time
// is reported: the figure should not depend on what else the machine is running.

#include "bench_support.h"
#include "geometry/field_scale.h"
#include "model/records.h"
#include "scene/paint_out1.h"
#include "scene/paint_out2.h"
#include "scene/paint_out3.h"
#include "scene/paint_outline.h"
#include "scene/paint_strength.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const double Extent = 48000;

// Scan data shaped like a room seen by the sensor: a smooth contour with a few objects in
// front and a little noise.
const double SensorPeriodUs = 25000; // 40 Hz
const double FrameTargetUs = 5000;
// The line display is a single item among the frame's five.
const double LineTargetUs = 2000;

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
        f.paint([&f](QPainter &p) {
            f.out1.paint(&p, nullptr, nullptr);
            f.out2.paint(&p, nullptr, nullptr);
            f.out3.paint(&p, nullptr, nullptr);
            f.strength.paint(&p, nullptr, nullptr);
            f.outline.paint(&p, nullptr, nullptr);
        });
    }
}

double targetUs(const std::string &name)
{
    if (name == "paint_live_frame")
        return FrameTargetUs;
    if (name == "paint_line_30000")
        return LineTargetUs;
    return SensorPeriodUs;
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::RegisterBenchmark("paint_cloud_30000", outline, true, 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paint_line_30000", outline, true, 2)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paint_graph_540", outline, false, 0)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paint_live_frame", liveFrame)->Unit(benchmark::kMicrosecond);
    const BenchResults results = runBenchmarks(argc, argv);
    for (const auto &entry : results.times) {
        const double us = entry.second.cpuSeconds * 1e6;
        const double target = targetUs(entry.first);
        printBenchLine(entry.first + "_us", us, "us", target);
        printBenchLine(entry.first + "_period_ratio", us / SensorPeriodUs, "x",
                       target / SensorPeriodUs);
    }
    return results.failed ? 1 : 0;
}
