// Time of "Save" and "Open" in the main window for the largest project a sensor holds: 64
// cases, three outputs of 100 corners each. Both run on the GUI thread while the protocol's
// 20 ms tick waits, so each should stay within one tick. Opening includes the refresh of the
// tables, the undo snapshots, the handles and the thumbnails. Judged by CPU time: the build
// machine is shared, and the wall time of a save is mostly the disk syncing the file.

#include "app/mainwindow.h"
#include "app/records.h"
#include "app/user_prompts.h"
#include "resources/fieldmark_resources.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr double TargetMs = 20.0;
std::map<std::string, double> measuredMs;

// Answers every file prompt with one path and every question with its default.
class FixedPrompts : public UserPrompts
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, const QStringList &,
                int defaultButton) override
    {
        ++messages;
        return defaultButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return path;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return path;
    }

    QString path;
    int messages = 0;
};

void fillLargestProject()
{
    for (int i = 0; i < CaseCount; ++i) {
        CaseArea &c = AreaProject.Cases[i];
        c.DetectionSize = i % 10;
        c.SteerMinDgree = -i;
        for (int o = 0; o < OutputCount; ++o) {
            c.coords(o).clear();
            for (int k = 0; k < MaxPolygonPoints; ++k)
                c.coords(o).append(QPoint(-30000 + k * 611 + i, 25000 - k * 7 - o * 100));
        }
    }
}

struct Fixture
{
    Fixture()
    {
        prompts.path = dir.filePath(QStringLiteral("largest.QZ05"));
        UserPrompts::install(&prompts);
        fillLargestProject();
        window.show();
        QApplication::processEvents();
    }
    ~Fixture() { UserPrompts::install(nullptr); }

    void trigger(const char *action)
    {
        window.findChild<QAction *>(QString::fromLatin1(action))->trigger();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    FixedPrompts prompts;
    MainWindow window;
};

void SaveProject(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        AreaProject.Modified = true;
        f.trigger("Save");
    }
    if (AreaProject.Modified || f.prompts.messages)
        state.SkipWithError("the project was not saved");
}
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);

void OpenProject(benchmark::State &state)
{
    Fixture f;
    f.trigger("Save");
    for (auto _ : state)
        f.trigger("Open");
    if (AreaProject.Cases[63].Out3Coord.size() != MaxPolygonPoints || f.prompts.messages)
        state.SkipWithError("the project was not opened");
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond);

class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    // Without colours, so every BENCH line starts its line.
    CapturingReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                measuredMs[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printFigure(const char *figure, const char *benchmarkName)
{
    const auto found = measuredMs.find(benchmarkName);
    const double ms = found == measuredMs.end() ? -1 : found->second;
    std::printf("BENCH %s %.3f ms target <= %.1f %s\n", figure, ms, TargetMs,
                ms >= 0 && ms <= TargetMs ? "ok" : "over");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIELDMARK_DISCOVERY_TARGET"))
        qputenv("FIELDMARK_DISCOVERY_TARGET", "127.0.0.1:41997");
    // The window reads stored settings; keep a user's own out of the measurement.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    initFieldmarkResources();
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printFigure("projectfile_save", "SaveProject");
    printFigure("projectfile_open", "OpenProject");
    return 0;
}
