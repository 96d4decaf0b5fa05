// Each fault switch of the simulated sensor does what it says, seen from a host on TCP.

#include "protocol/crc16.h"
#include "reply_shaper.h"
#include "sensor_simulator.h"
#include "sim_frames.h"
#include "sim_test_client.h"
#include "support/test_main.h"

#include <QElapsedTimer>

using namespace fmsim;

namespace {

const QHostAddress sensorAddress(QStringLiteral("127.0.0.25"));

QByteArray paraRequest()
{
    return makeRequest("RPara");
}

// The case index travels as one raw byte, not as digits, straight after the five letters of the
// tag.
QByteArray areaRequest(int caseIndex)
{
    return makeRequest("RArea", QByteArray(1, char(caseIndex)));
}

// The case an area reply names; -1 for anything else.
int byteAtCase(const QByteArray &reply)
{
    // An area reply is 1264 bytes long and carries its case in byte 5, right behind the tag. The
    // cast to uchar keeps the value from turning negative, so -1 stays free to mean a wrong or
    // missing reply.
    return reply.size() == 1264 && reply.startsWith("RArea") ? uchar(reply.at(5)) : -1;
}

} // namespace

// Each fault test fills a FaultSwitches, hands it to start() and then talks to the sensor through
// m_client. The replies are compared with frames encoded from the simulator's own state, so the
// expected bytes follow the device. The parser test at the end needs no sensor.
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
    void lateReplyArrivesAfterTheOnesAfterIt();
    void duplicateReplyIsSentTwice();
    void pickedRepliesAreRead_data();
    void pickedRepliesAreRead();

private:
    // Starts a sensor with these faults and connects a host to it.
    bool start(const FaultSwitches &faults);

    std::unique_ptr<SensorSimulator> m_sim;
    std::unique_ptr<SimTestClient> m_client;
};

