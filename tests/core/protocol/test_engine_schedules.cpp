// Read all, write all and verify on the engine's manual clock against the simulated sensor's
// device, through chosen faults: every sequence ends within its bound, says how far it got,
// and takes a reply only as the answer awaited.

#include "support/test_main.h"

#include "schedule_rig.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

namespace {

constexpr int TickMs = 20;
const QString ReadComplete = QStringLiteral("Parameters Read OK");
const QString TimeOut = QStringLiteral("Connect OverTimer, Check Connect");

enum class Sequence { Read, Write, Verify };

void start(ScheduleRig &rig, Sequence sequence)
{
    switch (sequence) {
    case Sequence::Read:
        rig.comm->ReadSensorAllDataSlots();
        break;
    case Sequence::Write:
        rig.comm->WriteSensorAllDataSlots();
        break;
    case Sequence::Verify:
        rig.comm->VerifySensorSlots();
        break;
    }
}

TransferKind kindOf(Sequence sequence)
{
    switch (sequence) {
    case Sequence::Read:
        return TransferKind::ReadAll;
    case Sequence::Write:
        return TransferKind::WriteAll;
    case Sequence::Verify:
        break;
    }
    return TransferKind::Verify;
}

// Write all in which the reply to case 10 comes twice: the copy arrives once case 11 has gone
// out and is taken as its answer; the real answer to case 11 then comes when nothing awaits
// it. True once the write all has ended.
bool writeAllWithAReplyTwice(ScheduleRig &rig, const Ends &ends)
{
    rig.comm->WriteSensorAllDataSlots();
    if (rig.runUntil([&] { return rig.requests.endsWith("WArea10"); }, 10000) < 0)
        return false;
    rig.faults.twice = 100;
    rig.faults.jitterMs = 0;
    if (rig.runUntil([&] { return rig.requests.endsWith("WArea11"); }, 10000) < 0)
        return false;
    rig.faults.twice = 0;
    return rig.runUntil([&] { return ends.count() > 0; },
                        rig.comm->transferBoundMs(TransferKind::WriteAll))
        >= 0;
}

} // namespace

Q_DECLARE_METATYPE(Sequence)

class TestEngineSchedules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Verification>();
        qRegisterMetaType<TransferFailure>();
    }
    void everySequenceEndsWithinItsBound_data();
    void everySequenceEndsWithinItsBound();
    void aSilentSensorEndsTheSequenceSayingHowFarItGot_data();
    void aSilentSensorEndsTheSequenceSayingHowFarItGot();
    void requestsDroppedFromOutsideSayHowFarTheTransferGot();
    void aWriteReplySentTwiceIsConfirmedByReadingBack();
    void whatWriteAllCannotSendIsNoReasonToWriteAgain();
    void aLateReplyDoesNotMoveTheNextWriteAll();
    void nothingAVerificationStartedLandsAfterIt();
    void strayRepliesAtIdleAreDroppedAndCounted();
    void whatStillDiffersAfterTheSecondWriteIsNamed();
    void theStreamRequestAwaitsNothing();
    void transfersRefuseEachOther();
    void boxesWaitUntilTheReceiveHandlerHasReturned();
    void boxesRaisedWhileOneIsOpenFollowItInOrder();
};

void TestEngineSchedules::everySequenceEndsWithinItsBound_data()
{
    QTest::addColumn<Sequence>("sequence");
    QTest::addColumn<FaultSchedule>("faults");
    QTest::addColumn<int>("completes"); // 1 yes, 0 no, -1 either, as the schedule falls
    FaultSchedule silent;
    silent.lost = 100;
    FaultSchedule late; // every reply comes after its resend went out
    late.late = 100;
    FaultSchedule lossy;
    lossy.lost = 30;
    lossy.damaged = 20;
    lossy.seed = 7;
    FaultSchedule twice;
    twice.twice = 100;
    twice.jitterMs = 5;
    const struct
    {
        const char *name;
        Sequence sequence;
    } sequences[] = {
        {"read all", Sequence::Read}, {"write all", Sequence::Write}, {"verify", Sequence::Verify}};
    for (const auto &s : sequences) {
        QTest::addRow("%s, silent", s.name) << s.sequence << silent << 0;
        QTest::addRow("%s, every reply late", s.name) << s.sequence << late << 1;
        QTest::addRow("%s, lost and damaged", s.name) << s.sequence << lossy << -1;
        QTest::addRow("%s, every reply twice", s.name) << s.sequence << twice << 1;
    }
}

