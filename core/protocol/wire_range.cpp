/*
 * Walks the values of a case, compares each with the limits of its field and gathers those outside
 * as problem records, then turns such records into translated sentences. Two tables pair fields
 * with case members, and a small collector runs them and the points of each output through one
 * shared check. The limits are copied into each record, so the text functions need only the record
 * and not the case it came from. An output index of -1 in a record marks a value of the case
 * itself, and the wording depends on it.
 */
#include "protocol/wire_range.h"

#include "geometry/geometry.h"

#include <QCoreApplication>
#include <cstddef>

QString wireFieldName(WireField field)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a field added without a name.
    switch (field) {
    case WireField::OpenDelay:
        return QCoreApplication::translate("WireRange", "On Delay index");
    case WireField::CloseDelay:
        return QCoreApplication::translate("WireRange", "Off Delay index");
    case WireField::Hysteresis:
        return QCoreApplication::translate("WireRange", "Hysteresis index");
    case WireField::DetectionSize:
        return QCoreApplication::translate("WireRange", "Detection Size index");
    case WireField::CornerX:
        return QCoreApplication::translate("WireRange", "x");
    case WireField::CornerY:
        return QCoreApplication::translate("WireRange", "y");
    case WireField::ArcRadius:
        return QCoreApplication::translate("WireRange", "arc radius");
    case WireField::StraightValue:
        return QCoreApplication::translate("WireRange", "Straight value");
    case WireField::FanValue:
        return QCoreApplication::translate("WireRange", "Fan value");
    case WireField::RatioValue:
        return QCoreApplication::translate("WireRange", "Ratio value");
    case WireField::SteerMinDgree:
        return QCoreApplication::translate("WireRange", "steering angle minimum");
    case WireField::SteerMaxDgree:
        return QCoreApplication::translate("WireRange", "steering angle maximum");
    case WireField::VehicleMinSpeed:
        return QCoreApplication::translate("WireRange", "speed minimum");
    case WireField::VehicleMaxSpeed:
        return QCoreApplication::translate("WireRange", "speed maximum");
    case WireField::VehicleOptionMode:
        return QCoreApplication::translate("WireRange", "Operation index");
    }
    return QString();
}

namespace {

// Ties a field to the case member that holds its value, so one loop can check a whole table
// through member pointers.
struct CaseValue
{
    WireField field;
    int CaseArea::*member;
};

// The order here is the order in which problems are reported; a new entry also needs a range and a
// name in the two switches.
const CaseValue AreaValues[] = {
    {WireField::OpenDelay, &CaseArea::OpenDelay},
    {WireField::CloseDelay, &CaseArea::CloseDelay},
    {WireField::Hysteresis, &CaseArea::Hysteresis},
    {WireField::DetectionSize, &CaseArea::DetectionSize},
};

const CaseValue ChannelValues[] = {
    {WireField::SteerMinDgree, &CaseArea::SteerMinDgree},
    {WireField::SteerMaxDgree, &CaseArea::SteerMaxDgree},
    {WireField::VehicleMinSpeed, &CaseArea::VehicleMinSpeed},
    {WireField::VehicleMaxSpeed, &CaseArea::VehicleMaxSpeed},
    {WireField::VehicleOptionMode, &CaseArea::VehicleOptionMode},
};

// Appends to a list owned by the caller and held by reference, so a collector must not outlive
// that list.
class Collector
{
public:
    Collector(int caseIndex, QList<WireRangeProblem> &problems)
        : m_caseIndex(caseIndex)
        , m_problems(problems)
    {
    }

    void check(WireField field, int value, int output = -1, int point = -1)
    {
        const ValueRange allowed = wireFieldRange(field);
        if (!allowed.contains(value))
            m_problems.append({m_caseIndex, output, point, field, value, allowed});
    }

    // N is deduced from the array, so a table can grow without a count to maintain. Output and
    // point keep their default of -1.
    template<std::size_t N> void checkCaseValues(const CaseArea &area, const CaseValue (&values)[N])
    {
        for (const CaseValue &v : values)
            check(v.field, area.*v.member);
    }

