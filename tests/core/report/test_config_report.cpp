// The PDF is read back with poppler's pdftotext and pdfinfo, as anyone checking a report
// would, so the tests see the text a reader sees and not the painter's calls.

#include "model/language.h"
#include "model/project_file.h"
#include "report/config_report.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>

namespace {

// Has ConfigReport write a PDF into a temporary folder and reads it back with command-line tools:
// the poppler programs for text, page count, metadata and fonts, qpdf for bookmarks and structure.
// fixtureProject starts from the full list of empty cases made here and fills three of them; the
// tests then vary parts of that input. writePdf returns the reason for a failure, so an empty
// string means success. The tools must be installed: when one fails, run gives an empty string and
// the checks that look for text fail. The checksum tests compute SHA-256 themselves and compare.
QList<CaseArea> emptyCases()
{
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    return cases;
}

// Cases 5, 17 and 63, each with its own numbers; case 17 has a corner no word can carry.
ConfigReportInput fixtureProject()
{
    ConfigReportInput input;
    input.projectFileName = QStringLiteral("/site/hall3.QZ20");
    input.deviceType = LASER_20;
    input.settings = QVector<int>(ProjectSettingCount, 0);
    input.createdAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    input.product = ProductInfo {10, 123, 98765, 2025, 6, 7};
    // The marker texts occur nowhere else in the input, so finding one in the PDF shows that its
    // field was printed.
    input.verification = VerificationSummary {input.createdAt,
                                              QStringLiteral("outcome-text"),
                                              {QStringLiteral("difference-line")},
                                              QStringLiteral("sensor-line"),
                                              {}};
    input.cases = emptyCases();
    CaseArea &a = input.cases[5];
    // The third corner has easy polar values: its distance is the root of 100 * 100 + 100 * 100,
    // which is 141.421, and its angle is 45 degrees. The test looks for both numbers.
    a.Out1Coord = {QPoint(1234, 4321), QPoint(-2345, 5432), QPoint(100, 100)};
    a.Out2Shape = Arc;
    a.Out2Coord = {QPoint(3000, 0), QPoint(0, 3000)};
    CaseArea &b = input.cases[17];
    b.Out1Shape = Rectangle;
    // 40000 is above 32767, the largest value of a signed 16-bit word, so the report has to say
    // that this case cannot be sent.
    b.Out1Coord = {QPoint(-700, 900), QPoint(-700, 40000), QPoint(800, 40000), QPoint(800, 900)};
    CaseArea &c = input.cases[63];
    c.Out1Coord = {QPoint(6543, 7654), QPoint(-8765, 2109)};
    c.Out2Shape = Fan;
    c.Out2Coord = {QPoint(0, 1500)};
    return input;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that does not start, runs longer than 30 seconds or exits with an error yields a null
    // string, in which no expected text is found.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &file)
{
    return run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
}

int pdfPages(const QString &file)
{
    // pdfinfo prints one property per line; the multiline option lets ^ and $ match at the ends of
    // each line.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                   QRegularExpression::MultilineOption);
    const auto match = pages.match(run(QStringLiteral("pdfinfo"), {file}));
    // -1 cannot be mistaken for a page count when the tool fails or prints no such line.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

Q_DECLARE_METATYPE(UiLanguage)
Q_DECLARE_METATYPE(QList<CaseArea>)

class TestConfigReport : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row, failed ones too. The language outlives a test, and other tests look for
    // English words such as "no case has an area".
    void cleanup() { useLanguage(UiLanguage::English); }

    void pdfNamesEveryCaseAndItsCoordinates_data();
    void pdfNamesEveryCaseAndItsCoordinates();
    void pageCountIsOverviewPlusOnePagePerCaseWithAnArea_data();
    void pageCountIsOverviewPlusOnePagePerCaseWithAnArea();
    void checksumIsThatOfTheSavedProjectFile();
    void checksumIsOfTheFileAsSavedOrSaysWhatItIsOf_data();
    void checksumIsOfTheFileAsSavedOrSaysWhatItIsOf();
    void bookmarksLeadToTheOverviewTheSettingsAndEveryCase();
    void pdfDeclaresItselfPdfA1b();
    void unwritablePathGivesAReasonAndLeavesNothing_data();
    void unwritablePathGivesAReasonAndLeavesNothing();
    void verificationIsSummedUpCaseByCase();
};

void TestConfigReport::pdfNamesEveryCaseAndItsCoordinates_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("font"); // the setup installs both
    // These must read the same in either language. 141.421 and 45 are worked out from the corner
    // (100, 100), and 1.23 is the 123 of the product data.
    const QStringList numbers {QStringLiteral("1234"),         QStringLiteral("4321"),
                               QStringLiteral("-2345"),        QStringLiteral("5432"),
                               QStringLiteral("141.421"),      QStringLiteral("45"),
                               QStringLiteral("6543"),         QStringLiteral("-8765"),
                               QStringLiteral("40000"),        QStringLiteral("hall3.QZ20"),
                               QStringLiteral("98765"),        QStringLiteral("1.23"),
                               QStringLiteral("outcome-text"), QStringLiteral("difference-line"),
                               QStringLiteral("sensor-line")};
    const QStringList english {QStringLiteral("Case 5"), QStringLiteral("Case 17"),
                               QStringLiteral("Case 63"), QStringLiteral("cannot be sent")};
    const QStringList chinese {QStringLiteral("通道 5"), QStringLiteral("通道 17"),
                               QStringLiteral("通道 63"), QStringLiteral("无法发送")};
    QTest::newRow("English") << UiLanguage::English << numbers + english
                             << QStringLiteral("DejaVuSans");
    QTest::newRow("Chinese") << UiLanguage::Chinese << numbers + chinese
                             << QStringLiteral("WenQuanYi");
}

void TestConfigReport::pdfNamesEveryCaseAndItsCoordinates()
{
    QFETCH(UiLanguage, language);
    QFETCH(QStringList, expected);
    useLanguage(language);
    ConfigReportInput input = fixtureProject();
    input.language = language;
    const ConfigReport report(input);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    // Comparing with an empty string makes a failure print the reason that writePdf gave.
    QCOMPARE(report.writePdf(file), QString());
    const QString text = pdfText(file);
    for (const QString &word : expected)
        QVERIFY2(text.contains(word), qPrintable(word));
    QVERIFY(text.contains(report.checksum()));
    // Case 6 has no area and must not be named. The word boundary keeps "Case 63" from counting as
    // a hit, because a digit follows the 6 there.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("(Case|通道) 6\\b"))));
    QFETCH(QString, font);
    QVERIFY(run(QStringLiteral("pdffonts"), {file}).contains(font));
}

void TestConfigReport::pageCountIsOverviewPlusOnePagePerCaseWithAnArea_data()
{
    QTest::addColumn<QList<CaseArea>>("cases");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("words");
    // Without areas the overview stands alone, 1 page; three cases with areas give 1 + 3 = 4.
    QTest::newRow("empty project") << emptyCases() << 1 << QStringLiteral("no case has an area");
    QTest::newRow("three cases") << fixtureProject().cases << 4 << QStringLiteral("Case 63");
    QList<CaseArea> farAway = emptyCases();
    // The span from INT_MIN to INT_MAX is 4294967295, too large for an int, so this row puts the
    // report's arithmetic under strain. One case with an area gives 1 + 1 = 2 pages.
    farAway[2].Out1Coord = {QPoint(INT_MAX, INT_MIN), QPoint(INT_MIN, 5), QPoint(7, INT_MAX)};
    QTest::newRow("corners at the ends of the int range")
        << farAway << 2 << QStringLiteral("2147483647");
}

void TestConfigReport::pageCountIsOverviewPlusOnePagePerCaseWithAnArea()
{
    QFETCH(QList<CaseArea>, cases);
    QFETCH(int, pages);
    QFETCH(QString, words);
    ConfigReportInput input = fixtureProject();
    input.cases = cases;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(ConfigReport(input).writePdf(file), QString());
    QCOMPARE(pdfPages(file), pages);
    const QString text = pdfText(file);
    QVERIFY(text.contains(words));
    // arg replaces both places at once, so four pages call for "Page 4 of 4", the label of the
    // last page.
    QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

void TestConfigReport::checksumIsThatOfTheSavedProjectFile()
{
    QFile saved(QStringLiteral(FIELDMARK_FIXTURES_DIR "/projects/three_cases.QZ20.expected"));
    // Opened without the Text flag, so line ends stay as they are and the hash is over the exact
    // bytes.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ProjectFileReader reader(QString::fromLatin1(bytes));
    ConfigReportInput input;
    // The reader moves forward through the file, so the calls must keep its order: device tag,
    // settings, then cases.
    input.deviceType = deviceTypeOfTag(reader.readLine());
    input.settings = reader.readSettings();
    input.cases = emptyCases();
    reader.readCases(input.cases);
    // No file name is set, so the checksum is over the project written out afresh. It equals the
    // file's hash when reading and writing reproduce every byte.
    QCOMPARE(
        ConfigReport(input).checksum(),
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

Q_DECLARE_METATYPE(ConfigReport::ChecksumOf)

void TestConfigReport::checksumIsOfTheFileAsSavedOrSaysWhatItIsOf_data()
{
    QTest::addColumn<QString>("onDisk"); // "" for no file, "rewrite" or "windows"
    QTest::addColumn<bool>("unsavedChanges");
    QTest::addColumn<ConfigReport::ChecksumOf>("of");
    QTest::addColumn<QString>("says");
    QTest::newRow("never saved") << QString() << true << ConfigReport::ChecksumOf::NeverSaved
                                 << QStringLiteral("has not been saved");
    QTest::newRow("saved") << QStringLiteral("rewrite") << false
                           << ConfigReport::ChecksumOf::SavedFile
                           << QStringLiteral("of its bytes as saved");
    // Written elsewhere with other line ends: the file's own bytes count, not a rewrite.
    QTest::newRow("opened, written by another program")
        << QStringLiteral("windows") << false << ConfigReport::ChecksumOf::SavedFile
        << QStringLiteral("of its bytes as saved");
    QTest::newRow("changed since")
        << QStringLiteral("windows") << true << ConfigReport::ChecksumOf::UnsavedChanges
        << QStringLiteral("changes that are not saved");
    // The flag alone does not decide: when the bytes on disk equal a fresh rewrite, the checksum
    // still counts as that of the saved file.
    QTest::newRow("flagged changed, same bytes")
        << QStringLiteral("rewrite") << true << ConfigReport::ChecksumOf::SavedFile
        << QStringLiteral("of its bytes as saved");
    // This row gets a file name, but the test creates no file for it.
    QTest::newRow("file gone") << QStringLiteral("missing") << false
                               << ConfigReport::ChecksumOf::UnreadableFile
                               << QStringLiteral("cannot be read");
}

void TestConfigReport::checksumIsOfTheFileAsSavedOrSaysWhatItIsOf()
{
    QFETCH(QString, onDisk);
    QFETCH(bool, unsavedChanges);
    QFETCH(ConfigReport::ChecksumOf, of);
    QFETCH(QString, says);
    QTemporaryDir dir;
    ConfigReportInput input = fixtureProject();
    input.unsavedChanges = unsavedChanges;
    // The bytes that saving this input now would produce. Their hash is expected wherever the file
    // on disk cannot stand for the project.
    const QByteArray rewrite = projectFileBytes(input.deviceType, input.settings, input.cases);
    QByteArray bytes = rewrite;
    // Same content with other line ends: the file grows by one byte per line, and its hash differs
    // from the rewrite's.
    if (onDisk == QLatin1String("windows"))
        bytes.replace("\n", "\r\n");
    input.projectFileName
        = onDisk.isEmpty() ? QString() : dir.filePath(QStringLiteral("hall3.QZ20"));
    if (onDisk == QLatin1String("rewrite") || onDisk == QLatin1String("windows")) {
        // The file object ends with this block, which flushes and closes the file before the
        // report is built.
        QFile file(input.projectFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    const ConfigReport report(input);
    QCOMPARE(report.checksumOf(), of);
    // A "windows" file without changes is hashed with its own line ends; with unsaved changes the
    // rewrite is hashed instead.
    const QByteArray hashed = of == ConfigReport::ChecksumOf::SavedFile ? bytes : rewrite;
    QCOMPARE(
        report.checksum(),
        QString::fromLatin1(QCryptographicHash::hash(hashed, QCryptographicHash::Sha256).toHex()));

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(report.writePdf(pdf), QString());
    // simplified turns line breaks into single spaces, so a sentence wrapped in the PDF is still
    // found.
    const QString text = pdfText(pdf).simplified();
    QVERIFY2(text.contains(says), qPrintable(text.left(600)));
    // Whole, on one line.
    QVERIFY(pdfText(pdf).split(QLatin1Char('\n')).contains(report.checksum()));
}

void TestConfigReport::bookmarksLeadToTheOverviewTheSettingsAndEveryCase()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(ConfigReport(fixtureProject()).writePdf(file), QString());
    const QJsonObject json
        = QJsonDocument::fromJson(
              run(QStringLiteral("qpdf"),
                  {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), file})
                  .toUtf8())
              .object();
    QStringList bookmarks;
    // Each entry becomes its title and its page, counted from 1. A bookmark without a target page
    // would show as "@0", since toInt gives 0 for a value that is not a number.
    for (const QJsonValue entry : json.value(QStringLiteral("outlines")).toArray())
        bookmarks << QStringLiteral("%1 @%2").arg(
            entry.toObject().value(QStringLiteral("title")).toString(),
            QString::number(entry.toObject().value(QStringLiteral("destpageposfrom1")).toInt()));
    // Overview and settings share page 1, and the three cases take the pages after it in ascending
    // order.
    QCOMPARE(bookmarks,
             QStringList({"Configuration Report @1", "Sensor Setting @1", "Case 5 @2", "Case 17 @3",
                          "Case 63 @4"}));
    // qpdf exits with a non-zero code on errors and on warnings; run then returns an empty string
    // and the check fails.
    QCOMPARE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).contains("No syntax"),
             true);
}

void TestConfigReport::pdfDeclaresItselfPdfA1b()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(ConfigReport(fixtureProject()).writePdf(file), QString());
    // -meta prints the XMP metadata, where a PDF/A file states its part and conformance level; 1
    // and B together mean PDF/A-1b.
    const QString metadata = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
    QVERIFY(metadata.contains(QStringLiteral("pdfaid:part=\"1\"")));
    QVERIFY(metadata.contains(QStringLiteral("pdfaid:conformance=\"B\"")));
}

void TestConfigReport::unwritablePathGivesAReasonAndLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder of that name") << QStringLiteral("taken");
    QTest::newRow("folder is a file") << QStringLiteral("plain/report.pdf");
    QTest::newRow("folder missing") << QStringLiteral("missing/report.pdf");
}