Q_DECLARE_METATYPE(FaultSchedule)

void TestEngineSchedules::everySequenceEndsWithinItsBound()
{
    QFETCH(Sequence, sequence);
    QFETCH(FaultSchedule, faults);
    QFETCH(int, completes);
    ScheduleRig rig(faults);
    loadFromSensor(rig);
    drawProject(rig.project.Cases, 3);
    Ends ends(rig.comm.get());

    start(rig, sequence);
    const qint64 bound = rig.comm->transferBoundMs(kindOf(sequence));
    const qint64 took = rig.runUntil([&] { return ends.count() > 0; }, bound);
    QVERIFY2(took >= 0, "the sequence did not end within its bound");
    QVERIFY(!rig.comm->transferRunning());
    const bool complete = ends.failed.isEmpty();
    if (completes >= 0)
        QCOMPARE(complete, completes == 1);
    // A verification reports its verdict, complete or not; the others end one way only.
    QCOMPARE(ends.count(), sequence == Sequence::Verify && !complete ? 2 : 1);
    if (complete && sequence == Sequence::Write)
        QVERIFY(flashIsProject(rig));
    if (sequence == Sequence::Verify)
        QCOMPARE(ends.verified.first().first().value<Verification>().complete, complete);
    // Nothing more comes after the end.
    const int count = ends.count();
    rig.run(10 * faults.replyTimeoutMs);
    QCOMPARE(ends.count(), count);
}

void TestEngineSchedules::aSilentSensorEndsTheSequenceSayingHowFarItGot_data()
{
    QTest::addColumn<Sequence>("sequence");
    QTest::addColumn<int>("answered"); // replies before the sensor falls silent
    QTest::addColumn<QString>("done");
    QTest::newRow("read all") << Sequence::Read << 12
                              << "Read all stopped: the areas of cases 0 to 11 were read; the "
                                 "other cases, the case channels and the parameters were not.";
    QTest::newRow("write all") << Sequence::Write << 29
                               << "Write all stopped: the areas of cases 0 to 28 were written; "
                                  "the other cases, the case channels and the parameters were "
                                  "not.";
    QTest::newRow("write all after the areas")
        << Sequence::Write << 64
        << "Write all stopped: the areas of all 64 cases were written; the case channels and "
           "the parameters were not.";
}

void TestEngineSchedules::aSilentSensorEndsTheSequenceSayingHowFarItGot()
{
    QFETCH(Sequence, sequence);
    QFETCH(int, answered);
    QFETCH(QString, done);
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    Ends ends(rig.comm.get());
    start(rig, sequence);
    QVERIFY(rig.runUntil([&] { return rig.requests.size() == answered; }, 60000) >= 0);
    rig.faults.lost = 100;

    const qint64 took = rig.runUntil([&] { return ends.count() > 0; }, 60000);
    // The step that went unanswered was sent four times, one time-out apart.
    QVERIFY(took >= 4 * rig.faults.replyTimeoutMs - TickMs);
    QVERIFY(took <= 4 * rig.faults.replyTimeoutMs + TickMs);
    const QByteArray step = rig.requests.at(answered);
    QCOMPARE(rig.requests.mid(answered), QList<QByteArray>({step, step, step, step}));
    QCOMPARE(ends.failed.count(), 1);
    QCOMPARE(ends.failure().cause, TransferFailure::Cause::NoReply);
    QCOMPARE(ends.failure().done, done);
    QCOMPARE(rig.shown.size(), 1);
    QCOMPARE(rig.shown.first().title, QString("Warning"));
    QCOMPARE(rig.shown.first().text, TimeOut + QLatin1Char('\n') + done);
}

