// Read all and write all through the program window against the simulated sensor, over TCP,
// UDP and the pseudo-terminal, and a verification over TCP. Each sequence is 66 commands, one
// per 20 ms scheduler tick at best, so each figure is judged as wall time over that 1.32 s
// floor.

#include "bench_support.h"
#include "mainwindow.h"
#include "sensor_simulator.h"
#include "support/recording_prompts.h"
#include "verify/verification_dialog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr double SequenceFloorMs = 66 * 20.0;
constexpr double SequenceTargetRatio = 1.05;
constexpr int SequenceTimeoutMs = 10000;

enum class Link { Tcp, Udp, Serial };

// One window connected to one simulated sensor; every finished sequence confirms with one
// box, which the recorder counts.
class Session
{
public:
    bool open(Link link, const char *host)
    {
        fmsim::SimulatorConfig config;
        config.host = QHostAddress(QString::fromLatin1(host));
        config.port = 8080;
        config.pty = link == Link::Serial;
        config.device.scene.jitter = false;
        m_sensor = std::make_unique<fmsim::SensorSimulator>(config);
        QString error;
        if (!m_sensor->start(&error)) {
            std::fprintf(stderr, "simulated sensor on %s: %s\n", host, qPrintable(error));
            return false;
        }
        m_window = std::make_unique<MainWindow>();
        // Only the sequences are measured: no live data in between, and write all without
        // the verification that follows it by default (a verification has a figure of its own).
        for (const char *name : {"Distance", "Intensity", "VerifyAfterWriting"})
            action(name)->setChecked(false);
        bool invoked = false;
        if (link == Link::Serial) {
            invoked = QMetaObject::invokeMethod(m_window.get(), "CreatOpenSerialPort",
                                                Q_ARG(QString, m_sensor->ptyPath()));
        } else {
            ScanStore.EthernetMode = link == Link::Udp ? 1 : 0;
            invoked = QMetaObject::invokeMethod(m_window.get(), "CreatEthernetPort",
                                                Q_ARG(QString, QString::fromLatin1(host)));
        }
        // Connecting runs a read all of its own.
        return invoked && waitForConfirmations(1);
    }

    QAction *action(const char *name)
    {
        return m_window->findChild<QAction *>(QString::fromLatin1(name));
    }

    int confirmations() const
    {
        int n = 0;
        for (const RecordingPrompts::Message &m : m_prompts.messages)
            n += m.icon == UserPrompts::Icon::About ? 1 : 0;
        return n;
    }

    bool waitForConfirmations(int count)
    {
        return waitFor([this, count] { return confirmations() >= count; });
    }

    // The verification's result window, once the first verification has ended.
    VerificationDialog *resultWindow() const
    {
        return m_window->findChild<VerificationDialog *>(QStringLiteral("VerificationDialog"));
    }

    // Sleeps in the event loop between looks, so the program and the sensor have the
    // processor to themselves.
    bool waitFor(const std::function<bool()> &done)
    {
        QEventLoop loop;
        QTimer look;
        look.setInterval(2);
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(SequenceTimeoutMs, &loop, &QEventLoop::quit);
        look.start();
        if (!done())
            loop.exec();
        return done();
    }

private:
    RecordingPrompts m_prompts;
    std::unique_ptr<fmsim::SensorSimulator> m_sensor;
    std::unique_ptr<MainWindow> m_window;
};

void sequence(benchmark::State &state, Link link, const char *host, const char *actionName)
{
    Session session;
    if (!session.open(link, host)) {
        state.SkipWithError("no connection to the simulated sensor");
        return;
    }
    for (auto _ : state) {
        const int before = session.confirmations();
        QElapsedTimer clock;
        clock.start();
        session.action(actionName)->trigger();
        if (!session.waitForConfirmations(before + 1)) {
            state.SkipWithError("the sequence did not finish");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// From the action to the result window, which shows once every reply has been compared.
void verification(benchmark::State &state, Link link, const char *host)
{
    Session session;
    if (!session.open(link, host)) {
        state.SkipWithError("no connection to the simulated sensor");
        return;
    }
    for (auto _ : state) {
        if (VerificationDialog *shown = session.resultWindow())
            shown->hide();
        QElapsedTimer clock;
        clock.start();
        session.action("Verify")->trigger();
        if (!session.waitFor([&session] {
                const VerificationDialog *result = session.resultWindow();
                return result && result->isVisible();
            })) {
            state.SkipWithError("the verification did not finish");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

#define SEQUENCE(name, link, host, action)                                                         \
    BENCHMARK_CAPTURE(sequence, name, link, host, action)                                          \
        ->UseManualTime()                                                                          \
        ->Iterations(3)                                                                            \
        ->Unit(benchmark::kMillisecond)

SEQUENCE(read_all_tcp, Link::Tcp, "127.0.0.60", "ReadAllSetting");
SEQUENCE(read_all_udp, Link::Udp, "127.0.0.61", "ReadAllSetting");
SEQUENCE(read_all_serial, Link::Serial, "127.0.0.62", "ReadAllSetting");
SEQUENCE(write_all_tcp, Link::Tcp, "127.0.0.63", "WriteAllSetting");
SEQUENCE(write_all_udp, Link::Udp, "127.0.0.64", "WriteAllSetting");
SEQUENCE(write_all_serial, Link::Serial, "127.0.0.65", "WriteAllSetting");
#define VERIFICATION(name, link, host)                                                             \
    BENCHMARK_CAPTURE(verification, name, link, host)                                              \
        ->UseManualTime()                                                                          \
        ->Iterations(3)                                                                            \
        ->Unit(benchmark::kMillisecond)

VERIFICATION(verify_tcp, Link::Tcp, "127.0.0.66");
VERIFICATION(verify_udp, Link::Udp, "127.0.0.67");
VERIFICATION(verify_serial, Link::Serial, "127.0.0.68");

} // namespace

int main(int argc, char **argv)
{
    const BenchResults results = runBenchmarks(argc, argv);
    for (const char *run : {"read_all_tcp", "read_all_udp", "read_all_serial", "write_all_tcp",
                            "write_all_udp", "write_all_serial"}) {
        if (const BenchTime *time = results.find(std::string("sequence/") + run))
            printBenchLine(std::string("transport_") + run + "_ratio",
                           time->realSeconds * 1e3 / SequenceFloorMs, "x", SequenceTargetRatio, 2);
    }
    for (const char *run : {"verify_tcp", "verify_udp", "verify_serial"}) {
        if (const BenchTime *time = results.find(std::string("verification/") + run))
            printBenchLine(std::string(run) + "_ratio", time->realSeconds * 1e3 / SequenceFloorMs,
                           "x", SequenceTargetRatio, 2);
    }
    return results.failed ? 1 : 0;
}
