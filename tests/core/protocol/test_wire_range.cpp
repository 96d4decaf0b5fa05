/*
 * Checks which values of a case are refused before sending, and how the refusal is worded. The
 * table tests start from a fresh CaseArea, which has no problems itself, put values at or beyond a
 * limit into it and compare the list from findWireRangeProblems() entry by entry. Values of the
 * case as a whole are held to the range of their control, point values to the 16-bit word that
 * carries them. One further test checks the order of problems over all cases, and the last one the
 * refusal text in English and Chinese, for which it switches the shared interface language.
 */
#include "support/test_main.h"

#include "model/language.h"
#include "protocol/wire_range.h"

namespace {

// One expected problem: field, output, point, value, allowed range.
struct Expected
{
    // The data rows fill this struct by position, so the order of the members matters: {CornerY,
    // 1, 2, 40000, sMin, sMax} is the third point of the second output.
    WireField field;
    int output;
    int point;
    int value;
    int minimum;
    int maximum;
};

// Gives a pointer to the member, so that one test body can set whichever field a row names. Meant
// for values of the case as a whole only, since a point field would end in the default branch.
int CaseArea::*caseMember(WireField field)
{
    switch (field) {
    case WireField::OpenDelay:
        return &CaseArea::OpenDelay;
    case WireField::CloseDelay:
        return &CaseArea::CloseDelay;
    case WireField::Hysteresis:
        return &CaseArea::Hysteresis;
    case WireField::DetectionSize:
        return &CaseArea::DetectionSize;
    case WireField::SteerMinDgree:
        return &CaseArea::SteerMinDgree;
    case WireField::SteerMaxDgree:
        return &CaseArea::SteerMaxDgree;
    case WireField::VehicleMinSpeed:
        return &CaseArea::VehicleMinSpeed;
    case WireField::VehicleMaxSpeed:
        return &CaseArea::VehicleMaxSpeed;
    // Serves VehicleOptionMode and also gives the function a return value on every path.
    default:
        return &CaseArea::VehicleOptionMode;
    }
}

} // namespace

// These declarations let the types be used as QTest columns. They have to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(WireField)
Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(QList<Expected>)

class TestWireRange : public QObject
{
    Q_OBJECT

private slots:
    void caseValuesOutsideTheirControlsAreFound_data();
    void caseValuesOutsideTheirControlsAreFound();
    void pointValuesBeyondTheirWordAreFound_data();
    void pointValuesBeyondTheirWordAreFound();
    void problemsComeInSendOrderOverAllCases();
    void refusalNamesCaseOutputAndPointOrField_data();
    void refusalNamesCaseOutputAndPointOrField();
};

void TestWireRange::caseValuesOutsideTheirControlsAreFound_data()
{
    QTest::addColumn<WireField>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("refused");
    // Nine fields with four rows each, and two single rows below, make 38 rows.
    const struct
    {
        const char *name;
        WireField field;
        int minimum;
        int maximum;
    } fields[] = {
        {"on delay", WireField::OpenDelay, 0, 25},
        {"off delay", WireField::CloseDelay, 0, 25},
        {"hysteresis", WireField::Hysteresis, 0, 10},
        {"detection size", WireField::DetectionSize, 0, 9},
        {"steering minimum", WireField::SteerMinDgree, -180, 180},
        {"steering maximum", WireField::SteerMaxDgree, -180, 180},
        {"speed minimum", WireField::VehicleMinSpeed, -300, 300},
        {"speed maximum", WireField::VehicleMaxSpeed, -300, 300},
        {"operation", WireField::VehicleOptionMode, 0, 4},
    };
    for (const auto &f : fields) {
        // Both limits belong to the range and one step beyond is refused: for hysteresis 0 and 10
        // pass, -1 and 11 do not.
        const auto row = [&](const char *what, int value, bool refused) {
            QTest::addRow("%s %s", f.name, what)
                << f.field << value << f.minimum << f.maximum << refused;
        };
        row("lowest", f.minimum, false);
        row("highest", f.maximum, false);
        row("below", f.minimum - 1, true);
        row("above", f.maximum + 1, true);
    }
    // This row and the next lie well past the limit, where the rows above stop one step beyond it.
    QTest::newRow("detection size 12") << WireField::DetectionSize << 12 << 0 << 9 << true;
    QTest::newRow("steering 500") << WireField::SteerMaxDgree << 500 << -180 << 180 << true;
}