// A link closed under a transfer drops its requests; what was done is read before they go.
void TestEngineSchedules::requestsDroppedFromOutsideSayHowFarTheTransferGot()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    Ends ends(rig.comm.get());
    start(rig, Sequence::Read);
    QVERIFY(rig.runUntil([&] { return rig.requests.size() == 13; }, 60000) >= 0);

    rig.comm->ClearRequests();
    QVERIFY(rig.runUntil([&] { return ends.count() > 0; }, 1000) >= 0);
    QCOMPARE(ends.failed.count(), 1);
    QCOMPARE(ends.failure().cause, TransferFailure::Cause::Stopped);
    QCOMPARE(ends.failure().done,
             QString("Read all stopped: the areas of cases 0 to 11 were read; the other cases, "
                     "the case channels and the parameters were not."));
}

void TestEngineSchedules::aWriteReplySentTwiceIsConfirmedByReadingBack()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    drawProject(rig.project.Cases, 5);
    Ends ends(rig.comm.get());
    QVERIFY(writeAllWithAReplyTwice(rig, ends));
    QCOMPARE(ends.written.count(), 1);
    QVERIFY(rig.comm->droppedReplies() > 0);
    // Read back before saying complete.
    QVERIFY(rig.requests.contains("RArea0"));
    QVERIFY(flashIsProject(rig));
    QCOMPARE(rig.shown.last().text, WriteComplete);
}

void TestEngineSchedules::whatWriteAllCannotSendIsNoReasonToWriteAgain()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    drawProject(rig.project.Cases, 5);
    // An arc drawn with three points goes out as the two it uses: the read-back shows the
    // sensor holding what was sent, which is all a second write could give it.
    rig.project.Cases[20].shape(1) = Arc;
    rig.project.Cases[20].coords(1) = {QPoint(1000, 0), QPoint(0, 1000), QPoint(-1000, 0)};
    Ends ends(rig.comm.get());
    QVERIFY(writeAllWithAReplyTwice(rig, ends));
    QCOMPARE(ends.written.count(), 1);
    QVERIFY(rig.requests.contains("RArea20"));
    QCOMPARE(rig.requests.count("WArea20"), 1);
    QCOMPARE(rig.requests.count("WPara"), 1);
    QCOMPARE(rig.shown.last().text, WriteComplete);
}

void TestEngineSchedules::aLateReplyDoesNotMoveTheNextWriteAll()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    drawProject(rig.project.Cases, 6);
    Ends ends(rig.comm.get());
    rig.faults.late = 100;
    rig.comm->WriteSensorAllDataSlots();
    QVERIFY(rig.runUntil([&] { return rig.requests.size() >= 3; }, 10000) >= 0);
    rig.faults.late = 0;
    QVERIFY(rig.runUntil([&] { return ends.count() > 0; },
                         rig.comm->transferBoundMs(TransferKind::WriteAll))
            >= 0);
    QCOMPARE(ends.written.count(), 1);
    QCOMPARE(rig.shown.size(), 1);
    QVERIFY(flashIsProject(rig));

    // The next write all starts at case 0 and needs no read-back.
    rig.requests.clear();
    rig.comm->WriteSensorAllDataSlots();
    QVERIFY(rig.runUntil([&] { return ends.count() > 1; }, 60000) >= 0);
    QCOMPARE(ends.written.count(), 2);
    QCOMPARE(rig.requests.first(), QByteArray("WArea0"));
    QCOMPARE(rig.requests.size(), CaseCount + 2);
    QCOMPARE(rig.shown.size(), 2);
}

void TestEngineSchedules::nothingAVerificationStartedLandsAfterIt()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    drawProject(rig.project.Cases, 8);
    rig.project.Modified = true;
    const QList<CaseArea> cases = rig.project.Cases;
    const SensorParams params = rig.params;
    Ends ends(rig.comm.get());
    QSignalSpy dock(rig.comm.get(), &SERIAL_COMM::ReceiveParameters);

    // The verification gives up at case 35; its replies come late, after it has ended.
    rig.comm->VerifySensorSlots();
    QVERIFY(rig.runUntil([&] { return rig.requests.endsWith("RArea35"); }, 10000) >= 0);
    rig.faults.late = 100;
    rig.faults.replyTimeoutMs = 1000; // later than the give-up
    QVERIFY(rig.runUntil([&] { return ends.count() > 0; }, 60000) >= 0);
    QCOMPARE(ends.verified.count(), 1);
    QVERIFY(!ends.verified.first().first().value<Verification>().complete);
    rig.run(2000);
    // A parameter reply out of the blue too.
    QByteArray request("RPara");
    appendCrc16(request);
    rig.comm->receiveBytes(rig.device.handle(request).bytes);
    rig.run(100);

    QCOMPARE(rig.project.Cases, cases);
    QCOMPARE(parameterBytes(rig.params), parameterBytes(params));
    QVERIFY(rig.project.Modified);
    QCOMPARE(dock.count(), 0);
    QVERIFY(!rig.saw(ReadComplete));
    QCOMPARE(ends.count(), 2); // the verification and its failure, nothing after
    QVERIFY(rig.comm->droppedReplies() >= 2);
}

