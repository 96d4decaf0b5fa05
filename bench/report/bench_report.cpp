// Time of "Export Report…" for the largest project a sensor holds: 64 cases, three outputs of
// 100 corners each, so 65 case pages with their drawings and 19200 table rows, written as a
// PDF. The technician waits for it with the window blocked, so it must stay short. Judged by
// CPU time: the build machine is shared, and the wall time is then mostly other builds.

#include "bench_support.h"
#include "model/project_file.h"
#include "report/config_report.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr double TargetSeconds = 1.5;

ConfigReportInput largestProject()
{
    ConfigReportInput input;
    input.projectFileName = QStringLiteral("largest.QZ50");
    input.deviceType = LASER_50;
    input.settings = QVector<int>(ProjectSettingCount, 1);
    input.createdAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (int i = 0; i < CaseCount; ++i) {
        CaseArea c;
        c.DetectionSize = i % 10;
        c.SteerMinDgree = -i;
        for (int o = 0; o < OutputCount; ++o) {
            for (int k = 0; k < MaxPolygonPoints; ++k)
                c.coords(o).append(QPoint(-30000 + k * 611 + i, 25000 - k * 7 - o * 100));
        }
        input.cases.append(c);
    }
    return input;
}

void ExportReport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    const ConfigReport report(largestProject());
    for (auto _ : state) {
        if (!report.writePdf(file).isEmpty())
            state.SkipWithError("the report was not written");
    }
    if (QFileInfo(file).size() == 0)
        state.SkipWithError("the report is empty");
}
BENCHMARK(ExportReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char *argv[])
{
    const BenchResults results = runBenchmarks(argc, argv);
    if (const BenchTime *time = results.find("ExportReport"))
        printBenchLine("report_64_cases", time->cpuSeconds, "s", TargetSeconds);
    return results.failed ? 1 : 0;
}
