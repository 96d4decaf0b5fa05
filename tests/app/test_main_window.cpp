/*
 * Drives a real MainWindow through its named actions, docks and close requests, then checks the
 * outcome in widget state, in the globals AreaProject and ScanStore, and in the stored settings.
 * The globals and the settings outlive each window, so init() resets some of them before a test,
 * and a test that dirties others has to put them back itself. Tests of restored values write the
 * setting before they construct the window, while tests of saved values close a window first and
 * then look at the store or at a second window. Visibility checks need show() first, because a
 * child of a hidden window is not visible.
 */
#include "mainwindow.h"
#include "stored_settings.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <limits>

namespace {

// The string must match the spelling given to the widget or action in the window, odd spellings
// included; the compiler cannot catch a mismatch.
QAction *action(QObject *window, const char *name)
{
    return child<QAction>(window, name);
}

QDockWidget *dock(QObject *window, const char *name)
{
    return child<QDockWidget>(window, name);
}

// The window with the simulation dock shown and every simulation switched on.
void startSimulating(QWidget *window)
{
    // The action starts disabled, as firstStartShowsTheEditLayout() checks, and Qt can ignore
    // trigger() on a disabled action, so it is enabled by hand first.
    QAction *simulation = action(window, "IOSimulation");
    simulation->setEnabled(true);
    simulation->trigger();
    for (const char *name :
         {"InportGrouptBox", "OutportGrouptBox", "FaultGroupBox", "CaseSimulationBox"})
        child<QGroupBox>(window, name)->setChecked(true);
    // Set directly, so the four flags are on whatever checking the group boxes did to them. The
    // boxes and the flags are separate state, and the tests check both.
    AreaProject.SimInputEnable = true;
    AreaProject.SimOutputEnable = true;
    AreaProject.SimFaultEnable = true;
    AreaProject.SimCaseEnable = true;
}

// One flag left on is enough for true. A false result therefore proves that all four are off,
// while a true result does not prove that all four survived.
bool anySimulation()
{
    return AreaProject.SimInputEnable || AreaProject.SimOutputEnable || AreaProject.SimFaultEnable
        || AreaProject.SimCaseEnable;
}

} // namespace

// QTest finds the private slots through the meta-object and runs them in the order declared.
// initTestCase() runs once, init() runs before each test function and again before each of its
// data rows, and a slot ending in _data supplies the rows for the slot of the same name without
// that ending.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstStartShowsTheEditLayout();
    void editControlsShowTheStartValuesOfTheCurrentCase();
    void storedDisplayModeSelectsTheDisplay_data();
    void storedDisplayModeSelectsTheDisplay();
    void storedLanguageIsRestored_data();
    void storedLanguageIsRestored();
    void storedLayoutCannotHideTheMainDocks();
    void closingStoresTheSettings();
    void unsavedChangesPromptDecidesTheClose_data();
    void unsavedChangesPromptDecidesTheClose();
    void coordinateReadOut_data();
    void coordinateReadOut();
    void displayModesAreExclusive();
    void ethernetModeFollowsTheExactText_data();
    void ethernetModeFollowsTheExactText();
    void monitoringAndEditionModes();
    void closingTheSimulationDockSwitchesEverySimulationOff();
    void closeButtonOfADockActsAsUncheckingItsAction_data();
    void closeButtonOfADockActsAsUncheckingItsAction();
    void simulationDockTabbedBehindAnotherKeepsSimulating();
    void menusAndToolBars();
};

// A failure here keeps QTest from running the test functions at all. That matters because init()
// clears whatever store StoredSettings::open() returns.
void TestMainWindow::initTestCase()
{
    // Never read or write a developer's real settings.
    const QString home = qEnvironmentVariable("FIELDMARK_TEST_CONFIG_HOME");
    // Checked before the path comparison because startsWith() is true for an empty prefix, so an
    // unset variable would let any settings file pass.
    QVERIFY2(!home.isEmpty(), "run through ctest: the configuration folder is set per test");
    QVERIFY(StoredSettings::open().fileName().startsWith(home));
}

