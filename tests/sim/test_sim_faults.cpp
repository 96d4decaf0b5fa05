// Each fault switch of the simulated sensor does what it says, seen from a host on TCP.

#include "protocol/crc16.h"
#include "sensor_simulator.h"
#include "sim_frames.h"
#include "sim_test_client.h"
#include "support/test_main.h"

#include <QElapsedTimer>

using namespace fmsim;

namespace {

// Runs the sensor simulator inside the test process with one fault at work per test, and checks
// what a host receives over a real TCP connection. Each test fills in a FaultSwitches and calls
// start(), which leaves a running simulator and a connected client in the two members. Expected
// replies are built with encodeParameters() from the running device's own parameters. cleanup()
// takes both objects down again, so each test begins with nothing running.
const QHostAddress sensorAddress(QStringLiteral("127.0.0.25"));

QByteArray paraRequest()
{
    return makeRequest("RPara");
}

} // namespace

class TestSimFaults : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void dropEveryNthReply();
    void corruptTheCrc();
    void splitRepliesIntoPiecesWithPauses();
    void noiseBytesBeforeReplies();
    void delayReplies();
    void rejectWrites();
    void closeTheConnectionMidTransfer();

private:
    // Starts a sensor with these faults and connects a host to it.
    bool start(const FaultSwitches &faults);

    std::unique_ptr<SensorSimulator> m_sim;
    std::unique_ptr<SimTestClient> m_client;
};

bool TestSimFaults::start(const FaultSwitches &faults)
{
    SimulatorConfig config;
    config.host = sensorAddress;
    // Port 0 lets the system pick a free port, so the client has to ask m_sim->port() for the real
    // one after the start.
    config.port = 0;
    config.faults = faults;
    m_sim = std::make_unique<SensorSimulator>(config);
    QString error;
    if (!m_sim->start(&error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    m_client = std::make_unique<SimTestClient>();
    return m_client->connectTcp(sensorAddress, m_sim->port());
}

void TestSimFaults::cleanup()
{
    // The host's end is closed before the simulator it is connected to goes away.
    m_client.reset();
    m_sim.reset();
}

void TestSimFaults::dropEveryNthReply()
{
    FaultSwitches f;
    f.dropEvery = 2;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    QCOMPARE(client.exchange(paraRequest(), 67).size(), 67);
    // The second of three requests is the one left unanswered, and the third shows that the
    // connection outlives a dropped reply.
    QCOMPARE(client.exchange(paraRequest(), 67, 300).size(), 0);
    QCOMPARE(client.exchange(paraRequest(), 67).size(), 67);
}

void TestSimFaults::corruptTheCrc()
{
    FaultSwitches f;
    f.corruptEvery = 1;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    const QByteArray reply = client.exchange(paraRequest(), 67);
    const QByteArray good = encodeParameters("RPara", m_sim->device()->state().params);
    QCOMPARE(reply.size(), 67);
    // Bytes 0 to 64 are the frame and 65 and 66 its CRC, so the damage is confined to the very
    // last byte.
    QCOMPARE(reply.left(66), good.left(66));
    QVERIFY(reply[66] != good[66]);
}

void TestSimFaults::splitRepliesIntoPiecesWithPauses()
{
    FaultSwitches f;
    f.splitBytes = 20;
    f.splitPauseMs = 40;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    client.send(paraRequest());
    QVERIFY(QTest::qWaitFor([&] { return !client.received.isEmpty(); }, 3000));
    QCOMPARE(client.received.size(), 20);
    // Copied before await() so that it keeps the pieces seen so far. A 67-byte reply leaves as 20,
    // 20, 20 and 7 bytes.
    const QList<QByteArray> sizes = client.chunks;
    const QByteArray whole = client.await(67);
    QCOMPARE(whole, encodeParameters("RPara", m_sim->device()->state().params));
    QCOMPARE(sizes.first().size(), 20);
}

void TestSimFaults::noiseBytesBeforeReplies()
{
    FaultSwitches f;
    f.noiseBytes = 5;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    const QByteArray reply = client.exchange(paraRequest(), 72);
    QCOMPARE(reply.size(), 72);
    QCOMPARE(reply.mid(5), encodeParameters("RPara", m_sim->device()->state().params));
    // Noise containing an 'R' could be taken for the start of the reply's tag.
    QVERIFY(!reply.left(5).contains('R'));
}

void TestSimFaults::delayReplies()
{
    FaultSwitches f;
    f.delayMs = 400;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    QElapsedTimer clock;
    clock.start();
    client.send(paraRequest());
    QCOMPARE(client.await(67).size(), 67);
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY(clock.elapsed() >= 380);
}

void TestSimFaults::rejectWrites()
{
    FaultSwitches f;
    f.rejectWrites = 1;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    std::array<int, SimParamCount> params = m_sim->device()->state().params;
    params[PSensorZeroValue] = 2000;
    QByteArray write = encodeParameters("WPara", params);
    // The CRC is computed afresh over the first 65 bytes, so the checksum gives no cause for
    // refusal.
    write.chop(2);
    appendCrc16(write);
    QCOMPARE(client.exchange(write, 8).toHex(), QByteArray::fromHex("5750617261 01 9a47").toHex());
    QCOMPARE(m_sim->device()->state().params[PSensorZeroValue], 1780);
}

void TestSimFaults::closeTheConnectionMidTransfer()
{
    FaultSwitches f;
    f.disconnectEvery = 2;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    QCOMPARE(client.exchange(paraRequest(), 67).size(), 67);
    client.send(paraRequest());
    QVERIFY(QTest::qWaitFor([&] { return !client.tcpConnected(); }, 3000));
    // The cut comes after 34 of the 67 bytes, half the frame rounded up.
    QCOMPARE(client.received, encodeParameters("RPara", m_sim->device()->state().params).left(34));
}

FIELDMARK_TEST_MAIN(TestSimFaults)
#include "test_sim_faults.moc"
