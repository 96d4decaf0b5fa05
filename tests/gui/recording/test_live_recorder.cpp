/*
 * Feeds replies by hand into a SERIAL_COMM engine and checks what a LiveRecorder writes to disk.
 * Checking the action starts a recording under the path queued in the prompts, live data reaches
 * the recorder through a signal, and the file is then read back and reduced to tags. Engine and
 * recorder share one store and one project, so a test changes the link or the case by setting a
 * field. After a reconnect the link type decides whether the same file goes on or a new numbered
 * one begins.
 */
#include "protocol/serial_comm.h"
#include "recording/live_recorder.h"
#include "support/recorded_items.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Recording;

namespace {

constexpr int SimulationPollMs = 200;

// An engine without transports fed by hand, recorded as the window wires it. It polls the IO
// states on its own clock, so that each simulation reply fed in is the one awaited.
struct Rig
{
    Rig()
        : engine(nullptr, &store, &project, &params, nullptr)
        , recorder(nullptr, &store, &project, &type, &action, &label)
    {
        store.ConnectType = Link::Ethernet;
        action.setCheckable(true);
        QObject::connect(&action, &QAction::toggled, &recorder, &LiveRecorder::setRecording);
        QObject::connect(&engine, &SERIAL_COMM::liveDataReceived, &recorder,
                         &LiveRecorder::recordLiveData);
        // The manual clock must be chosen before the simulation opens, so that its polls follow
        // advance().
        engine.useManualClock();
        engine.OpenSendReadSimulation();
    }
    // The next IO poll goes out and this is its reply.
    void answerPoll(const QByteArray &reply)
    {
        engine.advance(SimulationPollMs);
        engine.receiveBytes(reply);
    }
    // Opens the file separately, so it also works during a recording. A file that cannot be opened
    // gives an empty Contents, whose missing items fail the tag comparison.
    Contents written() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? readRecording(file.readAll()) : Contents();
    }
    // Reduces a recording to one comparable list. A case change holds the case number in its first
    // byte; other payloads are named by their first five characters, such as Cloud or WSimu.
    QStringList itemTags(const Contents &contents) const
    {
        QStringList tags;
        for (const Item &item : contents.items) {
            const QByteArray payload = contents.payload(item);
            tags << (item.kind == ItemKind::CaseChange
                         ? QStringLiteral("case %1").arg(int(payload.at(0)))
                         : QString::fromLatin1(payload.left(5)));
        }
        return tags;
    }

    RecordingPrompts prompts;
    // The order of the members matters: path needs dir, and engine and recorder take addresses of
    // members above them. Destruction runs backwards, so the recorder is gone before the directory
    // is removed.
    QTemporaryDir dir;
    QString path = dir.filePath("site.fmrec");
    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    DEVICETYPE type = LASER_10;
    SERIAL_COMM engine;
    QAction action;
    QLabel label;
    LiveRecorder recorder;
};

} // namespace

class TestLiveRecorder : public QObject
{
    Q_OBJECT

private slots:
    void recordsEveryLiveItemAndTheCaseSwitches();
    void lostLinkPausesAndReconnectContinuesInTheSameFile();
    void aLinkOfAnotherTypeContinuesInANewFile_data();
    void aLinkOfAnotherTypeContinuesInANewFile();
    void aNewFileNeverReplacesAnExistingOne();
    void aFileWithoutLiveDataTakesTheFirstLinksType();
    void cancelledFilePromptRecordsNothing();
    void unwritablePathStopsWithAMessage();
};

void TestLiveRecorder::recordsEveryLiveItemAndTheCaseSwitches()
{
    Rig rig;
    rig.project.CurrentCase = 3;
    rig.prompts.saveNames << rig.path;
    rig.action.setChecked(true);
    QVERIFY(rig.recorder.recording());
    QVERIFY(!rig.label.isHidden());

    rig.engine.receiveBytes(recorded::cloud(45, 180, 135, 1000));
    // The first cloud runs from 45 to 180 and this one on to 315, which counts as one revolution.
    // The RPara reply shares its bytes but is not live data, so it is not recorded.
    rig.engine.receiveBytes(recorded::cloud(180, 315, 135, 1000)
                            + recorded::sealed(QByteArray("RPara") + QByteArray(60, '\0')));
    // The switch is recorded with the next live item, so case 9 stands just before the WSimu
    // reply.
    rig.project.CurrentCase = 9;
    rig.answerPoll(recorded::io(9, 1));
    QCOMPARE(rig.recorder.revolutions(), 1);
    rig.action.setChecked(false);
    QVERIFY(!rig.recorder.recording());
    QVERIFY(rig.label.isHidden());

    const Contents contents = rig.written();
    QCOMPARE(contents.status, Status::Complete);
    QCOMPARE(contents.header.deviceType, int(LASER_10));
    QCOMPARE(contents.header.connectType, Link::Ethernet);
    QCOMPARE(rig.itemTags(contents), QStringList({"case 3", "Cloud", "Cloud", "case 9", "WSimu"}));
    // Item 0 is the case entry, so 2 is the second cloud. Its payload must end where the RPara
    // bytes began.
    QCOMPARE(contents.payload(contents.items.at(2)), recorded::cloud(180, 315, 135, 1000));
    QVERIFY(contents.items.at(1).timeUs <= contents.items.at(4).timeUs);
}

