/*
 * Checks that the window, its dialogs, its prompts and Qt's own texts follow a switch between
 * Chinese and English while the program runs. Data rows name a widget by kind, name and index and
 * give its text in both languages; textOf reads what is on screen, and the test bodies switch by
 * triggering the two language actions. The chosen language lives in the stored settings and in
 * translators installed on the application, which both outlive a window. So the settings are
 * emptied before each test, and a stored language must be written before the window is built.
 */
#include "mainwindow.h"
#include "model/whole_file.h"
#include "stored_settings.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"
#include "verify/verification_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>

namespace {

// The text a user reads on a widget of the given kind; index picks a tab, item or column.
QString textOf(QWidget *root, const QString &kind, const QString &name, int index)
{
    // Kinds are strings because they come straight from the data rows. Only tab, combo and header
    // use the index, and a window needs no name, since the root itself is read.
    if (kind == QLatin1String("window"))
        return root->windowTitle();
    if (kind == QLatin1String("menu"))
        return child<QMenu>(root, name)->title();
    if (kind == QLatin1String("action"))
        return child<QAction>(root, name)->text();
    if (kind == QLatin1String("dock"))
        return child<QDockWidget>(root, name)->windowTitle();
    if (kind == QLatin1String("toolbar"))
        return child<QToolBar>(root, name)->windowTitle();
    if (kind == QLatin1String("label"))
        return child<QLabel>(root, name)->text();
    if (kind == QLatin1String("lineedit"))
        return child<QLineEdit>(root, name)->text();
    // QAbstractButton is the common base, so one kind serves push buttons and check boxes alike.
    if (kind == QLatin1String("button"))
        return child<QAbstractButton>(root, name)->text();
    if (kind == QLatin1String("group"))
        return child<QGroupBox>(root, name)->title();
    if (kind == QLatin1String("tab"))
        return child<QTabWidget>(root, name)->tabText(index);
    // An index outside the box gives an empty text, so a wrong index in a row shows up as a failed
    // comparison and not as a crash.
    if (kind == QLatin1String("combo"))
        return child<QComboBox>(root, name)->itemText(index);
    if (kind == QLatin1String("header")) {
        QTableWidgetItem *item = child<QTableWidget>(root, name)->horizontalHeaderItem(index);
        // A column without a header item gives null here, as after clear() on the table. The
        // marker text turns that into a readable mismatch.
        return item ? item->text() : QStringLiteral("<no header item>");
    }
    // A mistyped kind in a data row stops the run at once instead of being compared as an empty
    // text.
    qFatal("unknown widget kind %s", qPrintable(kind));
    return {};
}

void toEnglish(MainWindow &window)
{
    // The switch goes through the action, as the user's click does, so the tests cover the whole
    // path and not just the loading of a translation.
    child<QAction>(&window, QStringLiteral("English"))->trigger();
}

void toChinese(MainWindow &window)
{
    child<QAction>(&window, QStringLiteral("Chinese"))->trigger();
}

// The application also posts a language-change event to every window; let it arrive.
void deliverPostedEvents()
{
    // Posted events wait for an event loop, and a test body does not run one by itself. The first
    // call delivers the language changes to every receiver; the second handles whatever they set
    // off.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
}

// One entry per line of the notes, ten in all. Neighbouring literals without a comma between them
// form a single entry, so a comma lost or added here changes the number of lines expected. Leading
// spaces are part of the text.
const QStringList EnglishNotes = {
    "Version: 1.3.0:",
    "    Product Release",
    "Increase the channel auto-switching function in monitor mode to optimize the graphical "
    "display interface.",
    "Increase the Ethernet mode and increase the Ethernet version. The laser scanning frequency "
    "can be adjusted.",
    "Increase noise filter level setting",
    "Add multiple graphic display methods: area, point cloud, line segment.",
    "Solve the problem that over protection is easy to trigger.",
    "Zoom in the window to observe millimeter accuracy.",
    "Solve the pop-up window caused by the incompatibility of the runtime version.",
    "Adding the sensor IP address can be all configured, and the sensor software version is "
    "V1.9 or higher.",
};

// Line for line the counterpart of EnglishNotes, so both lists must keep the same length and order
// when a note is added.
const QStringList ChineseNotes = {
    "软件版本: 1.3.0:",
    "    产品发布",
    "增加监控模式下通道自动切换功能，优化图形显示界面。",
    "增加以太网模式，增加以太网版本激光扫描频率角度可调。",
    "增加噪声过滤等级设置。",
    "增加多种图形显示方式：区域，点云，线段。",
    "解决超过保护容易触发的问题。",
    "视窗放大可以观察到毫米级别精度。",
    "解决运行库版本不兼容导致的弹窗。",
    "增加传感器IP地址可全部配置，传感器软件版本V1.9或更高。",
};

// Adds one row in the order of the columns that windowTextsFollowTheLanguage_data declares; QTest
// matches values to columns by position alone. The Chinese literals are UTF-8, hence fromUtf8
// throughout.
void addTextRow(const char *row, const char *kind, const char *name, int index, const char *english,
                const char *chinese)
{
    QTest::newRow(row) << QString::fromUtf8(kind) << QString::fromUtf8(name) << index
                       << QString::fromUtf8(english) << QString::fromUtf8(chinese);
}

// The same for the dialog table, which has the dialog's name as an extra first column.
void addDialogRow(const char *row, const char *dialogName, const char *kind, const char *name,
                  int index, const char *english, const char *chinese)
{
    QTest::newRow(row) << QString::fromUtf8(dialogName) << QString::fromUtf8(kind)
                       << QString::fromUtf8(name) << index << QString::fromUtf8(english)
                       << QString::fromUtf8(chinese);
}

} // namespace

