#include "support/test_main.h"

#include "engine_rig.h"

#include <QElapsedTimer>

namespace {

constexpr char Address[] = "127.0.0.32";
// Short enough to go through four of them quickly, long enough for a loopback reply.
constexpr int ReplyTimeoutMs = 300;

} // namespace

// The paths that go through the reply time-out, shortened for the tests.
class TestSerialCommTimeouts : public QObject
{
    Q_OBJECT

private slots:
    void badCrcIsDroppedAndTheCommandSentAgain();
    void timeOutDuringReadAllResendsTheCaseThatTimedOut();
    void fourTimeOutsWarnOnceAndStopThePolls();
    void disconnectStartsTheTimeOutsAfresh();
};

void TestSerialCommTimeouts::badCrcIsDroppedAndTheCommandSentAgain()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.comm->setReplyTimeout(ReplyTimeoutMs);
    QElapsedTimer clock;
    QList<qint64> sentAt;
    rig.sensor.answer = [&](const QByteArray &) {
        sentAt.append(clock.elapsed());
        QByteArray reply = replyFrame("RBoot", QByteArray(1, '\0'));
        if (sentAt.size() == 1)
            reply[6] = static_cast<char>(reply[6] ^ 0x01);
        return reply;
    };
    clock.start();
    rig.comm->SensorRebootSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 4000);
    QCOMPARE(rig.sensor.requestNames(), QStringList({"RBoot", "RBoot"}));
    // The resend waits for the time-out, counted from the first send, which came after the
    // clock started; the corrupt reply changed nothing meanwhile. (A coarse timer may fire a
    // little early.)
    QVERIFY2(sentAt[1] >= ReplyTimeoutMs * 9 / 10, qPrintable(QString::number(sentAt[1])));
    QCOMPARE(rig.prompts.messages[0].text, QString("Sensor Reboot Complete"));
}

void TestSerialCommTimeouts::timeOutDuringReadAllResendsTheCaseThatTimedOut()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.comm->setReplyTimeout(ReplyTimeoutMs);
    bool silent = false;
    rig.sensor.answer = [&](const QByteArray &request) -> QByteArray {
        if (request.startsWith("RArea")) {
            if (request.at(5) == 37 && !silent) {
                silent = true;
                return {};
            }
            return replyFrame("RArea", areaPayload(uchar(request.at(5))));
        }
        return {};
    };
    rig.comm->ReadSensorAllDataSlots();
    QTRY_VERIFY_WITH_TIMEOUT(rig.sensor.requests.size() >= 41, 5000);
    rig.comm->ClearRequests();

    QStringList expected {"RAuto 0"};
    for (int i = 0; i <= 37; ++i)
        expected.append(QStringLiteral("RArea %1").arg(i));
    expected << "RArea 37"
             << "RArea 38";
    QCOMPARE(rig.sensor.requestNames().mid(0, 41), expected);
    QList<int> values;
    for (int i = 1; i <= 39; ++i)
        values.append(i);
    QTRY_VERIFY(rig.prompts.progress->values.size() >= 39);
    QCOMPARE(rig.prompts.progress->values.mid(0, 39), values);
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestSerialCommTimeouts::fourTimeOutsWarnOnceAndStopThePolls()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.comm->setReplyTimeout(ReplyTimeoutMs);
    rig.comm->SensorInformationSlots();
    rig.comm->OpenSendReadSimulation();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 10000);
    QCOMPARE(rig.sensor.requestNames(), QStringList({"RPrda", "RPrda", "RPrda", "RPrda"}));
    QCOMPARE(rig.prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QCOMPARE(rig.prompts.messages[0].title, QString("Warning"));
    QCOMPARE(rig.prompts.messages[0].text, QString("Connect OverTimer, Check Connect"));

    // A new request from the menu goes out again; the sensor answers its second try. The
    // simulation poll (every 200 ms) stays stopped: had it run on, it would have asked during
    // that time-out and its "WSimu" would go out before the distance poll's "RAuto", which
    // comes last in priority.
    rig.sensor.answer = [&](const QByteArray &) {
        return rig.sensor.requests.size() == 5 ? QByteArray()
                                               : replyFrame("RBoot", QByteArray(1, '\0'));
    };
    rig.comm->SensorRebootSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 2, 5000);
    QCOMPARE(rig.prompts.messages[1].text, QString("Sensor Reboot Complete"));
    rig.comm->OpenSendReadScanf();
    QTRY_COMPARE_WITH_TIMEOUT(rig.sensor.requests.size(), 7, 5000);
    QCOMPARE(rig.sensor.requestNames().mid(4), QStringList({"RBoot", "RBoot", "RAuto 1"}));
    rig.comm->CloseSendReadScanf();
}

void TestSerialCommTimeouts::disconnectStartsTheTimeOutsAfresh()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.comm->setReplyTimeout(ReplyTimeoutMs);
    // A silent sensor; the link goes at the third try, after two time-outs.
    rig.sensor.answer = [&](const QByteArray &) {
        if (rig.sensor.requests.size() == 3)
            rig.comm->CloseSerialPortSlots();
        return QByteArray();
    };
    rig.comm->SensorInformationSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.sensor.requests.size(), 3, 5000);

    // The next connection's command gets all its tries before the warning.
    rig.comm->SensorInformationSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 10000);
    QCOMPARE(rig.sensor.requestNames(), QStringList(QVector<QString>(3 + 4, "RPrda").toList()));
}

FIELDMARK_TEST_MAIN(TestSerialCommTimeouts)
#include "test_serial_comm_timeouts.moc"
