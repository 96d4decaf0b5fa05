/*
 * Checks how a project's cases and parameters are compared with what a sensor reports, down to the
 * wording of each difference. A faithful readback is made with the program's own write-frame
 * builders; a test then overwrites chosen 16-bit words or empties whole frames and hands project
 * and readback to compareWithSensor. What gets reported therefore comes from a patched word, or
 * from a project value that the frame could not carry unchanged. The outcome is examined as text
 * lines, as data records running parallel to those lines, case by case, and as a grouped summary.
 * Each test builds its own project and readback, so no state passes between them and no connection
 * is needed.
 */
#include "support/test_main.h"

#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/verification.h"

namespace {

// The readback holds one area frame for each case, but a single frame with the channel values of
// all cases and a single one for the parameters. That is why only Area needs a case index.
enum class Part { Area, Cases, Parameters };

// One word of a reply changed by hand: which frame, the byte offset from the tag, the value.
struct Patch
{
    Part part;
    int caseIndex; // for Part::Area
    // Points at the high byte of the word; the low byte follows at offset + 1, so both must lie
    // inside the frame.
    int offset;
    // Only the low 16 bits are written, so a negative value is given as its two's complement:
    // 0xFFA6 stands for -90.
    int value;
};

// Case 12: Out 1 an arc straight ahead to the right, Out 2 a polygon whose corners are listed
// against the angle order the wire uses. Case 5 carries a steering maximum, the parameters a
// scan frequency.
QList<CaseArea> projectCases()
{
    // The list is filled up to CaseCount first, so that indexing by case number is valid here and
    // in the frame builders that walk all cases.
    QList<CaseArea> cases;
    for (int c = 0; c < CaseCount; ++c)
        cases.append(CaseArea());
    CaseArea &twelve = cases[12];
    // An item index, not milliseconds: 3 is reported as 60ms and 4 as 80ms.
    twelve.OpenDelay = 3;
    twelve.shape(0) = Arc;
    twelve.coords(0) = {QPoint(0, 2000), QPoint(1000, 0)};
    twelve.shape(1) = Polygon;
    // By angle the corners run (2000, 0) at 0°, (1200, 3400) at about 71°, (-1000, 2000) at about
    // 117°. The wire table is thus the reverse of this list, and a difference found in table entry
    // 0 has to be reported as corner 3.
    twelve.coords(1) = {QPoint(-1000, 2000), QPoint(1200, 3400), QPoint(2000, 0)};
    cases[5].SteerMaxDgree = 30;
    return cases;
}

// The address words hold two octets each, high byte first: 0xC0A8 and 0x0105 give 192.168.1.5. The
// scan frequency is an item index too, where 1 reads 144KHz and 0 reads 72KHz.
SensorParams projectParams()
{
    SensorParams params;
    params.SensorScanFerq = 1;
    params.SensorIPAddressHigh = 0xC0A8;
    params.SensorIPAddressLow = 0x0105;
    return params;
}

// What a sensor that stored the project faithfully would answer.
SensorReadback faithfulReadback(const QList<CaseArea> &cases, const SensorParams &params)
{
    // One buffer serves all the frames in turn. This works because QByteArray(out, size) copies
    // the bytes before the next builder overwrites them.
    char out[SendBufferSize];
    SensorReadback readback;
    for (int c = 0; c < CaseCount; ++c)
        readback.areas[c] = QByteArray(out, buildWriteArea(out, c, cases.at(c)));
    readback.cases = QByteArray(out, buildWriteCases(out, cases));
    readback.parameters = QByteArray(out, buildWriteParameters(out, params));
    return readback;
}

// "code case output point field project sensor", a corner as (x, y), null as nothing.
QString describe(const VerificationDifference &difference)
{
    // A corner arrives as a list of two numbers and is written as a pair; other values go through
    // toString(). A null value becomes an empty string, so a record without a sensor value ends in
    // a space, which the expected strings must include.
    const auto value = [](const QVariant &v) {
        if (v.type() != QVariant::List)
            return v.toString();
        const QVariantList xy = v.toList();
        return QStringLiteral("(%1, %2)").arg(xy.value(0).toInt()).arg(xy.value(1).toInt());
    };
    // Case, output and point are counted from 0 here and are -1 where they do not apply, while
    // outputs and points in the message text count from 1: output 1, point 1 is the "Out 2",
    // "corner 2" of the text.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(difference.code)
        .arg(difference.caseIndex)
        .arg(difference.output)
        .arg(difference.point)
        .arg(difference.field, value(difference.project), value(difference.sensor));
}

// Besides turning the records into strings, this checks that their messages equal the text lines
// in number, order and wording. If not, the single entry "messages differ" comes back, which
// matches no expected record and so fails the calling test.
QStringList describe(const Verification &result)
{
    QStringList records;
    QStringList messages;
    for (const VerificationDifference &difference : result.differenceRecords) {
        records.append(describe(difference));
        messages.append(difference.message);
    }
    // The data say what the lines say, line for line.
    return messages == result.differences ? records : QStringList("messages differ");
}

// Writes the value big-endian, as the frames carry their words: 3100 is 0x0C1C and goes in as
// 0x0C, then 0x1C. The case index is ignored unless the part is Area.
void apply(SensorReadback &readback, const Patch &patch)
{
    QByteArray &frame = patch.part == Part::Area ? readback.areas[patch.caseIndex]
        : patch.part == Part::Cases              ? readback.cases
                                                 : readback.parameters;
    frame[patch.offset] = static_cast<char>((patch.value >> 8) & 0xFF);
    frame[patch.offset + 1] = static_cast<char>(patch.value & 0xFF);
}

} // namespace

