/*
 * Drives the main window through its project actions and checks both the project in memory and the
 * bytes on disk. Each test builds a Rig, which resets the shared AreaProject and the stored
 * settings and makes a new window. The test then queues file names and button answers and triggers
 * an action, whose prompts take from those queues and are recorded for later checks. Many input
 * files come from writeProjectFile() with distinctCases() and someSettings(), so results can be
 * compared with known content. Names and answers must be queued before the trigger, because the
 * prompts are answered inside that call.
 */
#include "dialogs/create.h"
#include "mainwindow.h"
#include "model/project_file.h"
#include "scene/item_types.h"
#include "scene/view_window.h"
#include "stored_settings.h"
#include "support/file_size_limit.h"
#include "support/fixtures.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Runs a named action of the window without opening its menu. The connected slots finish before
// this returns, so callers can check the outcome on the next line.
void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

// Every case different, with negative coordinates, empty lists and every shape kind.
QList<CaseArea> distinctCases()
{
    QList<CaseArea> cases;
    // The remainders keep each field within a small range and wrap at different points: case 27
    // has OpenDelay 1 and Hysteresis 5.
    for (int i = 0; i < CaseCount; ++i) {
        CaseArea c;
        c.OpenDelay = i % 26;
        c.CloseDelay = (i * 3) % 26;
        c.Hysteresis = i % 11;
        c.DetectionSize = i % 10;
        // The angles and speeds grow with i and do not wrap, so no two cases are equal even where
        // the short fields agree. A case stored at the wrong index therefore fails a comparison.
        c.SteerMinDgree = -180 + i;
        c.SteerMaxDgree = i * 2;
        c.VehicleMinSpeed = -300 + i;
        c.VehicleMaxSpeed = i * 4;
        c.VehicleOptionMode = i % 5;
        c.Out1Shape = i % 3;
        c.Out2Shape = i % 6;
        c.Out3Shape = (i + 1) % 6;
        // Case i gets i % 4 corners. Case 3 gets (-3,-7), (-1003,-14) and (-2003,-21), case 5 gets
        // only (-5,-7) and case 4 gets none. Tests that count handles or table rows depend on
        // these numbers.
        for (int k = 0; k < i % 4; ++k)
            c.Out1Coord.append(QPoint(-1000 * k - i, -(k + 1) * 7));
        // Odd cases get one corner, such as (1,-1) for case 1. Even cases leave the list empty, so
        // empty lists go through the file as well.
        if (i % 2)
            c.Out2Coord.append(QPoint(i, -i));
        // Case 5 gets (0,29995) and (250,29995).
        for (int k = 0; k < i % 3; ++k)
            c.Out3Coord.append(QPoint(k * 250, 30000 - i));
        cases.append(c);
    }
    return cases;
}

// Indexes not set here stay 0. Tests compare a file saved by the window with writeProjectFile() on
// this same vector, so a value used here must come through the window's input fields unchanged.
// One outside a spin box's range would be clamped and break those comparisons.
QVector<int> someSettings()
{
    QVector<int> settings(ProjectSettingCount, 0);
    settings[0] = 3; // control mode
    settings[4] = 5; // RS485 address
    settings[8] = 9; // CAN address
    settings[11] = 1500; // motor speed
    settings[15] = 2000; // zero value
    settings[20] = 192;
    settings[21] = 168;
    settings[22] = 7;
    settings[23] = 200;
    return settings;
}

// A failed QVERIFY or QCOMPARE here marks the test as failed but returns only from this function,
// so the caller carries on. The macros need a function returning void, which is why the result is
// not handed back.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

