// "Export Report…" from the window: the file name comes from the prompt, the report names the
// project file last saved, and a target that cannot be written is reported.

#include "mainwindow.h"
#include "stored_settings.h"
#include "support/pdf_text.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

namespace {

void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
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

FIELDMARK_TEST_MAIN(TestReportActions)
#include "test_report_actions.moc"