// Lets the patch list be a QTest data column and be fetched with QFETCH. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace, and after Patch
// is defined.
Q_DECLARE_METATYPE(QList<Patch>)

class TestVerification : public QObject
{
    Q_OBJECT

private slots:
    void differencesAreNamedFieldByField_data();
    void differencesAreNamedFieldByField();
    void eachDifferenceIsAlsoGivenAsData_data();
    void eachDifferenceIsAlsoGivenAsData();
    void unsendableValuesAreGivenAsData();
    void unsendableValuesAreNeverEqual();
    void outputsSentChangedAreListed_data();
    void outputsSentChangedAreListed();
    void settingsBeyondTheWireAreNeverEqual();
    void addressIsComparedAsTheFramesCarryIt();
    void missingRepliesMakeItIncompleteNeverAMatch();
    void eachCaseMatchesOrListsItsOwnDifferences_data();
    void eachCaseMatchesOrListsItsOwnDifferences();
    void aCaseNotReadBackNeverMatches();
    void summaryGivesEveryCaseAndTheDifferencesOfEachMismatch();
};

// Every row apart from the two equal ones must cause exactly one difference, because the test
// expects the summary to say "1 difference(s)" whenever the list is not empty.
void TestVerification::differencesAreNamedFieldByField_data()
{
    QTest::addColumn<QList<Patch>>("patches");
    QTest::addColumn<QStringList>("differences");

    QTest::newRow("equal") << QList<Patch>() << QStringList();
    // The arc's corner straight ahead lies at 89.99...°, which the wire carries as 89: a
    // sensor holding 0, 89 and 2000 holds exactly what was sent.
    QTest::newRow("arc round trip is equal on the wire")
        << QList<Patch> {{Part::Area, 12, 18, 0},
                         {Part::Area, 12, 20, 89},
                         {Part::Area, 12, 22, 2000}}
        << QStringList();
    // Offset 20 holds the larger angle of Out 1. The project side is shown as 89, the whole degree
    // that would be sent, not as the 89.99...° of the drawn corner.
    QTest::newRow("arc one degree off on the wire")
        << QList<Patch> {{Part::Area, 12, 20, 88}}
        << QStringList("Case 12, Out 1: the arc's larger angle is 89° in the project, 88° on "
                       "the sensor");
    // Table entry 1 (second by angle) carries the list's second corner.
    QTest::newRow("one corner")
        << QList<Patch> {{Part::Area, 12, 62 + 400 + 4 + 2, 3100}}
        << QStringList("Case 12, Out 2: corner 2 is (1200, 3400) in the project, (1200, 3100) "
                       "on the sensor");
    // In 62 + 400, 62 is where the corner tables start and 400 skips the table of Out 1. Entries
    // take 4 bytes, x before y, so this is the x of entry 0, which belongs to the list's third
    // corner. The row above adds 4 for entry 1 and 2 for its y.
    QTest::newRow("first entry is the last corner")
        << QList<Patch> {{Part::Area, 12, 62 + 400, 1990}}
        << QStringList("Case 12, Out 2: corner 3 is (2000, 0) in the project, (1990, 0) on the "
                       "sensor");
    QTest::newRow("area parameter")
        << QList<Patch> {{Part::Area, 12, 6, 4}}
        << QStringList("Case 12: On Delay is 60ms in the project, 80ms on the sensor");
    // 40 has no item text, so the bare number is shown without a unit instead of the value being
    // dropped or the lookup failing.
    QTest::newRow("area parameter beyond its items")
        << QList<Patch> {{Part::Area, 12, 6, 40}}
        << QStringList("Case 12: On Delay is 60ms in the project, 40 on the sensor");
    QTest::newRow("shape") << QList<Patch> {{Part::Area, 12, 30, Fan}}
                           << QStringList("Case 12, Out 2: the shape is Polygon in the project, "
                                          "Fan on the sensor");
    // The channel frame has a 5-byte tag and then 10 bytes for each case. Case 5 starts at 5 + 50
    // = 55, and its second word, the steering maximum, is at 57.
    QTest::newRow("one channel value")
        << QList<Patch> {{Part::Cases, 0, 5 + 10 * 5 + 2, 31}}
        << QStringList("Case 5: steering angle maximum is 30 in the project, 31 on the sensor");
    // The first word of case 63, at 5 + 630 = 635, is its steering minimum. It must be read as
    // signed: 0xFFA6 is 65446 unsigned, but -90 as a 16-bit signed number.
    QTest::newRow("negative channel value")
        << QList<Patch> {{Part::Cases, 0, 5 + 10 * 63, 0xFFA6}}
        << QStringList("Case 63: steering angle minimum is 0 in the project, -90 on the sensor");
    QTest::newRow("one parameter") << QList<Patch> {{Part::Parameters, 0, 41, 0}}
                                   << QStringList("Scan frequency: project 144KHz, sensor 72KHz");
    // Only the low address word changes, from 0x0105 to 0x0106, yet the address is reported whole,
    // since both words form one setting.
    QTest::newRow("address") << QList<Patch> {{Part::Parameters, 0, 49, 0x0106}}
                             << QStringList("IP Address: project 192.168.1.5, sensor 192.168.1.6");
}

