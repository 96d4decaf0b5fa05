// Teaching from ten revolutions of 1440 samples: the work a click on "Start Teach" costs once
// the revolutions are in. A technician waits for it, so it must feel instant.

#include "bench_support.h"
#include "geometry/teach_contour.h"

#include <QtMath>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int Samples = 1440;
constexpr double TargetMs = 5.0;

// A furnished hall: walls, a pillar and a few boxes along the left wall, with a few mm of noise.
TeachInput hall()
{
    TeachInput in;
    in.firstAngle = qDegreesToRadians(-45.0);
    in.angleStep = qDegreesToRadians(270.0 / (Samples - 1));
    in.echoLimit = 24000;
    in.region = QRectF(-12000, -12000, 24000, 24000);
    in.offset = 100;
    in.tolerance = 50;
    for (int r = 0; r < 10; ++r) {
        QVector<double> revolution(Samples);
        for (int k = 0; k < Samples; ++k) {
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
            if (c < -1e-12 && s > 0 && (k / 40) % 3 == 0)
                t = std::min(t, -3800 / c);
            revolution[k] = t + ((k * 7 + r * 13) % 11 - 5);
        }
        in.revolutions.append(revolution);
    }
    return in;
}

void teach(benchmark::State &state)
{
    const TeachInput in = hall();
    for (auto _ : state)
        benchmark::DoNotOptimize(TeachContour(in));
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::RegisterBenchmark("teach_10_revolutions_1440", teach)->Unit(benchmark::kMillisecond);
    const BenchResults results = runBenchmarks(argc, argv);
    for (const auto &entry : results.times)
        printBenchLine(entry.first, entry.second.cpuSeconds * 1e3, "ms", TargetMs);
    return results.failed ? 1 : 0;
}
