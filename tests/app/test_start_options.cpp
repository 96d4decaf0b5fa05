// The program's command line: texts answered without a window, and a file named there opened
// as the start-up dialog's "Open" or "Open Recording" would open it.

#include "dialogs/create.h"
#include "mainwindow.h"
#include "model/project_file.h"
#include "recording/recording.h"
#include "start_options.h"
#include "stored_settings.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>

// Checks the command line in two layers. Argument lists go straight into asksForTextOnly and
// parseStartOptions, with no window built; openNamedFile is then run on a real MainWindow with
// files written into a temporary directory. Before each test, init() fixes the program's name and
// version and resets the stored settings and the global AreaProject, so a change seen afterwards
// comes from the test itself. In the window tests the recording prompts are created before the
// window and so outlive it. This declaration lets an action travel through a data table column.
Q_DECLARE_METATYPE(StartOptions::Action)

namespace {

// A short write counts as failure. The file is closed when the function returns, so the caller can
// open it by name at once.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestStartOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textOnlyRequestsNeedNoWindow_data();
    void textOnlyRequestsNeedNoWindow();
    void helpNamesEveryOptionAndTheFile();
    void versionIsTheProgramsNameAndVersion();
    void oneFileIsTakenMoreAreRefused_data();
    void oneFileIsTakenMoreAreRefused();
    void namedProjectOpensWithTheRangeOfItsTag();
    void namedFileThatIsNoProjectIsRefusedAsOpenRefusesIt();
    void namedRecordingOpensInThePlayer();
};

void TestStartOptions::init()
{
    QCoreApplication::setApplicationName(QStringLiteral("fieldmark"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
    // Stored settings outlive a test function, so they are emptied before each one.
    StoredSettings::open().clear();
    AreaProject = AREA_PROJECT();
}

void TestStartOptions::textOnlyRequestsNeedNoWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("textOnly");
    QTest::newRow("nothing") << QStringList {"fieldmark"} << false;
    QTest::newRow("a file") << QStringList {"fieldmark", "hall.QZ20"} << false;
    QTest::newRow("--help") << QStringList {"fieldmark", "--help"} << true;
    QTest::newRow("-h") << QStringList {"fieldmark", "-h"} << true;
    QTest::newRow("--version") << QStringList {"fieldmark", "--version"} << true;
    QTest::newRow("-v") << QStringList {"fieldmark", "-v"} << true;
    QTest::newRow("--manual-path") << QStringList {"fieldmark", "--manual-path"} << true;
    // The list is the raw one, with the toolkit's own option and its value still in it, so the
    // request has to be found behind them.
    QTest::newRow("toolkit option before --help")
        << QStringList {"fieldmark", "-platform", "offscreen", "--help"} << true;
    QTest::newRow("toolkit option and a file")
        << QStringList {"fieldmark", "-platform", "offscreen", "hall.QZ20"} << false;
}

void TestStartOptions::textOnlyRequestsNeedNoWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, textOnly);
    QCOMPARE(asksForTextOnly(arguments), textOnly);
}

void TestStartOptions::helpNamesEveryOptionAndTheFile()
{
    const StartOptions options = parseStartOptions({"fieldmark", "--help"});
    QCOMPARE(options.action, StartOptions::Action::PrintText);
    // The second argument of QVERIFY2 names the missing part when the check fails.
    for (const char *part :
         {"-h, --help", "-v, --version", "--manual-path", "[file]", ".fmrec", ".QZ05"})
        QVERIFY2(options.text.contains(QLatin1String(part)), part);
}

void TestStartOptions::versionIsTheProgramsNameAndVersion()
{
    const StartOptions options = parseStartOptions({"fieldmark", "--version"});
    QCOMPARE(options.action, StartOptions::Action::PrintText);
    QCOMPARE(options.text, QStringLiteral("fieldmark 1.3.0\n"));
}

