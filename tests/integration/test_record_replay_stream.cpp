// Live data recorded from the simulated sensor, replayed through the decoders, and served
// again by the simulated sensor from the recording.

#include "model/records.h"
#include "protocol/scan_frames.h"
#include "protocol/sensor_link.h"
#include "protocol/serial_comm.h"
#include "recording/recording.h"
#include "recording/replay_decoder.h"
#include "sensor_simulator.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

// The points of one scan. Equality is exact on both arrays, with no tolerance, so a replay matches
// only if it yields the same integers in the same order.
struct Revolution
{
    QVector<int> x;
    QVector<int> y;
    bool operator==(const Revolution &other) const { return x == other.x && y == other.y; }
};

Revolution revolutionOf(const SCAN_STORE &store)
{
    // Copies only the first PointCount entries, so anything behind them in the store's arrays
    // takes no part in a comparison.
    return {store.DistanceX.mid(0, store.PointCount), store.DistanceY.mid(0, store.PointCount)};
}

// A bare engine over TCP, as the window runs it while streaming.
struct Receiver
{
    Receiver()
    {
        store.ConnectType = Link::Ethernet;
        store.EthernetMode = Link::Tcp;
        comm = std::make_unique<SERIAL_COMM>(&tcp, &store, &project, &params, nullptr);
        comm->ApplyDeviceType(LASER_10);
        // The lambda has no context object, so it runs directly inside the signal's emission and
        // copies the store as it stands at that moment. The list thus keeps each scan even after
        // the store moves on.
        QObject::connect(comm.get(), &SERIAL_COMM::ReceiveScanfData,
                         [this] { revolutions.append(revolutionOf(store)); });
    }
    bool connectTo(const QHostAddress &host, quint16 port)
    {
        tcp.socket().connectToHost(host, port);
        if (!tcp.socket().waitForConnected(5000))
            return false;
        // buildAuto fills the buffer, and its return value goes to write as the length to send.
        char frame[FrameLength::Auto];
        tcp.write(frame, buildAuto(frame, true));
        return true;
    }
    bool waitForRevolutions(int n)
    {
        // Runs the event loop while waiting, which lets the sockets and the simulator in this
        // thread work. More than n revolutions may be there when it returns; false means that 10 s
        // passed first.
        return QTest::qWaitFor([&] { return revolutions.size() >= n; }, 10000);
    }

    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    TcpLink tcp;
    // Declared after the objects whose addresses it is given, so it is destroyed before them.
    std::unique_ptr<SERIAL_COMM> comm;
    QVector<Revolution> revolutions;
};

fmsim::SimulatorConfig simConfig(const char *address)
{
    fmsim::SimulatorConfig config;
    config.host = QHostAddress(QString::fromLatin1(address));
    // Port 0 lets the system pick a free port, so the real one has to be asked from the simulator
    // after its start.
    config.port = 0;
    config.udp = false;
    config.device.stream.pointsPerDegree = 1;
    return config;
}

} // namespace

class TestRecordReplayStream : public QObject
{
    Q_OBJECT

private slots:
    void recordedRevolutionsReplayAsReceivedAndAreServedAgain();
};

void TestRecordReplayStream::recordedRevolutionsReplayAsReceivedAndAreServedAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("site.fmrec");
    QVector<Revolution> recorded;
    {
        const fmsim::SimulatorConfig config = simConfig("127.0.0.61");
        fmsim::SensorSimulator sim(config);
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        Receiver live;
        Recording::Writer writer;
        Recording::Header header;
        header.deviceType = LASER_10;
        header.connectType = Link::Ethernet;
        header.startTime = QDateTime::currentDateTimeUtc();
        header.cases = live.project.Cases;
        QVERIFY(writer.open(path, header));
        QElapsedTimer clock;
        clock.start();
        // Connected before the link opens, so that the first bytes received are recorded too.
        // Times are microseconds since the clock's start: 2,500,000 ns is stored as 2500.
        QObject::connect(live.comm.get(), &SERIAL_COMM::liveDataReceived,
                         [&](const QByteArray &bytes) {
                             writer.append(Recording::ItemKind::WireBytes,
                                           quint64(clock.nsecsElapsed() / 1000), bytes);
                         });
        QVERIFY(live.connectTo(config.host, sim.port()));
        QVERIFY(live.waitForRevolutions(6));
        writer.close();
        // Taken with no further wait after the writer is closed, so the list and the file cover
        // the same stretch of the stream.
        recorded = live.revolutions;
    }

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Recording::Contents contents = Recording::readRecording(file.readAll());
    QCOMPARE(contents.status, Recording::Status::Complete);
    ReplayDecoder decoder(contents.header.deviceType, contents.header.connectType);
    QVector<Revolution> replayed;
    // One decoder takes the items in recorded order. An item that completes no distances adds
    // nothing, so items and revolutions need not match in number.
    for (const Recording::Item &item : contents.items) {
        if (decoder.decode(contents.payload(item)).distances)
            replayed.append(revolutionOf(decoder.store()));
    }
    // The sizes are compared first because a failure then prints both counts, which the plain
    // check below can't.
    QCOMPARE(replayed.size(), recorded.size());
    QVERIFY(replayed == recorded);

    fmsim::SimulatorConfig config = simConfig("127.0.0.62");
    // The file lies in the temporary directory, which is declared first and so outlives this
    // server.
    config.device.replayFile = path;
    fmsim::SensorSimulator server(config);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    Receiver again;
    QVERIFY(again.connectTo(config.host, server.port()));
    QVERIFY(again.waitForRevolutions(3));
    // Looks each revolution up anywhere in the recording, so neither the starting point nor the
    // order of the served scans is checked. Any beyond the third are ignored.
    for (const Revolution &revolution : again.revolutions.mid(0, 3))
        QVERIFY(recorded.contains(revolution));
}

FIELDMARK_TEST_MAIN(TestRecordReplayStream)
#include "test_record_replay_stream.moc"
