// Seeded fault schedules (late, twice, lost, damaged, stray and overtaking replies) through read
// all, write all and verify against the simulated sensor's device on the engine's manual clock:
// every sequence ends within its bound, nothing lands in the project unasked, and after every
// "Complete" the sensor's flash is the project. Each block of seeds runs as a test of its own.

#include "support/test_main.h"

#include "schedule_rig.h"

namespace {

constexpr int SchedulesPerBlock = 125;

} // namespace

class TestFaultSchedules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Verification>();
        qRegisterMetaType<TransferFailure>();
    }
    void faultSchedulesKeepTheFlashAndTheProjectInStep_data();
    void faultSchedulesKeepTheFlashAndTheProjectInStep();
};

void TestFaultSchedules::faultSchedulesKeepTheFlashAndTheProjectInStep_data()
{
    QTest::addColumn<int>("firstSeed");
    for (int block = 0; block < 24; ++block)
        QTest::addRow("block%d", block + 1) << block * SchedulesPerBlock + 1;
}

void TestFaultSchedules::faultSchedulesKeepTheFlashAndTheProjectInStep()
{
    QFETCH(int, firstSeed);
    int completed = 0;
    for (quint32 seed = quint32(firstSeed); seed < quint32(firstSeed + SchedulesPerBlock); ++seed) {
        QRandomGenerator random(seed * 7919);
        FaultSchedule faults;
        faults.seed = seed;
        faults.lost = int(random.bounded(8));
        faults.damaged = int(random.bounded(8));
        faults.late = int(random.bounded(6));
        faults.twice = int(random.bounded(8));
        faults.stray = int(random.bounded(4));
        faults.jitterMs = int(random.bounded(30));
        ScheduleRig rig(faults, random.bounded(2) ? Link::Ethernet : Link::Serial);
        Ends ends(rig.comm.get());

        rig.comm->ReadSensorAllDataSlots();
        QVERIFY(rig.runUntil([&] { return ends.count() == 1; },
                             rig.comm->transferBoundMs(TransferKind::ReadAll))
                >= 0);
        if (ends.read.count() == 1)
            QVERIFY2(flashIsProject(rig), qPrintable(QString::number(seed)));

        drawProject(rig.project.Cases, seed);
        const QList<CaseArea> drawn = rig.project.Cases;
        rig.comm->WriteSensorAllDataSlots();
        QVERIFY(rig.runUntil([&] { return ends.count() == 2; },
                             rig.comm->transferBoundMs(TransferKind::WriteAll))
                >= 0);
        QCOMPARE(rig.project.Cases, drawn);
        const bool written = ends.written.count() == 1;
        QCOMPARE(rig.saw(WriteComplete), written);
        if (written) {
            QVERIFY2(flashIsProject(rig), qPrintable(QString::number(seed)));
            ++completed;
        }

        rig.comm->VerifySensorSlots();
        QVERIFY(rig.runUntil([&] { return ends.count() >= 3; },
                             rig.comm->transferBoundMs(TransferKind::Verify))
                >= 0);
        QCOMPARE(rig.project.Cases, drawn);
        const Verification verdict = ends.verified.first().first().value<Verification>();
        if (verdict.complete)
            QCOMPARE(verdict.matched(), flashIsProject(rig));
    }
    // Most schedules get through; those that do not have ended with a message.
    QVERIFY2(completed > SchedulesPerBlock / 2, qPrintable(QString::number(completed)));
}

FIELDMARK_TEST_MAIN(TestFaultSchedules)
#include "test_fault_schedules.moc"
