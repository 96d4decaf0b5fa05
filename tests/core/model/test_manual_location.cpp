/*
 * Checks which manual is picked for a language when several folders may hold one. manualCandidates
 * builds the ordered paths from the current folder and the program folder, and findManual returns
 * the first one that an existence callback accepts. The tests pass a lookup in a set as that
 * callback, so nothing has to exist on disk.
 */
#include "model/manual_location.h"

#include <QSet>
#include <QtTest>

// The lookup on folder layouts: the program in /opt/fm/bin, started from /home/tech/site.
class TestManualLocation : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFirstManualThatExists_data();
    void findsTheFirstManualThatExists();
    void candidatesAreCleanAbsolutePathsInOrder();
    void aProgramStartedFromItsOwnFolderIsNotLookedUpTwice();
};

void TestManualLocation::findsTheFirstManualThatExists_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    const QString here = "/home/tech/site/manual/";
    // This folder follows from the program folder: from /opt/fm/bin up to /opt/fm, then down into
    // share.
    const QString installed = "/opt/fm/share/fieldmark/manual/";
    const QString beside = "/opt/fm/bin/manual/";

    QTest::newRow("nothing anywhere") << true << QStringList {} << QString();
    // There is no fallback to the other language; the result is an empty string.
    QTest::newRow("only the other language")
        << true << QStringList {installed + "manual_cn.pdf"} << QString();
    QTest::newRow("installed") << true << QStringList {installed + "manual_en.pdf"}
                               << installed + "manual_en.pdf";
    QTest::newRow("installed, Chinese")
        << false << QStringList {installed + "manual_en.pdf", installed + "manual_cn.pdf"}
        << installed + "manual_cn.pdf";
    QTest::newRow("current folder before installed")
        << true << QStringList {installed + "manual_en.pdf", here + "manual_en.pdf"}
        << here + "manual_en.pdf";
    QTest::newRow("installed before beside the program")
        << false << QStringList {beside + "manual_cn.pdf", installed + "manual_cn.pdf"}
        << installed + "manual_cn.pdf";
    QTest::newRow("beside the program")
        << false << QStringList {beside + "manual_cn.pdf"} << beside + "manual_cn.pdf";
    QTest::newRow("a file without the folder is not the manual")
        << true << QStringList {"/home/tech/site/manual_en.pdf", "/opt/fm/bin/manual_en.pdf"}
        << QString();
}

void TestManualLocation::findsTheFirstManualThatExists()
{
    QFETCH(bool, english);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);

    // The set forgets the order in which a row lists its files, so only the order of the
    // candidates decides.
    const QSet<QString> existing(files.begin(), files.end());
    const QStringList candidates = manualCandidates(
        english ? UiLanguage::English : UiLanguage::Chinese, "/home/tech/site", "/opt/fm/bin");
    QCOMPARE(findManual(candidates,
                        [&existing](const QString &path) { return existing.contains(path); }),
             expected);
}

void TestManualLocation::candidatesAreCleanAbsolutePathsInOrder()
{
    // The trailing slash after site must not become a double one, and the way up from /usr/bin
    // must read /usr/share, without a ".." step.
    QCOMPARE(manualCandidates(UiLanguage::English, "/home/tech/site/", "/usr/bin"),
             QStringList({"/home/tech/site/manual/manual_en.pdf",
                          "/usr/share/fieldmark/manual/manual_en.pdf",
                          "/usr/bin/manual/manual_en.pdf"}));
}

void TestManualLocation::aProgramStartedFromItsOwnFolderIsNotLookedUpTwice()
{
    // With both folders equal, the first and last candidates would coincide. The duplicate goes
    // and the earlier place stays, ahead of the installed manual.
    QCOMPARE(manualCandidates(UiLanguage::Chinese, "/opt/fm/bin", "/opt/fm/bin"),
             QStringList({"/opt/fm/bin/manual/manual_cn.pdf",
                          "/opt/fm/share/fieldmark/manual/manual_cn.pdf"}));
}

QTEST_GUILESS_MAIN(TestManualLocation)
#include "test_manual_location.moc"
