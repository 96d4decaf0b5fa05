// Time of one live data table refresh for a full scan, including the repaint it causes on a
// visible table. A scan arrives every 50 ms on a serial link; the refresh must leave most of
// that to the rest of the program.

#include "app/records.h"
#include "edit/data_table.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr double TargetMs = 5.0;
double measuredMs = -1;

void DataTableRefresh(benchmark::State &state)
{
    SCAN_STORE store;
    QTableWidget table;
    table.resize(300, 700);
    DATA_TABLE dataTable(&store, &table);
    table.show();
    QApplication::processEvents();

    uint16_t scan = 0;
    for (auto _ : state) {
        ++scan; // new values every time, as from the sensor
        for (int i = 0; i < ScanSamples; ++i) {
            store.Distance[i] = uint16_t(scan * 7 + i);
            store.Intensity[i] = uint16_t(scan * 3 + i);
        }
        dataTable.DataTableWidgetDisplay();
        QApplication::processEvents();
    }
}
BENCHMARK(DataTableRefresh)->Unit(benchmark::kMillisecond);

class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                measuredMs = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("BENCH datatable_refresh %.3f ms target <= %.1f %s\n", measuredMs, TargetMs,
                measuredMs >= 0 && measuredMs <= TargetMs ? "ok" : "over");
    return 0;
}