// Gives each test and data row an empty store and start values for the globals it touches. The
// simulation flags and the cases in AreaProject are not reset here, so tests that change them must
// restore them or set what they need.
void TestMainWindow::init()
{
    QSettings settings = StoredSettings::open();
    settings.clear();
    // Writes the emptied store out now instead of leaving it to the destructor.
    settings.sync();
    // With this flag left on, close() would ask about unsaved changes, and tests that expect a
    // plain close would be held up by the prompt.
    AreaProject.Modified = false;
    ScanStore.DispMode = 0;
    ScanStore.EthernetMode = 0;
}

// Runs on the empty store from init(), so what it sees are the defaults: language 0, edit mode 0
// and display mode 0.
void TestMainWindow::firstStartShowsTheEditLayout()
{
    // A value other than 1 in a case that is not the first one, so the loop at the end proves that
    // opening the window resets every case and not just the current one.
    AreaProject.Cases[7].DetectionSize = 4;
    MainWindow window;
    window.show();

    QCOMPARE(window.language(), 0);
    QCOMPARE(window.monitoringMode(), 0);
    QCOMPARE(ScanStore.DispMode, 0);
    QVERIFY(action(&window, "DispGraph")->isChecked());
    QVERIFY(!action(&window, "DispCloud")->isChecked());

    for (const char *name : {"EditionControlDock", "SensorSettingDock", "DataTableDock"})
        QVERIFY2(dock(&window, name)->isVisible(), name);
    QVERIFY(!dock(&window, "IOSimulationDock")->isVisible());

    for (const char *name : {"Edition", "SensorSetting", "DataTable", "Distance", "Intensity"})
        QVERIFY2(action(&window, name)->isChecked(), name);
    // These stay disabled until something enables them, which is why other tests call
    // setEnabled(true) on IOSimulation before triggering it.
    for (const char *name : {"ReadAllSetting", "WriteAllSetting", "DisConnection", "SoftReboot",
                             "SensorInformation", "IOSimulation"})
        QVERIFY2(!action(&window, name)->isEnabled(), name);
    for (const char *name : {"ButtonTeachOut1", "ButtonTeachOut2", "ButtonTeachOut3"})
        QVERIFY2(!child<QPushButton>(&window, name)->isEnabled(), name);

    // The start value equals the minimum, so the slider begins at its lowest zoom.
    auto *slider = child<QSlider>(&window, "ZoomSlider");
    QCOMPARE(slider->minimum(), 70);
    QCOMPARE(slider->maximum(), 350);
    QCOMPARE(slider->value(), 70);

    for (const CaseArea &area : AreaProject.Cases)
        QCOMPARE(area.DetectionSize, 1);
}

// The start value has to reach both places: the stored 0 becomes 1 in the case, and the combo box
// shows entry 1, "1.0°". A control filled before the reset would still stand on entry 0.
void TestMainWindow::editControlsShowTheStartValuesOfTheCurrentCase()
{
    AreaProject.CurrentCase = 0;
    AreaProject.Cases[0].DetectionSize = 0;
    MainWindow window;
    window.show();

    QCOMPARE(AreaProject.Cases[0].DetectionSize, 1);
    QCOMPARE(child<QComboBox>(&window, "Area_DetectionSize")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&window, "Area_DetectionSize")->currentText(), QString("1.0°"));
}

void TestMainWindow::storedDisplayModeSelectsTheDisplay_data()
{
    // A QVariant column lets one table hold numbers as well as text, as a settings file may
    // contain either.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("checked");
    QTest::newRow("cloud") << QVariant(1) << 1 << "DispCloud";
    QTest::newRow("line") << QVariant(2) << 2 << "DispLine";
    // Values outside 0 to 2 and values that are no number both fall back to mode 0. The text
    // "cloud" is not taken as a mode name, so it also ends at DispGraph.
    QTest::newRow("unknown number") << QVariant(7) << 0 << "DispGraph";
    QTest::newRow("not a number") << QVariant(QStringLiteral("cloud")) << 0 << "DispGraph";
}