void TestVerification::differencesAreNamedFieldByField()
{
    QFETCH(QList<Patch>, patches);
    QFETCH(QStringList, differences);
    const QList<CaseArea> cases = projectCases();
    const SensorParams params = projectParams();
    SensorReadback readback = faithfulReadback(cases, params);
    for (const Patch &patch : patches)
        apply(readback, patch);
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7));

    // The patches are in the readback alone, so the project side of each expected line keeps the
    // values set in projectCases() and projectParams().
    const Verification result = compareWithSensor(cases, params, readback, time);

    QCOMPARE(result.differences, differences);
    QVERIFY(result.complete);
    QCOMPARE(result.matched(), differences.isEmpty());
    // The time is handed in by the caller and must come back untouched, which keeps the result
    // independent of the clock.
    QCOMPARE(result.time, time);
    QCOMPARE(verificationSummary(result),
             differences.isEmpty()
                 ? QStringLiteral("All 64 cases, the case channels and the parameters match.")
                 : QStringLiteral("1 difference(s) between the project and the sensor."));
}

// Expected records carry stable codes, field names and raw item indexes where the text has display
// wording: an On Delay of 60ms against 80ms is open_delay 3 against 4 here. Each row must give
// exactly one record.
void TestVerification::eachDifferenceIsAlsoGivenAsData_data()
{
    QTest::addColumn<QList<Patch>>("patches");
    QTest::addColumn<QString>("record");

    QTest::newRow("arc angle") << QList<Patch> {{Part::Area, 12, 20, 88}}
                               << "output_value 12 0 -1 arc_max_angle 89 88";
    QTest::newRow("corner") << QList<Patch> {{Part::Area, 12, 62 + 400 + 4 + 2, 3100}}
                            << "corner 12 1 1 corner (1200, 3400) (1200, 3100)";
    // With the count cut from 3 to 2, the count alone is reported. The corner that thereby falls
    // out of the sensor's polygon must not add a record of its own.
    QTest::newRow("corner count") << QList<Patch> {{Part::Area, 12, 32, 2}}
                                  << "corner_count 12 1 -1 corner_count 3 2";
    QTest::newRow("area parameter")
        << QList<Patch> {{Part::Area, 12, 6, 4}} << "area_parameter 12 -1 -1 open_delay 3 4";
    QTest::newRow("shape") << QList<Patch> {{Part::Area, 12, 30, Fan}}
                           << "shape 12 1 -1 shape polygon fan";
    QTest::newRow("channel") << QList<Patch> {{Part::Cases, 0, 5 + 10 * 5 + 2, 31}}
                             << "channel 5 -1 -1 steer_max 30 31";
    QTest::newRow("parameter") << QList<Patch> {{Part::Parameters, 0, 41, 0}}
                               << "parameter -1 -1 -1 scan_frequency 1 0";
    QTest::newRow("address") << QList<Patch> {{Part::Parameters, 0, 49, 0x0106}}
                             << "parameter -1 -1 -1 ip_address 192.168.1.5 192.168.1.6";
}

