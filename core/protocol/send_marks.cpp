/*
 * Compares what the project holds of each output with what its area frame can carry, and puts the
 * differences into words. findCornerMarks does the geometry for one case; findSendAsDrawnProblems
 * runs it over every case, adds the point counts, and sendAsDrawnProblems keeps only the texts.
 * Nothing is stored between calls.
 */
#include "protocol/send_marks.h"

#include "geometry/geometry.h"
#include "protocol/area_frames.h"

#include <QCoreApplication>
#include <QMap>
#include <cstdlib>

namespace {

QString number(int value)
{
    return QString::number(value);
}

// The points an output's frame carries when it is drawn, or -1 for any number.
int usablePoints(int shape)
{
    switch (shape) {
    case Arc:
        return 2;
    case Straight:
    case Fan:
    case Ratio:
        return 1;
    default:
        return -1;
    }
}

// Serves as an exact map key without tolerance: two corners share a direction only when this float
// comes out identical.
float angleOf(const QPoint &p)
{
    return CartesianToPolar(p.x(), p.y()).theta;
}

// Widened before abs, since the smallest int has no positive counterpart. A corner exactly on the
// edge is not beyond it.
bool beyond(int coordinate, double half)
{
    return std::abs(static_cast<double>(coordinate)) > half;
}

} // namespace

QList<CornerMark> findCornerMarks(const CaseArea &area, double fieldWidth)
{
    QList<CornerMark> marks;
    const double half = fieldWidth / 2.0;
    for (int output = 0; output < OutputCount; ++output) {
        const int shape = area.shape(output);
        const QList<QPoint> &points = area.coords(output);
        const bool table = shape == Polygon || shape == Rectangle;
        // Each direction's corner that the table carries, keyed like the table itself.
        QMap<float, int> sent;
        if (table) {
            for (int row : tableRows(points))
                sent.insert(angleOf(points[row]), row);
        }
        for (int i = 0; i < points.size(); ++i) {
            // A corner whose direction is missing from the map falls back to itself and gets no
            // mark. If points 1 and 3 share an angle and the table carries point 1, point 3 is
            // marked with keptPoint 1 and point 1 stays unmarked.
            const int kept = table ? sent.value(angleOf(points[i]), i) : i;
            if (kept != i)
                marks.append({output, i, CornerMarkKind::SameDirection, kept, 0});
            const QPoint &p = points[i];
            // Independent of the check above, so one corner can get both marks. The limit shown is
            // cut to whole millimetres: a width of 5001 gives 2500.5, shown as 2500, and 2501 is
            // the first coordinate marked.
            if ((table || shape == Arc) && half > 0.0
                && (beyond(p.x(), half) || beyond(p.y(), half)))
                marks.append({output, i, CornerMarkKind::OutsideField, -1, int(half)});
        }
    }
    return marks;
}

QString cornerMarkText(const CornerMark &mark)
{
    if (mark.kind == CornerMarkKind::SameDirection) {
        const QString row = number(mark.keptPoint + 1);
        // One arg() call fills both places, as it replaces every occurrence of %1.
        return QCoreApplication::translate("SendMarks",
                                           "same direction as row %1: the sensor keeps row %1")
            .arg(row);
    }
    return QCoreApplication::translate("SendMarks",
                                       "outside the field of this device (%1 to %2 mm)")
        .arg(number(-mark.fieldHalf), number(mark.fieldHalf));
}

QList<SendAsDrawnProblem> findSendAsDrawnProblems(const QList<CaseArea> &cases)
{
    QList<SendAsDrawnProblem> problems;
    for (int c = 0; c < cases.size(); ++c) {
        const CaseArea &area = cases.at(c);
        // Width 0 switches the field check off, because corners outside the field are still sent.
        // Every mark returned is therefore a SameDirection one with a valid keptPoint, which the
        // text below relies on.
        const QList<CornerMark> marks = findCornerMarks(area, 0.0);
        for (int k = 0; k < OutputCount; ++k) {
            // The case appears by its index from 0, the output counted from 1.
            const QString where = QCoreApplication::translate(
                                      "SendMarks", "Case %1, Out %2: cannot be sent as drawn: ")
                                      .arg(number(c), number(k + 1));
            const int n = area.coords(k).size();
            const int usable = usablePoints(area.shape(k));
            // An Arc with three points is reported as using 2 and having 3, and one with no points
            // is reported too; shapes that take any number give -1 and skip this.
            if (usable >= 0 && n != usable)
                problems.append(
                    {c, k, -1,
                     where
                         + QCoreApplication::translate(
                               "SendMarks", "the shape uses %1 point(s), the output has %2")
                               .arg(number(usable), number(n))});
            for (const CornerMark &mark : marks) {
                if (mark.output == k)
                    problems.append(
                        {c, k, mark.point,
                         where
                             + QCoreApplication::translate(
                                   "SendMarks",
                                   "point %1 has the same direction as point %2; the sensor "
                                   "keeps point %2")
                                   .arg(number(mark.point + 1), number(mark.keptPoint + 1))});
            }
        }
    }
    return problems;
}

QStringList sendAsDrawnProblems(const QList<CaseArea> &cases)
{
    QStringList lines;
    for (const SendAsDrawnProblem &problem : findSendAsDrawnProblems(cases))
        lines.append(problem.text);
    return lines;
}
