#include "protocol/serial_comm.h"
#include "recording/live_recorder.h"
#include "support/recorded_items.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace Recording;

namespace {

constexpr int SimulationPollMs = 200;

// An engine without transports fed by hand, recorded as the window wires it. It polls the IO
// states on its own clock, so that each simulation reply fed in is the one awaited.
struct Rig
{
    Rig()
        : engine(nullptr, &store, &project, &params, nullptr, nullptr, nullptr)
        , recorder(nullptr, &store, &project, &type, &action, &label)
    {
        store.ConnectType = Link::Ethernet;
        action.setCheckable(true);
        QObject::connect(&action, &QAction::toggled, &recorder, &LiveRecorder::setRecording);
        QObject::connect(&engine, &SERIAL_COMM::liveDataReceived, &recorder,
                         &LiveRecorder::recordLiveData);
        engine.useManualClock();
        engine.OpenSendReadSimulation();
    }
    // The next IO poll goes out and this is its reply.
    void answerPoll(const QByteArray &reply)
    {
        engine.advance(SimulationPollMs);
        engine.receiveBytes(reply);
    }
    Contents written() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? readRecording(file.readAll()) : Contents();
    }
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
    rig.engine.receiveBytes(recorded::cloud(180, 315, 135, 1000)
                            + recorded::sealed(QByteArray("RPara") + QByteArray(60, '\0')));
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
    rig.answerPoll(recorded::io(2, 0));
    rig.recorder.continueAfterReconnect();
    QVERIFY(!rig.recorder.paused());
    rig.answerPoll(recorded::io(3, 0));

    const Contents contents = rig.written();
    QCOMPARE(rig.itemTags(contents), QStringList({"case 0", "WSimu", "case 0", "WSimu"}));
    QCOMPARE(contents.payload(contents.items.at(3)), recorded::io(3, 0));
}

void TestLiveRecorder::cancelledFilePromptRecordsNothing()
{
    Rig rig;
    rig.action.setChecked(true);
    QVERIFY(!rig.action.isChecked());
    QVERIFY(!rig.recorder.recording());
    QVERIFY(!QFile::exists(rig.path));
}

void TestLiveRecorder::unwritablePathStopsWithAMessage()
{
    Rig rig;
    rig.prompts.saveNames << rig.dir.filePath("gone/site.fmrec");
    rig.action.setChecked(true);
    QVERIFY(!rig.action.isChecked());
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.first().icon, UserPrompts::Icon::Warning);
    QVERIFY(rig.prompts.messages.first().text.contains("gone"));
}

FIELDMARK_TEST_MAIN(TestLiveRecorder)
#include "test_live_recorder.moc"
