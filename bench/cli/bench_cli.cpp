// fieldmark-cli writing one project to a fleet of simulated sensors served from this process.
// Each sensor's write is its identification, the read all for the backup and the write all:
// 133 commands at one per 20 ms scheduler tick at best. Writing to eight sensors in parallel
// should take hardly longer than that floor of one.

#include "bench_support.h"
#include "sensor_simulator.h"
#include "support/fixtures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// 133 commands of 20 ms each make 2660 ms.
constexpr double WriteFloorMs = (1 + 66 + 66) * 20.0;
// Allows eight parallel writes 1.3 times the floor, 3458 ms.
constexpr double FleetTargetRatio = 1.3;
constexpr int WriteTimeoutMs = 60000;

// Starts the simulated sensors once, outside the timed loop, then runs the command line program
// against all of them in each iteration.
void writeFleet(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("fleet.QZ20"));
    QFile file(project);
    if (!file.open(QIODevice::WriteOnly) || file.write(fleetProjectText().toLatin1()) <= 0) {
        state.SkipWithError("cannot write the project file");
        return;
    }
    // Closing flushes the buffered text, so the other process reads a complete file.
    file.close();
    std::vector<std::unique_ptr<fmsim::SensorSimulator>> sensors;
    QStringList arguments {QStringLiteral("write"), project, QStringLiteral("--backup-dir"),
                           dir.filePath(QStringLiteral("backups"))};
    for (int k = 0; k < count; ++k) {
        fmsim::SimulatorConfig config;
        config.host = QHostAddress(QStringLiteral("127.0.0.%1").arg(241 + k));
        config.port = 8080;
        config.device.scene.jitter = false;
        sensors.push_back(std::make_unique<fmsim::SensorSimulator>(config));
        QString error;
        if (!sensors.back()->start(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        arguments << QStringLiteral("--host") << config.host.toString();
    }
    for (auto _ : state) {
        QProcess cli;
        QEventLoop loop;
        // Connected before the start so that the end cannot be missed. Running an event loop keeps
        // this process handling events meanwhile, which a blocking wait would not.
        QObject::connect(&cli, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        // The loop is the timer's context object, so a timeout left over from a finished iteration
        // is dropped with its loop.
        QTimer::singleShot(WriteTimeoutMs, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        cli.start(QStringLiteral(FIELDMARK_CLI_PROGRAM), arguments);
        loop.exec();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        // A process still running here means the timeout ended the wait. It is killed and waited
        // for before its output is read.
        if (cli.state() != QProcess::NotRunning || cli.exitCode() != 0) {
            cli.kill();
            cli.waitForFinished();
            std::fprintf(stderr, "%s", cli.readAllStandardOutput().constData());
            state.SkipWithError("the write did not succeed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// Manual time counts only what SetIterationTime reports. The iterations are fixed at three because
// each one takes seconds.
BENCHMARK(writeFleet)
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const BenchResults results = runBenchmarks(argc, argv);
    // The ratio is taken against the computed floor, not the run with one sensor: 3.2 s gives 3200
    // / 2660, about 1.20.
    if (const BenchTime *time = results.find("writeFleet/8"))
        printBenchLine("cli_write_8_sensors_ratio", time->realSeconds * 1e3 / WriteFloorMs, "x",
                       FleetTargetRatio, 2);
    return results.failed ? 1 : 0;
}