void TestEngineSchedules::strayRepliesAtIdleAreDroppedAndCounted()
{
    ScheduleRig rig(FaultSchedule {});
    const QList<CaseArea> cases = rig.project.Cases;
    QSignalSpy io(rig.comm.get(), &SERIAL_COMM::IOPortSignals);
    auto asked = [&](QByteArray request) {
        appendCrc16(request);
        return rig.device.handle(request).bytes;
    };
    auto result = [](const char *tag) {
        QByteArray reply = QByteArray(tag) + QByteArray(1, '\0');
        appendCrc16(reply);
        return reply;
    };
    const QList<QByteArray> replies {asked(QByteArray("RArea") + char(7)),
                                     asked("RPara"),
                                     asked("RCase"),
                                     asked("RPrda"),
                                     asked(QByteArray("WSimu") + QByteArray(11, '\0')),
                                     result("WArea"),
                                     result("WPara"),
                                     result("RBoot")};
    for (const QByteArray &reply : replies)
        rig.comm->receiveBytes(reply);
    rig.run(100);
    QCOMPARE(rig.comm->droppedReplies(), replies.size());
    QCOMPARE(rig.project.Cases, cases);
    QVERIFY(rig.shown.isEmpty());
    QCOMPARE(io.count(), 0);
}

void TestEngineSchedules::whatStillDiffersAfterTheSecondWriteIsNamed()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    drawProject(rig.project.Cases, 9);
    Ends ends(rig.comm.get());
    // The first write of case 12 needs a resend, so the write is read back; the sensor keeps
    // a corner of its own in case 12 however often it is written.
    // (Each request is answered before this runs: it sets the fault for the next one.)
    QObject::connect(
        rig.comm.get(), &SERIAL_COMM::requestSent, rig.comm.get(), [&](const QByteArray &) {
            rig.faults.lost
                = rig.requests.last() == "WArea11" && rig.requests.count("WArea11") == 1 ? 100 : 0;
        });
    QObject::connect(&rig.device, &fmsim::SensorDevice::stateWritten, &rig.device, [&] {
        fmsim::SensorState state = rig.device.state();
        QVector<QPoint> &table = state.cases[12].outputs[0].table;
        if (table.size() == 3) {
            table[1].ry() += 100;
            rig.device.setState(state);
        }
    });
    rig.comm->WriteSensorAllDataSlots();
    QVERIFY(rig.runUntil([&] { return ends.count() > 0; },
                         rig.comm->transferBoundMs(TransferKind::WriteAll))
            >= 0);
    QCOMPARE(ends.failed.count(), 1);
    QCOMPARE(ends.failure().cause, TransferFailure::Cause::Differs);
    QVERIFY(!rig.saw(WriteComplete));
    QCOMPARE(rig.requests.count("WArea12"), 3); // the first, its resend, the second write
    QCOMPARE(rig.requests.count("WArea13"), 1);
    QCOMPARE(rig.shown.size(), 1);
    QVERIFY2(rig.shown.first().text.startsWith(
                 QStringLiteral("Write all is not complete: read back after writing them once "
                                "more, the sensor still differs from the project in the areas "
                                "of cases 12.\nCase 12, Out 1: corner")),
             qPrintable(rig.shown.first().text));
}

void TestEngineSchedules::theStreamRequestAwaitsNothing()
{
    ScheduleRig rig(FaultSchedule {}, Link::Ethernet);
    QSignalSpy stopped(rig.comm.get(), &SERIAL_COMM::repliesStopped);
    rig.comm->OpenSendReadScanf();
    // Ten seconds of stream requests, one a second, and no reply to any of them.
    rig.run(10000);
    QCOMPARE(rig.requests.count("RAuto"), 10);
    QVERIFY(!rig.comm->awaitingReply());
    QCOMPARE(stopped.count(), 0);
    QVERIFY(rig.shown.isEmpty());
}