void TestMainWindow::storedDisplayModeSelectsTheDisplay()
{
    QFETCH(QVariant, stored);
    QFETCH(int, mode);
    QFETCH(QString, checked);
    // Must come before the window is constructed, since the constructor reads the setting. The
    // temporary settings object is destroyed at the end of the statement, which hands the value
    // over to the store.
    StoredSettings::open().setValue(StoredSettings::DisplayMode, stored);

    MainWindow window;
    QCOMPARE(ScanStore.DispMode, mode);
    // Looks at all three actions, so a row passes only if the expected one is checked and the
    // other two are not.
    for (const char *name : {"DispGraph", "DispCloud", "DispLine"})
        QCOMPARE(action(&window, name)->isChecked(), checked == QLatin1String(name));
}

void TestMainWindow::storedLanguageIsRestored_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("language");
    QTest::newRow("English") << QVariant(1) << 1;
    QTest::newRow("Chinese") << QVariant(0) << 0;
    // Only 0 and 1 are known languages; 2 is the first number past them and falls back to 0, as
    // does text.
    QTest::newRow("unknown number") << QVariant(2) << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("en")) << 0;
}

void TestMainWindow::storedLanguageIsRestored()
{
    QFETCH(QVariant, stored);
    QFETCH(int, language);
    StoredSettings::open().setValue(StoredSettings::Language, stored);
    MainWindow window;
    QCOMPARE(window.language(), language);
}

// The first window is closed in monitoring mode, with the edit dock hidden, so the saved layout
// describes a hidden dock. The second window must show the three main docks all the same. The
// inner braces destroy the first window before the second one reads the settings.
void TestMainWindow::storedLayoutCannotHideTheMainDocks()
{
    {
        MainWindow window;
        window.show();
        action(&window, "Monitoring")->trigger();
        QVERIFY(!dock(&window, "EditionControlDock")->isVisible());
        QVERIFY(window.close());
    }
    MainWindow window;
    window.show();
    for (const char *name : {"EditionControlDock", "SensorSettingDock", "DataTableDock"})
        QVERIFY2(dock(&window, name)->isVisible(), name);
    QVERIFY(!dock(&window, "IOSimulationDock")->isVisible());
}

void TestMainWindow::closingStoresTheSettings()
{
    {
        MainWindow window;
        window.show();
        // English (1) and DispLine (2) both differ from the default 0, so the stored values cannot
        // pass by being defaults.
        action(&window, "English")->trigger();
        action(&window, "DispLine")->trigger();
        QVERIFY(window.close());
    }
    QSettings settings = StoredSettings::open();
    QCOMPARE(settings.value(StoredSettings::Language).toInt(), 1);
    QCOMPARE(settings.value(StoredSettings::DisplayMode).toInt(), 2);
    // Only checked for being present, because the saved bytes depend on the window's size and the
    // platform.
    for (const QString &key : {StoredSettings::Geometry, StoredSettings::WindowState,
                               StoredSettings::SplitterSizes, StoredSettings::SplitterSizes2})
        QVERIFY2(!settings.value(key).toByteArray().isEmpty(), qPrintable(key));

    MainWindow window;
    QCOMPARE(window.language(), 1);
    QCOMPARE(ScanStore.DispMode, 2);
}

void TestMainWindow::unsavedChangesPromptDecidesTheClose_data()
{
    QTest::addColumn<bool>("modified");
    // The answer is an index into the buttons Save, Close, Cancel, so 0 is Save, 1 is Close and 2
    // is Cancel; -1 stands for a box dismissed without a choice. In the first row no box appears
    // and the queued -1 goes unused.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing to save closes without asking") << false << -1 << true;
    QTest::newRow("Close discards the changes") << true << 1 << true;
    QTest::newRow("Cancel keeps the window") << true << 2 << false;
    QTest::newRow("dismissed keeps the window") << true << -1 << false;
    // Until the project is written the changes would be lost, so the window stays.
    QTest::newRow("Save that saves nothing keeps the window") << true << 0 << false;
}

