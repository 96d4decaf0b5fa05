/*
 * Checks the line-based text of a project: a device tag, a fixed number of settings, then numbered
 * cases with their points. writeProjectFile produces the text and ProjectFileReader moves through
 * it once from top to bottom, so a full read takes the tag with readLine, then readSettings, then
 * readCases. Some tests send data through writer and reader, others build the lines by hand to get
 * cut files, bad indexes and junk. readCases fills a list that the caller has already sized and
 * leaves alone the cases it does not reach. The last test resets a project in memory and uses no
 * text.
 */
#include "support/test_main.h"

#include "model/project_file.h"

namespace {

// The list has its full size from the start, because the tests and the reader address cases by
// index instead of appending them.
QList<CaseArea> blankCases()
{
    return QVector<CaseArea>(CaseCount).toList();
}

QVector<int> someSettings()
{
    // The values run -1, 2, 5 and so on, all different and one negative, so a shifted or swapped
    // setting shows up.
    QVector<int> s;
    for (int i = 0; i < ProjectSettingCount; ++i)
        s << i * 3 - 1;
    return s;
}

// The lines of one case with no points, as the file holds them.
QStringList emptyCaseLines(int index, int detectionSize)
{
    // Thirteen numbers open a case: its index, the two delays, the hysteresis and the detection
    // size, then eight more for the steering and speed ranges, the option mode and the three
    // shapes.
    QStringList lines {QString::number(index), "0", "0", "0", QString::number(detectionSize)};
    for (int i = 0; i < 8; ++i)
        lines << "0";
    // The markers are written even when an output has no points.
    lines << "Out1CoordStr"
          << "Out1CoordEnd"
          << "Out2CoordStr"
          << "Out2CoordEnd"
          << "Out3CoordStr"
          << "Out3CoordEnd";
    return lines;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheDocumentedLayout();
    void roundTripIsExactAndStable();
    void unknownDeviceTypeWritesNothing();
    void tagMustMatchExactly_data();
    void tagMustMatchExactly();
    void readsCrLfLineEnds();
    void normalisesShapesPerOutput_data();
    void normalisesShapesPerOutput();
    void truncatedFileKeepsWhatWasRead();
    void caseIndexOutsideRangeStopsReading_data();
    void caseIndexOutsideRangeStopsReading();
    void missingSettingsBlockGivesZerosAndNoCases();
    void pointLinesTolerateJunk();
    void numbersReadAsTextReadsThem_data();
    void numbersReadAsTextReadsThem();
    void clearingAllCasesKeepsOnlyTheVehicleRanges();
};

void TestProjectFile::writesTheDocumentedLayout()
{
    QList<CaseArea> cases = blankCases();
    // A size other than 0 makes the fifth number of each case stand out from the zeros around it.
    for (CaseArea &c : cases)
        c.DetectionSize = 1;
    cases[1].Out2Shape = Fan;
    cases[1].Out2Coord = {QPoint(0, 1500)};
    cases[1].Out1Coord = {QPoint(-120, 3400), QPoint(5, -7)};

    const QStringList lines = writeProjectFile(LASER_20, someSettings(), cases).split('\n');

    QStringList expected {"KVT_LASER_20", "SensorSetting"};
    for (int i = 0; i < ProjectSettingCount; ++i)
        expected << QString::number(i * 3 - 1);
    expected << "CoordTableData";
    expected << emptyCaseLines(0, 1);
    // Case 1 in full: Fan appears as 4 in the twelfth line, the place of the Out 2 shape, and each
    // point takes one line as x,y without a space.
    expected << "1"
             << "0"
             << "0"
             << "0"
             << "1"
             << "0"
             << "0"
             << "0"
             << "0"
             << "0"
             << "0"
             << "4"
             << "0"
             << "Out1CoordStr"
             << "-120,3400"
             << "5,-7"
             << "Out1CoordEnd"
             << "Out2CoordStr"
             << "0,1500"
             << "Out2CoordEnd"
             << "Out3CoordStr"
             << "Out3CoordEnd";
    // Only the tag, the settings and the first two cases are compared line by line; the checks
    // below cover the end of the text.
    QCOMPARE(lines.mid(0, expected.size()), expected);
    QCOMPARE(lines.at(lines.size() - 2), QString("CoordTableDataEnd"));
    QCOMPARE(lines.last(), QString()); // the file ends with a line end
}

void TestProjectFile::roundTripIsExactAndStable()
{
    QList<CaseArea> cases = blankCases();
    for (int i = 0; i < CaseCount; ++i) {
        CaseArea &c = cases[i];
        // The fields vary with the case index in different ways, so two fields swapped by writer
        // or reader would not compare equal.
        c.OpenDelay = i % 26;
        c.CloseDelay = 25 - i % 26;
        c.Hysteresis = i % 11;
        c.DetectionSize = i % 10;
        c.SteerMinDgree = -180 + i;
        c.SteerMaxDgree = 180 - i;
        c.VehicleMinSpeed = -300 + i;
        c.VehicleMaxSpeed = i;
        c.VehicleOptionMode = i % 5;
        // Out 1 stays within 0 to 2, because a shape of 3 or more comes back as 0 for Out 1 and
        // the round trip would fail. The other two outputs may use 0 to 5.
        c.Out1Shape = i % 3;
        c.Out2Shape = i % 6;
        c.Out3Shape = (i + 1) % 6;
        // The number of points runs from 0 to 6, which puts both empty and filled lists in the
        // text; Out 2 has a point only in odd cases.
        for (int p = 0; p < i % 7; ++p)
            c.Out1Coord << QPoint(-1000 * p - i, 37 * p - 500);
        if (i % 2)
            c.Out2Coord << QPoint(0, 20 + i);
        c.Out3Coord << QPoint(-i, -i);
    }

    const QString first = writeProjectFile(LASER_30, someSettings(), cases);
    ProjectFileReader reader(first);
    QCOMPARE(deviceTypeOfTag(reader.readLine()), int(LASER_30));
    QCOMPARE(reader.readSettings(), someSettings());
    QList<CaseArea> read = blankCases();
    reader.readCases(read);
    QCOMPARE(read, cases);

    // Writing the cases just read must give the same text, so repeated loading and saving does not
    // change a file.
    QCOMPARE(writeProjectFile(LASER_30, someSettings(), read), first);
}

void TestProjectFile::unknownDeviceTypeWritesNothing()
{
    // Known types run from 0 to 4, so 5 is the first beyond them. The value -1 is what
    // deviceTypeOfTag returns for a tag it does not know.
    QVERIFY(writeProjectFile(5, someSettings(), blankCases()).isEmpty());
    QVERIFY(writeProjectFile(-1, someSettings(), blankCases()).isEmpty());
}

void TestProjectFile::tagMustMatchExactly_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("type");
    QTest::newRow("5 m") << "KVT_LASER_05" << 0;
    QTest::newRow("50 m") << "KVT_LASER_50" << 4;
    // Nothing is trimmed and case matters, so a single trailing space already makes the tag
    // unknown.
    QTest::newRow("trailing space") << "KVT_LASER_20 " << -1;
    QTest::newRow("lower case") << "kvt_laser_20" << -1;
    QTest::newRow("unknown range") << "KVT_LASER_40" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestProjectFile::tagMustMatchExactly()
{
    QFETCH(QString, line);
    QFETCH(int, type);
    QCOMPARE(deviceTypeOfTag(line), type);
}

void TestProjectFile::readsCrLfLineEnds()
{
    QList<CaseArea> cases = blankCases();
    cases[3].Out1Shape = Arc;
    cases[3].Out1Coord = {QPoint(2000, 0), QPoint(0, -1000)};
    QString text = writeProjectFile(LASER_05, someSettings(), cases);
    // The carriage return now ends every line, the tag included. As tags must match exactly, the
    // reader has to strip it before handing the line out.
    text.replace("\n", "\r\n");

    ProjectFileReader reader(text);
    QCOMPARE(deviceTypeOfTag(reader.readLine()), int(LASER_05));
    QCOMPARE(reader.readSettings(), someSettings());
    QList<CaseArea> read = blankCases();
    reader.readCases(read);
    QCOMPARE(read, cases);
}

void TestProjectFile::normalisesShapesPerOutput_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("out1");
    QTest::addColumn<int>("out2");
    QTest::newRow("arc stays") << 1 << 1 << 1;
    QTest::newRow("rectangle stays") << 2 << 2 << 2;
    // Kinds 3 to 5 are dependent shapes. Out 1 has nothing to depend on and falls back to 0, while
    // Out 2 and Out 3 keep them. Values below 0 or above 5 become 0 for all three.
    QTest::newRow("dependent kind on Out 1") << 3 << 0 << 3;
    QTest::newRow("ratio") << 5 << 0 << 5;
    QTest::newRow("beyond the kinds") << 6 << 0 << 0;
    QTest::newRow("negative") << -1 << 0 << 0;
}

