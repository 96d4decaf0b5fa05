// Time of "Save" and "Open" in the main window for the largest project a sensor holds: 64
// cases, three outputs of 100 corners each. Both run on the GUI thread while the protocol's
// 20 ms tick waits, so each should stay well within one tick. Opening includes the refresh of the
// tables, the undo snapshots, the handles and the thumbnails. Judged by CPU time: the build
// machine is shared, and the wall time of a save is mostly the disk syncing the file.

#include "bench_support.h"
#include "dialogs/user_prompts.h"
#include "mainwindow.h"
#include "model/records.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tuple>

namespace {

constexpr double SaveTargetMs = 2.0;
constexpr double OpenTargetMs = 3.0;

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
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond)->Repetitions(BenchRepetitions);

void OpenProject(benchmark::State &state)
{
    Fixture f;
    f.trigger("Save");
    for (auto _ : state)
        f.trigger("Open");
    if (AreaProject.Cases[63].Out3Coord.size() != MaxPolygonPoints || f.prompts.messages)
        state.SkipWithError("the project was not opened");
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond)->Repetitions(BenchRepetitions);

} // namespace

int main(int argc, char *argv[])
{
    const BenchResults results = runBenchmarks(argc, argv);
    for (const auto &[figure, name, target] :
         {std::tuple {"projectfile_save", "SaveProject", SaveTargetMs},
          std::tuple {"projectfile_open", "OpenProject", OpenTargetMs}}) {
        if (const BenchTime *time = results.find(name))
            printBenchLine(figure, time->cpuSeconds * 1e3, "ms", target);
    }
    return results.failed ? 1 : 0;
}