void TestMainWindow::unsavedChangesPromptDecidesTheClose()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    RecordingPrompts prompts;
    // Queued ahead of time because close() needs the answer before it returns. Since prompts is
    // declared before the window, it is also destroyed after it.
    prompts.answers.enqueue(answer);

    MainWindow window;
    window.show();
    // The title, text and buttons are compared in English below, so the language is switched
    // first. DispCloud gives mode 1, which differs from the default and shows that this close
    // wrote the settings.
    action(&window, "English")->trigger();
    action(&window, "DispCloud")->trigger();
    // Set after the triggers, so nothing they do to the flag can change what the row asks for.
    AreaProject.Modified = modified;

    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    // The prompt never alters the flag: even Close, which discards the changes, leaves it on.
    QCOMPARE(AreaProject.Modified, modified);
    if (modified) {
        QCOMPARE(prompts.messages.size(), 1);
        const RecordingPrompts::Message &box = prompts.messages.first();
        QCOMPARE(box.icon, UserPrompts::Icon::Warning);
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.text, QStringLiteral("The application\nDo you want to discard your changes?"));
        QCOMPARE(box.buttons, QStringList({"Save", "Close", "Cancel"}));
    } else {
        QVERIFY(prompts.messages.isEmpty());
    }
    // Written on every close request, also a refused one.
    QCOMPARE(StoredSettings::open().value(StoredSettings::DisplayMode).toInt(), 1);
    AreaProject.Modified = false;
}

// Scene y grows downwards while the read-out's Y grows ahead of the sensor, so the sign flips:
// scene (0, 1000) reads Y -1000. The angle counts from the right, with 90 ahead and 180 to the
// left, and runs from -90 up to just under 270.
void TestMainWindow::coordinateReadOut_data()
{
    QTest::addColumn<QPoint>("scene");
    QTest::addColumn<QString>("text");
    QTest::newRow("behind the sensor")
        << QPoint(0, 1000) << "X: 0 [mm], Y: -1000 [mm] | R: 1000 [mm], Th: -90 [deg]";
    QTest::newRow("left") << QPoint(-1000, 0)
                          << "X: -1000 [mm], Y: 0 [mm] | R: 1000 [mm], Th: 180 [deg]";
    QTest::newRow("ahead") << QPoint(0, -1000)
                           << "X: 0 [mm], Y: 1000 [mm] | R: 1000 [mm], Th: 90 [deg]";
    QTest::newRow("right") << QPoint(2500, 0)
                           << "X: 2500 [mm], Y: 0 [mm] | R: 2500 [mm], Th: 0 [deg]";
    // Numbers carry six significant digits: the distance, about 5810.546, is printed as 5810.55.
    QTest::newRow("six digits") << QPoint(
        1234, -5678) << "X: 1234 [mm], Y: 5678 [mm] | R: 5810.55 [mm], Th: 77.7386 [deg]";
    QTest::newRow("just right of straight down")
        << QPoint(1, 1000) << "X: 1 [mm], Y: -1000 [mm] | R: 1000 [mm], Th: -89.9427 [deg]";
    // The angle jumps straight below the sensor. One millimetre to the right reads -89.9427; one
    // to the left reads 89.9427 + 180 = 269.943 instead of -90.0573.
    QTest::newRow("just left of straight down")
        << QPoint(-1, 1000) << "X: -1 [mm], Y: -1000 [mm] | R: 1000 [mm], Th: 269.943 [deg]";
    // The lowest y has no int negative.
    QTest::newRow("lowest y")
        << QPoint(0, std::numeric_limits<int>::min())
        << "X: 0 [mm], Y: 2147483648 [mm] | R: 2.14748e+09 [mm], Th: 90 [deg]";
}

void TestMainWindow::coordinateReadOut()
{
    QFETCH(QPoint, scene);
    QFETCH(QString, text);
    MainWindow window;
    // Called by name through the meta-object, so the slot need not be public. invokeMethod()
    // returns false if no slot has this name and argument type, and the call runs at once because
    // both sides share a thread.
    QVERIFY(QMetaObject::invokeMethod(&window, "BarDisplayCoord", Q_ARG(QPoint, scene)));
    QCOMPARE(window.statusBar()->currentMessage(), text);
}