void TestProjectFile::normalisesShapesPerOutput()
{
    QFETCH(int, written);
    QFETCH(int, out1);
    QFETCH(int, out2);
    QList<CaseArea> cases = blankCases();
    cases[0].Out1Shape = written;
    cases[0].Out2Shape = written;
    cases[0].Out3Shape = written;

    // The tag and settings are not read first here: readCases skips ahead to the CoordTableData
    // line by itself.
    ProjectFileReader reader(writeProjectFile(LASER_10, someSettings(), cases));
    QList<CaseArea> read = blankCases();
    reader.readCases(read);
    QCOMPARE(read[0].Out1Shape, out1);
    QCOMPARE(read[0].Out2Shape, out2);
    QCOMPARE(read[0].Out3Shape, out2);
}

void TestProjectFile::truncatedFileKeepsWhatWasRead()
{
    QStringList lines {"KVT_LASER_10", "SensorSetting"};
    for (int i = 0; i < ProjectSettingCount; ++i)
        lines << "1";
    lines << "CoordTableData" << emptyCaseLines(0, 4);
    // Case 7 stops in the middle of its Out 1 points, without an end marker and without the blocks
    // of the other outputs. The numbers differ enough to show which line fed which field.
    lines << "7"
          << "2"
          << "3"
          << "4"
          << "5"
          << "-6"
          << "7"
          << "-8"
          << "9"
          << "1"
          << "1"
          << "5"
          << "0"
          << "Out1CoordStr"
          << "100,200"
          << "300,-400"
          << "500,600";
    QList<CaseArea> read = blankCases();
    // The old Out 3 point must go although the text never reaches that block, so the lists are
    // cleared when a case begins and not when its points are read.
    read[7].Out3Coord = {QPoint(1, 1)}; // emptied when case 7 starts
    read[9].OpenDelay = 12; // not in the file: kept

    ProjectFileReader reader(lines.join('\n'));
    reader.readLine();
    reader.readSettings();
    reader.readCases(read);

    QCOMPARE(read[0].DetectionSize, 4);
    const CaseArea &c = read[7];
    QCOMPARE(c.OpenDelay, 2);
    QCOMPARE(c.SteerMinDgree, -6);
    QCOMPARE(c.VehicleMaxSpeed, 9);
    QCOMPARE(c.VehicleOptionMode, 1);
    QCOMPARE(c.Out1Shape, int(Arc));
    QCOMPARE(c.Out2Shape, int(Ratio));
    // The last line of the file is never taken as a point.
    QCOMPARE(c.Out1Coord, QList<QPoint>({QPoint(100, 200), QPoint(300, -400)}));
    QVERIFY(c.Out3Coord.isEmpty());
    QCOMPARE(read[9].OpenDelay, 12);
}

