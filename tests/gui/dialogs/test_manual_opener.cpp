/*
 * Checks how the manual for a language is found, handed to the desktop and reported when that
 * fails. init() lays out a fresh temporary tree, place() puts small files into it, and opener()
 * builds a ManualOpener whose desktop is a lambda that records the URL and answers at once.
 * Failures are read from a RecordingPrompts, which a test has to declare before it calls open().
 * The last test leaves the lambda out and puts its own xdg-open first on the PATH, to reach a
 * failure that comes only after open() has returned.
 */
#include "support/recording_prompts.h"
#include "support/test_main.h"

#include "dialogs/manual_opener.h"
#include "model/language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// "Manual" against real folders: a program folder and a current folder in a temporary tree.
class TestManualOpener : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row, so no row sees files placed by
    // another.
    void init();
    void opensTheManualOfTheLanguage_data();
    void opensTheManualOfTheLanguage();
    void saysWhereItLookedWhenThereIsNoManual();
    void saysWhichFileTheDesktopCouldNotOpen();
    void speaksChineseWhenTheWindowDoes();
    void viewerThatFailsAfterStartingIsReported();

private:
    void place(const QString &relative);
    // The returned opener keeps the pointer in its lambda, so the list has to outlive it.
    ManualOpener opener(QList<QUrl> *opened, bool desktopOpens = true);

    std::unique_ptr<QTemporaryDir> m_root;
    QWidget m_window;
};

void TestManualOpener::init()
{
    // Replacing the pointer also deletes the tree of the test before.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir(m_root->path()).mkpath("site"));
    QVERIFY(QDir(m_root->path()).mkpath("usr/bin"));
}

void TestManualOpener::place(const QString &relative)
{
    const QString path = m_root->filePath(relative);
    // QVERIFY in a helper returns only from the helper; the test is marked as failed but runs on.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

ManualOpener TestManualOpener::opener(QList<QUrl> *opened, bool desktopOpens)
{
    return ManualOpener(
        &m_window,
        [opened, desktopOpens](const QUrl &url, const std::function<void(bool)> &done) {
            opened->append(url);
            // Answered before the call returns, which is why open() can already return false for
            // desktopOpens = false.
            done(desktopOpens);
        },
        m_root->filePath("site"), m_root->filePath("usr/bin"));
}

void TestManualOpener::opensTheManualOfTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    // Language 1 takes manual_en.pdf and 0 takes manual_cn.pdf. Both files are placed for both
    // rows, so the choice depends on the language alone.
    QTest::newRow("English") << 1 << "usr/share/fieldmark/manual/manual_en.pdf";
    QTest::newRow("Chinese") << 0 << "usr/share/fieldmark/manual/manual_cn.pdf";
}

void TestManualOpener::opensTheManualOfTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, expected);
    place("usr/share/fieldmark/manual/manual_en.pdf");
    place("usr/share/fieldmark/manual/manual_cn.pdf");
    RecordingPrompts prompts;
    QList<QUrl> opened;

    QVERIFY(opener(&opened).open(language));

    QCOMPARE(opened, QList<QUrl> {QUrl::fromLocalFile(m_root->filePath(expected))});
    QVERIFY(prompts.messages.isEmpty());
}

void TestManualOpener::saysWhereItLookedWhenThereIsNoManual()
{
    // A manual in the other language is no substitute: with only the Chinese one there, asking for
    // English must open nothing.
    place("site/manual/manual_cn.pdf");
    RecordingPrompts prompts;
    QList<QUrl> opened;

    QVERIFY(!opener(&opened).open(1));

    QVERIFY(opened.isEmpty());
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, UserPrompts::Icon::Warning);
    // The message has to name all three places that were tried, in the form the platform writes
    // paths.
    for (const char *tried :
         {"site/manual/manual_en.pdf", "usr/share/fieldmark/manual/manual_en.pdf",
          "usr/bin/manual/manual_en.pdf"})
        QVERIFY2(
            prompts.messages[0].text.contains(QDir::toNativeSeparators(m_root->filePath(tried))),
            qPrintable(prompts.messages[0].text));
}

void TestManualOpener::saysWhichFileTheDesktopCouldNotOpen()
{
    place("usr/bin/manual/manual_cn.pdf");
    RecordingPrompts prompts;
    QList<QUrl> opened;

    QVERIFY(!opener(&opened, false).open(0));

    // The file was found and handed over once, so the message is about opening it and not about a
    // missing manual.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages[0].text.contains(
        QDir::toNativeSeparators(m_root->filePath("usr/bin/manual/manual_cn.pdf"))));
}

void TestManualOpener::speaksChineseWhenTheWindowDoes()
{
    RecordingPrompts prompts;
    QList<QUrl> opened;
    useLanguage(UiLanguage::Chinese);

    opener(&opened).open(0);
    // Switched back before the checks, because a failing QCOMPARE leaves the function at once and
    // later tests would run in Chinese.
    useLanguage(UiLanguage::English);

    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].title, QString::fromUtf8("指南"));
    QVERIFY2(prompts.messages[0].text.startsWith(QString::fromUtf8("未找到指南")),
             qPrintable(prompts.messages[0].text));
}

// The desktop's opener starts, then ends without a viewer for the file (xdg-open's status 3:
// no tool found), as on a machine without a PDF viewer.
void TestManualOpener::viewerThatFailsAfterStartingIsReported()
{
    place("site/manual/manual_en.pdf");
    const QString bin = m_root->filePath("fake-bin");
    QVERIFY(QDir().mkpath(bin));
    QFile opener(bin + "/xdg-open");
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    // Without the execute permission the script could not be started at all, which is a different
    // failure.
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // Put in front, so this script is found before a real xdg-open.
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    RecordingPrompts prompts;

    // With an empty function the real way of opening is used. It returns true because the opener
    // did start; its exit status comes later.
    QVERIFY(
        ManualOpener(&m_window, {}, m_root->filePath("site"), m_root->filePath("usr/bin")).open(1));
    QTRY_COMPARE(prompts.messages.size(), 1);
    // Restored only after the message has arrived, so the script is still the one found while the
    // opener runs.
    qputenv("PATH", path);

    const QString text = prompts.messages[0].text;
    QCOMPARE(prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QVERIFY2(text.contains(QDir::toNativeSeparators(m_root->filePath("site/manual/manual_en.pdf"))),
             qPrintable(text));
    // No file was placed here, yet the message names this place as well as the file that was
    // found.
    QVERIFY2(
        text.contains(QDir::toNativeSeparators(m_root->filePath("usr/bin/manual/manual_en.pdf"))),
        qPrintable(text));
}

FIELDMARK_TEST_MAIN(TestManualOpener)
#include "test_manual_opener.moc"
