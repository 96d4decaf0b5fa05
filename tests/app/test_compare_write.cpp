// "Compare and Write…" and "Restore Last Backup…" from the window against the simulated
// sensor whose flash no longer holds what the project says.

#include "stored_settings.h"
#include "support/connection_rig.h"
#include "support/test_main.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

using rig::Window;

namespace {

// Upper bound for each wait; qWaitFor returns as soon as its condition holds, so a passing run
// does not spend it.
constexpr int TransferTimeoutMs = 8000;

// Counts the About boxes recorded so far. The tests read a higher count as a finished write and an
// unchanged one as no write.
int confirmations(Window &w)
{
    return w.count(RecordingPrompts::Icon::About);
}

// Connects over TCP and waits for the read all that follows.
bool connectTo(Window &w, const char *host)
{
    // The tests match English message texts, so the language is set first.
    w.action("English")->trigger();
    for (const char *live : {"Distance", "Intensity"})
        w.action(live)->setChecked(false);
    w.action("VerifyAfterWriting")->setChecked(false);
    w.action("EthernetConnection")->trigger();
    return w.invoke("CreatEthernetPort", QString::fromLatin1(host)) && w.waitForReadAll();
}

// The flash changed behind the program's back: case 5's on delay.
void alterFlash(fmsim::SensorSimulator &sensor, int openDelay)
{
    // Works on a copy and puts the whole state back, so the other cases and the configuration keep
    // their values. openDelay is an index, not milliseconds: the tests see 9 shown as 180ms.
    fmsim::SensorState state = sensor.device()->state();
    state.cases[5].openDelay = openDelay;
    sensor.device()->setState(state);
}

int flashOpenDelay(fmsim::SensorSimulator &sensor)
{
    return sensor.device()->state().cases[5].openDelay;
}

// Triggers the action and waits for the box that ends its comparison.
const RecordingPrompts::Message *compare(Window &w, QAction *action)
{
    // Counting before the trigger keeps an older box from being taken for the answer. The result
    // is null on a timeout, so callers check it first, and it points into w.prompts.messages, so
    // it should be read before another message is recorded.
    const int before = w.prompts.messages.size();
    action->trigger();
    if (!QTest::qWaitFor([&] { return w.prompts.messages.size() > before; }, TransferTimeoutMs))
        return nullptr;
    return &w.prompts.messages.last();
}

QStringList backups(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({QStringLiteral("*.QZ05")}, QDir::Files);
}

} // namespace

class TestCompareWrite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sitsBesideWriteAllAndFollowsTheLink();
    void listsTheAlterationAndWritesOnlyWhenConfirmed();
    void restoringTheBackupGivesTheSensorBackWhatItHeld();
    void aLinkEndingWhileTheQuestionIsOpenWritesNothing();

private:
    // Replaced in init, which deletes the previous folder, so each test starts with no backups and
    // can count files from zero.
    std::unique_ptr<QTemporaryDir> m_backups;
};

void TestCompareWrite::init()
{
    rig::resetRecords();
    m_backups = std::make_unique<QTemporaryDir>();
    StoredSettings::open().setValue(StoredSettings::BackupFolder, m_backups->path());
}

void TestCompareWrite::cleanup()
{
    StoredSettings::open().remove(StoredSettings::BackupFolder);
    StoredSettings::open().remove(StoredSettings::VerifyAfterWriting);
    // AreaProject is global and outlives the test's window, so its modified mark is cleared before
    // the next test.
    AreaProject.Modified = false;
}

void TestCompareWrite::sitsBesideWriteAllAndFollowsTheLink()
{
    auto sensor = rig::startSensor("127.0.0.201");
    Window w;
    QAction *compareWrite = w.action("CompareAndWrite");
    QAction *restore = w.action("RestoreLastBackup");
    QAction *writeAll = w.action("WriteAllSetting");
    for (QWidget *place : {static_cast<QWidget *>(w.child<QMenu>("Connections")),
                           static_cast<QWidget *>(w.child<QToolBar>("ConnectToolBar"))}) {
        // indexOf gives -1 for a missing action, while the right side is at least 1, so this also
        // proves that the action is present in both places.
        const QList<QAction *> actions = place->actions();
        // Write All Setting, Verify, then Compare and Write.
        QCOMPARE(actions.indexOf(compareWrite), actions.indexOf(writeAll) + 2);
    }
    const QList<QAction *> menu = w.child<QMenu>("Connections")->actions();
    QCOMPARE(menu.indexOf(restore), menu.indexOf(compareWrite) + 1);
    QVERIFY(!compareWrite->icon().isNull());
    // Has to be checked before connecting, because the link is what enables the action.
    QVERIFY(!compareWrite->isEnabled());
    QVERIFY(connectTo(w, "127.0.0.201"));
    QVERIFY(compareWrite->isEnabled());
    QVERIFY(restore->isEnabled());
    QCOMPARE(compareWrite->text(), QStringLiteral("Compare and Write…"));
}