// A fresh project and window, prompts answered from queues, a scratch folder.
struct Rig
{
    // The order counts: dir and prompts already exist when this body runs, and the settings and
    // the shared objects are reset before the window is made, so the window starts from the fresh
    // state.
    Rig()
    {
        // Closing stores the language; every test starts in Chinese.
        StoredSettings::open().clear();
        // AreaProject and ScanStore are shared by all rigs. Building a second Rig in one test
        // therefore also replaces the project seen by the first window.
        AreaProject = AREA_PROJECT();
        ScanStore.ConnectType = 0;
        window = std::make_unique<MainWindow>();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    // With unsaved changes, Open asks about them before it asks for a file, so such a test has to
    // queue an answer as well.
    void open(const QString &path)
    {
        prompts.openNames.enqueue(path);
        trigger(window.get(), "Open");
    }
    // Save asks for a name only while the project has no file. Once it has one, the name queued
    // here would stay unused, so tests of that case trigger "Save" directly.
    void save(const QString &path)
    {
        prompts.saveNames.enqueue(path);
        trigger(window.get(), "Save");
    }
    void saveAs(const QString &path)
    {
        prompts.saveNames.enqueue(path);
        trigger(window.get(), "SaveAs");
    }
    // The other way into a file. Unlike the window's own Open it takes any range without a range
    // question, and it stays silent when the file does not exist.
    void openFromStartUp(const QString &path)
    {
        prompts.openNames.enqueue(path);
        QTest::mouseClick(child<QPushButton>(window->startUpDialog(), "Button_Open"),
                          Qt::LeftButton);
    }
    // Point handles standing on the given model corners.
    int handlesAt(const QList<QPoint> &corners) const
    {
        // Counts handles, not corners, so two handles on the same corner count twice and a corner
        // without a handle adds nothing.
        int found = 0;
        for (const QGraphicsItem *item : view()->scene()->items()) {
            // Scene y grows downwards and model y upwards, hence the sign change: an item at scene
            // (-5, 7) stands on model corner (-5,-7). Rounding removes small fractions before the
            // exact comparison in contains().
            const QPoint at(qRound(item->pos().x()), -qRound(item->pos().y()));
            if (FieldItemType::isHandle(item->type()) && corners.contains(at))
                ++found;
        }
        return found;
    }
    QSlider *slider() const { return child<QSlider>(window.get(), "ZoomSlider"); }
    ViewWindow *view() const { return child<ViewWindow>(window.get(), "graphicsView"); }

    // Members are destroyed in reverse order, so the window goes first while the prompts and the
    // folder still exist. Moving window above them would turn that round.
    QTemporaryDir dir;
    RecordingPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// Qt Test runs these slots in the order declared. None builds on the result of another, since each
// test starts from its own Rig.
class TestProjectSlots : public QObject
{
    Q_OBJECT

private slots:
    void savedProjectOpensToTheSameProject();
    void saveAppendsTheExtensionOfTheType_data();
    void saveAppendsTheExtensionOfTheType();
    void cancelledSaveWritesNothingAndKeepsTheFlag();
    void failedSaveKeepsTheChangesAndSaysWhy();
    void failedWriteLeavesTheEarlierFileIntact();
    void saveWritesToTheFileOfTheProject();
    void saveAsksAboutTheNameReallyWritten_data();
    void saveAsksAboutTheNameReallyWritten();
    void openAsksBeforeReplacingUnsavedChanges_data();
    void openAsksBeforeReplacingUnsavedChanges();
    void fileOfAnotherRangeIsOfferedWithItsOwnRange();
    void startUpOpenRefusesAnUnknownTag();
    void unreadableFiles();
    void cutOrDamagedFileIsRefusedWithItsLine_data();
    void cutOrDamagedFileIsRefusedWithItsLine();
    void fileWithoutItsEndLineIsWhole();
    void outputWithMoreCornersThanTheSensorKeepsIsKept();
    void newProjectClearsAreasButKeepsVehicleRanges();
    void newProjectAsksBeforeDiscardingChanges();
    void saveAfterNewProjectAsksForANameAndKeepsTheOldFile();
    void startUpCreateAppliesTheChosenType();
    void startUpChoiceLeavesTheWindowTakingKeys_data();
    void startUpChoiceLeavesTheWindowTakingKeys();
    void startUpConnectAppliesTheChosenType();
    void changeRangeKeepsTheCasesAndTheNextSaveAsksForAName();
    void changeRangeCancelledChangesNothing();
    void anotherRangeShowsTheSensorInTheMiddleOfTheView_data();
    void anotherRangeShowsTheSensorInTheMiddleOfTheView();
    void editAfterAnInputCaseSwitchLandsInTheCaseShown();
};

// Takes a project through save, wipe, open and save again. The final byte comparison also covers
// values with no check of their own, such as the 200 in Para_SensorIPAddress4.
void TestProjectSlots::savedProjectOpensToTheSameProject()
{
    Rig rig;
    const QList<CaseArea> cases = distinctCases();
    AreaProject.Cases = cases;
    AreaProject.Modified = true;
    // The settings are held by the window's input fields, while the cases are held by AreaProject.
    // Save has to gather both.
    child<QComboBox>(rig.window.get(), "Para_ControlMode")->setCurrentIndex(3);
    child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->setValue(5);
    child<QSpinBox>(rig.window.get(), "Para_SensorIPAddress4")->setValue(200);

    rig.save(rig.path("first"));
    QVERIFY(!AreaProject.Modified);
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(rig.prompts.fileCaptions, QStringList({"保存配置文件"}));
    QCOMPARE(rig.prompts.fileFilters, QStringList({"(*.QZ05)"}));
    const QByteArray first = fileBytes(rig.path("first.QZ05"));
    // The third line is the first setting, here the control mode index 3 chosen above.
    QVERIFY(first.startsWith("KVT_LASER_05\nSensorSetting\n3\n"));

    // Wipes the cases and changes two of the fields before reading back. Without this the checks
    // after the open would pass even if Open read nothing.
    AreaProject.Cases = QList<CaseArea>();
    for (int i = 0; i < CaseCount; ++i)
        AreaProject.Cases.append(CaseArea());
    child<QComboBox>(rig.window.get(), "Para_ControlMode")->setCurrentIndex(0);
    child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->setValue(100);

    rig.open(rig.path("first.QZ05"));
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(rig.prompts.fileCaptions.last(), QStringLiteral("打开配置文件"));
    QCOMPARE(rig.prompts.fileFilters.last(), QStringLiteral("(*.QZ05)"));
    // Compares case by case, so that a failure names the number of the case that differs.
    for (int i = 0; i < CaseCount; ++i)
        QVERIFY2(AreaProject.Cases[i] == cases[i], qPrintable(QString::number(i)));
    QCOMPARE(child<QComboBox>(rig.window.get(), "Para_ControlMode")->currentIndex(), 3);
    QCOMPARE(child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->value(), 5);
    // Opening records every case for undo, which marks the project as changed.
    QVERIFY(AreaProject.Modified);

    rig.saveAs(rig.path("second.QZ05"));
    QCOMPARE(fileBytes(rig.path("second.QZ05")), first);
}

void TestProjectSlots::saveAppendsTheExtensionOfTheType_data()
{
    // "typed" is the name given in the file prompt and "written" the only file that may then exist
    // in the folder. All rows run with the 30 m type.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "site"
                                  << "site.QZ30";
    QTest::newRow("the extension") << "site.QZ30"
                                   << "site.QZ30";
    // The extension is compared with its case: only an exact ".QZ30" counts as present, so
    // "site.qz30" still gets it appended.
    QTest::newRow("lower case") << "site.qz30"
                                << "site.qz30.QZ30";
    QTest::newRow("another type's") << "site.QZ05"
                                    << "site.QZ05.QZ30";
}

void TestProjectSlots::saveAppendsTheExtensionOfTheType()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Rig rig;
    trigger(rig.window.get(), "Laser30");
    rig.save(rig.path(typed));
    QCOMPARE(rig.prompts.fileFilters, QStringList({"(*.QZ30)"}));
    // Lists the whole folder, so a second file under the typed name would fail the test too.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList({written}));
    QVERIFY(fileBytes(rig.path(written)).startsWith("KVT_LASER_30\n"));
}

void TestProjectSlots::cancelledSaveWritesNothingAndKeepsTheFlag()
{
    Rig rig;
    AreaProject.Modified = true;
    // No name is queued, which stands for a user who cancels the file prompt.
    trigger(rig.window.get(), "Save");
    QCOMPARE(rig.prompts.fileCaptions.size(), 1);
    QVERIFY(QDir(rig.dir.path()).isEmpty());
    QVERIFY(AreaProject.Modified);
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestProjectSlots::failedSaveKeepsTheChangesAndSaysWhy()
{
    Rig rig;
    trigger(rig.window.get(), "English");
    AreaProject.Modified = true;
    // The folder "missing" is never created, so the target cannot be opened for writing. A later
    // check makes sure the save did not create the folder itself.
    const QString target = rig.path("missing/site.QZ05");

    rig.save(target);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Critical);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(target)), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("The folder does not exist.")), qPrintable(box.text));
    QVERIFY(!QFile::exists(rig.dir.path() + QStringLiteral("/missing")));

    // "Save" in the closing prompt, and the save fails: the window stays open.
    rig.window->show();
    // Answer 0 is the "Save" button. The failed save before this gave the project no file, so
    // saving on close asks for a name again and gets the same unusable one.
    rig.prompts.answers.enqueue(0);
    rig.prompts.saveNames.enqueue(target);
    // close() returns false when the window refuses the close event.
    QVERIFY(!rig.window->close());
    QVERIFY(rig.window->isVisible());
    QVERIFY(AreaProject.Modified);

    // The same failure in Chinese.
    trigger(rig.window.get(), "Chinese");
    rig.save(target);
    const RecordingPrompts::Message chinese = rig.prompts.messages.last();
    QCOMPARE(chinese.title, QStringLiteral("错误"));
    QVERIFY2(chinese.text.contains(QStringLiteral("文件夹不存在")), qPrintable(chinese.text));
    AreaProject.Modified = false;
}

