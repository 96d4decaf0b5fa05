/*
 * Runs the registered benchmarks in a prepared Qt application and boils their runs down to one CPU
 * and one real time per benchmark. runBenchmarks sets the environment first, then builds the
 * application and hands the library a reporter, which gathers samples as runs are reported and
 * writes their medians into the results at the end. The results are returned by value, so callers
 * look up and print figures after the application is gone.
 */
#include "bench_support.h"

#include "fieldmark_resources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    explicit CapturingReporter(BenchResults &results)
        : ConsoleReporter(OO_Tabular)
        , m_results(results)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) {
                m_results.failed = true;
                continue;
            }
            // Skips the summary rows (mean, median, deviation) that repetitions add, which would
            // otherwise count as samples, and runs with no iterations, which would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            const double iterations = double(run.iterations);
            m_samples[name].push_back(
                {run.cpu_accumulated_time / iterations, run.real_accumulated_time / iterations});
        }
    }

    // A benchmark run several times is judged by its median run: a moment of load on a shared
    // machine slows one run, not the middle one.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto &entry : m_samples) {
            std::vector<BenchTime> &runs = entry.second;
            // Five runs give index 2, the third smallest; four give index 2 as well, the upper of
            // the two middle ones.
            const auto middle = runs.begin() + std::ptrdiff_t(runs.size() / 2);
            const auto byCpu = [](const BenchTime &a, const BenchTime &b) {
                return a.cpuSeconds < b.cpuSeconds;
            };
            const auto byReal = [](const BenchTime &a, const BenchTime &b) {
                return a.realSeconds < b.realSeconds;
            };
            std::nth_element(runs.begin(), middle, runs.end(), byCpu);
            const double cpu = middle->cpuSeconds;
            // Reorders the runs, so the CPU figure has to be copied first. The two medians may
            // come from different runs.
            std::nth_element(runs.begin(), middle, runs.end(), byReal);
            m_results.times[entry.first] = {cpu, middle->realSeconds};
        }
    }

private:
    BenchResults &m_results;
    std::map<std::string, std::vector<BenchTime>> m_samples;
};

void setDefault(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

const BenchTime *BenchResults::find(const std::string &name) const
{
    const auto found = times.find(name);
    return found == times.end() ? nullptr : &found->second;
}

BenchResults runBenchmarks(int argc, char **argv)
{
    // Qt picks its platform when the application is built, so this must come earlier. A value
    // already set in the environment wins.
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("FIELDMARK_VIEWPORT", "raster");
    // Windows and dialogs search for sensors when built.
    setDefault("FIELDMARK_DISCOVERY_TARGET", "127.0.0.1:41997");
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    QApplication app(argc, argv);
    initFieldmarkResources();
    benchmark::Initialize(&argc, argv);
    BenchResults results;
    CapturingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return results;
}

void printBenchLine(const std::string &name, double value, const char *unit, double target,
                    int decimals)
{
    // The verdict uses the unrounded value: with two decimals, 1.0504 against 1.05 prints as 1.05
    // and "over".
    std::printf("BENCH %s %.*f %s target <= %.*f %s\n", name.c_str(), decimals, value, unit,
                decimals, target, value <= target ? "ok" : "over");
    std::fflush(stdout);
}
