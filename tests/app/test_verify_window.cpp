// Verify from the window against the simulated sensor: the action, verify after writing, and
// the result window's copy and save.

#include "stored_settings.h"
#include "support/connection_rig.h"
#include "support/pdf_text.h"
#include "support/test_main.h"
#include "verify/verification_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <functional>

using rig::Window;

namespace {

// Drives reading, writing and verifying from the window against a simulated sensor, then looks at
// the recorded prompts, the result window and the sensor's own state. Each test starts its sensors
// on loopback addresses of their own and connects with connectTo, which returns once the first
// read all has been confirmed. Progress is measured by the number of boxes with the About icon
// since the window was made, so every wait has to know how many came before it. AreaProject and
// the stored verify setting are shared by the tests and put back around each one. This limit
// applies to each wait separately.
constexpr int TransferTimeoutMs = 8000;

// The sensor runs in this process: wait in an event loop that looks often, rather than
// sleeping between looks, so each of the 66 commands of a transfer is answered at once.
bool waitUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // Success and timeout both end the loop the same way, so only the last call of done() tells
    // them apart.
    QTimer::singleShot(TransferTimeoutMs, &loop, &QEventLoop::quit);
    look.start(2);
    // Asked once before the loop starts, so a condition that already holds costs no wait.
    if (!done())
        loop.exec();
    return done();
}

// Read all and write all each end with one box carrying the application's icon.
bool waitForConfirmations(Window &w, int count)
{
    // The count is the total since the window was made, not the number of new boxes. More boxes
    // than asked for also satisfy it.
    return waitUntil([&] { return w.count(RecordingPrompts::Icon::About) >= count; });
}

// Connects over TCP and waits for the read all that follows.
bool connectTo(Window &w, const char *host)
{
    // The texts compared in these tests are the English ones.
    w.action("English")->trigger();
    // No live data in between: only the transfers matter here.
    for (const char *live : {"Distance", "Intensity"})
        w.action(live)->setChecked(false);
    w.action("EthernetConnection")->trigger();
    // If the call cannot be made, the wait is skipped instead of running into its timeout. Waiting
    // for one box is right only for a window's first connection; a later one has to count on from
    // the boxes already there.
    return w.invoke("CreatEthernetPort", QString::fromLatin1(host)) && waitForConfirmations(w, 1);
}

bool writeAll(Window &w)
{
    // Taken before the action is triggered, so a box that appears during the trigger is counted as
    // new. After connecting there is one box, and the wait is then for the second.
    const int before = w.count(RecordingPrompts::Icon::About);
    w.action("WriteAllSetting")->trigger();
    return waitForConfirmations(w, before + 1);
}

VerificationDialog *resultWindow(Window &w)
{
    // Null as long as no verification has produced a window, which one test relies on to show that
    // none has run.
    return w.window.findChild<VerificationDialog *>(QStringLiteral("VerificationDialog"));
}

bool resultShown(Window &w)
{
    // The dialog is looked up again at every look, because it may not exist yet when the wait
    // begins.
    return waitUntil([&] {
        const VerificationDialog *dialog = resultWindow(w);
        return dialog && dialog->isVisible();
    });
}

} // namespace

class TestVerifyWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void verifySitsBesideWriteAllAndFollowsTheLink();
    void verifyAfterWritingFollowsACompletedWriteAll();
    void verifyAfterWritingOffLeavesWriteAllAlone();
    void differenceIsListedCopiedAndSaved();
    void resultAndReportNameTheSensorTheyCameFrom();
    void readVerifyWriteGiveADenseSensorBackUnchanged();
    void writeAllAsksBeforeSendingAReversedRange();
};

void TestVerifyWindow::init()
{
    rig::resetRecords();
    // Removing the entry, rather than writing a value, lets each window start from the program's
    // default, which the first test expects to be on.
    StoredSettings::open().remove(StoredSettings::VerifyAfterWriting);
}

void TestVerifyWindow::cleanup()
{
    // The project is global, so a flag set by one test would still be set in the next.
    AreaProject.Modified = false;
}

