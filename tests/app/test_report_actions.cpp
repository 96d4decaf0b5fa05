// "Export Report…" from the window: the file name comes from the prompt, the report names the
// project file last saved, and a target that cannot be written is reported.

#include "mainwindow.h"
#include "stored_settings.h"
#include "support/pdf_text.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// The action's slots run inside this call, so file names and answers the action will ask for must
// be queued beforehand.
void trigger(QObject *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

// A fresh window on default settings and a default project for each test. Members are destroyed in
// reverse order, so the window goes first, while the prompts and the temporary folder still exist;
// keep it declared last.
struct Rig
{
    Rig()
    {
        // Settings and project are reset before the window is built, because its constructor may
        // already read them.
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
    void replacingAFileAsksAboutTheNameReallyWritten_data();
    void replacingAFileAsksAboutTheNameReallyWritten();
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
    // Set directly in the project, so Save and the export must both take the area from
    // AreaProject. Index 9 is expected as "Case 9": the report numbers cases from 0, as the list
    // does.
    AreaProject.Cases[9].Out1Coord = {QPoint(2468, 1357), QPoint(-1122, 3344)};
    // The project has no file yet, so Save asks for a name and takes this one.
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("plant.QZ05")));
    trigger(rig.window.get(), "Save");

    // Typed without an extension, yet the text is read from "handover.pdf" below, so the export
    // must add it.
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
    // The message shows the path as the platform writes it, with backslashes on Windows, so the
    // expected path is converted in the same way.
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(target)), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("The folder does not exist.")), qPrintable(box.text));
    // A failed export must not create the missing folder as a side effect.
    QVERIFY(!QFile::exists(rig.path(QStringLiteral("missing"))));
}

// Reports and recordings add their extension to a typed name; the question whether to replace
// a file is about the one that gets written.
void TestReportActions::replacingAFileAsksAboutTheNameReallyWritten_data()
{
    // "answer" is the button chosen in the replace question: 0 replaces, 1 asks for another name,
    // -1 dismisses the box. "asked" and "replaced" are the expected results.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("report, replace") << "ExportReport"
                                     << "handover.pdf"
                                     << "handover" << 0 << true << true;
    QTest::newRow("report, another name") << "ExportReport"
                                          << "handover.pdf"
                                          << "handover" << 1 << true << false;
    // The existing file has exactly the typed name, but the report goes to "handover.pdf". No
    // question may appear, the file must stay as it was, and the queued answer goes unused.
    QTest::newRow("report, typed name is not the one written") << "ExportReport"
                                                               << "handover"
                                                               << "handover" << 0 << false << false;
    QTest::newRow("recording, another name") << "Record"
                                             << "run.fmrec"
                                             << "run" << 1 << true << false;
    QTest::newRow("recording, dismissed") << "Record"
                                          << "run.fmrec"
                                          << "run" << -1 << true << false;
}

void TestReportActions::replacingAFileAsksAboutTheNameReallyWritten()
{
    QFETCH(QString, action);
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    Rig rig;
    QFile earlier(rig.path(existing));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\n");
    // Closed before the action runs, so its content is on disk and no open handle stands in the
    // way of replacing it.
    earlier.close();

    rig.prompts.answers.enqueue(answer);
    // Just one name is queued. After "another name" the second file prompt has none left to give,
    // which ends the attempt without a file being written.
    rig.prompts.saveNames.enqueue(rig.path(typed));
    trigger(rig.window.get(), qPrintable(action));

    QCOMPARE(rig.prompts.messages.size(), asked ? 1 : 0);
    if (asked) {
        const RecordingPrompts::Message box = rig.prompts.messages.first();
        QCOMPARE(box.icon, UserPrompts::Icon::Warning);
        // The question must name the existing file with its extension, not the name as typed:
        // typing "run" asks about "run.fmrec".
        QCOMPARE(box.text,
                 QDir::toNativeSeparators(rig.path(existing))
                     + QStringLiteral(" already exists.\nDo you want to replace it?"));
    }
    // "Another name" asks for a name again.
    QCOMPARE(rig.prompts.fileCaptions.size(), answer == 1 ? 2 : 1);
    QFile now(rig.path(existing));
    QVERIFY(now.open(QIODevice::ReadOnly));
    // Replacement is judged by content, since the path exists in either case.
    QCOMPARE(now.readAll() != QByteArray("earlier\n"), replaced);
    // Matters for the recording rows: a recording that was declined must not leave its action
    // checked.
    QVERIFY(!child<QAction>(rig.window.get(), "Record")->isChecked());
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
    // Worked out here from the bytes on disk, so the report is checked against the file itself and
    // not against a value held by the window.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(saved.readAll(), QCryptographicHash::Sha256).toHex());

    rig.exportTo(rig.path(QStringLiteral("saved.pdf")));
    const QString text = pdfText(rig.path(QStringLiteral("saved.pdf")));
    // The 64 hex digits must stand unbroken on a line of their own, so that they can be compared
    // or copied whole. The phrase below may wrap, and simplified() turns line breaks into spaces
    // before the search.
    QVERIFY(text.split(QLatin1Char('\n')).contains(hash));
    QVERIFY(text.simplified().contains(QStringLiteral("of its bytes as saved")));

    AreaProject.Cases[3].Out1Coord.append(QPoint(0, 2000));
    // The corner is added behind the window's back, so the flag that an edit would raise is set by
    // hand.
    AreaProject.Modified = true;
    rig.exportTo(rig.path(QStringLiteral("changed.pdf")));
    const QString changed = pdfText(rig.path(QStringLiteral("changed.pdf")));
    // The file on disk still has this hash, but the report now describes areas that differ from
    // it, so the hash must be gone and the unsaved changes mentioned instead.
    QVERIFY(!changed.contains(hash));
    QVERIFY(
        changed.simplified().contains(QStringLiteral("changes that are not saved in plant.QZ05")));
}

FIELDMARK_TEST_MAIN(TestReportActions)
#include "test_report_actions.moc"