// The tests share the stored settings, the global project and the application's translators. Each
// builds its own window, and starts from Chinese unless it stores or picks a language itself.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void windowTextsFollowTheLanguage_data();
    void windowTextsFollowTheLanguage();
    void dialogTextsFollowTheLanguage_data();
    void dialogTextsFollowTheLanguage();
    void storedLanguageSetsTheStartingTexts_data();
    void storedLanguageSetsTheStartingTexts();
    void switchingKeepsIndicesAndCheckStates();
    void releaseNotesFollowTheLanguage();
    void closePromptSpeaksChinese();
    void clearedTableGetsItsHeadersBack();
    void qtsOwnTextsFollowTheLanguage();
    void systemErrorDetailsFollowTheLanguage();
    void everyPlaceNamesAShapeAlike_data();
    void everyPlaceNamesAShapeAlike();
    void verificationTimeIsWrittenInTheProgramsLanguage();
};

void TestLanguageSwitch::init()
{
    // With nothing stored a window starts in Chinese, and the first comparison of many tests
    // counts on that. sync() writes the removal out at once, before a window opens the settings
    // again.
    QSettings settings = StoredSettings::open();
    settings.clear();
    settings.sync();
    // The project is global. A flag left raised by a test that failed halfway would make a later
    // window ask before it closes.
    AreaProject.Modified = false;
}