    // The same values the area frame takes from each shape.
    void checkOutput(int output, int shape, const QList<QPoint> &points)
    {
        // Both coordinates are checked separately, so a corner at (40000, -40000) yields two
        // problems with the same point index.
        if (shape == Polygon || shape == Rectangle) {
            for (int i = 0; i < points.size(); ++i) {
                check(WireField::CornerX, points[i].x(), output, i);
                check(WireField::CornerY, points[i].y(), output, i);
            }
        } else if (shape == Arc && points.size() == 2) {
            // Only the distance is checked here, not the coordinates: a first point of (30000,
            // 40000) gives 50000 and passes, while (60000, 80000) gives 100000 and is reported. An
            // arc without exactly two points adds no problem.
            const float r = CartesianToPolar(points[0].x(), points[0].y()).r;
            check(WireField::ArcRadius, truncatedToInt(r), output, 0);
        } else if (shape >= Straight && shape <= Ratio && !points.isEmpty()) {
            // Indexed by the shape's offset from Straight, so the entries must follow the order of
            // the shape constants. Only y of the first point counts, and a negative one is
            // reported because the range starts at 0.
            static const WireField dependent[]
                = {WireField::StraightValue, WireField::FanValue, WireField::RatioValue};
            check(dependent[shape - Straight], points[0].y(), output, 0);
        }
    }

private:
    int m_caseIndex;
    QList<WireRangeProblem> &m_problems;
};

} // namespace

ValueRange wireFieldRange(WireField field)
{
    switch (field) {
    case WireField::OpenDelay:
    case WireField::CloseDelay:
        return DelayIndexRange;
    case WireField::Hysteresis:
        return HysteresisIndexRange;
    case WireField::DetectionSize:
        return DetectionSizeIndexRange;
    case WireField::CornerX:
    case WireField::CornerY:
        return SignedWordRange;
    case WireField::ArcRadius:
    case WireField::StraightValue:
    case WireField::FanValue:
    case WireField::RatioValue:
        return UnsignedWordRange;
    case WireField::SteerMinDgree:
    case WireField::SteerMaxDgree:
        return SteerRange;
    case WireField::VehicleMinSpeed:
    case WireField::VehicleMaxSpeed:
        return SpeedRange;
    case WireField::VehicleOptionMode:
        return OptionModeIndexRange;
    }
    // Reached only by a value that is none of the enumerators.
    return SignedWordRange;
}

QList<WireRangeProblem> findWireRangeProblems(int caseIndex, const CaseArea &area)
{
    QList<WireRangeProblem> problems;
    Collector collector(caseIndex, problems);
    collector.checkCaseValues(area, AreaValues);
    // The outputs are checked between the two tables because callers get the problems in this
    // order.
    for (int output = 0; output < OutputCount; ++output)
        collector.checkOutput(output, area.shape(output), area.coords(output));
    collector.checkCaseValues(area, ChannelValues);
    return problems;
}

QList<WireRangeProblem> findWireRangeProblems(const QList<CaseArea> &cases)
{
    QList<WireRangeProblem> problems;
    // The position in the list becomes the case index of the problem, so the list must start at
    // case 0 and have no gaps.
    for (int c = 0; c < cases.size(); ++c)
        problems += findWireRangeProblems(c, cases.at(c));
    return problems;
}

// All the texts go into one arg call, which replaces the markers in a single pass, so a percent
// sign inside the name is not taken for a marker.
QString valueRangeText(const QString &name, int value, ValueRange allowed, bool beyondWire)
{
    const QString number = QString::number(value);
    const QString low = QString::number(allowed.minimum);
    const QString high = QString::number(allowed.maximum);
    if (beyondWire)
        return QCoreApplication::translate("WireRange",
                                           "%1 = %2 cannot be sent: the sensor carries %3 to %4.")
            .arg(name, number, low, high);
    return QCoreApplication::translate("WireRange",
                                       "%1 = %2 is outside %3 to %4, the range its "
                                       "control offers.")
        .arg(name, number, low, high);
}

QString wireRangeProblemText(const WireRangeProblem &problem)
{
    // Values with an output come from points and are limited by the word, the others by their
    // control. A steering minimum of -181 therefore reads as outside -180 to 180, not as something
    // that cannot be sent.
    return valueRangeText(wireFieldName(problem.field), problem.value, problem.allowed,
                          problem.output >= 0);
}

QString wireRangeRefusalTitle()
{
    return QCoreApplication::translate("WireRange", "Warning");
}

QString wireRangeRefusalText(const WireRangeProblem &problem)
{
    const QString what = wireRangeProblemText(problem);
    const QString c = QString::number(problem.caseIndex);
    const QString nothing
        = QCoreApplication::translate("WireRange", "Nothing was written to the sensor.");
    // A value of the case itself has no output or point to name; adding 1 to its -1 would print 0.
    if (problem.output < 0)
        return QCoreApplication::translate("WireRange", "Case %1: %2\n%3").arg(c, what, nothing);
    // Outputs and points are shown counted from 1, but the case keeps its index: case 12, output
    // 1, point 6 reads "Case 12, Out 2, point 7".
    return QCoreApplication::translate("WireRange", "Case %1, Out %2, point %3: %4\n%5")
        .arg(c, QString::number(problem.output + 1), QString::number(problem.point + 1), what,
             nothing);
}
