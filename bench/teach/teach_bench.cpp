// Teaching from ten revolutions of 1440 and of 30,000 samples: the work a click on "Start Teach"
// costs once the revolutions are in. A technician waits for it on the window's only thread, so
// it must feel instant.

#include "bench_support.h"
#include "geometry/teach_contour.h"

#include <QtMath>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <string>

namespace {

const std::map<std::string, double> TargetsMs
    = {{"teach_10_revolutions_1440", 5.0}, {"teach_10_revolutions_30000", 50.0}};

// A furnished hall: walls, a pillar and a few boxes along the left wall, with a few mm of noise.
TeachInput hall(int samples)
{
    TeachInput in;
    in.firstAngle = qDegreesToRadians(-45.0);
    in.angleStep = qDegreesToRadians(270.0 / (samples - 1));
    in.echoLimit = 24000;
    in.region = QRectF(-12000, -12000, 24000, 24000);
    in.offset = 100;
    in.tolerance = 50;
    for (int r = 0; r < 10; ++r) {
        QVector<double> revolution(samples);
        for (int k = 0; k < samples; ++k) {
            const double a = in.firstAngle + k * in.angleStep;
            const double c = std::cos(a), s = std::sin(a);
            double t = HUGE_VAL;
            if (c > 1e-12)
                t = std::min(t, 4500 / c);
            if (c < -1e-12)
                t = std::min(t, -4500 / c);
            if (s > 1e-12)
                t = std::min(t, 8000 / s);
            if (s < -1e-12)
                t = std::min(t, -1500 / s);
            const double b = c * 1500 + s * 3000;
            const double disc = b * b - (1500.0 * 1500 + 3000.0 * 3000) + 250.0 * 250;
            if (disc >= 0 && b - std::sqrt(disc) > 0)
                t = std::min(t, b - std::sqrt(disc));
            if (c < -1e-12 && s > 0 && (k * 1440 / samples / 40) % 3 == 0)
                t = std::min(t, -3800 / c);
            revolution[k] = t + ((k * 7 + r * 13) % 11 - 5);
        }
        in.revolutions.append(revolution);
    }
    return in;
}

void teach(benchmark::State &state, int samples)
{
    const TeachInput in = hall(samples);
    for (auto _ : state)
        benchmark::DoNotOptimize(TeachContour(in));
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::RegisterBenchmark("teach_10_revolutions_1440", teach, 1440)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("teach_10_revolutions_30000", teach, 30000)
        ->Unit(benchmark::kMillisecond);
    const BenchResults results = runBenchmarks(argc, argv);
    for (const auto &entry : results.times)
        printBenchLine(entry.first, entry.second.cpuSeconds * 1e3, "ms", TargetsMs.at(entry.first));
    return results.failed ? 1 : 0;
}