void TestProjectFile::caseIndexOutsideRangeStopsReading_data()
{
    QTest::addColumn<QString>("badIndex");
    QTest::newRow("64") << "64";
    QTest::newRow("negative") << "-1";
}

void TestProjectFile::caseIndexOutsideRangeStopsReading()
{
    QFETCH(QString, badIndex);
    QStringList lines {"KVT_LASER_05", "SensorSetting"};
    for (int i = 0; i < ProjectSettingCount; ++i)
        lines << "0";
    // Case 5 comes before the bad index and is kept. Case 6 comes after it and is not read,
    // although its own lines are valid.
    lines << "CoordTableData" << emptyCaseLines(5, 3) << emptyCaseLines(badIndex.toInt(), 8)
          << emptyCaseLines(6, 2) << "CoordTableDataEnd";
    QList<CaseArea> read = blankCases();

    ProjectFileReader reader(lines.join('\n'));
    reader.readLine();
    reader.readSettings();
    reader.readCases(read);

    QCOMPARE(read[5].DetectionSize, 3);
    QCOMPARE(read[6].DetectionSize, 0);
    // The block with the bad index carries size 8, so finding 0 here shows that 64 was not pulled
    // back to the last case.
    QCOMPARE(read[63].DetectionSize, 0);
}

void TestProjectFile::missingSettingsBlockGivesZerosAndNoCases()
{
    // The added space breaks the marker. readSettings searches for the exact line and runs past
    // the case table without finding it, so readCases has nothing left to read and case 0 keeps
    // its own point.
    const QString text = writeProjectFile(LASER_05, someSettings(), blankCases())
                             .replace("SensorSetting", "Sensor Setting");
    ProjectFileReader reader(text);
    reader.readLine();
    QCOMPARE(reader.readSettings(), QVector<int>(ProjectSettingCount, 0));
    QList<CaseArea> read = blankCases();
    read[0].Out1Coord = {QPoint(9, 9)};
    reader.readCases(read);
    QCOMPARE(read[0].Out1Coord, QList<QPoint>({QPoint(9, 9)}));
}