void TestProjectSlots::failedWriteLeavesTheEarlierFileIntact()
{
    Rig rig;
    trigger(rig.window.get(), "English");
    const QString target = rig.path("site.QZ05");
    writeText(target, QByteArray("the earlier project\n"));
    AreaProject.Cases = distinctCases();
    AreaProject.Modified = true;
    {
        // The limit holds only inside these braces. The project needs far more than 64 bytes, so
        // this save breaks off, while the one after the block runs without the limit.
        const FileSizeLimit full(64);
        rig.prompts.answers.enqueue(0); // replace it
        rig.save(target);
    }
    QVERIFY(AreaProject.Modified);
    // The old content must survive because the new text never arrived in full. A save that
    // truncated the target before writing would lose both versions.
    QCOMPARE(fileBytes(target), QByteArray("the earlier project\n"));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList({"site.QZ05"}));
    // The first message is the question about replacing the file, the second the report of the
    // failed write.
    QCOMPARE(rig.prompts.messages.size(), 2);
    QVERIFY2(rig.prompts.messages.last().text.contains(QStringLiteral("the disk may be full")),
             qPrintable(rig.prompts.messages.last().text));

    // The earlier file still stands there, so the question about replacing it needs another
    // answer.
    rig.prompts.answers.enqueue(0);
    rig.save(target);
    QVERIFY(!AreaProject.Modified);
    QVERIFY(fileBytes(target).startsWith("KVT_LASER_05\n"));
}

void TestProjectSlots::saveWritesToTheFileOfTheProject()
{
    Rig rig;
    const QString file = rig.path("site.QZ05");
    writeText(file, writeProjectFile(LASER_05, someSettings(), distinctCases()).toLatin1());
    rig.open(file);
    // Case 4 starts without corners (4 % 4 is 0), so this one point is a clear difference from the
    // file just opened.
    AreaProject.Cases[4].Out1Coord = {QPoint(1, 2)};
    AreaProject.Modified = true;

    // No name is queued: if Save asked for one, the prompt would be recorded and the count below
    // would be 2.
    trigger(rig.window.get(), "Save");
    QVERIFY(rig.prompts.fileCaptions.size() == 1); // only the open prompt
    QVERIFY(rig.prompts.messages.isEmpty());
    QVERIFY(!AreaProject.Modified);
    QList<CaseArea> expected = distinctCases();
    expected[4].Out1Coord = {QPoint(1, 2)};
    // Compares the whole file, so the settings read by Open must also be written back unchanged.
    QCOMPARE(fileBytes(file), writeProjectFile(LASER_05, someSettings(), expected).toLatin1());

    // "Save As" asks, and the project then belongs to the new file.
    rig.saveAs(rig.path("copy"));
    // One prompt for the open and one for "Save As". The count has to stay at 2 through the next
    // Save.
    QCOMPARE(rig.prompts.fileCaptions.size(), 2);
    // Modified is not set here, so this step also depends on Save writing the project whatever the
    // flag says.
    AreaProject.Cases[4].Out1Coord.clear();
    trigger(rig.window.get(), "Save");
    QCOMPARE(rig.prompts.fileCaptions.size(), 2);
    // The first file keeps the point (1,2) in case 4 while the copy loses it, which shows that
    // only the new file was written.
    QCOMPARE(fileBytes(file), writeProjectFile(LASER_05, someSettings(), expected).toLatin1());
    expected[4].Out1Coord.clear();
    QCOMPARE(fileBytes(rig.path("copy.QZ05")),
             writeProjectFile(LASER_05, someSettings(), expected).toLatin1());
}

void TestProjectSlots::saveAsksAboutTheNameReallyWritten_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    // The answer is the index of the button pressed: 0 is "Replace", 1 is "Choose Another Name",
    // and -1 closes the box without a button.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked"); // empty: no question
    QTest::addColumn<bool>("written");
    QTest::newRow("typed without the extension, replace") << "proj.QZ20"
                                                          << "proj" << 0 << "proj.QZ20" << true;
    QTest::newRow("typed without the extension, another name")
        << "proj.QZ20"
        << "proj" << 1 << "proj.QZ20" << false;
    // On a 20 m project the typed "old.QZ50" becomes "old.QZ50.QZ20", which does not exist yet.
    // Nothing is asked, the queued 0 stays unused and the 50 m file keeps its content.
    QTest::newRow("another range's file is not the one written")
        << "old.QZ50"
        << "old.QZ50" << 0 << QString() << true;
    QTest::newRow("the name written exists") << "old.QZ50.QZ20"
                                             << "old.QZ50" << -1 << "old.QZ50.QZ20" << false;
}

void TestProjectSlots::saveAsksAboutTheNameReallyWritten()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(bool, written);
    Rig rig;
    trigger(rig.window.get(), "English");
    trigger(rig.window.get(), "Laser20");
    writeText(rig.path(existing), QByteArray("earlier\n"));
    // Works out the expected name apart from the program: "proj" gives "proj.QZ20", and a name
    // that already ends in ".QZ20" would stay as it is.
    const QString target = rig.path(typed.endsWith(".QZ20") ? typed : typed + ".QZ20");

    rig.prompts.answers.enqueue(answer);
    rig.save(rig.path(typed));
    if (asked.isEmpty()) {
        QVERIFY(rig.prompts.messages.isEmpty());
    } else {
        QCOMPARE(rig.prompts.messages.size(), 1);
        const RecordingPrompts::Message box = rig.prompts.messages.first();
        QCOMPARE(box.icon, UserPrompts::Icon::Warning);
        QCOMPARE(box.text,
                 QDir::toNativeSeparators(rig.path(asked))
                     + QStringLiteral(" already exists.\nDo you want to replace it?"));
        QCOMPARE(box.buttons, QStringList({"Replace", "Choose Another Name"}));
    }
    // "Another name" asks for the name again; nothing answers it here.
    QCOMPARE(rig.prompts.fileCaptions.size(), answer == 1 ? 2 : 1);
    // Where the user did not agree, the target still starts with "earlier", so startsWith() gives
    // false and matches the row.
    QCOMPARE(fileBytes(target).startsWith("KVT_LASER_20\n"), written);
    // The earlier content may disappear in one case only: the existing file is the target and the
    // row expects it to be written.
    if (rig.path(existing) != target || !written)
        QCOMPARE(fileBytes(rig.path(existing)), QByteArray("earlier\n"));
}