void TestLanguageSwitch::windowTextsFollowTheLanguage_data()
{
    // Each row is a run of its own with a new window, so one wrong text does not hide the others.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    addTextRow("menu", "menu", "ViewMode", 0, "Mode", "视图");
    addTextRow("action", "action", "SaveAs", 0, "Save As", "另存为");
    // The English word is the same as on the close prompt's button, but the Chinese is not: 保存文件
    // here, 保存 there. The English text alone therefore cannot pick the translation.
    addTextRow("action sharing the prompt's text", "action", "Save", 0, "Save", "保存文件");
    // The action and the dock both read "IO Simulation" in English and differ in Chinese, so each
    // needs its own entry.
    addTextRow("action named like a dock", "action", "IOSimulation", 0, "IO Simulation",
               "输入输出仿真");
    addTextRow("dock", "dock", "IOSimulationDock", 0, "IO Simulation", "IO端口仿真");
    addTextRow("line edit", "lineedit", "RegionsLineText", 0, "Regions", "编辑");
    addTextRow("label", "label", "label_Hysteresis", 0, "Hysteresis", "关闭滞后比例");
    // The two "Operation" labels, here and in the next row, are another such pair: 车辆通道组别 when
    // editing, 车辆操作模式 when simulating.
    addTextRow("edit dock operation", "label", "label_VehicleOptionMode", 0, "Operation",
               "车辆通道组别");
    addTextRow("simulation operation", "label", "label_SimOptionMode", 0, "Operation",
               "车辆操作模式");
    addTextRow("tab title", "tab", "ParametersEditTab", 1, "CaseChannel", "智能选择");
    addTextRow("coordinate type tab", "tab", "CoordinatesTypeOut3", 1, "Controls Polar",
               "角度距离");
    addTextRow("group box", "group", "DependetBox2", 0, "Dependent", "依靠模式");
    addTextRow("simulation group box", "group", "CaseSimulationBox", 0, "Simulation CaseChannel",
               "智能选择仿真");
    addTextRow("check box", "button", "CheckSimplifyResultOut3", 0, "Simplify The Result",
               "简单采样");
    addTextRow("output logic item 0", "combo", "Para_SensorOutputLogic", 0, "Active High",
               "常闭方式");
    addTextRow("output logic item 1", "combo", "Para_SensorOutputLogic", 1, "Active Low",
               "常开方式");
    // "Type 4" also has two Chinese texts, depending on the box it stands in.
    addTextRow("vehicle type item", "combo", "VehicleOptionMode", 4, "Type 4", "通道组4");
    addTextRow("simulated type item", "combo", "SimOptionMode", 4, "Type 4", "操作模式4");
    addTextRow("filter item", "combo", "ScanFilterLevel", 0, "Close", "关闭");
    addTextRow("data table header", "header", "DataTableWidget", 2, "Intensity", "反光强度");
    addTextRow("polar table header", "header", "PolarTableWidgeOut2", 2, "Th [deg]", "角度[deg]");

    // Texts that read the same in both languages.
    addTextRow("window title", "window", "", 0, "MainWindow", "MainWindow");
    // The text stays Chinese in English too; the row holds it in place through both switches.
    addTextRow("5 m", "action", "Laser05", 0, "5米", "5米");
    addTextRow("50 m", "action", "Laser50", 0, "50米", "50米");
    addTextRow("language action", "action", "Chinese", 0, "简体中文", "简体中文");
    addTextRow("tool bar", "toolbar", "ConnectToolBar", 0, "链接", "链接");
    addTextRow("hysteresis percent", "combo", "Area_Hysteresis", 10, "10%", "10%");
    addTextRow("detection size", "combo", "Area_DetectionSize", 0, "0.5°", "0.5°");
    addTextRow("baud rate", "combo", "Para_RS485BaudRate", 4, "115200", "115200");
    addTextRow("millimetres", "label", "label_mm2", 0, "mm", "mm");
}

void TestLanguageSwitch::windowTextsFollowTheLanguage()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    // No language is stored after init(), so the window has to come up in Chinese before any
    // switch.
    MainWindow window;
    QCOMPARE(textOf(&window, kind, name, index), chinese);

    toEnglish(window);
    QCOMPARE(textOf(&window, kind, name, index), english);
    // Choosing the language already in use, and then letting the posted event arrive, must change
    // nothing. Texts that were translated from what is on screen, or added to it, would go wrong
    // on this second pass.
    toEnglish(window);
    deliverPostedEvents();
    QCOMPARE(textOf(&window, kind, name, index), english);

    toChinese(window);
    QCOMPARE(textOf(&window, kind, name, index), chinese);
    toChinese(window);
    deliverPostedEvents();
    QCOMPARE(textOf(&window, kind, name, index), chinese);
}

void TestLanguageSwitch::dialogTextsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    // These dialogs are never opened in the test; they exist as soon as the main window does, and
    // their texts must be right before they are first shown.
    addDialogRow("about title", "About", "window", "", 0, "About", "关于");
    addDialogRow("about version", "About", "label", "label_Ver", 0, "Version: 1.3.0",
                 "软件版本: 1.3.0");
    addDialogRow("about close button", "About", "button", "Button_Close", 0, "关闭", "关闭");
    addDialogRow("start-up title", "Create", "window", "", 0, "Welcome to Fieldmark",
                 "欢迎使用Fieldmark");
    addDialogRow("start-up create", "Create", "button", "Button_Create", 0, "Create", "创建");
    addDialogRow("start-up tab", "Create", "tab", "ConnecttabWidget", 1, "Ethernet", "以太网");
    addDialogRow("start-up 5 m", "Create", "combo", "LaserSensorType", 0, "5米", "5米");
    addDialogRow("start-up 50 m", "Create", "combo", "LaserSensorType", 4, "50米", "50米");
    addDialogRow("serial title", "SettingsDialog", "window", "", 0, "Serial Setting", "串口设置");
    addDialogRow("serial enter", "SettingsDialog", "button", "Enter", 0, "Enter", "确定");
    addDialogRow("serial parity entry", "SettingsDialog", "combo", "parityBox", 0, "None", "None");
    addDialogRow("ethernet title", "EthnertSetting", "window", "", 0, "Ethnert Setting",
                 "以太网设置");
    addDialogRow("ethernet enter", "EthnertSetting", "button", "Enter", 0, "OK", "确定");
    addDialogRow("ethernet label", "EthnertSetting", "label", "label_IPAddress", 0,
                 "传感器以太网IP地址", "传感器以太网IP地址");
}