void TestVerification::eachDifferenceIsAlsoGivenAsData()
{
    QFETCH(QList<Patch>, patches);
    QFETCH(QString, record);
    const QList<CaseArea> cases = projectCases();
    const SensorParams params = projectParams();
    SensorReadback readback = faithfulReadback(cases, params);
    for (const Patch &patch : patches)
        apply(readback, patch);

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QCOMPARE(describe(result), QStringList(record));
}

// Covers values that have no counterpart on the sensor, so their records have an empty sensor
// field. The expected order matters as well: outputs that cannot be sent as drawn come first, then
// numbers beyond the 16-bit range, with the parameters after the cases.
void TestVerification::unsendableValuesAreGivenAsData()
{
    QList<CaseArea> cases = projectCases();
    cases[3].coords(0) = {QPoint(40000, 100), QPoint(100, 100), QPoint(-100, 100)};
    cases[3].shape(1) = Rectangle;
    cases[3].coords(1) = {{20, 600}, {20, 0}, {900, 0}, {900, 600}};
    // The shape is set without giving the output a point, so the record states a point count of 0.
    cases[4].shape(2) = Fan;
    SensorParams params = projectParams();
    params.ControlMode = 65537;
    const SensorReadback readback = faithfulReadback(cases, params);

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QCOMPARE(
        describe(result),
        QStringList({"cannot_send 3 1 1 corner (20, 0) ", "cannot_send 4 2 -1 point_count 0 ",
                     "beyond_wire 3 0 0 x 40000 ", "beyond_wire -1 -1 -1 control_mode 65537 "}));
}

// Cut to 16 bits, 40000 becomes 40000 - 65536 = -25536, and the readback holds just that.
// Comparing the frames alone would find them equal, so the range of the project's own value has to
// be checked too.
void TestVerification::unsendableValuesAreNeverEqual()
{
    QList<CaseArea> cases = projectCases();
    cases[3].coords(0) = {QPoint(40000, 100), QPoint(100, 100), QPoint(-100, 100)};
    const SensorParams params = projectParams();
    // The sensor holds exactly what write all's frame would carry: the cut value.
    const SensorReadback readback = faithfulReadback(cases, params);

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QCOMPARE(result.differences,
             QStringList("Case 3, Out 1, point 1: x = 40000 cannot be sent: the sensor carries "
                         "-32768 to 32767."));
    QVERIFY(!result.matched());
}

// These outputs hold numbers that fit the wire, but their points do not suit the shape or share a
// direction, so the frame cannot reproduce them.
void TestVerification::outputsSentChangedAreListed_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QString>("line");
    // A new rectangle's corner dragged out: (20, 0) and (900, 0) lie in one direction.
    QTest::newRow("corners in one direction")
        << int(Rectangle) << QList<QPoint> {{20, 600}, {20, 0}, {900, 0}, {900, 600}}
        << "Case 3, Out 2: cannot be sent as drawn: point 2 has the same direction as point 3; "
           "the sensor keeps point 3";
    QTest::newRow("arc of three points")
        << int(Arc) << QList<QPoint> {{1000, 0}, {0, 1000}, {-1000, 0}}
        << "Case 3, Out 2: cannot be sent as drawn: the shape uses 2 point(s), the output has 3";
    QTest::newRow("fan without its point")
        << int(Fan) << QList<QPoint> {}
        << "Case 3, Out 2: cannot be sent as drawn: the shape uses 1 point(s), the output has 0";
}