void TestProjectSlots::openAsksBeforeReplacingUnsavedChanges_data()
{
    // Answers follow the button order Save, Discard, Cancel. Closing the box without a button (-1)
    // must count as Cancel, so that no changes are lost by accident.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("savedFirst");
    QTest::addColumn<bool>("opened");
    QTest::newRow("save") << 0 << true << true;
    QTest::newRow("discard") << 1 << false << true;
    QTest::newRow("cancel") << 2 << false << false;
    QTest::newRow("dismissed") << -1 << false << false;
}

void TestProjectSlots::openAsksBeforeReplacingUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, savedFirst);
    QFETCH(bool, opened);
    Rig rig;
    trigger(rig.window.get(), "English");
    const QString file = rig.path("other.QZ05");
    writeText(file, writeProjectFile(LASER_05, someSettings(), distinctCases()).toLatin1());
    QList<CaseArea> mine = distinctCases();
    // Case 2 normally has two corners. Replacing them makes this project differ from the one in
    // the file, so the checks can tell which of the two is loaded.
    mine[2].Out1Coord = {QPoint(5, 5)};
    AreaProject.Cases = mine;
    AreaProject.Modified = true;

    rig.prompts.answers.enqueue(answer);
    // Both names are queued in every row, but each is taken only if its prompt is reached. The
    // check on openNames uses this: an empty queue means that Open went on to ask for a file.
    rig.prompts.saveNames.enqueue(rig.path("mine"));
    rig.prompts.openNames.enqueue(file);
    trigger(rig.window.get(), "Open");

    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Warning);
    QCOMPARE(box.text,
             QStringLiteral("The project has changes that are not saved.\nOpening "
                            "another project replaces them."));
    QCOMPARE(box.buttons, QStringList({"Save", "Discard", "Cancel"}));
    QCOMPARE(QFile::exists(rig.path("mine.QZ05")), savedFirst);
    if (savedFirst) {
        // Reads the saved file back with the project reader, to show that the unsaved changes
        // reached the disk before the open replaced them.
        ProjectFileReader saved(fileBytes(rig.path("mine.QZ05")));
        ProjectFileContent content;
        ProjectFileError fault;
        QVERIFY(saved.readWhole(content, fault));
        QVERIFY(content.cases == mine);
    }
    QCOMPARE(AreaProject.Cases == distinctCases(), opened);
    QCOMPARE(AreaProject.Cases == mine, !opened);
    QCOMPARE(rig.prompts.openNames.isEmpty(), opened);
    if (!opened)
        QVERIFY(AreaProject.Modified);

    // The start-up dialog's "Open" asks the same.
    AreaProject.Modified = true;
    // Answer 2 is "Cancel", so the file queued by openFromStartUp() is not opened and the flag
    // stays set.
    rig.prompts.answers.enqueue(2);
    rig.openFromStartUp(file);
    QCOMPARE(rig.prompts.messages.last().buttons, QStringList({"Save", "Discard", "Cancel"}));
    QVERIFY(AreaProject.Modified);
    AreaProject.Modified = false;
}

void TestProjectSlots::fileOfAnotherRangeIsOfferedWithItsOwnRange()
{
    Rig rig;
    trigger(rig.window.get(), "English");
    const QString file = rig.path("far.QZ20");
    QList<CaseArea> cases = distinctCases();
    // Case 0 has no corners in distinctCases(). These three give the view something to show, and
    // the one at y 9000 lies beyond a 5 m range, so the file really needs its own.
    cases[0].Out1Coord = {QPoint(-3000, 4000), QPoint(0, 9000), QPoint(3000, 4000)};
    writeText(file, writeProjectFile(LASER_20, someSettings(), cases).toLatin1());
    const QList<CaseArea> before = AreaProject.Cases;
    // Keeps full copies, so the checks after the cancel compare content and not just the number of
    // undo steps.
    const QList<QList<CaseArea>> history = AreaProject.UndoHistory;

    // Answer 1 is "Cancel" in this box. The second round below answers 0 and opens the same file
    // with the 20 m range.
    rig.prompts.answers.enqueue(1);
    rig.open(file);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Question);
    QVERIFY2(box.text.contains(QStringLiteral("is a project for the 20 m range")),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("the open project is for the 5 m range")),
             qPrintable(box.text));
    QCOMPARE(box.buttons, QStringList({"Open with the 20 m range", "Cancel"}));
    // Cancelled: nothing changed, not even the flag or the undo steps.
    QVERIFY(AreaProject.Cases == before);
    QVERIFY(AreaProject.UndoHistory == history);
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(rig.window->deviceType(), LASER_05);

    rig.prompts.answers.enqueue(0);
    rig.open(file);
    QCOMPARE(rig.window->deviceType(), LASER_20);
    QVERIFY(AreaProject.Cases == cases);
    // The field width is 2400 per metre of range: 24000 for 10 m, 48000 for 20 m and 72000 for 30
    // m in these tests.
    QCOMPARE(AreaProject.FieldWidth, 48000.0);
    QCOMPARE(rig.slider()->minimum(), -20);
    QCOMPARE(rig.handlesAt(cases[0].Out1Coord), 3);
    QCOMPARE(child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->value(), 5);

    // From the start-up dialog a file of any range opens with its own range.
    Rig fresh;
    // The new Rig has reset AreaProject, so from here on the checks look at the second window. A
    // range question would be recorded in its own prompts.
    fresh.openFromStartUp(file);
    QVERIFY(fresh.prompts.messages.isEmpty());
    QCOMPARE(fresh.prompts.fileFilters.last(), QString());
    QCOMPARE(fresh.window->deviceType(), LASER_20);
    QVERIFY(AreaProject.Cases == cases);
    QCOMPARE(fresh.slider()->value(), -20);
    QCOMPARE(fresh.view()->zoomLevel(), -20);
    QCOMPARE(fresh.handlesAt(cases[0].Out1Coord), 3);
    QVERIFY(!fresh.window->startUpDialog()->isVisible());
}

