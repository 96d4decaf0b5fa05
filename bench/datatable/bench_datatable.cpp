// Time of one live data table refresh for a full scan (and for a full point-cloud revolution
// of 30000 samples), including the repaint it causes on a visible table, beside the straightforward
// refresh (a new text for every cell through the table's items) measured in the same run, so the
// ratio shows what the program's refresh saves whatever the machine's load. A scan arrives every 40
// ms from a fast sensor; the refresh must leave nearly all of that to the cloud display. Judged by
// CPU time: all of it runs on the GUI thread.

#include "bench_support.h"
#include "model/records.h"
#include "panels/data_table.h"

#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr double TargetMs = 0.2;
constexpr double TargetRatio = 0.2;

// New values every time, as from the sensor.
void nextScan(SCAN_STORE &store, uint16_t scan)
{
    for (int i = 0; i < ScanSamples; ++i) {
        store.Distance[i] = uint16_t(scan * 7 + i);
        store.Intensity[i] = uint16_t(scan * 3 + i);
    }
}

// A full point-cloud revolution, new values every time.
void nextRevolution(SCAN_STORE &store, uint16_t revolution)
{
    store.ConnectType = Link::Ethernet;
    store.PointCount = CloudPointCapacity;
    for (int i = 0; i < CloudPointCapacity; ++i) {
        store.CloudDistance[i] = uint16_t(revolution * 7 + i);
        store.CloudIntensity[i] = uint16_t(revolution * 3 + i);
        store.CloudAngle[i] = -45.0f + 0.009f * float(i);
    }
}

void showTable(QTableWidget &table)
{
    table.resize(300, 700);
    table.show();
    QApplication::processEvents();
}

void DataTableRefresh(benchmark::State &state)
{
    SCAN_STORE store;
    QTableWidget table;
    DATA_TABLE dataTable(&store, &table);
    showTable(table);

    uint16_t scan = 0;
    for (auto _ : state) {
        nextScan(store, ++scan);
        dataTable.DataTableWidgetDisplay();
        QApplication::processEvents();
    }
}
BENCHMARK(DataTableRefresh)->Unit(benchmark::kMillisecond)->Repetitions(BenchRepetitions);

// The same over Ethernet: as many rows as the revolution holds, of which a few are in view.
void DataTableRefreshRevolution(benchmark::State &state)
{
    SCAN_STORE store;
    QTableWidget table;
    DATA_TABLE dataTable(&store, &table);
    nextRevolution(store, 0);
    dataTable.DataTableWidgetDisplay();
    showTable(table);

    uint16_t revolution = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nextRevolution(store, ++revolution);
        state.ResumeTiming();
        dataTable.DataTableWidgetDisplay();
        QApplication::processEvents();
    }
}
BENCHMARK(DataTableRefreshRevolution)->Unit(benchmark::kMillisecond)->Repetitions(BenchRepetitions);

void PlainTableRefresh(benchmark::State &state)
{
    SCAN_STORE store;
    QTableWidget table;
    // The same layout, with ordinary items, cells and grid.
    DATA_TABLE layout(&store, &table);
    table.setItemDelegate(new QStyledItemDelegate(&table));
    table.setShowGrid(true);
    for (int row = 0; row < ScanSamples; ++row) {
        for (int column : {1, 2})
            table.setItem(row, column, new QTableWidgetItem);
    }
    showTable(table);

    uint16_t scan = 0;
    for (auto _ : state) {
        nextScan(store, ++scan);
        for (int row = 0; row < ScanSamples; ++row) {
            table.item(row, 1)->setText(QString::number(store.Distance[row]));
            table.item(row, 2)->setText(QString::number(store.Intensity[row]));
        }
        QApplication::processEvents();
    }
}
BENCHMARK(PlainTableRefresh)->Unit(benchmark::kMillisecond)->Repetitions(BenchRepetitions);

} // namespace

int main(int argc, char *argv[])
{
    const BenchResults results = runBenchmarks(argc, argv);
    const BenchTime *refresh = results.find("DataTableRefresh");
    const BenchTime *plain = results.find("PlainTableRefresh");
    if (refresh)
        printBenchLine("datatable_refresh", refresh->cpuSeconds * 1e3, "ms", TargetMs);
    if (const BenchTime *revolution = results.find("DataTableRefreshRevolution"))
        printBenchLine("datatable_refresh_30000", revolution->cpuSeconds * 1e3, "ms", TargetMs);
    if (refresh && plain)
        printBenchLine("datatable_refresh_ratio", refresh->cpuSeconds / plain->cpuSeconds, "x",
                       TargetRatio);
    return results.failed ? 1 : 0;
}