void TestLiveRecorder::lostLinkPausesAndReconnectContinuesInTheSameFile()
{
    Rig rig;
    rig.prompts.saveNames << rig.path;
    rig.action.setChecked(true);
    rig.answerPoll(recorded::io(1, 0));
    rig.recorder.pauseForLostLink();
    QVERIFY(rig.recorder.paused());
    QVERIFY(rig.label.text().contains("paused"));
    // The engine still receives this reply, but the pause keeps it out of the file.
    rig.answerPoll(recorded::io(2, 0));
    rig.recorder.continueAfterReconnect();
    QVERIFY(!rig.recorder.paused());
    rig.answerPoll(recorded::io(3, 0));

    const Contents contents = rig.written();
    // Resuming writes the case again although it did not change. The recording is still on here,
    // so the items must already be readable on disk.
    QCOMPARE(rig.itemTags(contents), QStringList({"case 0", "WSimu", "case 0", "WSimu"}));
    QCOMPARE(contents.payload(contents.items.at(3)), recorded::io(3, 0));
}

void TestLiveRecorder::aLinkOfAnotherTypeContinuesInANewFile_data()
{
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("secondType");
    QTest::addColumn<int>("secondMode");
    QTest::addColumn<QString>("notice"); // empty: the same file goes on
    // A new file is due when the link type changes, or when the mode changes between two Ethernet
    // links.
    QTest::newRow("serial, then TCP")
        << Link::Serial << Link::Tcp << Link::Ethernet << Link::Tcp
        << QStringLiteral("The new link is Ethernet over TCP: the recording continues in "
                          "site-2.fmrec (up to now: site.fmrec)");
    QTest::newRow("TCP, then UDP")
        << Link::Ethernet << Link::Tcp << Link::Ethernet << Link::Udp
        << QStringLiteral("The new link is Ethernet over UDP: the recording continues in "
                          "site-2.fmrec (up to now: site.fmrec)");
    QTest::newRow("UDP, then serial")
        << Link::Ethernet << Link::Udp << Link::Serial << Link::Udp
        << QStringLiteral("The new link is a serial line: the recording continues in "
                          "site-2.fmrec (up to now: site.fmrec)");
    QTest::newRow("UDP, then UDP")
        << Link::Ethernet << Link::Udp << Link::Ethernet << Link::Udp << QString();
    // The Ethernet mode says nothing about a serial line.
    QTest::newRow("serial, then serial")
        << Link::Serial << Link::Tcp << Link::Serial << Link::Udp << QString();
}

void TestLiveRecorder::aLinkOfAnotherTypeContinuesInANewFile()
{
    QFETCH(int, firstType);
    QFETCH(int, firstMode);
    QFETCH(int, secondType);
    QFETCH(int, secondMode);
    QFETCH(QString, notice);
    Rig rig;
    QSignalSpy continued(&rig.recorder, &LiveRecorder::continuedInNewFile);
    // Replaces the Ethernet type from Rig before recording starts, so that the first header
    // carries this row's link.
    rig.store.ConnectType = firstType;
    rig.store.EthernetMode = firstMode;
    rig.prompts.saveNames << rig.path;
    rig.action.setChecked(true);
    rig.answerPoll(recorded::io(1, 0));
    rig.recorder.pauseForLostLink();
    rig.store.ConnectType = secondType;
    rig.store.EthernetMode = secondMode;
    rig.recorder.continueAfterReconnect();
    QVERIFY(!rig.recorder.paused());
    rig.answerPoll(recorded::io(2, 0));
    rig.action.setChecked(false);

    const Contents first = rig.written();
    QCOMPARE(first.status, Status::Complete);
    QCOMPARE(first.header.connectType, firstType);
    QCOMPARE(first.header.ethernetMode, firstMode);
    const QString secondPath = rig.dir.filePath("site-2.fmrec");
    if (notice.isEmpty()) {
        QCOMPARE(continued.size(), 0);
        QVERIFY(!QFile::exists(secondPath));
        QCOMPARE(rig.itemTags(first), QStringList({"case 0", "WSimu", "case 0", "WSimu"}));
        return;
    }
    QCOMPARE(continued.size(), 1);
    QCOMPARE(continued.first().first().toString(), notice);
    QCOMPARE(rig.itemTags(first), QStringList({"case 0", "WSimu"}));
    QCOMPARE(first.payload(first.items.at(1)), recorded::io(1, 0));
    // written() reads the file that path names, so this turns it to the second one.
    rig.path = secondPath;
    const Contents second = rig.written();
    QCOMPARE(second.status, Status::Complete);
    QCOMPARE(second.header.connectType, secondType);
    QCOMPARE(second.header.ethernetMode, secondMode);
    QCOMPARE(rig.itemTags(second), QStringList({"case 0", "WSimu"}));
    QCOMPARE(second.payload(second.items.at(1)), recorded::io(2, 0));
}

