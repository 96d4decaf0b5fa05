// Record and Open Recording in the window: where the actions are, and a replay that shows the
// recorded data without the recording reaching the project, the parameters or the connection.

#include "mainwindow.h"
#include "recording/recording.h"
#include "scene/item_types.h"
#include "scene/view_window.h"
#include "support/recorded_items.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QLCDNumber>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace Recording;

namespace {

// A serial recording whose cases differ from any project, holding besides its live data the
// replies of a read all (areas, cases, parameters) that must never reach the project.
QByteArray serialRecording()
{
    Header header;
    header.deviceType = LASER_05;
    header.connectType = Link::Serial;
    header.cases = AREA_PROJECT().Cases;
    // These two edits make the recorded cases differ from AREA_PROJECT(), so a replay that copied
    // them into AreaProject would fail the comparison of cases. Index 12 is also the byte 0x0C
    // carried by the CaseChange item at the end.
    header.cases[0].OpenDelay = 9;
    header.cases[12].Out1Coord = {QPoint(100, 200), QPoint(300, 400)};
    QByteArray area = QByteArray("RArea") + QByteArray(1257, '\x11');
    // Index 5 is the first byte after the five letters of "RArea", so one of the 1257 filler bytes
    // becomes 0 and the length stays 1262.
    area[5] = 0;
    QByteArray bytes = encodeHeader(header);
    int t = 0;
    // The time stamp is raised before each item is encoded, so these six items carry 1000 to 6000
    // and the case change below carries 7000. Both scans and the I/O state come after the area,
    // parameter and case replies, so a jump to the end passes over all of them.
    for (const QByteArray &item :
         {recorded::sealed(area), recorded::sealed(QByteArray("RPara") + QByteArray(60, '\x22')),
          recorded::sealed(QByteArray("RCase") + QByteArray(640, '\x33')),
          recorded::scan("RScan", 100), recorded::scan("RStre", 7), recorded::io(5, 6)})
        bytes += encodeItem(ItemKind::WireBytes, quint64(t += 1000), item);
    bytes += encodeItem(ItemKind::CaseChange, quint64(t += 1000), QByteArray(1, '\x0C'));
    return bytes;
}

// Counts handles by item type over the whole scene, so the figure covers whichever case is drawn
// and doesn't tell which corner a handle belongs to.
int handleCount(MainWindow &w)
{
    int found = 0;
    for (const QGraphicsItem *item : child<ViewWindow>(&w, "graphicsView")->scene()->items())
        found += FieldItemType::isHandle(item->type()) ? 1 : 0;
    return found;
}

// Returns an empty string if the file can't be opened or is written short. The QFile closes as the
// function returns, so the bytes are on disk before the window opens the path. The fixed name
// matters: the replay test expects "site.fmrec" in the status text.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("site.fmrec");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

// Each test builds its own MainWindow, but AreaProject and ScanStore live outside it and carry
// over from one test to the next. A test that depends on their content must set it or take a
// snapshot first.
class TestRecordingInWindow : public QObject
{
    Q_OBJECT

private slots:
    void actionsSitWhereTechniciansLook();
    void replayShowsTheRecordingAndChangesNothingElse();
    void unreadableRecordingsAreRefusedOrCut_data();
    void unreadableRecordingsAreRefusedOrCut();
    void recordingOpenAtExitLeavesNoPlayerBarForTheNextStart();
    void handlesExistOnlyWhileTheProjectsAreasAreShown();
};

void TestRecordingInWindow::actionsSitWhereTechniciansLook()
{
    // Declared before the window, so it is destroyed after it and still stands in for the user
    // while the window closes down.
    RecordingPrompts prompts;
    MainWindow w;
    auto *record = child<QAction>(&w, "Record");
    QVERIFY(record->isCheckable());
    QCOMPARE(record->shortcut(), QKeySequence("Ctrl+R"));
    QVERIFY(child<QMenu>(&w, "Display")->actions().contains(record));
    QVERIFY(child<QToolBar>(&w, "DispToolBar")->actions().contains(record));
    auto *open = child<QAction>(&w, "OpenRecording");
    QCOMPARE(open->shortcut(), QKeySequence("Ctrl+Shift+O"));
    QVERIFY(child<QMenu>(&w, "File")->actions().contains(open));
}

void TestRecordingInWindow::replayShowsTheRecordingAndChangesNothingElse()
{
    RecordingPrompts prompts;
    MainWindow w;
    // The texts checked below are English, so the language is set explicitly instead of relying on
    // the one the window starts with.
    child<QAction>(&w, "English")->trigger();
    QTemporaryDir dir;
    prompts.openNames << writeFile(dir, serialRecording());
    // Cleared so that a later true can only come from the replay. The copies below are taken
    // before the recording is opened; Qt containers detach on write, so they keep the old values
    // even if the originals change.
    AreaProject.Modified = false;
    const QList<CaseArea> cases = AreaProject.Cases;
    const int currentCase = AreaProject.CurrentCase;
    const int connectType = ScanStore.ConnectType;
    const int ethernetMode = ScanStore.EthernetMode;
    const QVector<uint16_t> distances = ScanStore.Distance;
    auto *rs485 = child<QSpinBox>(&w, "Para_RS485IDAddress");
    const int parameter = rs485->value();

    child<QAction>(&w, "OpenRecording")->trigger();
    // isHidden() reads the bar's own state, so it gives an answer even when the window itself was
    // never put on screen.
    QVERIFY(!child<QToolBar>(&w, "PlayerToolBar")->isHidden());
    auto *slider = child<QSlider>(&w, "PlayerPosition");
    // Jumping to the end applies the recorded items without waiting for playback time to pass.
    slider->setValue(slider->maximum());

    auto *table = child<QTableWidget>(&w, "DataTableWidget");
    // The first sample on the wire is the last step.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("639"));
    // The scan starts at 100 and rises by one over 540 samples, and the table shows it reversed:
    // row 539 holds 100 and row 0 holds 100 + 539 = 639. The second scan starts at 7, so its
    // column begins with 7 + 539 = 546.
    QCOMPARE(table->item(539, 1)->text(), QStringLiteral("100"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("546"));
    QCOMPARE(child<QLCDNumber>(&w, "InputlcdNum")->intValue(), 5);
    auto *status = child<QLabel>(&w, "ReplayStatus");
    QVERIFY(!status->isHidden());
    QVERIFY(status->text().contains("not connected"));
    // Translated again on the switch, as the window's own texts are.
    child<QAction>(&w, "Chinese")->trigger();
    // The label may be retranslated only when the event loop runs, hence the retrying compare.
    QTRY_COMPARE(
        status->text(),
        QCoreApplication::translate("ReplayController", "Replaying %1 (not connected to a sensor)")
            .arg("site.fmrec"));
    // translate() returns the English source when a translation is missing, and the compare above
    // would then pass with English on both sides. This line catches that case.
    QVERIFY(!status->text().contains("not connected"));
    child<QAction>(&w, "English")->trigger();
    QTRY_VERIFY(status->text().contains("not connected"));

    QVERIFY(AreaProject.Cases == cases);
    QCOMPARE(AreaProject.CurrentCase, currentCase);
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(ScanStore.ConnectType, connectType);
    QCOMPARE(ScanStore.EthernetMode, ethernetMode);
    QCOMPARE(ScanStore.Distance, distances);
    QCOMPARE(rs485->value(), parameter);
    QCOMPARE(prompts.messages.size(), 0);

    child<QToolButton>(&w, "PlayerClose")->click();
    QVERIFY(child<QToolBar>(&w, "PlayerToolBar")->isHidden());
    QVERIFY(status->isHidden());
    // After closing, the table must show the live data again. The expected text is read from
    // ScanStore, which was just shown to be unchanged, so the check doesn't depend on particular
    // default values.
    QCOMPARE(table->item(0, 1)->text(), QString::number(ScanStore.Distance.at(0)));
    QCOMPARE(child<QLCDNumber>(&w, "InputlcdNum")->intValue(), 0);
}

void TestRecordingInWindow::unreadableRecordingsAreRefusedOrCut_data()
{
    // "plays" separates the two outcomes: false means the file is refused and the player bar stays
    // hidden, true means the readable part is replayed. A warning containing "message" is expected
    // either way.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QString>("message");

    const QByteArray whole = serialRecording();
    QTest::newRow("project file") << QByteArray("KVT_LASER_05\r\n") << false
                                  << QStringLiteral("not a Fieldmark recording");
    QByteArray newer = whole;
    // Changing this one byte must be enough to get the version message, so the index has to follow
    // if the header layout moves.
    newer[8] = 9;
    QTest::newRow("newer version") << newer << false << QStringLiteral("newer version");
    // The cut falls inside the last item, the case change. The offset expected in the message is
    // 16 bytes before the end of the uncut file: with 5000 bytes, the file is cut to 4997 and the
    // message names byte 4984.
    QTest::newRow("cut short") << whole.left(whole.size() - 3) << true
                               << QStringLiteral("at byte %1").arg(whole.size() - 16);
}

void TestRecordingInWindow::unreadableRecordingsAreRefusedOrCut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plays);
    QFETCH(QString, message);