void TestWireRange::caseValuesOutsideTheirControlsAreFound()
{
    QFETCH(WireField, field);
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, refused);
    CaseArea area;
    // Only this field leaves its fresh value, so at most one problem can come back. Limits are not
    // checked against each other: a steering minimum of 180 passes beside a maximum of 0.
    area.*caseMember(field) = value;

    const QList<WireRangeProblem> problems = findWireRangeProblems(9, area);
    QCOMPARE(problems.size(), refused ? 1 : 0);
    // An accepted value leaves an empty list, and first() must not be called on that.
    if (!refused)
        return;
    const WireRangeProblem &p = problems.first();
    QCOMPARE(p.caseIndex, 9);
    QCOMPARE(p.field, field);
    // -1 marks a value that belongs to the case as a whole, not to an output or a point.
    QCOMPARE(p.output, -1);
    QCOMPARE(p.point, -1);
    QCOMPARE(p.value, value);
    QCOMPARE(p.allowed.minimum, minimum);
    QCOMPARE(p.allowed.maximum, maximum);
}

void TestWireRange::pointValuesBeyondTheirWordAreFound_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<Expected>>("expected");

    // The limits of a signed 16-bit word, used for corners. Radii and single values use an
    // unsigned word, 0 to 65535.
    const int sMin = -32768;
    const int sMax = 32767;
    // Two points are enough to put both limits on both axes.
    QTest::newRow("corner at the signed word's ends")
        << 0 << int(Polygon) << QList<QPoint> {{sMin, sMax}, {sMax, sMin}} << QList<Expected> {};
    // Each corner out of range is a problem of its own, listed in point order; the first corner is
    // fine and leaves no entry.
    QTest::newRow("corner y 32768 and 40000")
        << 1 << int(Polygon) << QList<QPoint> {{0, 100}, {10, 32768}, {20, 40000}}
        << QList<Expected> {{WireField::CornerY, 1, 1, 32768, sMin, sMax},
                            {WireField::CornerY, 1, 2, 40000, sMin, sMax}};
    QTest::newRow("corner x -32769")
        << 2 << int(Polygon) << QList<QPoint> {{-32769, 5}}
        << QList<Expected> {{WireField::CornerX, 2, 0, -32769, sMin, sMax}};
    // One point can give two problems, x before y.
    QTest::newRow("rectangle corner both ways")
        << 0 << int(Rectangle) << QList<QPoint> {{40000, -40000}, {0, 0}, {0, 0}, {0, 0}}
        << QList<Expected> {{WireField::CornerX, 0, 0, 40000, sMin, sMax},
                            {WireField::CornerY, 0, 0, -40000, sMin, sMax}};
    // The same 65535 would be refused as a corner coordinate; as a radius it just fits.
    QTest::newRow("arc radius 65535")
        << 0 << int(Arc) << QList<QPoint> {{65535, 0}, {0, 65535}} << QList<Expected> {};
    // The first point lies on the y axis here and on the x axis in the next row. Both give a
    // radius, reported at point 0.
    QTest::newRow("arc radius 65536")
        << 0 << int(Arc) << QList<QPoint> {{0, 65536}, {65536, 0}}
        << QList<Expected> {{WireField::ArcRadius, 0, 0, 65536, 0, 65535}};
    QTest::newRow("arc radius 70000, corners beyond a signed word are not sent")
        << 1 << int(Arc) << QList<QPoint> {{70000, 0}, {0, 70000}}
        << QList<Expected> {{WireField::ArcRadius, 1, 0, 70000, 0, 65535}};
    // The first point is the same as in the row above, but the third point means that no radius
    // goes out, so 70000 is no problem here.
    QTest::newRow("arc with three points sends no radius")
        << 0 << int(Arc) << QList<QPoint> {{70000, 0}, {0, 1}, {0, 2}} << QList<Expected> {};
    QTest::newRow("straight 0") << 1 << int(Straight) << QList<QPoint> {{0, 0}}
                                << QList<Expected> {};
    // Of a single-value shape only y is checked, so the 99999 in x passes.
    QTest::newRow("fan 65535, x is not sent")
        << 2 << int(Fan) << QList<QPoint> {{99999, 65535}} << QList<Expected> {};
    QTest::newRow("straight -1") << 1 << int(Straight) << QList<QPoint> {{0, -1}}
                                 << QList<Expected> {
                                        {WireField::StraightValue, 1, 0, -1, 0, 65535}};
    QTest::newRow("fan 65536") << 2 << int(Fan) << QList<QPoint> {{0, 65536}}
                               << QList<Expected> {{WireField::FanValue, 2, 0, 65536, 0, 65535}};
    QTest::newRow("ratio -5") << 2 << int(Ratio) << QList<QPoint> {{0, -5}}
                              << QList<Expected> {{WireField::RatioValue, 2, 0, -5, 0, 65535}};
}