// Only the action of the current mode is checkable; the others lose that property along with their
// mark. As trigger() toggles a checkable action before its handlers run, choosing the current mode
// again would uncheck it unless the window sets the mark back.
void TestMainWindow::displayModesAreExclusive()
{
    MainWindow window;
    QAction *graph = action(&window, "DispGraph");
    QAction *cloud = action(&window, "DispCloud");
    QAction *line = action(&window, "DispLine");

    cloud->trigger();
    QCOMPARE(ScanStore.DispMode, 1);
    QVERIFY(cloud->isCheckable() && cloud->isChecked());
    QVERIFY(!graph->isCheckable() && !graph->isChecked());
    QVERIFY(!line->isCheckable() && !line->isChecked());

    // Choosing the current mode again must not clear its check mark.
    cloud->trigger();
    QCOMPARE(ScanStore.DispMode, 1);
    QVERIFY(cloud->isChecked());

    line->trigger();
    QCOMPARE(ScanStore.DispMode, 2);
    QVERIFY(line->isChecked());
    QVERIFY(!cloud->isCheckable() && !cloud->isChecked());

    graph->trigger();
    QCOMPARE(ScanStore.DispMode, 0);
    QVERIFY(graph->isChecked() && !line->isChecked());
}

// Mode 0 is TCP and 1 is UDP. Each row starts from the opposite of what a loose match would set:
// "MODE: TCP " with its trailing space starts at 1 and must stay 1, where ignoring the space would
// give 0.
void TestMainWindow::ethernetModeFollowsTheExactText_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    QTest::newRow("TCP") << 1 << "MODE: TCP" << 0;
    QTest::newRow("UDP") << 0 << "MODE: UDP" << 1;
    QTest::newRow("lower case is ignored") << 0 << "MODE: udp" << 0;
    QTest::newRow("other text is ignored") << 1 << "MODE: TCP " << 1;
}

void TestMainWindow::ethernetModeFollowsTheExactText()
{
    QFETCH(int, before);
    QFETCH(QString, text);
    QFETCH(int, after);
    MainWindow window;
    // Assigned after construction so that the constructor cannot overwrite the row's start value.
    ScanStore.EthernetMode = before;
    QVERIFY(QMetaObject::invokeMethod(&window, "CreatEthnertModeSignalSlot", Q_ARG(QString, text)));
    QCOMPARE(ScanStore.EthernetMode, after);
}

void TestMainWindow::monitoringAndEditionModes()
{
    MainWindow window;
    window.show();
    // Hides the data table first, so the next step proves that Monitoring brings it back and does
    // not merely leave it open.
    action(&window, "DataTable")->trigger();
    QVERIFY(!dock(&window, "DataTableDock")->isVisible());

    action(&window, "Monitoring")->trigger();
    QCOMPARE(window.monitoringMode(), 1);
    QVERIFY(dock(&window, "DataTableDock")->isVisible());
    QVERIFY(!dock(&window, "SensorSettingDock")->isVisible());
    QVERIFY(!dock(&window, "EditionControlDock")->isVisible());
    QVERIFY(action(&window, "DataTable")->isChecked());
    QVERIFY(!action(&window, "Edition")->isChecked());
    QVERIFY(!action(&window, "SensorSetting")->isChecked());

    action(&window, "Edition")->trigger();
    QCOMPARE(window.monitoringMode(), 0);
    QVERIFY(dock(&window, "EditionControlDock")->isVisible());
    // Unchecking Edition is the way back to monitoring: the same action switches 1 to 0 and then 0
    // to 1, and the dock follows.
    action(&window, "Edition")->trigger();
    QCOMPARE(window.monitoringMode(), 1);
    QVERIFY(!dock(&window, "EditionControlDock")->isVisible());

    // The settings dock can still be opened from monitoring mode.
    action(&window, "SensorSetting")->trigger();
    QVERIFY(dock(&window, "SensorSettingDock")->isVisible());
}