    RecordingPrompts prompts;
    MainWindow w;
    child<QAction>(&w, "English")->trigger();
    QTemporaryDir dir;
    prompts.openNames << writeFile(dir, bytes);
    child<QAction>(&w, "OpenRecording")->trigger();
    // Exactly one message, also for the cut file that goes on to play.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, UserPrompts::Icon::Warning);
    QVERIFY2(prompts.messages.first().text.contains(message),
             qPrintable(prompts.messages.first().text));
    QCOMPARE(child<QToolBar>(&w, "PlayerToolBar")->isHidden(), !plays);
}

void TestRecordingInWindow::recordingOpenAtExitLeavesNoPlayerBarForTheNextStart()
{
    RecordingPrompts prompts;
    QTemporaryDir dir;
    {
        // The inner scope destroys the first window with its replay still open, before the second
        // one is built. Anything it keeps at exit is then there for the next window to pick up.
        MainWindow w;
        prompts.openNames << writeFile(dir, serialRecording());
        child<QAction>(&w, "OpenRecording")->trigger();
        QVERIFY(!child<QToolBar>(&w, "PlayerToolBar")->isHidden());
        // Keeps an unsaved project from having a say in whether close() succeeds.
        AreaProject.Modified = false;
        QVERIFY(w.close());
    }
    MainWindow next;
    auto *bar = child<QToolBar>(&next, "PlayerToolBar");
    QVERIFY(bar->isHidden());
    // isVisibleTo() asks whether the label would appear if the window were shown, which also takes
    // the widgets between them into account.
    QVERIFY(!child<QLabel>(&next, "ReplayStatus")->isVisibleTo(&next));
    // Nor can the tool-bar menu show it without a recording.
    QVERIFY(!bar->toggleViewAction()->isVisible());
}