void TestProjectSlots::startUpOpenRefusesAnUnknownTag()
{
    Rig rig;
    const QString file = rig.path("spaced.QZ20");
    QByteArray text = writeProjectFile(LASER_20, someSettings(), distinctCases()).toLatin1();
    // Adds one space to the end of the tag line. The tag has to match exactly, and a near match
    // must not be taken as the 20 m type.
    text.replace("KVT_LASER_20\n", "KVT_LASER_20 \n");
    writeText(file, text);
    const QList<CaseArea> before = AreaProject.Cases;

    rig.openFromStartUp(file);
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.first().title, QStringLiteral("错误"));
    const QString refusal = rig.prompts.messages.first().text;
    QVERIFY2(refusal.startsWith(QStringLiteral("文件损坏\n")), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("第 1 行")), qPrintable(refusal));
    QVERIFY(AreaProject.Cases == before);
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(rig.window->deviceType(), LASER_05);
}

void TestProjectSlots::unreadableFiles()
{
    Rig rig;
    const QString missing = rig.path("gone.QZ05");
    // The start-up dialog passes over a file that does not exist without a message, while the
    // window's own Open reports it in the step below.
    rig.openFromStartUp(missing);
    QVERIFY(rig.prompts.messages.isEmpty());

    rig.open(missing);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.title, QStringLiteral("Document"));
    QCOMPARE(box.text, QStringLiteral("No document"));
    QCOMPARE(box.buttons, QStringList({"OK", "Cancel"}));
    QVERIFY(!AreaProject.Modified);
}

void TestProjectSlots::cutOrDamagedFileIsRefusedWithItsLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QList<CaseArea> cases = distinctCases();
    // Case 5 would have only one corner. With three, the file can be cut or damaged at the middle
    // one, with corners both before and after it.
    cases[5].Out1Coord = {QPoint(-5, 6), QPoint(7, -8), QPoint(9, 10)};
    const QByteArray whole = writeProjectFile(LASER_05, someSettings(), cases).toLatin1();
    QList<QByteArray> lines = whole.split('\n');
    // The text ends with a line break, so split() leaves an empty last element. Without it
    // lines.size() is the number of the last real line.
    lines.removeLast();
    // Gives line numbers counted from 1, as the messages do, while "from" is a list index counted
    // from 0. A line that is not found gives 0.
    const auto lineOf = [&lines](const QByteArray &line, int from = 0) {
        return int(lines.indexOf(line, from)) + 1;
    };
    // Keeps whole lines and ends with a line break, so these rows test a file that stops between
    // two lines. The reader then reports the first line it could not get.
    const auto firstLines = [&lines](int count) {
        return lines.mid(0, count).join('\n') + '\n';
    };
    // Replaces one line and keeps the count, so the other lines keep their numbers and the
    // expected message can be worked out from the original text.
    const auto with = [&lines](int line, const QByteArray &replacement) {
        QList<QByteArray> changed = lines;
        changed[line - 1] = replacement;
        return changed.join('\n') + '\n';
    };
    // Case 3's number follows the third case's last point block.
    int case3 = 0;
    // Each round finds the next "Out3CoordEnd" and steps one line past it. Handing case3 back as
    // an index starts the search just below the case number. Cases count from 0, so three rounds
    // pass cases 0, 1 and 2.
    for (int seen = 0; seen < 3; ++seen)
        case3 = lineOf("Out3CoordEnd", case3) + 1;
    // The text "7,-8" occurs once: distinctCases() makes no such corner, the nearest being "7,-7"
    // in case 7.
    const int corner2 = lineOf("7,-8");

    QTest::newRow("empty") << QByteArray() << "line 1: the file ends too early";
    QTest::newRow("cut before case 3")
        << firstLines(case3 - 1) << QString("line %1: the file ends too early").arg(case3);
    QTest::newRow("cut inside case 5's corners")
        << firstLines(corner2) << QString("line %1: the file ends too early").arg(corner2 + 1);
    // The last six bytes are the line break and "taEnd", which leaves "CoordTableDa" as the last
    // line. Its number does not change.
    QTest::newRow("cut inside a line")
        << whole.left(whole.size() - 6)
        << QString("line %1: \"CoordTableDataEnd\" expected, found \"CoordTableDa\"")
               .arg(lines.size());
    QTest::newRow("corner not numbers")
        << with(corner2, "12x,abc")
        << QString("line %1: \"12x,abc\" is neither a point \"x,y\" nor \"Out1CoordEnd\"")
               .arg(corner2);
    QTest::newRow("corner of three numbers")
        << with(corner2, "1,2,3")
        << QString("line %1: \"1,2,3\" is neither a point \"x,y\" nor \"Out1CoordEnd\"")
               .arg(corner2);
    QTest::newRow("setting not a number")
        << with(7, "17x") << QString("line 7: \"17x\" is not a whole number");
    // " 5" differs from a valid value only by the leading space, so this row checks that values
    // are not trimmed before they are read.
    QTest::newRow("value with a space")
        << with(case3 + 2, " 5") << QString("line %1: \" 5\" is not a whole number").arg(case3 + 2);
    QTest::newRow("case out of order")
        << with(case3, "4") << QString("line %1: case 3 expected, found \"4\"").arg(case3);
    // The first point block of a case opens 13 lines below the case number. Overwriting that line
    // with the closing word leaves the block without its start.
    QTest::newRow("point block missing")
        << with(case3 + 13, "Out1CoordEnd")
        << QString("line %1: \"Out1CoordStr\" expected, found \"Out1CoordEnd\"").arg(case3 + 13);
    QTest::newRow("no settings line")
        << with(2, "Settings") << QString("line 2: \"SensorSetting\" expected, found \"Settings\"");
    // Text after the closing line is an error even when it looks like a number. The extra line
    // comes one after the last, hence the + 1.
    QTest::newRow("something after the end") << whole
            + "0\n" << QString("line %1: \"0\" after the end of the project").arg(lines.size() + 1);
    QTest::newRow("not a project at all")
        << QByteArray("PNG\x01\x02\n") << "line 1: \"PNG\x01\x02\" is not a device tag";
}

// The open project stays exactly as it was: the same bytes when saved, the same undo steps.
void TestProjectSlots::cutOrDamagedFileIsRefusedWithItsLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    Rig rig;
    trigger(rig.window.get(), "English");
    AreaProject.Cases = distinctCases();
    AreaProject.CurrentCase = 5;
    // Saves the good project first. This gives the bytes to compare with at the end, and the
    // project has no unsaved changes, so the only message from the open is the refusal.
    rig.saveAs(rig.path("open"));
    const QByteArray before = fileBytes(rig.path("open.QZ05"));
    const QList<QList<CaseArea>> history = AreaProject.UndoHistory;
    const QString file = rig.path("damaged.QZ05");
    writeText(file, text);

    rig.open(file);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QVERIFY2(box.text.startsWith(QStringLiteral("FileError\n")), qPrintable(box.text));
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(file)), qPrintable(box.text));
    QVERIFY2(box.text.contains(reason), qPrintable(box.text + "\n-- expected --\n" + reason));
    QVERIFY(!AreaProject.Modified);
    QVERIFY(AreaProject.UndoHistory == history);
    QCOMPARE(rig.window->deviceType(), LASER_05);

    // Saving again covers the input fields as well as the cases: a setting taken over from the
    // damaged file before the fault was found would change these bytes.
    rig.saveAs(rig.path("after"));
    QCOMPARE(fileBytes(rig.path("after.QZ05")), before);
}

