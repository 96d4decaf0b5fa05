/*
 * Drives the serial engine against a scripted sensor that corrupts or withholds replies, and
 * checks what is sent again. Each test builds its own rig, installs an answer function if it needs
 * replies, calls a slot as the menu would, then waits on recorded requests or prompts. The waits
 * are real time, so their limits must exceed the 2 s reply time-out times the number of time-outs
 * expected.
 */
#include "support/test_main.h"

#include "engine_rig.h"

#include <QElapsedTimer>

namespace {

constexpr char Address[] = "127.0.0.32";

} // namespace

// The paths that wait for the 2 s reply time-out.
class TestSerialCommTimeouts : public QObject
{
    Q_OBJECT

private slots:
    void badCrcIsDroppedAndTheCommandSentAgain();
    void timeOutDuringReadAllRestartsAtCaseZero();
    void fourTimeOutsWarnOnceAndStopThePolls();
};

void TestSerialCommTimeouts::badCrcIsDroppedAndTheCommandSentAgain()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    QElapsedTimer clock;
    QList<qint64> sentAt;
    rig.sensor.answer = [&](const QByteArray &) {
        sentAt.append(clock.elapsed());
        QByteArray reply = replyFrame("RBoot", QByteArray(1, '\0'));
        // The send time is appended first, so size 1 means the first request: only its reply has a
        // bit flipped, and the resend gets an intact one.
        if (sentAt.size() == 1)
            reply[6] = static_cast<char>(reply[6] ^ 0x01);
        return reply;
    };
    // Must run before the request goes out, because the answer function reads this clock.
    clock.start();
    rig.comm->SensorRebootSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 4000);
    QCOMPARE(rig.sensor.requestNames(), QStringList({"RBoot", "RBoot"}));
    // The resend waits for the time-out; the corrupt reply changed nothing meanwhile.
    QVERIFY2(sentAt[1] - sentAt[0] > 1500, qPrintable(QString::number(sentAt[1] - sentAt[0])));
    QCOMPARE(rig.prompts.messages[0].text, QString("Sensor Reboot Complete"));
}

void TestSerialCommTimeouts::timeOutDuringReadAllRestartsAtCaseZero()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    bool silent = false;
    rig.sensor.answer = [&](const QByteArray &request) -> QByteArray {
        if (request.startsWith("RArea")) {
            // The area number follows the five-letter name, at index 5. The flag withholds only
            // the first answer for area 37, so the restarted read isn't stopped there again.
            if (request.at(5) == 37 && !silent) {
                silent = true;
                return {};
            }
            return replyFrame("RArea", areaPayload(uchar(request.at(5))));
        }
        return {};
    };
    rig.comm->ReadSensorAllDataSlots();
    // 41 requests are RAuto, areas 0 to 37 (38 requests) and two more after the restart. More may
    // arrive before the wait ends, hence the comparison of just the first 41.
    QTRY_VERIFY_WITH_TIMEOUT(rig.sensor.requests.size() >= 41, 5000);
    rig.comm->ClearRequests();

    QStringList expected {"RAuto 0"};
    for (int i = 0; i <= 37; ++i)
        expected.append(QStringLiteral("RArea %1").arg(i));
    expected << "RArea 0"
             << "RArea 1";
    QCOMPARE(rig.sensor.requestNames().mid(0, 41), expected);
    QList<int> values;
    // Progress runs from 1 to 37 and drops back to 1 on the restart, giving 38 values.
    for (int i = 1; i <= 37; ++i)
        values.append(i);
    values << 1;
    QCOMPARE(rig.prompts.progress->values.mid(0, 38), values);
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestSerialCommTimeouts::fourTimeOutsWarnOnceAndStopThePolls()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.comm->SensorInformationSlots();
    rig.comm->OpenSendReadSimulation();
    // Four time-outs of 2 s take about 8 s, which the 10 s limit must cover.
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 10000);
    QCOMPARE(rig.sensor.requestNames(), QStringList({"RPrda", "RPrda", "RPrda", "RPrda"}));
    QCOMPARE(rig.prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QCOMPARE(rig.prompts.messages[0].title, QString("Warning"));
    QCOMPARE(rig.prompts.messages[0].text, QString("Connect OverTimer, Check Connect"));

    // The simulation poll (every 200 ms) is stopped, and the warning comes only once.
    QTest::qWait(300);
    QCOMPARE(rig.sensor.requests.size(), 4);
    QCOMPARE(rig.prompts.messages.size(), 1);

    // A new request from the menu goes out again.
    rig.comm->SensorRebootSlots();
    QTRY_COMPARE(rig.sensor.requests.size(), 5);
    QCOMPARE(rig.sensor.requestNames().last(), QString("RBoot"));
}

FIELDMARK_TEST_MAIN(TestSerialCommTimeouts)
#include "test_serial_comm_timeouts.moc"
