// Time of one live data table refresh for a full scan, including the repaint it causes on a
// visible table. A scan arrives every 50 ms on a serial link; the refresh must leave most of
// that to the rest of the program.

#include "bench_support.h"
#include "model/records.h"
#include "panels/data_table.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr double TargetMs = 5.0;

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

} // namespace

int main(int argc, char *argv[])
{
    const BenchResults results = runBenchmarks(argc, argv);
    if (const BenchTime *time = results.find("DataTableRefresh"))
        printBenchLine("datatable_refresh", time->realSeconds * 1e3, "ms", TargetMs);
    return results.failed ? 1 : 0;
}