void TestVerifyWindow::verifySitsBesideWriteAllAndFollowsTheLink()
{
    // Declared before the window, so the sensor is still there while the window is destroyed.
    auto sensor = rig::startSensor("127.0.0.91");
    Window w;
    QAction *verify = w.action("Verify");
    QAction *afterWriting = w.action("VerifyAfterWriting");

    QCOMPARE(verify->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    QVERIFY(afterWriting->isCheckable());
    QVERIFY(afterWriting->isChecked());
    QVERIFY(w.child<QMenu>("Setting")->actions().contains(afterWriting));
    // The casts give the list one element type, so the menu and the tool bar go through the same
    // check.
    for (QWidget *place : {static_cast<QWidget *>(w.child<QMenu>("Connections")),
                           static_cast<QWidget *>(w.child<QToolBar>("ConnectToolBar"))}) {
        const QList<QAction *> actions = place->actions();
        // Directly behind Write all: if that is at index 3, Verify has to be at 4.
        QCOMPARE(actions.indexOf(verify), actions.indexOf(w.action("WriteAllSetting")) + 1);
    }
    QVERIFY(!verify->isEnabled());

    QVERIFY(connectTo(w, "127.0.0.91"));
    QVERIFY(verify->isEnabled());
    w.action("DisConnection")->trigger();
    QVERIFY(!verify->isEnabled());
}

void TestVerifyWindow::verifyAfterWritingFollowsACompletedWriteAll()
{
    auto sensor = rig::startSensor("127.0.0.92");
    Window w;
    QVERIFY(connectTo(w, "127.0.0.92"));
    // Set by hand so that the check at the end can show that neither writing nor verifying clears
    // it.
    AreaProject.Modified = true;
    const QList<CaseArea> cases = AreaProject.Cases;

    QVERIFY(writeAll(w));
    QVERIFY(resultShown(w));

    VerificationDialog *dialog = resultWindow(w);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Verification: match"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("SummaryLabel"))->text(),
             QStringLiteral("All 64 cases, the case channels and the parameters match."));
    QVERIFY(dialog->findChild<QPlainTextEdit *>(QStringLiteral("DifferenceList"))
                ->toPlainText()
                .isEmpty());
    // Write all said what it always says, once; the verification added no message of its own.
    QStringList texts;
    for (const RecordingPrompts::Message &m : w.prompts.messages)
        texts << m.text;
    QCOMPARE(texts.count(QStringLiteral("Parameters Write Complete")), 1);
    // This one comes from connecting. A verification that announced its own reading would make it
    // two.
    QCOMPARE(texts.count(QStringLiteral("Parameters Read OK")), 1);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(AreaProject.Cases, cases);
}

void TestVerifyWindow::verifyAfterWritingOffLeavesWriteAllAlone()
{
    auto sensor = rig::startSensor("127.0.0.93");
    Window w;
    // The action starts checked, so one trigger turns it off, and the choice is stored at once.
    w.action("VerifyAfterWriting")->trigger();
    QCOMPARE(StoredSettings::open().value(StoredSettings::VerifyAfterWriting).toBool(), false);
    QVERIFY(connectTo(w, "127.0.0.93"));

    QVERIFY(writeAll(w));
    QVERIFY(!resultWindow(w));

    // Nothing is running: a verification asked for now starts at once instead of being
    // turned away as busy.
    const int messages = w.prompts.messages.size();
    w.action("Verify")->trigger();
    QVERIFY(resultShown(w));
    QCOMPARE(w.prompts.messages.size(), messages);
}

void TestVerifyWindow::differenceIsListedCopiedAndSaved()
{
    rig::SimOptions options;
    // The simulated sensor changes a parameter while it is being written, so the project and the
    // sensor differ although the write completes.
    options.faults.alterWrite = fmsim::AlteredValue::Parameter;
    auto sensor = rig::startSensor("127.0.0.94", options);
    Window w;
    QVERIFY(connectTo(w, "127.0.0.94"));
    QVERIFY(writeAll(w));
    QVERIFY(resultShown(w));

    VerificationDialog *dialog = resultWindow(w);
    // The expected line depends on the project's present choice. At index 0 the project has 72KHz
    // and the sensor reports 144KHz; otherwise the two are swapped.
    const int frequency = w.window.findChild<QComboBox *>("SensorScanFerq")->currentIndex();
    const QString difference = QStringLiteral("Scan frequency: project %1, sensor %2")
                                   .arg(frequency == 0 ? "72KHz" : "144KHz")
                                   .arg(frequency == 0 ? "144KHz" : "72KHz");
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("DifferenceList"))->toPlainText(),
             difference);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Verification: differences"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("SummaryLabel"))->text(),
             QStringLiteral("1 difference(s) between the project and the sensor."));

    dialog->findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    // Split into lines, so that the difference has to stand on a line of its own and not just
    // somewhere in the text.
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(copied.first(), QStringLiteral("1 difference(s) between the project and the sensor."));
    QVERIFY(copied.contains(difference));

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("verification.txt"));
    // The answer has to be queued before the click, because the save prompt takes it while the
    // click is being handled.
    w.prompts.saveNames.enqueue(saved);
    dialog->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QGuiApplication::clipboard()->text());

    // The folder in this path does not exist, so the file cannot be created there.
    const QString unwritable = dir.filePath(QStringLiteral("missing/verification.txt"));
    w.prompts.saveNames.enqueue(unwritable);
    dialog->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    QCOMPARE(w.prompts.messages.last().icon, RecordingPrompts::Icon::Critical);
    QVERIFY(w.prompts.messages.last().text.contains(unwritable));
    QVERIFY(!QFile::exists(unwritable));
}