void TestMainWindow::closingTheSimulationDockSwitchesEverySimulationOff()
{
    MainWindow window;
    window.show();
    QAction *simulation = action(&window, "IOSimulation");
    simulation->setEnabled(true);
    simulation->trigger();
    QVERIFY(dock(&window, "IOSimulationDock")->isVisible());

    const char *const groups[]
        = {"InportGrouptBox", "OutportGrouptBox", "FaultGroupBox", "CaseSimulationBox"};
    for (const char *name : groups)
        child<QGroupBox>(&window, name)->setChecked(true);
    AreaProject.SimInputEnable = true;
    AreaProject.SimOutputEnable = true;
    AreaProject.SimFaultEnable = true;
    AreaProject.SimCaseEnable = true;
    // The chosen fault is state apart from the enable flag, and switching the simulation off must
    // reset it to 0 as well.
    AreaProject.SimFault = 1;

    // The second trigger unchecks the action, which hides the dock. The close button's route to
    // the same result is covered by closeButtonOfADockActsAsUncheckingItsAction().
    simulation->trigger();
    for (const char *name : groups)
        QVERIFY2(!child<QGroupBox>(&window, name)->isChecked(), name);
    QVERIFY(!AreaProject.SimInputEnable);
    QVERIFY(!AreaProject.SimOutputEnable);
    QVERIFY(!AreaProject.SimFaultEnable);
    QVERIFY(!AreaProject.SimCaseEnable);
    QCOMPARE(AreaProject.SimFault, uint8_t(0));
    QVERIFY(!dock(&window, "IOSimulationDock")->isVisible());
}

void TestMainWindow::closeButtonOfADockActsAsUncheckingItsAction_data()
{
    QTest::addColumn<QString>("dockName");
    QTest::addColumn<QString>("actionName");
    // The mode expected after the dock is closed. Only the edit dock changes it, to 1, because
    // closing it counts as unchecking Edition.
    QTest::addColumn<int>("monitoring");
    QTest::newRow("edition") << "EditionControlDock"
                             << "Edition" << 1;
    QTest::newRow("sensor settings") << "SensorSettingDock"
                                     << "SensorSetting" << 0;
    QTest::newRow("data table") << "DataTableDock"
                                << "DataTable" << 0;
    QTest::newRow("IO simulation") << "IOSimulationDock"
                                   << "IOSimulation" << 0;
}

void TestMainWindow::closeButtonOfADockActsAsUncheckingItsAction()
{
    QFETCH(QString, dockName);
    QFETCH(QString, actionName);
    QFETCH(int, monitoring);
    MainWindow window;
    window.show();
    // Everything is switched on for each row, so closing one of the other three docks can show
    // that it leaves the simulation alone.
    startSimulating(&window);
    QDockWidget *closed = dock(&window, qPrintable(dockName));
    QVERIFY(closed->isVisible());

    // This is the object name Qt gives the close button in a dock's title bar. Clicking it takes
    // the user's path, which does not pass through the action.
    QTest::mouseClick(child<QAbstractButton>(closed, "qt_dockwidget_closebutton"), Qt::LeftButton);

    QVERIFY(!closed->isVisible());
    QVERIFY(!action(&window, qPrintable(actionName))->isChecked());
    QCOMPARE(window.monitoringMode(), monitoring);
    // Only the simulation dock's own close ends the simulation.
    QCOMPARE(anySimulation(), dockName != QLatin1String("IOSimulationDock"));
    // init() does not reset these flags, and three of the four rows leave them on, so they would
    // leak into the next test.
    AreaProject.SimInputEnable = AreaProject.SimOutputEnable = false;
    AreaProject.SimFaultEnable = AreaProject.SimCaseEnable = false;

    // The action brings the dock back as before.
    action(&window, qPrintable(actionName))->trigger();
    QVERIFY(closed->isVisible());
    // For the edit dock this is a change back from 1; for the others the mode was 0 throughout.
    QCOMPARE(window.monitoringMode(), 0);
}