void TestProjectFile::pointLinesTolerateJunk()
{
    // The text starts directly at the table, as readCases needs neither a tag nor settings before
    // it.
    QStringList lines {"CoordTableData"};
    lines << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "0"
          << "Out1CoordStr"
          << "12,34,56"
          << "x,7"
          << "8"
          << "Out1CoordEnd"
          << "Out2CoordStr"
          << "Out2CoordEnd"
          << "Out3CoordStr"
          << "Out3CoordEnd"
          << "CoordTableDataEnd";
    QList<CaseArea> read = blankCases();
    ProjectFileReader reader(lines.join('\n'));
    reader.readCases(read);
    // Fields after the second are dropped, a field that is no number counts as 0, and a missing y
    // is 0 as well.
    QCOMPARE(read[0].Out1Coord, QList<QPoint>({QPoint(12, 34), QPoint(0, 7), QPoint(8, 0)}));
}

void TestProjectFile::numbersReadAsTextReadsThem_data()
{
    QTest::addColumn<QString>("value");
    // The values probe signs, leading zeros, both ends of the int range, surrounding blanks and
    // characters outside ASCII. The literal before "4" is split in two because a hex escape takes
    // all the hex digits that follow, and the 4 would become part of it.
    for (const char *value : {"12",
                              "-7",
                              "0",
                              "-0",
                              "007",
                              "999999999",
                              "-999999999",
                              "1000000000",
                              "2147483647",
                              "2147483648",
                              "-2147483648",
                              "-2147483649",
                              "99999999999",
                              "+5",
                              " 8",
                              "8 ",
                              "\t9",
                              "1e3",
                              "0x10",
                              "",
                              "-",
                              "--1",
                              "1-",
                              "3.5",
                              "1,2",
                              "\xc2\xa0"
                              "4",
                              "4\xc2\xa0",
                              "\xc3\xa9"})
        QTest::newRow(value) << QString::fromUtf8(value);
}

void TestProjectFile::numbersReadAsTextReadsThem()
{
    QFETCH(QString, value);
    bool ok = false;
    const int asText = value.toInt(&ok);
    // QString::toInt sets the expectation, with 0 for whatever it rejects. So 2147483647 is kept,
    // while 2147483648 overflows and must read as 0.
    const int expected = ok ? asText : 0;
    QStringList lines {"KVT_LASER_20", "SensorSetting"};
    for (int i = 0; i < ProjectSettingCount; ++i)
        lines << value;
    const QString text = lines.join('\n');

    // The reader accepts decoded text or raw bytes, and both must give the same numbers. No line
    // end follows the last setting, so that one is ended by the end of the text.
    ProjectFileReader fromText(text);
    ProjectFileReader fromFile(text.toLocal8Bit());
    for (ProjectFileReader *reader : {&fromText, &fromFile})
        QCOMPARE(reader->readSettings(), QVector<int>(ProjectSettingCount, expected));
}

void TestProjectFile::clearingAllCasesKeepsOnlyTheVehicleRanges()
{
    AREA_PROJECT project;
    project.Modified = true;
    for (CaseArea &c : project.Cases) {
        // The values follow the order of CaseArea's members. Adding or moving a member there
        // shifts them, so this list has to change with it.
        c = {3,
             4,
             5,
             6,
             -40,
             50,
             -100,
             200,
             2,
             Rectangle,
             Fan,
             Ratio,
             {QPoint(1, 2)},
             {QPoint(3, 4)},
             {QPoint(5, 6)}};
    }

    project.clearAllCases();

    // The flag was set beforehand, so this shows that clearing also resets it.
    QVERIFY(!project.Modified);
    QCOMPARE(project.Cases.size(), CaseCount);
    // A default case stands for everything that is cleared: delays, hysteresis, detection size,
    // shapes and points. Only the four range limits and the option mode are carried over from the
    // old values.
    CaseArea expected;
    expected.SteerMinDgree = -40;
    expected.SteerMaxDgree = 50;
    expected.VehicleMinSpeed = -100;
    expected.VehicleMaxSpeed = 200;
    expected.VehicleOptionMode = 2;
    for (const CaseArea &c : project.Cases)
        QVERIFY(c == expected);
}

FIELDMARK_TEST_MAIN(TestProjectFile)
#include "test_project_file.moc"