void TestEngineSchedules::transfersRefuseEachOther()
{
    ScheduleRig rig(FaultSchedule {});
    loadFromSensor(rig);
    Ends ends(rig.comm.get());
    rig.comm->ReadSensorAllDataSlots();
    rig.run(100);
    rig.comm->WriteSensorAllDataSlots();
    rig.comm->ReadSensorAllDataSlots();
    rig.run(1);
    QCOMPARE(rig.shown.size(), 2);
    for (const RecordingReporter::Shown &s : rig.shown)
        QCOMPARE(s.text,
                 QString("A read or write of the sensor is still running. Try again "
                         "when it has finished."));
    QVERIFY(rig.runUntil([&] { return ends.count() > 0; }, 60000) >= 0);
    QCOMPARE(ends.read.count(), 1);
    QVERIFY(!rig.requests.contains("WArea0"));
}

namespace {

// Each box runs a nested event loop for a while, as an open box does, and notes how deep the
// boxes were nested and whether one opened while bytes were being received.
class OpenBoxReporter : public EngineReporter
{
public:
    void message(Kind, const QString &, const QString &text) override
    {
        texts.append(text);
        duringReceive += receiving ? 1 : 0;
        ++depth;
        deepest = std::max(deepest, depth);
        QEventLoop open;
        QTimer::singleShot(50, &open, &QEventLoop::quit);
        if (whileOpen) {
            auto action = std::move(whileOpen);
            whileOpen = nullptr;
            action();
        }
        open.exec();
        --depth;
    }
    void setProgressRange(int, int) override { }
    void showProgress() override { }
    void closeProgress() override { }
    void setProgressTitle(const QString &) override { }
    void setProgressValue(int) override { }

    QStringList texts;
    bool receiving = false;
    int duringReceive = 0;
    int depth = 0;
    int deepest = 0;
    std::function<void()> whileOpen;
};

struct OpenBoxRig
{
    OpenBoxRig()
    {
        auto owned = std::make_unique<OpenBoxReporter>();
        reporter = owned.get();
        comm = std::make_unique<SERIAL_COMM>(nullptr, &store, &project, &params, std::move(owned));
        comm->setTickInterval(2);
    }
    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    OpenBoxReporter *reporter;
    std::unique_ptr<SERIAL_COMM> comm;
};

} // namespace

void TestEngineSchedules::boxesWaitUntilTheReceiveHandlerHasReturned()
{
    OpenBoxRig rig;
    QSignalSpy sent(rig.comm.get(), &SERIAL_COMM::requestSent);
    rig.comm->SensorInformationSlots();
    QVERIFY(sent.wait(1000));
    QByteArray reply = QByteArray("RPrda") + QByteArray(12, '\0');
    appendCrc16(reply);
    rig.reporter->receiving = true;
    rig.comm->receiveBytes(reply);
    rig.reporter->receiving = false;
    QTRY_COMPARE(rig.reporter->texts.size(), 1);
    QCOMPARE(rig.reporter->duringReceive, 0);
}

void TestEngineSchedules::boxesRaisedWhileOneIsOpenFollowItInOrder()
{
    OpenBoxRig rig;
    const QString busy = QStringLiteral("The sensor is still busy with a transfer. Verify again "
                                        "when it has finished.");
    const QString running = QStringLiteral("The sensor is being verified. Try again when the "
                                           "verification has finished.");
    rig.comm->VerifySensorSlots();
    rig.comm->ReadSensorAllDataSlots();
    rig.comm->VerifySensorSlots();
    // Raised while the first box is open: it waits for the two before it.
    rig.reporter->whileOpen = [&] {
        rig.comm->WriteSensorAllDataSlots();
    };
    QTRY_COMPARE(rig.reporter->texts.size(), 3);
    QCOMPARE(rig.reporter->texts, QStringList({running, busy, running}));
    QCOMPARE(rig.reporter->deepest, 1);
    rig.comm->ClearRequests();
}

FIELDMARK_TEST_MAIN(TestEngineSchedules)
#include "test_engine_schedules.moc"