void TestVerifyWindow::resultAndReportNameTheSensorTheyCameFrom()
{
    auto first = rig::startSensor("127.0.0.95");
    auto second = rig::startSensor("127.0.0.96");
    Window w;
    QVERIFY(connectTo(w, "127.0.0.95"));
    w.action("Verify")->trigger();
    QVERIFY(resultShown(w));
    const QString named = QStringLiteral("Sensor: 127.0.0.95:8080 (TCP), serial number 4711");
    auto *time = resultWindow(w)->findChild<QLabel *>(QStringLiteral("TimeLabel"));
    // Tried repeatedly, so the text may be filled in after the window has appeared. The label's
    // actual text is printed on failure.
    QTRY_VERIFY2(time->text().contains(named), qPrintable(time->text()));
    resultWindow(w)->findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    QVERIFY(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).contains(named));

    QTemporaryDir dir;
    w.prompts.saveNames.enqueue(dir.filePath(QStringLiteral("first.pdf")));
    w.action("ExportReport")->trigger();
    QVERIFY(pdfText(dir.filePath(QStringLiteral("first.pdf"))).contains(named));

    // Another sensor's report never carries the first one's verification.
    w.action("DisConnection")->trigger();
    // The window already has one box from the first connection, and the verification added none,
    // so this read all brings the second.
    QVERIFY(w.invoke("CreatEthernetPort", QStringLiteral("127.0.0.96"))
            && waitForConfirmations(w, 2));
    w.action("SensorInformation")->trigger();
    // Asking for the sensor's information brings a box with the same icon, the third.
    QVERIFY(waitForConfirmations(w, 3));
    w.prompts.saveNames.enqueue(dir.filePath(QStringLiteral("second.pdf")));
    w.action("ExportReport")->trigger();
    const QString text = pdfText(dir.filePath(QStringLiteral("second.pdf")));
    // Shows that this report does carry sensor details, so the missing first address below is not
    // just due to an empty report.
    QVERIFY(text.contains(QStringLiteral("4711")));
    QVERIFY(!text.contains(QStringLiteral("127.0.0.95")));
    QVERIFY(text.contains(QStringLiteral("None since the program started.")));
}

void TestVerifyWindow::readVerifyWriteGiveADenseSensorBackUnchanged()
{
    auto sensor = rig::startSensor("127.0.0.97");
    // Set before connecting, so that the read all picks up the dense state. The copy to compare
    // with is taken after this, not before.
    sensor->device()->setState(rig::denseSensorState(sensor->device()->state()));
    const fmsim::SensorState before = sensor->device()->state();
    Window w;
    QVERIFY(connectTo(w, "127.0.0.97"));
    QVERIFY(w.child<QSpinBox>("Para_SensorIPAddress1")->toolTip().contains("kept from the sensor"));

    w.action("Verify")->trigger();
    QVERIFY(resultShown(w));
    // Not a plain comparison of titles, because the list of differences says much more when this
    // fails.
    QVERIFY2(resultWindow(w)->windowTitle() == QStringLiteral("Verification: match"),
             qPrintable(resultWindow(w)
                            ->findChild<QPlainTextEdit *>(QStringLiteral("DifferenceList"))
                            ->toPlainText()));
    resultWindow(w)->close();

    QVERIFY(writeAll(w));
    const fmsim::SensorState after = sensor->device()->state();
    // Compared one by one so that a failure prints the number of the case.
    for (int c = 0; c < fmsim::SimCaseCount; ++c)
        QVERIFY2(after.cases[c] == before.cases[c], qPrintable(QString::number(c)));
    QVERIFY(after.params == before.params);
}

void TestVerifyWindow::writeAllAsksBeforeSendingAReversedRange()
{
    auto sensor = rig::startSensor("127.0.0.98");
    Window w;
    w.action("VerifyAfterWriting")->trigger(); // off: only the write matters here
    QVERIFY(connectTo(w, "127.0.0.98"));
    // Changed only after connecting, because the read all before it fills the project from the
    // sensor.
    AreaProject.Cases[3].SteerMinDgree = 50;
    AreaProject.Cases[3].SteerMaxDgree = 10;

    // An answer is the position of the button in the list checked below: 0 is Write anyway, 1 is
    // Cancel. It is queued first because the question comes up during the trigger.
    w.prompts.answers.enqueue(1); // Cancel
    const int before = w.prompts.messages.size();
    w.action("WriteAllSetting")->trigger();
    QCOMPARE(w.prompts.messages.size(), before + 1);
    QCOMPARE(w.prompts.messages.last().icon, RecordingPrompts::Icon::Question);
    QVERIFY(w.prompts.messages.last().text.contains(
        QStringLiteral("Case 3: steering angle minimum 50 is above steering angle maximum 10")));
    QCOMPARE(w.prompts.messages.last().buttons,
             QStringList({QStringLiteral("Write anyway"), QStringLiteral("Cancel")}));
    // Still the sensor's own value and not 50, so nothing of the case was sent after Cancel.
    QCOMPARE(sensor->device()->state().cases[3].steerMin, 0);

    w.prompts.answers.enqueue(0); // Write anyway
    // The question has another icon, so writeAll does not mistake it for the confirmation it waits
    // for.
    QVERIFY(writeAll(w));
    QCOMPARE(sensor->device()->state().cases[3].steerMin, 50);
    QCOMPARE(sensor->device()->state().cases[3].steerMax, 10);
    AreaProject.Cases[3] = CaseArea();
}

FIELDMARK_TEST_MAIN(TestVerifyWindow)
#include "test_verify_window.moc"