void TestLanguageSwitch::dialogTextsFollowTheLanguage()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    MainWindow window;
    // The pointer is fetched once and used across both switches, so the dialogs have to be
    // retranslated in place. Building them anew on a switch would leave it dangling.
    QWidget *shown = topLevel(dialogName);
    QCOMPARE(textOf(shown, kind, name, index), chinese);
    toEnglish(window);
    // Read before any posted event is delivered: the switch itself must have changed the text
    // already. The check after the delivery shows that the event does not undo it.
    QCOMPARE(textOf(shown, kind, name, index), english);
    deliverPostedEvents();
    QCOMPARE(textOf(shown, kind, name, index), english);
    toChinese(window);
    QCOMPARE(textOf(shown, kind, name, index), chinese);
}

void TestLanguageSwitch::storedLanguageSetsTheStartingTexts_data()
{
    // A QVariant column lets a row hold "nothing stored" as an invalid value, which is different
    // from a stored 0.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << QVariant(1) << true;
    QTest::newRow("Chinese") << QVariant(0) << false;
    // A number that stands for no language falls back to Chinese, just as a missing one does.
    QTest::newRow("unknown number") << QVariant(2) << false;
    QTest::newRow("nothing stored") << QVariant() << false;
}

void TestLanguageSwitch::storedLanguageSetsTheStartingTexts()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, english);
    // Start from the other language, so a translator left installed cannot pass the test.
    {
        // A row that expects English first runs a window with 0 stored, the others one with 1. The
        // inner scope destroys that window before the value under test is written, so it cannot
        // overwrite it, and topLevel() later finds only the new window's dialogs.
        StoredSettings::open().setValue(StoredSettings::Language, english ? 0 : 1);
        MainWindow previous;
    }
    // Storing an invalid QVariant would still create the key, so "nothing stored" has to be a
    // removal.
    if (stored.isValid())
        StoredSettings::open().setValue(StoredSettings::Language, stored);
    else
        StoredSettings::open().remove(StoredSettings::Language);

    MainWindow window;
    // language() reports the language in use, so a stored 2 reads back as 0.
    QCOMPARE(window.language(), english ? 1 : 0);
    QCOMPARE(textOf(&window, "menu", "File", 0), english ? "File" : "文件");
    QCOMPARE(textOf(topLevel("Create"), "button", "Button_Create", 0), english ? "Create" : "创建");
    QCOMPARE(topLevel("About")->windowTitle(), english ? "About" : "关于");
}

