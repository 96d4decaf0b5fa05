/*
 * Checks that a ReconnectSchedule numbers its attempts from 1 after each start() and answers 0
 * when it is stopped, not started or past its limit. Where time matters, the clock is a lambda
 * over a local variable, so the tests move time by assignment and never wait.
 */
#include "support/test_main.h"

#include "protocol/reconnect_schedule.h"

class TestReconnectSchedule : public QObject
{
    Q_OBJECT

private slots:
    void countsAttemptsUntilTheLimit();
    void aNewLossStartsAgain();
    void stoppedScheduleMakesNoAttempt();
};

void TestReconnectSchedule::countsAttemptsUntilTheLimit()
{
    qint64 now = 1000;
    ReconnectSchedule schedule([&now] { return now; });
    schedule.start();
    QCOMPARE(schedule.nextAttempt(), 1);
    now += ReconnectSchedule::IntervalMs;
    QCOMPARE(schedule.nextAttempt(), 2);
    // The limit counts from start() at 1000 and is inclusive: exactly LimitMs later still gives
    // attempt 3, and one more gives 0.
    now = 1000 + ReconnectSchedule::LimitMs;
    QCOMPARE(schedule.nextAttempt(), 3);
    QVERIFY(schedule.running());
    now += 1;
    QCOMPARE(schedule.nextAttempt(), 0);
    QVERIFY(!schedule.running());
    QCOMPARE(schedule.nextAttempt(), 0);
}

void TestReconnectSchedule::aNewLossStartsAgain()
{
    qint64 now = 0;
    ReconnectSchedule schedule([&now] { return now; });
    schedule.start();
    schedule.nextAttempt();
    schedule.nextAttempt();
    now = ReconnectSchedule::LimitMs * 3;
    schedule.start();
    QCOMPARE(schedule.nextAttempt(), 1);
}

void TestReconnectSchedule::stoppedScheduleMakesNoAttempt()
{
    ReconnectSchedule schedule;
    QCOMPARE(schedule.nextAttempt(), 0);
    schedule.start();
    schedule.stop();
    QCOMPARE(schedule.nextAttempt(), 0);
}

FIELDMARK_TEST_MAIN(TestReconnectSchedule)
#include "test_reconnect_schedule.moc"