void TestWireRange::pointValuesBeyondTheirWordAreFound()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<Expected>, expected);
    CaseArea area;
    area.shape(output) = shape;
    area.coords(output) = points;

    const QList<WireRangeProblem> problems = findWireRangeProblems(4, area);
    // A failed QCOMPARE leaves the function, so the loop below cannot read past the end of
    // expected.
    QCOMPARE(problems.size(), expected.size());
    for (int i = 0; i < problems.size(); ++i) {
        const WireRangeProblem &p = problems[i];
        const Expected &e = expected[i];
        QCOMPARE(p.caseIndex, 4);
        QCOMPARE(p.field, e.field);
        QCOMPARE(p.output, e.output);
        QCOMPARE(p.point, e.point);
        QCOMPARE(p.value, e.value);
        QCOMPARE(p.allowed.minimum, e.minimum);
        QCOMPARE(p.allowed.maximum, e.maximum);
    }
}

void TestWireRange::problemsComeInSendOrderOverAllCases()
{
    QList<CaseArea> cases;
    for (int i = 0; i < CaseCount; ++i)
        cases.append(CaseArea());
    // A fresh set of cases has to be free of problems, or the count of four below would prove
    // nothing.
    QVERIFY(findWireRangeProblems(cases).isEmpty());

    // The values are set in a different order from the one expected: case 40 before case 12, and
    // the operation before the hysteresis. The order of the result therefore has to come from the
    // check itself. Out 3 keeps the shape of a fresh area, whose points are checked as corners.
    cases[40].Out3Coord = {{0, 40000}};
    cases[40].VehicleOptionMode = 5;
    cases[40].Hysteresis = 11;
    cases[12].SteerMinDgree = -181;
    const QList<WireRangeProblem> problems = findWireRangeProblems(cases);
    QCOMPARE(problems.size(), 4);
    QCOMPARE(problems[0].caseIndex, 12);
    QCOMPARE(problems[0].field, WireField::SteerMinDgree);
    QCOMPARE(problems[1].field, WireField::Hysteresis);
    // The point problem stands between two values of the same case, so case values and points are
    // not listed as separate groups.
    QCOMPARE(problems[2].field, WireField::CornerY);
    QCOMPARE(problems[3].field, WireField::VehicleOptionMode);
    QCOMPARE(problems[3].caseIndex, 40);
}

void TestWireRange::refusalNamesCaseOutputAndPointOrField_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The case number is shown as it is, while output and point are counted from 1: indexes 5, 1
    // and 2 read "Case 5, Out 2, point 3".
    QTest::newRow("point, English")
        << false << true << "Warning"
        << "Case 5, Out 2, point 3: y = 40000 cannot be sent: the sensor carries -32768 to "
           "32767.\nNothing was written to the sensor.";
    QTest::newRow("field, English")
        << false << false << "Warning"
        << "Case 63: Detection Size index = 12 is outside 0 to 9, the range its control "
           "offers.\nNothing was written to the sensor.";
    QTest::newRow("point, Chinese")
        << true << true << QStringLiteral("警告")
        << QStringLiteral("通道 5 的输出 2 第 3 点：Y坐标 = 40000 无法发送：传感器只能接收 "
                          "-32768 至 32767。\n没有向传感器写入任何数据。");
    QTest::newRow("field, Chinese")
        << true << false << QStringLiteral("警告")
        << QStringLiteral("通道 63：检测物体大小序号 = 12 超出其控件的范围 0 至 9。\n"
                          "没有向传感器写入任何数据。");
}

void TestWireRange::refusalNamesCaseOutputAndPointOrField()
{
    QFETCH(bool, chinese);
    QFETCH(bool, point);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The language is shared state that the text functions read, so it has to be set before they
    // are called.
    useLanguage(chinese ? UiLanguage::Chinese : UiLanguage::English);
    const WireRangeProblem problem = point
        ? WireRangeProblem {5, 1, 2, WireField::CornerY, 40000, SignedWordRange}
        : WireRangeProblem {63, -1, -1, WireField::DetectionSize, 12, DetectionSizeIndexRange};

    QCOMPARE(wireRangeRefusalTitle(), title);
    QCOMPARE(wireRangeRefusalText(problem), text);
    // Puts English back, so that the choice does not carry over into what runs next.
    useLanguage(UiLanguage::English);
}

FIELDMARK_TEST_MAIN(TestWireRange)
#include "test_wire_range.moc"