// The altered output is Out 2 of case 3, which is why every expected line begins the same way. One
// line must be all that is reported, although project and frame differ in their points.
void TestVerification::outputsSentChangedAreListed()
{
    QFETCH(int, shape);
    QFETCH(QList<QPoint>, points);
    QList<CaseArea> cases = projectCases();
    cases[3].shape(1) = shape;
    cases[3].coords(1) = points;
    const SensorParams params = projectParams();
    // The sensor holds what the frame carried, which is not what the project holds.
    const SensorReadback readback = faithfulReadback(cases, params);

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QFETCH(QString, line);
    QCOMPARE(result.differences, QStringList(line));
    QVERIFY(!result.matched());
}

void TestVerification::settingsBeyondTheWireAreNeverEqual()
{
    const QList<CaseArea> cases = projectCases();
    SensorParams params = projectParams();
    // 65537 is 0x10001, of which the low 16 bits are 1. The sensor's value agrees with what was
    // sent, but not with the project.
    params.ControlMode = 65537; // sent as 1
    const SensorReadback readback = faithfulReadback(cases, params);

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QCOMPARE(result.differences,
             QStringList("Control Mode = 65537 cannot be sent: the sensor carries 0 to 65535."));
    QVERIFY(!result.matched());
}

void TestVerification::addressIsComparedAsTheFramesCarryIt()
{
    // Both decode to 192.168.1.7: the first octet is outside 192..223.
    const QList<CaseArea> cases = projectCases();
    SensorParams params = projectParams();
    params.SensorIPAddressHigh = 0x0A00;
    params.SensorIPAddressLow = 0x0007;
    SensorParams onSensor = params;
    onSensor.SensorIPAddressHigh = 0x0A01;
    onSensor.SensorIPAddressLow = 0x0207;
    SensorReadback readback = faithfulReadback(cases, onSensor);

    Verification result = compareWithSensor(cases, params, readback, QDateTime());
    QCOMPARE(result.differences, QStringList("IP Address: project 10.0.0.7, sensor 10.1.2.7"));

    // The counter-check: with the same words on both sides the result matches, so an address
    // outside the decoded range is not a difference in itself.
    result = compareWithSensor(cases, onSensor, readback, QDateTime());
    QVERIFY(result.matched());
}

// An empty frame stands for a request without an answer. Nothing can then be reported as
// different, so an empty difference list does not mean a match; callers have to ask matched(),
// which also requires completeness.
void TestVerification::missingRepliesMakeItIncompleteNeverAMatch()
{
    const QList<CaseArea> cases = projectCases();
    const SensorParams params = projectParams();
    SensorReadback readback = faithfulReadback(cases, params);
    for (int c = 40; c < CaseCount; ++c)
        readback.areas[c].clear();
    readback.cases.clear();
    readback.parameters.clear();

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QVERIFY(!result.complete);
    QVERIFY(!result.matched());
    QVERIFY(result.differences.isEmpty());
    // Cases 0 to 39 kept their area frames, which makes 40.
    QCOMPARE(result.casesCompared, 40);
    QCOMPARE(verificationSummary(result),
             QStringLiteral("Verification incomplete: the sensor did not answer every request. "
                            "Compared: 40 of 64 cases, the case channels no, the parameters "
                            "no."));
}

void TestVerification::eachCaseMatchesOrListsItsOwnDifferences_data()
{
    QTest::addColumn<QList<Patch>>("patches");
    QTest::addColumn<QVector<int>>("differing");

    QTest::newRow("equal") << QList<Patch>() << QVector<int>();
    QTest::newRow("a corner and a channel value")
        << QList<Patch> {{Part::Area, 12, 62 + 400 + 4 + 2, 3100},
                         {Part::Cases, 0, 5 + 10 * 5 + 2, 31}}
        << QVector<int> {5, 12};
    // The parameter frame does differ here, but no case may be blamed for it, so the list of
    // differing cases stays empty.
    QTest::newRow("a parameter belongs to no case")
        << QList<Patch> {{Part::Parameters, 0, 41, 0}} << QVector<int>();
    // One change is in the area frame and one in the channel frame. Both must be gathered under
    // case 63.
    QTest::newRow("two values of one case")
        << QList<Patch> {{Part::Area, 63, 6, 4}, {Part::Cases, 0, 5 + 10 * 63, 0xFFA6}}
        << QVector<int> {63};
}