void TestProjectSlots::fileWithoutItsEndLineIsWhole()
{
    Rig rig;
    QByteArray text = writeProjectFile(LASER_05, someSettings(), distinctCases()).toLatin1();
    // Cuts exactly the closing line with its line break. All cases are complete by then, so the
    // reader accepts the file, unlike one whose closing line is only partly there.
    text.chop(int(qstrlen("CoordTableDataEnd\n")));
    const QString file = rig.path("open-ended.QZ05");
    writeText(file, text);

    rig.open(file);
    QVERIFY(rig.prompts.messages.isEmpty());
    QVERIFY(AreaProject.Cases == distinctCases());
}

void TestProjectSlots::outputWithMoreCornersThanTheSensorKeepsIsKept()
{
    Rig rig;
    QList<CaseArea> cases = distinctCases();
    cases[0].Out1Shape = Polygon;
    cases[0].Out1Coord.clear();
    // Makes 50 corners more than MaxPolygonPoints, all different, so a list that was shortened or
    // reordered would not compare equal.
    for (int i = 0; i < MaxPolygonPoints + 50; ++i)
        cases[0].Out1Coord.append(QPoint(i, 1000 - i));
    const QString file = rig.path("big.QZ05");
    writeText(file, writeProjectFile(LASER_05, someSettings(), cases).toLatin1());

    rig.open(file);
    QCOMPARE(AreaProject.Cases[0].Out1Coord, cases[0].Out1Coord);
    // The table has one row per corner and an empty one for a new corner: 50 extra corners and
    // that row make 51.
    QCOMPARE(child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1")->rowCount(),
             MaxPolygonPoints + 51);
    rig.saveAs(rig.path("again"));
    QCOMPARE(fileBytes(rig.path("again.QZ05")), fileBytes(file));
}

void TestProjectSlots::newProjectClearsAreasButKeepsVehicleRanges()
{
    Rig rig;
    const QList<CaseArea> cases = distinctCases();
    const QString file = rig.path("old.QZ05");
    writeText(file, writeProjectFile(LASER_05, someSettings(), cases).toLatin1());
    // Set before the open, which keeps the current case. The window therefore shows case 5, whose
    // one corner at (-5,-7) gives the single handle counted below.
    AreaProject.CurrentCase = 5;
    rig.open(file);
    QCOMPARE(rig.handlesAt(cases[5].Out1Coord), 1);
    // Opening marks the project as changed, and with the flag set the new project would ask before
    // discarding.
    AreaProject.Modified = false;
    child<QComboBox>(rig.window.get(), "Area_DetectionSize")->setCurrentIndex(4);
    child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->setValue(5);

    trigger(rig.window.get(), "Laser10");
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(rig.window->deviceType(), LASER_10);
    // The lower end of the zoom falls as the range grows: 70 for 5 m, 30 for 10 m, -20 for 20 m
    // and -90 for 50 m in these tests.
    QCOMPARE(rig.slider()->minimum(), 30);
    QCOMPARE(rig.view()->zoomLevel(), 30);
    QVERIFY(!AreaProject.Modified);
    QCOMPARE(AreaProject.CurrentCase, 5);
    for (int i = 0; i < CaseCount; ++i) {
        const CaseArea &now = AreaProject.Cases[i];
        // Starts from an empty case and carries over only the five steering and speed fields. For
        // case 5 these are -175, 10, -295, 20 and mode 0. Delays, shapes and corners must be back
        // at their defaults.
        CaseArea expected;
        expected.SteerMinDgree = cases[i].SteerMinDgree;
        expected.SteerMaxDgree = cases[i].SteerMaxDgree;
        expected.VehicleMinSpeed = cases[i].VehicleMinSpeed;
        expected.VehicleMaxSpeed = cases[i].VehicleMaxSpeed;
        expected.VehicleOptionMode = cases[i].VehicleOptionMode;
        QVERIFY2(now == expected, qPrintable(QString::number(i)));
    }
    // The fields on screen have to follow the cleared data: the 4 and the 5 set before are
    // replaced by the new project's values, and the corner table keeps only its empty row.
    QCOMPARE(child<QComboBox>(rig.window.get(), "Area_DetectionSize")->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>(rig.window.get(), "Para_RS485IDAddress")->value(), 127);
    QCOMPARE(child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1")->rowCount(), 1);
    QCOMPARE(rig.handlesAt(cases[5].Out1Coord), 0);
    QCOMPARE(AreaProject.FieldWidth, 24000.0);
}

void TestProjectSlots::newProjectAsksBeforeDiscardingChanges()
{
    Rig rig;
    const QList<CaseArea> cases = distinctCases();
    AreaProject.Cases = cases;
    AreaProject.Modified = true;

    // Answer 1 is the cancel button in this box, so the cases, the flag, the type and the zoom
    // must all stay as they were.
    rig.prompts.answers.enqueue(1);
    trigger(rig.window.get(), "Laser20");
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Warning);
    QCOMPARE(box.title, QStringLiteral("警告"));
    QCOMPARE(box.text, QStringLiteral("关于应用程序\n您修改了数据直接改变而不保存？"));
    QCOMPARE(box.buttons, QStringList({"确定", "取消"}));
    QVERIFY(AreaProject.Cases == cases);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(rig.window->deviceType(), LASER_05);
    QCOMPARE(rig.slider()->minimum(), 70);

    trigger(rig.window.get(), "English");
    rig.prompts.answers.enqueue(0);
    trigger(rig.window.get(), "Laser50");
    QCOMPARE(rig.prompts.messages.last().text,
             QStringLiteral("The application\nDo you want to discard your changes?"));
    QCOMPARE(rig.prompts.messages.last().buttons, QStringList({"OK", "Cancel"}));
    QCOMPARE(rig.window->deviceType(), LASER_50);
    QCOMPARE(rig.slider()->minimum(), -90);
    QVERIFY(!AreaProject.Modified);
    // Case 1 had the corner (1,-1) here. Case 0 would prove nothing, because its list is empty
    // from the start.
    QVERIFY(AreaProject.Cases[1].Out2Coord.isEmpty());
}