void TestLiveRecorder::aNewFileNeverReplacesAnExistingOne()
{
    Rig rig;
    const QString earlier = rig.dir.filePath("site-2.fmrec");
    QFile old(earlier);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an earlier day") == 14);
    old.close();
    rig.store.ConnectType = Link::Serial;
    rig.prompts.saveNames << rig.path;
    rig.action.setChecked(true);
    QStringList files;
    // Serial goes to Ethernet in site-3 and back to serial in site-4, as site-2 is taken. A reply
    // comes before each switch because a file without live data would adopt the new type, and no
    // new file would appear.
    for (int type : {Link::Ethernet, Link::Serial}) {
        rig.answerPoll(recorded::io(1, 0));
        rig.store.ConnectType = type;
        rig.recorder.continueAfterReconnect();
    }
    rig.answerPoll(recorded::io(1, 0));
    rig.action.setChecked(false);

    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an earlier day"));
    for (const char *name : {"site-3.fmrec", "site-4.fmrec"}) {
        rig.path = rig.dir.filePath(name);
        QCOMPARE(rig.written().status, Status::Complete);
    }
    rig.path = rig.dir.filePath("site-3.fmrec");
    QCOMPARE(rig.written().header.connectType, Link::Ethernet);
}

void TestLiveRecorder::aFileWithoutLiveDataTakesTheFirstLinksType()
{
    Rig rig;
    QSignalSpy continued(&rig.recorder, &LiveRecorder::continuedInNewFile);
    rig.store.ConnectType = Link::Serial;
    rig.prompts.saveNames << rig.path;
    rig.action.setChecked(true);
    // Nothing live has arrived, so the open file can still adopt the new link. Its header ends as
    // Ethernet over UDP and its single case entry is not repeated.
    rig.store.ConnectType = Link::Ethernet;
    rig.store.EthernetMode = Link::Udp;
    rig.recorder.continueAfterReconnect();
    rig.answerPoll(recorded::io(4, 0));
    rig.action.setChecked(false);

    QCOMPARE(continued.size(), 0);
    QVERIFY(!QFile::exists(rig.dir.filePath("site-2.fmrec")));
    const Contents contents = rig.written();
    QCOMPARE(contents.header.connectType, Link::Ethernet);
    QCOMPARE(contents.header.ethernetMode, Link::Udp);
    QCOMPARE(rig.itemTags(contents), QStringList({"case 0", "WSimu"}));
}

void TestLiveRecorder::cancelledFilePromptRecordsNothing()
{
    Rig rig;
    // No name is queued, which stands for a cancelled prompt. The recorder unchecks the action
    // again, so that it does not show a recording that never began.
    rig.action.setChecked(true);
    QVERIFY(!rig.action.isChecked());
    QVERIFY(!rig.recorder.recording());
    QVERIFY(!QFile::exists(rig.path));
}

void TestLiveRecorder::unwritablePathStopsWithAMessage()
{
    Rig rig;
    // The directory gone is never created, so the file cannot be opened and the recorder gives up
    // with one warning.
    rig.prompts.saveNames << rig.dir.filePath("gone/site.fmrec");
    rig.action.setChecked(true);
    QVERIFY(!rig.action.isChecked());
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.first().icon, UserPrompts::Icon::Warning);
    QVERIFY(rig.prompts.messages.first().text.contains("gone"));
}

// The .moc include is needed because the Q_OBJECT class is defined in a .cpp; without it the
// meta-object code is missing and linking fails.
FIELDMARK_TEST_MAIN(TestLiveRecorder)
#include "test_live_recorder.moc"