void TestConfigReport::unwritablePathGivesAReasonAndLeavesNothing()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Listed after the set-up, so it holds "taken" and "plain", and an extra entry afterwards is
    // something writePdf left behind.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const QString error = ConfigReport(fixtureProject()).writePdf(dir.filePath(target));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // entryList does not look into subfolders, so the folder that blocks the target is checked by
    // itself.
    QVERIFY(QDir(dir.filePath(QStringLiteral("taken"))).isEmpty());
}

void TestConfigReport::verificationIsSummedUpCaseByCase()
{
    ConfigReportInput input = fixtureProject();
    input.verification->byCase = {{QStringLiteral("Cases 0 to 16: match"), false},
                                  {QStringLiteral("Case 17: 1 difference(s)"), false},
                                  {QStringLiteral("case-17-difference"), true},
                                  {QStringLiteral("Cases 18 to 63: match"), false}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(ConfigReport(input).writePdf(file), QString());
    const QString text = pdfText(file);
    int at = 0;
    for (const VerificationLine &line : input.verification->byCase) {
        // Each search starts at the previous hit, so the lines must appear in this order. A miss
        // gives -1, and QVERIFY2 leaves the test before that could serve as a start.
        at = text.indexOf(line.text, at);
        QVERIFY2(at >= 0, qPrintable(line.text));
    }
    // The case by case list carries every difference: the bare list is not repeated.
    QVERIFY(!text.contains(QStringLiteral("difference-line")));
}

int main(int argc, char *argv[])
{
    // Fonts and painting need a QGuiApplication, and it has to exist before the first test runs.
    QGuiApplication app(argc, argv);
    // The C locale writes numbers with a decimal point and no group separators, as the tests look
    // for them: 141.421 and 40000.
    QLocale::setDefault(QLocale::c());
    TestConfigReport tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_config_report.moc"