void TestLanguageSwitch::switchingKeepsIndicesAndCheckStates()
{
    MainWindow window;
    struct ComboChoice
    {
        const char *name;
        int index;
    };
    // No choice here is 0. A box that is emptied and refilled on a switch falls back to its first
    // entry, and that would go unnoticed if the first entry had been chosen. The same holds for
    // the tabs below.
    const ComboChoice choices[]
        = {{"Para_SensorOutputLogic", 1}, {"SimOptionMode", 3}, {"VehicleOptionMode", 2},
           {"ScanFilterLevel", 2},        {"MethodOut2", 1},    {"Area_Hysteresis", 5},
           {"Para_ControlMode", 4}};
    for (const ComboChoice &choice : choices)
        child<QComboBox>(&window, choice.name)->setCurrentIndex(choice.index);
    const std::pair<const char *, int> tabs[]
        = {{"ParametersEditTab", 1}, {"AreaEditTab", 2}, {"CoordinatesTypeOut1", 1}};
    for (const auto &tab : tabs)
        child<QTabWidget>(&window, tab.first)->setCurrentIndex(tab.second);
    child<QAbstractButton>(&window, "CheckSimplifyResultOut1")->setChecked(true);
    child<QGroupBox>(&window, "FaultGroupBox")->setChecked(true);
    // One action is switched off and another triggered, so both kinds of change from the starting
    // state have to survive.
    child<QAction>(&window, "Distance")->setChecked(false);
    child<QAction>(&window, "DispCloud")->trigger();

    // The spy is made after the choices, so it counts changes from the switches alone. The final
    // index is not proof enough: a box refilled and set back ends up right, but on the way it
    // signals changes that the window would take for the user's.
    QSignalSpy indexChanges(child<QComboBox>(&window, "Para_SensorOutputLogic"),
                            QOverload<int>::of(&QComboBox::currentIndexChanged));
    toEnglish(window);
    deliverPostedEvents();
    toChinese(window);
    deliverPostedEvents();

    QCOMPARE(indexChanges.count(), 0);
    for (const ComboChoice &choice : choices)
        QCOMPARE(child<QComboBox>(&window, choice.name)->currentIndex(), choice.index);
    for (const auto &tab : tabs)
        QCOMPARE(child<QTabWidget>(&window, tab.first)->currentIndex(), tab.second);
    QVERIFY(child<QAbstractButton>(&window, "CheckSimplifyResultOut1")->isChecked());
    QVERIFY(child<QGroupBox>(&window, "FaultGroupBox")->isChecked());
    // What was not touched is checked as well: this box must stay off and Intensity on, or a
    // switch has set states of its own.
    QVERIFY(!child<QGroupBox>(&window, "InportGrouptBox")->isChecked());
    QVERIFY(!child<QAction>(&window, "Distance")->isChecked());
    QVERIFY(child<QAction>(&window, "Intensity")->isChecked());
    QVERIFY(child<QAction>(&window, "DispCloud")->isChecked());
    QVERIFY(!child<QAction>(&window, "DispGraph")->isChecked());
}

void TestLanguageSwitch::releaseNotesFollowTheLanguage()
{
    MainWindow window;
    auto *notes = child<QTextEdit>(topLevel("About"), "NoteMessage");
    // Shown, not editable, and still scrollable.
    QVERIFY(notes->isReadOnly());
    QVERIFY(notes->isEnabled());
    QCOMPARE(notes->font().family(), QStringLiteral("Times"));
    QCOMPARE(notes->font().pointSize(), 10);
    QCOMPARE(notes->font().weight(), 87);

    // The whole list is compared, so a line too many, too few or out of order fails as well as a
    // wrong text.
    QCOMPARE(notes->toPlainText().split('\n'), ChineseNotes);
    toEnglish(window);
    QCOMPARE(notes->toPlainText().split('\n'), EnglishNotes);
    // Twice in a row, and once more through the posted event: never appended twice.
    toEnglish(window);
    deliverPostedEvents();
    QCOMPARE(notes->toPlainText().split('\n'), EnglishNotes);
    toChinese(window);
    QCOMPARE(notes->toPlainText().split('\n'), ChineseNotes);
}

void TestLanguageSwitch::closePromptSpeaksChinese()
{
    // Declared before the window, so the prompts are still there while the window is destroyed.
    RecordingPrompts prompts;
    // Answers count the buttons from 0, so 2 is the third one, 取消.
    prompts.answers.enqueue(2);
    MainWindow window;
    window.show();
    AreaProject.Modified = true;

    // close() gives false when the window refuses to close, which is what cancelling must lead to.
    QVERIFY(!window.close());
    QCOMPARE(prompts.messages.size(), 1);
    const RecordingPrompts::Message &box = prompts.messages.first();
    QCOMPARE(box.title, QStringLiteral("警告"));
    QCOMPARE(box.text, QStringLiteral("关于应用程序\n您修改了数据直接退出而不保存？"));
    QCOMPARE(box.buttons, QStringList({"保存", "关闭", "取消"}));
    // The flag belongs to the global project and outlives this window; left raised, it would make
    // the next one ask too.
    AreaProject.Modified = false;
}

void TestLanguageSwitch::clearedTableGetsItsHeadersBack()
{
    MainWindow window;
    // Clearing a table also takes its header items away.
    child<QTableWidget>(&window, "DataTableWidget")->clear();
    // This goes further than clear(): the columns themselves are gone. The switch has to bring
    // back the column count as well as the header items, or column 2 below has nothing to read.
    child<QTableWidget>(&window, "CoordTableWidgetOut1")->setColumnCount(0);

    toEnglish(window);
    QCOMPARE(textOf(&window, "header", "DataTableWidget", 0), QStringLiteral("Step"));
    QCOMPARE(textOf(&window, "header", "CoordTableWidgetOut1", 2), QStringLiteral("Y [mm]"));
    toChinese(window);
    QCOMPARE(textOf(&window, "header", "DataTableWidget", 1), QStringLiteral("距离[mm]"));
}

