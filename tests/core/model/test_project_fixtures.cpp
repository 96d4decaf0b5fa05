#include "support/fixtures.h"
#include "support/test_main.h"

#include "model/project_file.h"

#include <QFile>

namespace {

// What the program makes of a project file: a file with an unknown device tag is refused
// with the window's error text; any other is read as far as it goes, and saving it again
// writes this text.
QByteArray readAndWriteBack(const QByteArray &bytes)
{
    ProjectFileReader reader(QString::fromLatin1(bytes));
    const int type = deviceTypeOfTag(reader.readLine());
    if (type < 0)
        return QByteArrayLiteral("FileError\n");
    const QVector<int> settings = reader.readSettings();
    QList<CaseArea> cases = QVector<CaseArea>(CaseCount).toList();
    reader.readCases(cases);
    return writeProjectFile(type, settings, cases).toLatin1();
}

// What the window and the command line make of it: a whole file written back as the window
// saves it, or the line the refusal names.
QByteArray readWholeAndWriteBack(const QByteArray &bytes)
{
    ProjectFileReader reader(bytes);
    ProjectFileContent content;
    ProjectFileError fault;
    if (!reader.readWhole(content, fault))
        return "refused: " + fault.text().toLatin1() + '\n';
    keepKnownShapes(content.cases);
    return writeProjectFile(content.deviceType, content.settings, content.cases).toLatin1();
}

void compareWithExpected(const QByteArray &written, const QString &expectedName)
{
    if (qEnvironmentVariableIntValue("FIELDMARK_WRITE_EXPECTED") == 1) {
        QFile out(fixturePath(expectedName));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(written), qint64(written.size()));
        return;
    }
    const QByteArray expected = readFixture(expectedName);
    // Line by line first, so that a difference names its line.
    const QList<QByteArray> got = written.split('\n');
    const QList<QByteArray> want = expected.split('\n');
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        QVERIFY2(
            got.at(i) == want.at(i),
            qPrintable(QStringLiteral("line %1: \"%2\" instead of \"%3\"")
                           .arg(i + 1)
                           .arg(QString::fromLatin1(got.at(i)), QString::fromLatin1(want.at(i)))));
    QCOMPARE(written, expected);
}

} // namespace

// Each file in fixtures/projects beside NAME.expected, the text the lenient reader (the one
// recordings use for their cases) gives back, and NAME.whole.expected, what the whole reader
// makes of it. With FIELDMARK_WRITE_EXPECTED=1 the test writes the expected files instead of
// comparing, for a new fixture; read what it wrote before committing it.
class TestProjectFixtures : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWritesBackAsExpected_data();
    void readsAndWritesBackAsExpected();
    void wholeReaderTakesOrRefusesAsExpected_data() { readsAndWritesBackAsExpected_data(); }
    void wholeReaderTakesOrRefusesAsExpected();
};

void TestProjectFixtures::readsAndWritesBackAsExpected_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = fixtureInputs(QStringLiteral("projects"));
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestProjectFixtures::readsAndWritesBackAsExpected()
{
    QFETCH(QString, name);
    const QString input = QStringLiteral("projects/") + name;
    compareWithExpected(readAndWriteBack(readFixture(input)), input + QStringLiteral(".expected"));
}

void TestProjectFixtures::wholeReaderTakesOrRefusesAsExpected()
{
    QFETCH(QString, name);
    const QString input = QStringLiteral("projects/") + name;
    compareWithExpected(readWholeAndWriteBack(readFixture(input)),
                        input + QStringLiteral(".whole.expected"));
}

FIELDMARK_TEST_MAIN(TestProjectFixtures)
#include "test_project_fixtures.moc"
