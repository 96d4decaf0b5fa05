// Point-cloud decoding per sample, and a whole read all against an in-process sensor judged
// against the floor the 20 ms scheduler tick sets (66 commands, one per tick).

#include "bench_support.h"
#include "engine_rig.h"
#include "protocol/scan_frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int RevolutionSamples = 3600;
constexpr double CloudTargetNs = 5.0;
constexpr int TickMs = 20;
// Comes to 1320 ms. With the ratio of 1.05 below, a read all may take up to 1386 ms before its
// line says "over".
constexpr double ReadAllFloorMs = 66 * TickMs;
constexpr double ReadAllTargetRatio = 1.05;

// One revolution as three 90-degree sectors of 1200 samples each.
QList<QByteArray> revolution()
{
    QList<QByteArray> packets;
    // Adjoining sectors, 45 to 135, 135 to 225 and 225 to 315, so the three packets cover 270
    // degrees without gap or overlap.
    for (int start : {45, 135, 225}) {
        QList<QPair<int, int>> samples;
        // The first value of a pair stays within 500 to 20499, below the 24000 that
        // cloudRevolution hands to decodeCloud; the second stays under 4000. For k = 1000 the pair
        // is 17500 and 1000.
        for (int k = 0; k < RevolutionSamples / 3; ++k)
            samples.append({500 + (k * 37) % 20000, (k * 13) % 4000});
        packets.append(cloudPacket(start, start + 90, samples));
    }
    return packets;
}

void cloudRevolution(benchmark::State &state)
{
    SCAN_STORE store;
    const QList<QByteArray> packets = revolution();
    // The packets are built before the loop, so only decoding is timed. DoNotOptimize and
    // ClobberMemory make the results and the writes to the store count as used; without them the
    // compiler could drop work whose outcome nobody reads.
    for (auto _ : state) {
        for (const QByteArray &p : packets)
            benchmark::DoNotOptimize(decodeCloud(p.constData(), store, 24000));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * RevolutionSamples);
}
BENCHMARK(cloudRevolution)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRepetitions);

void readAllTcp(benchmark::State &state)
{
    EngineRig rig("127.0.0.38");
    if (!rig.connected) {
        state.SkipWithError("loopback sensor not reachable");
        return;
    }
    // The rig paces its engine fast for tests; the floor is that of the program's own tick.
    rig.comm->setTickInterval(TickMs);
    rig.sensor.answer = [](const QByteArray &request) -> QByteArray {
        // Byte 5 follows the five-letter name; the cast to uchar keeps values above 127 from
        // turning negative where char is signed.
        if (request.startsWith("RArea"))
            return replyFrame("RArea", areaPayload(uchar(request.at(5))));
        if (request.startsWith("RCase"))
            return replyFrame("RCase", QByteArray(640, '\0'));
        if (request.startsWith("RPara"))
            return replyFrame("RPara", QByteArray(60, '\0'));
        return {};
    };
    int done = 0;
    QObject::connect(rig.comm.get(), &SERIAL_COMM::ReceiveParameters, [&] { ++done; });
    for (auto _ : state) {
        // The count noted before the request tells this round's signal from those already counted;
        // the wait gives up after 10 s.
        const int before = done;
        QElapsedTimer clock;
        clock.start();
        rig.comm->ReadSensorAllDataSlots();
        while (done == before && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(readAllTcp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const BenchResults results = runBenchmarks(argc, argv);
    // 18 µs for a revolution gives 18000 / 3600 = 5 ns per sample, just on target.
    if (const BenchTime *time = results.find("cloudRevolution"))
        printBenchLine("cloud_decode_per_sample", time->realSeconds * 1e9 / RevolutionSamples, "ns",
                       CloudTargetNs, 2);
    if (const BenchTime *time = results.find("readAllTcp"))
        printBenchLine("read_all_tcp_ratio", time->realSeconds * 1e3 / ReadAllFloorMs, "x",
                       ReadAllTargetRatio, 2);
    return results.failed ? 1 : 0;
}
