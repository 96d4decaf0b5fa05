// "Export Report…" from the window: the file name comes from the prompt, the report names the
// project file last saved, and a target that cannot be written is reported.

#include "mainwindow.h"
#include "stored_settings.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Rig
{
    Rig()
    {
        StoredSettings::open().clear();
        AreaProject = AREA_PROJECT();
        window = std::make_unique<MainWindow>();
        trigger(window.get(), "English");
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    void exportTo(const QString &path)
    {
        prompts.saveNames.enqueue(path);
        trigger(window.get(), "ExportReport");
    }

    QTemporaryDir dir;
    RecordingPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestReportActions : public QObject
{
    Q_OBJECT

private slots:
    void reportAndPrintAreInTheFileMenuWithTheirShortcuts();
    void exportedReportNamesTheSavedProjectAndItsCases();
    void exportToAFolderThatDoesNotExistSaysWhy();
    void reportHashesTheSavedFileUntilTheProjectChanges();
};

void TestReportActions::reportAndPrintAreInTheFileMenuWithTheirShortcuts()
{
    Rig rig;
    const QMenu *file = child<QMenu>(rig.window.get(), "File");
    QCOMPARE(child<QAction>(rig.window.get(), "ExportReport")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QCOMPARE(child<QAction>(rig.window.get(), "Print")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+P")));
    QVERIFY(file->actions().contains(child<QAction>(rig.window.get(), "ExportReport")));
    QVERIFY(file->actions().contains(child<QAction>(rig.window.get(), "Print")));
}

void TestReportActions::exportedReportNamesTheSavedProjectAndItsCases()
{
    Rig rig;
    AreaProject.Cases[9].Out1Coord = {QPoint(2468, 1357), QPoint(-1122, 3344)};
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("plant.QZ05")));
    trigger(rig.window.get(), "Save");

    rig.exportTo(rig.path(QStringLiteral("handover")));
    QVERIFY(rig.prompts.messages.isEmpty());
    const QString text = pdfText(rig.path(QStringLiteral("handover.pdf")));
    for (const char *word : {"plant.QZ05", "Case 9", "2468", "1357", "-1122", "3344"})
        QVERIFY2(text.contains(QLatin1String(word)), word);
}

void TestReportActions::exportToAFolderThatDoesNotExistSaysWhy()
{
    Rig rig;
    const QString target = rig.path(QStringLiteral("missing/report.pdf"));
    rig.exportTo(target);
    QCOMPARE(rig.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = rig.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Critical);
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(target)), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("The folder does not exist.")), qPrintable(box.text));
    QVERIFY(!QFile::exists(rig.path(QStringLiteral("missing"))));
}

void TestReportActions::reportHashesTheSavedFileUntilTheProjectChanges()
{
    Rig rig;
    AreaProject.Cases[3].Out1Coord = {QPoint(100, 900), QPoint(-100, 900)};
    const QString project = rig.path(QStringLiteral("plant.QZ05"));
    rig.prompts.saveNames.enqueue(project);
    trigger(rig.window.get(), "Save");
    QFile saved(project);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(saved.readAll(), QCryptographicHash::Sha256).toHex());

    rig.exportTo(rig.path(QStringLiteral("saved.pdf")));
    const QString text = pdfText(rig.path(QStringLiteral("saved.pdf")));
    QVERIFY(text.split(QLatin1Char('\n')).contains(hash));
    QVERIFY(text.simplified().contains(QStringLiteral("of its bytes as saved")));

    AreaProject.Cases[3].Out1Coord.append(QPoint(0, 2000));
    AreaProject.Modified = true;
    rig.exportTo(rig.path(QStringLiteral("changed.pdf")));
    const QString changed = pdfText(rig.path(QStringLiteral("changed.pdf")));
    QVERIFY(!changed.contains(hash));
    QVERIFY(
        changed.simplified().contains(QStringLiteral("changes that are not saved in plant.QZ05")));
}

FIELDMARK_TEST_MAIN(TestReportActions)
#include "test_report_actions.moc"