void TestCompareWrite::listsTheAlterationAndWritesOnlyWhenConfirmed()
{
    auto sensor = rig::startSensor("127.0.0.202");
    Window w;
    QVERIFY(connectTo(w, "127.0.0.202"));
    // Must follow connectTo: the read all is over by then, so the project still says 0 while the
    // flash says 9.
    alterFlash(*sensor, 9);
    const QString alteration
        = QStringLiteral("Case 5: On Delay is 0ms in the project, 180ms on the sensor");

    // Declined: the list names the sensor and the alteration; nothing is written or kept.
    w.prompts.answers.enqueue(1);
    const int before = confirmations(w);
    const RecordingPrompts::Message *asked = compare(w, w.action("CompareAndWrite"));
    QVERIFY(asked);
    QCOMPARE(asked->icon, RecordingPrompts::Icon::Question);
    QVERIFY2(asked->text.contains(alteration), qPrintable(asked->text));
    QVERIFY2(asked->text.contains(QStringLiteral("Sensor: 127.0.0.202:8080 (TCP), serial number")),
             qPrintable(asked->text));
    // The button order gives the queued answers their meaning: 0 presses Write, 1 presses Cancel.
    QCOMPARE(asked->buttons, QStringList({QStringLiteral("Write"), QStringLiteral("Cancel")}));
    // A write that should not happen has no event to wait for, so this gives a wrongly started one
    // time to show up before the checks.
    QTest::qWait(200);
    QCOMPARE(flashOpenDelay(*sensor), 9);
    QCOMPARE(confirmations(w), before);
    QVERIFY(backups(*m_backups).isEmpty());

    // Confirmed: what the sensor held is kept, then the project is written.
    w.prompts.answers.enqueue(0);
    QVERIFY(compare(w, w.action("CompareAndWrite")));
    // compare returns once the question is recorded, and the write ends later, so the flash and
    // the backup are looked at after the confirmation.
    QVERIFY(QTest::qWaitFor([&] { return confirmations(w) > before; }, TransferTimeoutMs));
    QCOMPARE(flashOpenDelay(*sensor), 0);
    const QStringList kept = backups(*m_backups);
    QCOMPARE(kept.size(), 1);
    // 4711 is the serial number from ProductInfo's defaults. The digits after it differ from run
    // to run, so just their form is checked.
    QVERIFY2(QRegularExpression(QStringLiteral("^4711_\\d{8}-\\d{6}\\.QZ05$"))
                 .match(kept.first())
                 .hasMatch(),
             qPrintable(kept.first()));

    // Nothing left to change: said, and nothing written.
    const int written = confirmations(w);
    // No answer is queued here, since an information box is expected instead of a question.
    const RecordingPrompts::Message *same = compare(w, w.action("CompareAndWrite"));
    QVERIFY(same);
    QCOMPARE(same->icon, RecordingPrompts::Icon::Information);
    QVERIFY(same->text.contains(QStringLiteral("nothing to write")));
    QTest::qWait(200);
    QCOMPARE(confirmations(w), written);
}

void TestCompareWrite::aLinkEndingWhileTheQuestionIsOpenWritesNothing()
{
    auto sensor = rig::startSensor("127.0.0.204");
    Window w;
    QVERIFY(connectTo(w, "127.0.0.204"));
    alterFlash(*sensor, 9);
    // The question stays open as a user's box does; the sensor goes while it is.
    w.prompts.openForMs = 1500;
    w.prompts.answers.enqueue(0);
    QTimer gone;
    // Polls every 10 ms until the question is the latest message, then destroys the simulator
    // while the box is still open. Stopping the timer first makes this happen once.
    QObject::connect(&gone, &QTimer::timeout, [&] {
        if (!w.prompts.messages.isEmpty()
            && w.prompts.messages.last().icon == RecordingPrompts::Icon::Question) {
            gone.stop();
            sensor.reset();
        }
    });
    gone.start(10);
    const int before = confirmations(w);
    // Triggered directly, because compare would return at the question and this test needs the
    // warning after it. The queued answer is Write, so the test shows that even a confirmed write
    // is dropped when the link has gone.
    w.action("CompareAndWrite")->trigger();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return w.prompts.messages.size() >= 2
                && w.prompts.messages.last().icon == RecordingPrompts::Icon::Warning;
        },
        TransferTimeoutMs));
    QVERIFY2(w.prompts.messages.last().text.contains(QStringLiteral("Nothing was written.")),
             qPrintable(w.prompts.messages.last().text));
    QCOMPARE(confirmations(w), before);
    QVERIFY(backups(*m_backups).isEmpty());
}

void TestCompareWrite::restoringTheBackupGivesTheSensorBackWhatItHeld()
{
    auto sensor = rig::startSensor("127.0.0.203");
    Window w;
    QVERIFY(connectTo(w, "127.0.0.203"));
    alterFlash(*sensor, 9);
    // Copied after the alteration and before the write, so it is what the backup has to bring
    // back.
    const fmsim::SensorState held = sensor->device()->state();
    w.prompts.answers.enqueue(0);
    const int before = confirmations(w);
    QVERIFY(compare(w, w.action("CompareAndWrite")));
    QVERIFY(QTest::qWaitFor([&] { return confirmations(w) > before; }, TransferTimeoutMs));
    QCOMPARE(flashOpenDelay(*sensor), 0);

    w.prompts.answers.enqueue(0);
    const RecordingPrompts::Message *asked = compare(w, w.action("RestoreLastBackup"));
    QVERIFY(asked);
    // The roles are swapped compared with the first question: the backup's 180ms now stands as the
    // project, and the sensor holds the 0ms just written.
    QVERIFY2(asked->text.contains(
                 QStringLiteral("Case 5: On Delay is 180ms in the project, 0ms on the sensor")),
             qPrintable(asked->text));
    // The first write already raised the count past before, so the restore needs one confirmation
    // more; waiting for > before would return at once.
    QVERIFY(QTest::qWaitFor([&] { return confirmations(w) > before + 1; }, TransferTimeoutMs));
    QCOMPARE(sensor->device()->state().cases, held.cases);
    // The restore also leaves the backup's value in the open project, not just in the flash.
    QCOMPARE(AreaProject.Cases[5].OpenDelay, 9);
}

FIELDMARK_TEST_MAIN(TestCompareWrite)
#include "test_compare_write.moc"