void TestProjectSlots::saveAfterNewProjectAsksForANameAndKeepsTheOldFile()
{
    Rig rig;
    const QString file = rig.path("site.QZ05");
    const QByteArray old = writeProjectFile(LASER_05, someSettings(), distinctCases()).toLatin1();
    writeText(file, old);
    rig.open(file);
    // The open has marked the project as changed, so a new project asks first, and 0 agrees to
    // discard. The range stays at 5 m, yet the project must still let go of its old file.
    rig.prompts.answers.enqueue(0);
    trigger(rig.window.get(), "Laser05");
    AreaProject.Cases[2].Out1Coord = {QPoint(5, 6)};
    AreaProject.Modified = true;

    // The new project has no file yet: a cancelled name writes nothing anywhere.
    trigger(rig.window.get(), "Save");
    // One prompt came from the open, and the second shows that Save asked for a name instead of
    // writing to site.QZ05.
    QCOMPARE(rig.prompts.fileCaptions.size(), 2);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(fileBytes(file), old);
}

void TestProjectSlots::startUpChoiceLeavesTheWindowTakingKeys_data()
{
    // Each row names a button of the start-up dialog. No file name is queued, so "Button_Open"
    // ends in a cancelled file prompt.
    QTest::addColumn<QString>("button");
    QTest::newRow("create") << "Button_Create";
    QTest::newRow("open, cancelled") << "Button_Open";
    QTest::newRow("connect") << "Button_Connect";
}

void TestProjectSlots::startUpChoiceLeavesTheWindowTakingKeys()
{
    QFETCH(QString, button);
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    Create *dialog = rig.window->startUpDialog();
    dialog->show();
    QApplication::setActiveWindow(dialog);
    // Activation arrives through events, so the check is repeated for a while. The dialog must be
    // the active window first, or the last check could pass without any change of activation.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QTest::mouseClick(child<QPushButton>(dialog, qPrintable(button)), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    // Shortcuts such as Ctrl+O reach the window without a click into it first.
    QTRY_COMPARE(QApplication::activeWindow(), rig.window.get());
}

void TestProjectSlots::startUpCreateAppliesTheChosenType()
{
    Rig rig;
    Create *dialog = rig.window->startUpDialog();
    dialog->show();
    // Index 2 selects the 20 m type, which differs from the 5 m type a new window starts with, so
    // a choice that is ignored shows up.
    child<QComboBox>(dialog, "LaserSensorType")->setCurrentIndex(2);
    child<QTabWidget>(dialog, "ConnecttabWidget")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(dialog, "Button_Create"), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(rig.window->deviceType(), LASER_20);
    QCOMPARE(rig.slider()->minimum(), -20);
    QCOMPARE(rig.slider()->maximum(), 350);
    QCOMPARE(rig.slider()->value(), -20);
    QCOMPARE(rig.view()->zoomLevel(), -20);
    QCOMPARE(AreaProject.FieldWidth, 48000.0);
    // The scene is a square around the sensor at (0,0), reaching half the field width of 48000 to
    // each side.
    QCOMPARE(rig.view()->scene()->sceneRect(), QRectF(-24000, -24000, 48000, 48000));
    // The Rig set this to 0, so the 1 comes from the tab chosen above.
    QCOMPARE(ScanStore.ConnectType, 1);
    // Created, not cleared: the start-up values stay.
    for (const CaseArea &area : AreaProject.Cases)
        QCOMPARE(area.DetectionSize, 1);
    QVERIFY(!AreaProject.Modified);
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestProjectSlots::startUpConnectAppliesTheChosenType()
{
    Rig rig;
    Create *dialog = rig.window->startUpDialog();
    dialog->show();
    child<QComboBox>(dialog, "LaserSensorType")->setCurrentIndex(2);
    // Tab 0 keeps the connection type at the value set by the Rig. The test does not check whether
    // a connection was made, only that the chosen range is applied.
    child<QTabWidget>(dialog, "ConnecttabWidget")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(dialog, "Button_Connect"), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(rig.window->deviceType(), LASER_20);
    QCOMPARE(rig.slider()->minimum(), -20);
    QCOMPARE(rig.view()->zoomLevel(), -20);
    QCOMPARE(AreaProject.FieldWidth, 48000.0);
    for (const CaseArea &area : AreaProject.Cases)
        QCOMPARE(area.DetectionSize, 1);
    // Whatever became of the connection, the next save is a 20 m project.
    AreaProject.Modified = false;
    rig.save(rig.path("read"));
    QCOMPARE(rig.prompts.fileFilters.last(), QStringLiteral("(*.QZ20)"));
    QVERIFY(fileBytes(rig.path("read.QZ20")).startsWith("KVT_LASER_20\n"));
}

void TestProjectSlots::changeRangeKeepsTheCasesAndTheNextSaveAsksForAName()
{
    Rig rig;
    auto *action = child<QAction>(rig.window.get(), "ChangeRange");
    QCOMPARE(action->text(), QStringLiteral("更改量程…"));
    QVERIFY(!action->icon().isNull());
    QVERIFY(rig.window->findChild<QMenu *>("File")->actions().contains(action));
    trigger(rig.window.get(), "English");
    QCOMPARE(action->text(), QStringLiteral("Change Range…"));
    const QString file = rig.path("site.QZ05");
    const QList<CaseArea> cases = distinctCases();
    writeText(file, writeProjectFile(LASER_05, someSettings(), cases).toLatin1());
    // Case 3 has three corners, which the open then shows. That gives handles and table rows to
    // compare before and after the change of range.
    AreaProject.CurrentCase = 3;
    rig.open(file);
    AreaProject.Modified = false;
    const QList<QList<CaseArea>> history = AreaProject.UndoHistory;
    auto *corners = child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1");
    const int rows = corners->rowCount();

    // The box leaves out the present range, so from 5 m the buttons begin with "10 m" and index 1
    // is "20 m".
    rig.prompts.answers.enqueue(1);
    trigger(rig.window.get(), "ChangeRange");
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Question);
    QCOMPARE(box.buttons, QStringList({"10 m", "20 m", "30 m", "50 m", "Cancel"}));
    QVERIFY2(box.text.contains(QStringLiteral("for the 5 m range")), qPrintable(box.text));
    QCOMPARE(rig.window->deviceType(), LASER_20);
    QCOMPARE(AreaProject.FieldWidth, 48000.0);
    QCOMPARE(rig.slider()->minimum(), -20);
    QVERIFY(AreaProject.Cases == cases);
    QVERIFY(AreaProject.Modified);
    // Not an edit of any case: nothing to undo.
    QVERIFY(AreaProject.UndoHistory == history);
    QCOMPARE(corners->rowCount(), rows);
    // The three corners keep their coordinates; only the field around them has grown.
    QCOMPARE(rig.handlesAt(cases[3].Out1Coord), 3);

    // The project no longer belongs to site.QZ05, so Save takes the queued name and writes
    // site.QZ20. The 5 m file must keep its content.
    rig.save(rig.path("site"));
    QCOMPARE(rig.prompts.fileFilters.last(), QStringLiteral("(*.QZ20)"));
    QCOMPARE(fileBytes(rig.path("site.QZ20")),
             writeProjectFile(LASER_20, someSettings(), cases).toLatin1());
    QCOMPARE(fileBytes(file), writeProjectFile(LASER_05, someSettings(), cases).toLatin1());
    QVERIFY(!AreaProject.Modified);
}

