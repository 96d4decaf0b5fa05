// Paint cost of the live scan items and the area items into a raster image the size of a
// typical field view, judged against the 25 ms between revolutions of a 40 Hz sensor. CPU time
// is reported: the figure should not depend on what else the machine is running.

#include "app/records.h"
#include "view/field_scale.h"
#include "view/paint_out1.h"
#include "view/paint_out2.h"
#include "view/paint_out3.h"
#include "view/paint_outline.h"
#include "view/paint_strength.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

const double Extent = 48000;

// Scan data shaped like a room seen by the sensor: a smooth contour with a few objects in
// front and a little noise.
const double SensorPeriodUs = 25000; // 40 Hz
const double FrameTargetUs = 5000;

double contour(double angle)
{
    return 10000 + 4000 * std::sin(3 * angle);
}

struct Fixture
{
    Fixture()
        : image(1200, 750, QImage::Format_ARGB32_Premultiplied)
    {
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

Fixture *fixture = nullptr;

void cloud30000(benchmark::State &state)
{
    fixture->store.ConnectType = 1;
    fixture->store.DispMode = 1;
    for (auto _ : state)
        fixture->paint([](QPainter &p) { fixture->outline.paint(&p, nullptr, nullptr); });
}

void graph540(benchmark::State &state)
{
    fixture->store.ConnectType = 0;
    fixture->store.DispMode = 0;
    for (auto _ : state)
        fixture->paint([](QPainter &p) { fixture->outline.paint(&p, nullptr, nullptr); });
}

// Both live items and the three areas, in the scene's z order; the cloud is the heavy case.
void liveFrame(benchmark::State &state)
{
    fixture->store.ConnectType = 1;
    fixture->store.DispMode = 1;
    for (auto _ : state) {
        fixture->paint([](QPainter &p) {
            fixture->out1.paint(&p, nullptr, nullptr);
            fixture->out2.paint(&p, nullptr, nullptr);
            fixture->out3.paint(&p, nullptr, nullptr);
            fixture->strength.paint(&p, nullptr, nullptr);
            fixture->outline.paint(&p, nullptr, nullptr);
        });
    }
}

class Collector : public benchmark::ConsoleReporter
{
public:
    // No colour codes: the BENCH lines are read by scripts.
    Collector()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            micros[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    std::map<std::string, double> micros;
};

void printLine(const std::string &name, double value, const char *unit, double target)
{
    std::printf("BENCH %s %.3f %s target <= %g %s\n", name.c_str(), value, unit, target,
                value <= target ? "ok" : "over");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture f;
    fixture = &f;

    benchmark::RegisterBenchmark("paint_cloud_30000", cloud30000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paint_graph_540", graph540)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paint_live_frame", liveFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    for (const auto &entry : collector.micros) {
        const double target = entry.first == "paint_live_frame" ? FrameTargetUs : SensorPeriodUs;
        printLine(entry.first + "_us", entry.second, "us", target);
        printLine(entry.first + "_period_ratio", entry.second / SensorPeriodUs, "x",
                  target / SensorPeriodUs);
    }
    return 0;
}