// Port 0 leaves the choice of a free port to the system, so the real one can be asked from the
// simulator only after its start() succeeded. Returns false when the sensor does not start or the
// client does not connect.
bool TestSimFaults::start(const FaultSwitches &faults)
{
    SimulatorConfig config;
    config.host = sensorAddress;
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

// QtTest calls this after every test function, also when a check ended it early, so no sensor or
// fault setting reaches the next test. The client goes first, while its sensor still exists.
void TestSimFaults::cleanup()
{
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
    // With dropEvery at 2, replies 1 and 3 arrive and reply 2 is missing. The third exchange shows
    // that the same connection goes on working after a drop.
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
    // A parameter reply has 67 bytes, the last two being the CRC. The first 66 must be intact and
    // only the final one may differ, so the fault spoils the checksum and not the data.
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
    // At 20 bytes a piece the 67 bytes come as 20, 20, 20 and 7. The 40 ms pause leaves time to
    // look at the first piece before the second arrives.
    QVERIFY(QTest::qWaitFor([&] { return !client.received.isEmpty(); }, 3000));
    QCOMPARE(client.received.size(), 20);
    // Copied before waiting for the rest, so that the last check looks at the chunks as they stood
    // after the first piece.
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
    // 72 bytes are the 5 of noise and the 67 of the reply, which must follow undamaged.
    const QByteArray reply = client.exchange(paraRequest(), 72);
    QCOMPARE(reply.size(), 72);
    QCOMPARE(reply.mid(5), encodeParameters("RPara", m_sim->device()->state().params));
    // Noise without an 'R' cannot be taken for the start of the reply's tag.
    QVERIFY(!reply.left(5).contains('R'));
}

void TestSimFaults::delayReplies()
{
    FaultSwitches f;
    f.delayMs = 400;
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    QElapsedTimer clock;
    // Started before the request goes out, so the whole delay falls inside the measured time.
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
    // The values stay as encoded; the two CRC bytes are cut off and computed again over the rest,
    // so the frame's checksum is valid and the refusal comes from the fault.
    write.chop(2);
    appendCrc16(write);
    // The answer is the five letters of the tag, one byte 01 and the two CRC bytes. fromHex skips
    // the spaces.
    QCOMPARE(client.exchange(write, 8).toHex(), QByteArray::fromHex("5750617261 01 9a47").toHex());
    // A refused write must leave the device alone: the value is still 1780, not the 2000 that was
    // sent.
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
    // The first reply comes whole; the second stops after 34 of its 67 bytes, and what did arrive
    // is correct.
    QCOMPARE(client.received, encodeParameters("RPara", m_sim->device()->state().params).left(34));
}

void TestSimFaults::lateReplyArrivesAfterTheOnesAfterIt()
{
    FaultSwitches f;
    // Picks the first reply for case 3 and holds it back for 300 ms.
    f.late = {PickedReply {"RArea", 3, 1, 300}};
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    QCOMPARE(byteAtCase(client.exchange(areaRequest(2), 1264)), 2);
    client.send(areaRequest(3));
    // 100 ms is well within the 300 ms hold, so nothing may have come yet and there is time left
    // to ask for case 4.
    QCOMPARE(client.await(1264, 100).size(), 0);
    // The held-back reply comes after the reply to the next request.
    QCOMPARE(byteAtCase(client.exchange(areaRequest(4), 1264)), 4);
    QCOMPARE(byteAtCase(client.await(1264)), 3);
    // Only the first reply for case 3 was picked.
    QCOMPARE(byteAtCase(client.exchange(areaRequest(3), 1264)), 3);
}

void TestSimFaults::duplicateReplyIsSentTwice()
{
    FaultSwitches f;
    // Case -1 matches any case, which a reply without a case needs. The second such reply is
    // picked, with no delay.
    f.duplicate = {PickedReply {"RPara", -1, 2, 0}};
    QVERIFY(start(f));
    SimTestClient &client = *m_client;
    const QByteArray once = encodeParameters("RPara", m_sim->device()->state().params);
    QCOMPARE(client.exchange(paraRequest(), 67), once);
    QCOMPARE(client.exchange(paraRequest(), 134), once + once);
    // Asks for two replies' worth, 134 bytes, so that a further copy would be noticed; just one
    // reply of 67 comes.
    QCOMPARE(client.exchange(paraRequest(), 134, 300), once);
}

// The text is a five-letter tag, an optional @case, the number of the reply counted from 1 and,
// for late replies, the milliseconds. The time is required when withMs is set and refused when it
// is not. Rows that must fail hold zeros that are not compared.
void TestSimFaults::pickedRepliesAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withMs");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("ms");
    QTest::newRow("late with case") << "RArea@10:1:2500" << true << true << 10 << 1 << 2500;
    QTest::newRow("late any case") << "WArea:3:100" << true << true << -1 << 3 << 100;
    QTest::newRow("duplicate") << "WArea@10:1" << false << true << 10 << 1 << 0;
    QTest::newRow("late without time") << "RPara:1" << true << false << 0 << 0 << 0;
    QTest::newRow("duplicate with time") << "RPara:1:5" << false << false << 0 << 0 << 0;
    QTest::newRow("short tag") << "RPar:1" << false << false << 0 << 0 << 0;
    QTest::newRow("case out of range") << "RArea@64:1" << false << false << 0 << 0 << 0;
    QTest::newRow("zeroth reply") << "RArea:0" << false << false << 0 << 0 << 0;
}

void TestSimFaults::pickedRepliesAreRead()
{
    QFETCH(QString, text);
    QFETCH(bool, withMs);
    QFETCH(bool, ok);
    PickedReply picked;
    QString error;
    QCOMPARE(parsePickedReply(text, withMs, picked, &error), ok);
    // The error text must be filled on failure and stay empty on success.
    QCOMPARE(error.isEmpty(), ok);
    if (!ok)
        return;
    QFETCH(int, caseIndex);
    QFETCH(int, nth);
    QFETCH(int, ms);
    QCOMPARE(picked.tag, text.left(5).toLatin1());
    QCOMPARE(picked.caseIndex, caseIndex);
    QCOMPARE(picked.nth, nth);
    QCOMPARE(picked.ms, ms);
}

FIELDMARK_TEST_MAIN(TestSimFaults)
#include "test_sim_faults.moc"