void TestProjectSlots::changeRangeCancelledChangesNothing()
{
    Rig rig;
    trigger(rig.window.get(), "Laser30");
    // From 30 m the four other ranges take indexes 0 to 3, so 4 is the cancel button.
    rig.prompts.answers.enqueue(4);
    trigger(rig.window.get(), "ChangeRange");
    QCOMPARE(rig.prompts.messages.first().buttons,
             QStringList({"5米", "10米", "20米", "50米", "取消"}));
    QCOMPARE(rig.window->deviceType(), LASER_30);
    QCOMPARE(AreaProject.FieldWidth, 72000.0);
    QVERIFY(!AreaProject.Modified);
}

void TestProjectSlots::anotherRangeShowsTheSensorInTheMiddleOfTheView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    // From the 5 m start the buttons are 10, 20, 30 and 50 m, so answer 1 selects 20 m.
    QTest::newRow("change range to 20 m") << "ChangeRange" << 1;
    QTest::newRow("new 20 m project") << "Laser20" << 0;
    QTest::newRow("new 50 m project") << "Laser50" << 0;
}

void TestProjectSlots::anotherRangeShowsTheSensorInTheMiddleOfTheView()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    Rig rig;
    // A fixed size and a window that is really shown are needed, because the distance below is
    // measured in pixels of the laid-out view.
    rig.window->resize(1366, 768);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    ViewWindow *view = rig.view();
    // Gives the distance in pixels, across plus down, between the sensor at scene (0,0) and the
    // middle of the view. Up to 2 is accepted for rounding.
    const auto offCentre = [view] {
        const QPoint sensor = view->mapFromScene(QPointF(0, 0));
        return (sensor - view->viewport()->rect().center()).manhattanLength();
    };
    QVERIFY2(offCentre() <= 2, qPrintable(QString::number(offCentre())));

    // The pointer rests over the view, far from the sensor, as after a click in a box above it.
    QTest::mouseMove(view->viewport(), QPoint(20, 20));
    // The offscreen platform sends no enter events; a window system would mark it so.
    view->setAttribute(Qt::WA_UnderMouse);
    rig.prompts.answers.enqueue(answer);
    trigger(rig.window.get(), qPrintable(action));
    QCOMPARE(rig.window->deviceType(), action == "Laser50" ? LASER_50 : LASER_20);
    QVERIFY2(offCentre() <= 2, qPrintable(QString::number(offCentre())));
}

void TestProjectSlots::editAfterAnInputCaseSwitchLandsInTheCaseShown()
{
    Rig rig;
    rig.window->show();
    const QList<CaseArea> cases = distinctCases();
    AreaProject.Cases = cases;
    auto *table = child<QTableWidget>(rig.window.get(), "AreaTableWidget");
    // Clicks the first cell of the second row, so that the current case changes through the table
    // and not by setting the number directly.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    QCOMPARE(AreaProject.CurrentCase, 1);
    QCOMPARE(rig.handlesAt(cases[1].Out1Coord), 1);

    trigger(rig.window.get(), "Monitoring");
    // Calls the slot by name, as if the inputs had selected case 3. The call gives false if no
    // slot takes these two arguments, which QVERIFY then reports.
    QVERIFY(QMetaObject::invokeMethod(rig.window.get(), "MonitorGraphicDisplay", Q_ARG(uint, 3),
                                      Q_ARG(uint, 0)));
    QCOMPARE(AreaProject.CurrentCase, 3);
    // Monitoring draws the case the inputs chose without handles: with the edit dock closed
    // nothing shows what a drag would change.
    QCOMPARE(rig.handlesAt(cases[3].Out1Coord), 0);
    QCOMPARE(rig.handlesAt(cases[1].Out1Coord), 0);
    // The marked row has to move along with the case. Otherwise the table would point at case 1
    // while edits go to case 3.
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 3);

    trigger(rig.window.get(), "Edition");
    // Back in edit mode the handles belong to case 3 with its three corners, and the input fields
    // must be refilled from that case too.
    QCOMPARE(rig.handlesAt(cases[3].Out1Coord), 3);
    QCOMPARE(child<QComboBox>(rig.window.get(), "Area_OpenDelay")->currentIndex(),
             cases[3].OpenDelay);
    // Three corners and the row for a new one.
    auto *corners = child<QTableWidget>(rig.window.get(), "CoordTableWidgetOut1");
    QCOMPARE(corners->rowCount(), 4);
    // Row 2 is the third corner and column 1 holds its x, here -2003.
    QCOMPARE(corners->item(2, 1)->text(), QString::number(cases[3].Out1Coord[2].x()));
    auto *steerMax = child<QSpinBox>(rig.window.get(), "SteerMaxDgree");
    // setValue() does not send editingFinished(), which normally follows Enter or leaving the
    // field, so the test sends it itself.
    steerMax->setValue(77);
    emit steerMax->editingFinished();

    rig.save(rig.path("switched"));
    // Empties the cases in memory, so that what is compared below can only come from the saved
    // file.
    for (CaseArea &area : AreaProject.Cases)
        area = CaseArea();
    rig.open(rig.path("switched.QZ05"));
    // Only the maximum angle of case 3 changes, from 6 to 77. Had the edit gone to the case
    // selected before, case 1 would hold 77 in place of its 2.
    CaseArea edited = cases[3];
    edited.SteerMaxDgree = 77;
    QVERIFY(AreaProject.Cases[3] == edited);
    QVERIFY(AreaProject.Cases[1] == cases[1]);
}

FIELDMARK_TEST_MAIN(TestProjectSlots)
#include "test_project_slots.moc"