// Qt reports a dock hidden behind another tab through visibilityChanged(false), just as it does
// for a closed one. The window must tell the two apart and keep the action checked and the
// simulation running.
void TestMainWindow::simulationDockTabbedBehindAnotherKeepsSimulating()
{
    MainWindow window;
    window.show();
    startSimulating(&window);
    QDockWidget *simulationDock = dock(&window, "IOSimulationDock");
    QDockWidget *dataDock = dock(&window, "DataTableDock");
    // Attached before the docks are tabbed so that no signal is missed.
    QSignalSpy visibility(simulationDock, &QDockWidget::visibilityChanged);
    window.tabifyDockWidget(simulationDock, dataDock);
    dataDock->raise();
    // Runs the event loop until the latest signal carries false; the isEmpty() test keeps last()
    // off an empty list. Without this wait the checks below could pass before the window had heard
    // of the change.
    QTRY_VERIFY(!visibility.isEmpty() && !visibility.last().first().toBool());

    QVERIFY(action(&window, "IOSimulation")->isChecked());
    // Tested flag by flag, since anySimulation() would also be true with three of them lost.
    QVERIFY(AreaProject.SimInputEnable && AreaProject.SimOutputEnable);
    QVERIFY(AreaProject.SimFaultEnable && AreaProject.SimCaseEnable);
    QVERIFY(child<QGroupBox>(&window, "FaultGroupBox")->isChecked());
    AreaProject.SimInputEnable = AreaProject.SimOutputEnable = false;
    AreaProject.SimFaultEnable = AreaProject.SimCaseEnable = false;
}

void TestMainWindow::menusAndToolBars()
{
    MainWindow window;
    QStringList menus;
    for (QAction *entry : window.menuBar()->actions())
        menus << entry->menu()->objectName();
    QCOMPARE(menus,
             QStringList({"File", "Edit", "View", "Setting", "Connections", "Display", "Language",
                          "Help"}));

    // The action exists but must not be offered anywhere. findChildren() searches all levels, so
    // submenus and the tool bars inside docks are covered too.
    QAction *japanese = action(&window, "Japanese");
    for (QMenu *menu : window.findChildren<QMenu *>())
        QVERIFY2(!menu->actions().contains(japanese), qPrintable(menu->objectName()));
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        QVERIFY2(!bar->actions().contains(japanese), qPrintable(bar->objectName()));

    // The "New" menu sits on a tool button in front of "Open".
    auto *fileBar = child<QToolBar>(&window, "FileToolBar");
    // widgetForAction() returns the widget that the bar shows for an action. The cast gives null
    // if that is no tool button, hence the check before newButton is used.
    auto *newButton
        = qobject_cast<QToolButton *>(fileBar->widgetForAction(fileBar->actions().first()));
    QVERIFY(newButton);
    QCOMPARE(newButton->menu(), child<QMenu>(&window, "New"));
    // In this mode only the arrow opens the menu; the button itself stays a separate click.
    QCOMPARE(newButton->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(fileBar->actions().at(1), action(&window, "Open"));

    // Searching from the dock instead of the window also proves that the bar sits inside it.
    auto *editBar
        = child<QToolBar>(child<QWidget>(&window, "EditionControlDock"), "EditionMenuToolBar");
    // Compares pointers in order, so the bar must hold the window's own actions, not copies, in
    // exactly this sequence.
    QCOMPARE(
        editBar->actions(),
        QList<QAction *>({action(&window, "Copy"), action(&window, "Cut"), action(&window, "Paste"),
                          action(&window, "Delete"), action(&window, "DeleteAll")}));
    auto *sensorBar
        = child<QToolBar>(child<QWidget>(&window, "SensorSettingDock"), "SensorMenuToolBar");
    QCOMPARE(
        sensorBar->actions(),
        QList<QAction *>({action(&window, "ReadAllSetting"), action(&window, "WriteAllSetting")}));
}

FIELDMARK_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
