// Recording a dense stream (30000 points per revolution, 25 revolutions per second) as the
// window does, judged by the share of one core it takes; and replaying, per sample.

#include "bench_support.h"
#include "dialogs/user_prompts.h"
#include "recording/live_recorder.h"
#include "recording/recording.h"
#include "recording/replay_decoder.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

constexpr int RevolutionPoints = 30000;
constexpr int RevolutionsPerSecond = 25;
constexpr int Sectors = 10; // 27 degrees each, from 45 to 315
constexpr double RecordTargetPercent = 5.0;
constexpr double ReplayTargetNs = 20.0;

QList<QByteArray> revolution()
{
    QList<QByteArray> packets;
    // Both divisions must come out even: 270 / 10 = 27 degrees and 30000 / 10 = 3000 points. With
    // a remainder the packets would hold fewer points than RevolutionPoints, by which main
    // divides.
    const int span = 270 / Sectors;
    const int count = RevolutionPoints / Sectors;
    for (int s = 0; s < Sectors; ++s) {
        // A 12-byte header and four bytes per sample, 12012 bytes here. The zero fill matters for
        // byte 5, after the name, which is not written again.
        QByteArray packet(12 + 4 * count, '\0');
        memcpy(packet.data(), "Cloud", 5);
        // Header numbers are big-endian, the samples below little-endian. One sector ends where
        // the next starts: 45 to 72, then 72 to 99, up to 315.
        qToBigEndian<quint16>(quint16(45 + s * span), packet.data() + 6);
        qToBigEndian<quint16>(quint16(45 + (s + 1) * span), packet.data() + 8);
        qToBigEndian<quint16>(quint16(count), packet.data() + 10);
        for (int k = 0; k < count; ++k) {
            // Each sample is two 16-bit values at 12 + 4k and 14 + 4k; the last one, k = 2999,
            // ends exactly at the packet's 12012 bytes.
            qToLittleEndian<quint16>(quint16(500 + (k * 37) % 20000), packet.data() + 12 + 4 * k);
            qToLittleEndian<quint16>(quint16((k * 13) % 4000), packet.data() + 14 + 4 * k);
        }
        packets.append(packet);
    }
    return packets;
}

// Answers the recorder's file prompt with a file in a temporary folder.
class FilePrompt : public UserPrompts
{
public:
    explicit FilePrompt(QString path)
        : m_path(std::move(path))
    {
    }
    int message(QWidget *, Icon, const QString &, const QString &, const QStringList &,
                int) override
    {
        return -1;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return m_path;
    }

private:
    QString m_path;
};

void recordRevolution(benchmark::State &state)
{
    QTemporaryDir dir;
    FilePrompt prompt(dir.filePath("bench.fmrec"));
    UserPrompts::install(&prompt);
    SCAN_STORE store;
    store.ConnectType = Link::Ethernet;
    AREA_PROJECT project;
    DEVICETYPE type = LASER_20;
    QAction action;
    action.setCheckable(true);
    QLabel label;
    LiveRecorder recorder(nullptr, &store, &project, &type, &action, &label);
    // Both the prompt and this connection must be in place before the action is checked: checking
    // it starts the recorder, which asks for its file, and setChecked reports only a change, so a
    // later connection would miss the start.
    QObject::connect(&action, &QAction::toggled, &recorder, &LiveRecorder::setRecording);
    action.setChecked(true);
    // There is no return here: after an error the timed loop runs zero times, and the clean-up at
    // the end still happens.
    if (!recorder.recording())
        state.SkipWithError("the recording could not be started");
    const QList<QByteArray> packets = revolution();
    for (auto _ : state) {
        for (const QByteArray &packet : packets)
            recorder.recordLiveData(packet);
        // A minute at this rate is some 700 MB; start over now and then, outside the timing.
        if (recorder.size() > 200000000) {
            state.PauseTiming();
            // Off must come before on, as checking an already checked action emits nothing. The
            // prompt answers with the same path each time.
            action.setChecked(false);
            action.setChecked(true);
            state.ResumeTiming();
        }
    }
    // Recording stops while the folder and the prompt still exist; the prompt is then withdrawn,
    // because the installed pointer would outlive this local.
    action.setChecked(false);
    UserPrompts::install(nullptr);
}
BENCHMARK(recordRevolution)->Unit(benchmark::kMicrosecond);

void replayRevolution(benchmark::State &state)
{
    ReplayDecoder decoder(LASER_20, Link::Ethernet);
    const QList<QByteArray> packets = revolution();
    for (auto _ : state) {
        for (const QByteArray &packet : packets)
            benchmark::DoNotOptimize(decoder.decode(packet));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(replayRevolution)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const BenchResults results = runBenchmarks(argc, argv);
    // 2 ms of CPU time per revolution is 0.002 * 25 * 100 = 5 % of a core, the limit.
    if (const BenchTime *time = results.find("recordRevolution"))
        printBenchLine("record_30000x25_cpu", time->cpuSeconds * RevolutionsPerSecond * 100.0, "%",
                       RecordTargetPercent, 2);
    if (const BenchTime *time = results.find("replayRevolution"))
        printBenchLine("replay_decode_per_sample", time->cpuSeconds * 1e9 / RevolutionPoints, "ns",
                       ReplayTargetNs, 2);
    return results.failed ? 1 : 0;
}