void TestLanguageSwitch::qtsOwnTextsFollowTheLanguage()
{
    MainWindow window;
    toChinese(window);
    // These contexts belong to Qt and not to the program, so the answers come from Qt's own
    // translations, which must be switched along with the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString::fromUtf8("确定"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), QString::fromUtf8("后退"));
    toEnglish(window);
    // translate() hands back the source text when no translator knows it. English therefore shows
    // here only if the Chinese Qt translator has really been taken out.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), QStringLiteral("Back"));
}

// Saving into a folder that does not exist: the reason and the system's detail both in
// Chinese, as the user reads them in the failure message.
void TestLanguageSwitch::systemErrorDetailsFollowTheLanguage()
{
    MainWindow window;
    QTemporaryDir dir;
    // The folder "missing" is never created, so opening the file fails for the same reason on each
    // call.
    const QString target = dir.filePath(QStringLiteral("missing/project.QZ05"));
    toChinese(window);
    // The message is put together during the call, in the language of that moment, so each call
    // follows its own switch.
    const QString chinese = writeWholeFile(target, "x");
    toEnglish(window);
    const QString english = writeWholeFile(target, "x");
    QVERIFY2(english.contains(QStringLiteral("No such file or directory")), qPrintable(english));
    QVERIFY2(chinese.contains(QString::fromUtf8("此文件或目录不存在")), qPrintable(chinese));
    // Guards against a mixed message, with a Chinese reason followed by the system's English
    // detail.
    QVERIFY2(!chinese.contains(QStringLiteral("No such file")), qPrintable(chinese));
}

void TestLanguageSwitch::everyPlaceNamesAShapeAlike_data()
{
    // The English shape name is both the row's name and the key that the translation is looked up
    // by.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("Polygon") << "Polygon" << QString::fromUtf8("多边形");
    QTest::newRow("Arc") << "Arc" << QString::fromUtf8("圆弧");
    QTest::newRow("Rectangle") << "Rectangle" << QString::fromUtf8("矩形");
    QTest::newRow("Straight") << "Straight" << QString::fromUtf8("直线");
    QTest::newRow("Fan") << "Fan" << QString::fromUtf8("扇形");
    QTest::newRow("Ratio") << "Ratio" << QString::fromUtf8("比例");
}

void TestLanguageSwitch::everyPlaceNamesAShapeAlike()
{
    QFETCH(QString, shape);
    QFETCH(QString, chinese);
    MainWindow window;
    toChinese(window);
    // translate() takes a plain C string, and this array owns it. For a shape without an entry it
    // returns the English name, which then fails the comparison.
    const QByteArray source = shape.toLatin1();
    // The verification, the report and the shape buttons' tips all take it from here.
    QCOMPARE(QCoreApplication::translate("ParameterChoices", source.constData()), chinese);
}

void TestLanguageSwitch::verificationTimeIsWrittenInTheProgramsLanguage()
{
    // A default-built QLocale is a copy of the current default, kept here so that it can be put
    // back.
    const QLocale system;
    // German is neither of the program's languages, so a time written in the default locale can be
    // told from one in the program's language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MainWindow window;
    toChinese(window);
    Verification result;
    result.time = QDateTime(QDate(2027, 1, 2), QTime(18, 5));
    result.complete = true;
    VerificationDialog dialog;
    dialog.showResult(result);
    const QString time = child<QLabel>(&dialog, "TimeLabel")->text();
    // Put back before the checks: a failed QVERIFY2 returns at once and would leave the German
    // default to later tests.
    QLocale::setDefault(system);
    QVERIFY2(
        time.contains(
            QLocale(QLocale::Chinese, QLocale::China).toString(result.time, QLocale::ShortFormat)),
        qPrintable(time));
    // The second half of the proof: if both locales wrote this time alike, the check above would
    // pass whichever was used.
    QVERIFY2(
        !time.contains(
            QLocale(QLocale::German, QLocale::Germany).toString(result.time, QLocale::ShortFormat)),
        qPrintable(time));
    dialog.close();
}

FIELDMARK_TEST_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