void TestRecordingInWindow::handlesExistOnlyWhileTheProjectsAreasAreShown()
{
    RecordingPrompts prompts;
    // The project is reset and given its corners before the window exists, so the window starts
    // from known areas.
    AreaProject = AREA_PROJECT();
    const QList<QPoint> corners {QPoint(500, 500), QPoint(1000, 800), QPoint(0, 1500)};
    AreaProject.Cases[0].Out1Coord = corners;
    MainWindow w;
    // Leaving edition and coming back shows the current case with its handles.
    child<QAction>(&w, "Edition")->trigger();
    child<QAction>(&w, "Edition")->trigger();
    // The scene holds one handle more than the area has corners: 3 corners give 4 handles.
    QCOMPARE(handleCount(w), corners.size() + 1);
    QTemporaryDir dir;
    prompts.openNames << writeFile(dir, serialRecording());

    child<QAction>(&w, "OpenRecording")->trigger();
    // The recording's own areas are drawn without handles, so there is nothing to drag while they
    // are shown.
    QCOMPARE(handleCount(w), 0);
    // A drag reported now has no handle to write back and leaves the project alone.
    emit child<ViewWindow>(&w, "graphicsView")->MovePointItem(nullptr);
    QCOMPARE(AreaProject.Cases[0].Out1Coord, corners);

    auto *projectAreas = child<QCheckBox>(&w, "PlayerProjectAreas");
    projectAreas->setChecked(true);
    // Showing the project's areas during a replay brings its 4 handles back, and unticking the box
    // removes them again. Closing the player must restore them too, whatever the box was last set
    // to.
    QCOMPARE(handleCount(w), corners.size() + 1);
    projectAreas->setChecked(false);
    QCOMPARE(handleCount(w), 0);
    child<QToolButton>(&w, "PlayerClose")->click();
    QCOMPARE(handleCount(w), corners.size() + 1);
    QCOMPARE(AreaProject.Cases[0].Out1Coord, corners);
}

FIELDMARK_TEST_MAIN(TestRecordingInWindow)
#include "test_recording_in_window.moc"