void TestStartOptions::oneFileIsTakenMoreAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartOptions::Action>("action");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList {"fieldmark"} << StartOptions::Action::OpenWindow
                          << QString();
    // The space checks that one argument stays one path and is not split.
    QTest::newRow("one") << QStringList {"fieldmark", "/tmp/a b.QZ20"}
                         << StartOptions::Action::OpenWindow << QStringLiteral("/tmp/a b.QZ20");
    // With two names neither is kept: the file comes back empty along with the refusal.
    QTest::newRow("two") << QStringList {"fieldmark", "a.QZ20", "b.QZ20"}
                         << StartOptions::Action::Refuse << QString();
    QTest::newRow("unknown option")
        << QStringList {"fieldmark", "--frobnicate"} << StartOptions::Action::Refuse << QString();
    QTest::newRow("manual path") << QStringList {"fieldmark", "--manual-path"}
                                 << StartOptions::Action::PrintManualPaths << QString();
}

void TestStartOptions::oneFileIsTakenMoreAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartOptions::Action, action);
    QFETCH(QString, file);
    const StartOptions options = parseStartOptions(arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.file, file);
    // Only a refusal carries text among these rows. The rule would not hold for PrintText, which
    // has text too, so such a row does not belong in this table.
    QCOMPARE(options.text.isEmpty(), action != StartOptions::Action::Refuse);
}

void TestStartOptions::namedProjectOpensWithTheRangeOfItsTag()
{
    RecordingPrompts prompts;
    MainWindow window;
    QTemporaryDir dir;
    QList<CaseArea> cases = AREA_PROJECT().Cases;
    // One case differs from the defaults that init() put into AreaProject, so the comparison below
    // fails if the file was not read.
    cases[3].Out1Shape = 2;
    cases[3].Out1Coord = {QPoint(-500, 500), QPoint(500, 500), QPoint(500, 900), QPoint(-500, 900)};
    QVector<int> settings(ProjectSettingCount, 0);
    // A value other than zero that has to come out again in the RS485 address box, which shows
    // that the settings reach the widgets and not only the project.
    settings[4] = 7;
    const QString file = dir.filePath("hall.QZ30");
    QVERIFY(writeBytes(file, writeProjectFile(LASER_30, settings, cases).toLatin1()));

    openNamedFile(window, file);
    QVERIFY(prompts.messages.isEmpty());
    // No prompt was shown for it: the next one gets a cancelled answer again.
    QVERIFY(prompts.fileCaptions.isEmpty());
    QCOMPARE(window.deviceType(), LASER_30);
    QVERIFY(AreaProject.Cases == cases);
    QCOMPARE(child<QSpinBox>(&window, "Para_RS485IDAddress")->value(), 7);
    QVERIFY(!window.startUpDialog()->isVisible());
    // Whatever prompts stand in while the file is opened, the recording ones must be back in place
    // afterwards.
    QCOMPARE(&UserPrompts::current(), &prompts);
}

void TestStartOptions::namedFileThatIsNoProjectIsRefusedAsOpenRefusesIt()
{
    RecordingPrompts prompts;
    MainWindow window;
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.QZ20");
    // The ending is that of a project and only the content is wrong, so the refusal has to come
    // from reading the file.
    QVERIFY(writeBytes(file, "shopping list\n"));
    const QList<CaseArea> before = AreaProject.Cases;

    openNamedFile(window, file);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, UserPrompts::Icon::Information);
    QVERIFY(AreaProject.Cases == before);
    // The type is the one the window had before, although the file's ending names another.
    QCOMPARE(window.deviceType(), LASER_05);
}

void TestStartOptions::namedRecordingOpensInThePlayer()
{
    RecordingPrompts prompts;
    MainWindow window;
    QTemporaryDir dir;
    Recording::Header header;
    header.deviceType = LASER_20;
    header.cases = AREA_PROJECT().Cases;
    const QString file = dir.filePath("run1.fmrec");
    // The recording is a header without any data after it, which is enough for the player to open.
    QVERIFY(writeBytes(file, Recording::encodeHeader(header)));

    openNamedFile(window, file);
    // The window is never shown, so isVisible() would be false for every widget in it. isHidden()
    // tells whether the tool bar itself was hidden.
    QVERIFY(!child<QToolBar>(&window, "PlayerToolBar")->isHidden());
    QVERIFY(prompts.fileCaptions.isEmpty());
    QVERIFY(!window.startUpDialog()->isVisible());
}

FIELDMARK_TEST_MAIN(TestStartOptions)
#include "test_start_options.moc"