void TestVerification::eachCaseMatchesOrListsItsOwnDifferences()
{
    QFETCH(QList<Patch>, patches);
    QFETCH(QVector<int>, differing);
    const QList<CaseArea> cases = projectCases();
    const SensorParams params = projectParams();
    SensorReadback readback = faithfulReadback(cases, params);
    for (const Patch &patch : patches)
        apply(readback, patch);

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QCOMPARE(result.differenceRecords.size(), result.differences.size());
    int named = 0;
    for (int c = 0; c < CaseCount; ++c) {
        const QStringList own = caseDifferences(result, c);
        // All replies are present in this test, so a case matches exactly when it has no lines of
        // its own. With a missing reply the two would part, as aCaseNotReadBackNeverMatches shows.
        QCOMPARE(caseMatches(result, c), !differing.contains(c));
        QCOMPARE(own.isEmpty(), !differing.contains(c));
        for (const QString &line : own)
            QVERIFY2(line.startsWith(QStringLiteral("Case %1").arg(c)), qPrintable(line));
        named += own.size();
    }
    // Index -1 fetches the differences that belong to no case. Together with those of the cases
    // they must add up to the whole list, so none is lost or counted twice.
    QCOMPARE(named + caseDifferences(result, -1).size(), result.differences.size());
}

// Separates the two reasons for a case not to match: case 50 has no reply and therefore no lines,
// while case 3 was read back but holds an x that cannot be sent. Case 49, next to the missing one,
// must still match.
void TestVerification::aCaseNotReadBackNeverMatches()
{
    QList<CaseArea> cases = projectCases();
    cases[3].coords(0) = {QPoint(40000, 100), QPoint(100, 100), QPoint(-100, 100)};
    const SensorParams params = projectParams();
    SensorReadback readback = faithfulReadback(cases, params);
    readback.areas[50].clear();

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    QVERIFY(!caseMatches(result, 50));
    QVERIFY(caseDifferences(result, 50).isEmpty());
    QVERIFY(!caseMatches(result, 3));
    QCOMPARE(caseDifferences(result, 3), result.differences);
    QVERIFY(caseMatches(result, 49));
}

void TestVerification::summaryGivesEveryCaseAndTheDifferencesOfEachMismatch()
{
    const QList<CaseArea> cases = projectCases();
    const SensorParams params = projectParams();
    SensorReadback readback = faithfulReadback(cases, params);
    // The corner is patched before the delay, yet the summary lists the delay first: the order
    // follows the comparison, not the order of the changes.
    apply(readback, {Part::Area, 12, 62 + 400 + 4 + 2, 3100});
    apply(readback, {Part::Area, 12, 6, 4});
    apply(readback, {Part::Parameters, 0, 41, 0});
    for (int c = 60; c < CaseCount; ++c)
        readback.areas[c].clear();

    const Verification result = compareWithSensor(cases, params, readback, QDateTime());

    using Line = VerificationLine;
    // Neighbouring cases with the same outcome share a line, and a case with differences breaks
    // the run, hence 0 to 11 and 13 to 59 around case 12. The flag is true for a single difference
    // listed beneath its heading and false for the headings and ranges. Parameters come last,
    // after the cases that were not compared.
    const QList<Line> expected = {
        {QStringLiteral("Cases 0 to 11: match"), false},
        {QStringLiteral("Case 12: 2 difference(s)"), false},
        {QStringLiteral("Case 12: On Delay is 60ms in the project, 80ms on the sensor"), true},
        {QStringLiteral("Case 12, Out 2: corner 2 is (1200, 3400) in the project, (1200, 3100) "
                        "on the sensor"),
         true},
        {QStringLiteral("Cases 13 to 59: match"), false},
        {QStringLiteral("Cases 60 to 63: not compared"), false},
        {QStringLiteral("Parameters: 1 difference(s)"), false},
        {QStringLiteral("Scan frequency: project 144KHz, sensor 72KHz"), true},
    };
    QCOMPARE(verificationByCase(result), expected);
}

FIELDMARK_TEST_MAIN(TestVerification)
#include "test_verification.moc"
