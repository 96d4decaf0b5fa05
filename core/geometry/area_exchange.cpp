/*
 * Turns the stored areas of cases into closed polylines for a drawing and into CSV rows, and
 * brings a drawn outline back as whole-millimetre corners. Going out, caseAreaPolylines takes the
 * outlines built for painting and flips them to model coordinates, while areaCornersCsv writes the
 * stored points as they are. Coming in, CornerCsvReader::read yields raw points; importOutline
 * places, rounds and, above the corner limit, thins a drawing's points through reduceCorners, then
 * lets isStarShapedFromSensor judge the corners that remain.
 */
#include "geometry/area_exchange.h"

#include "geometry/area_outline.h"
#include "geometry/geometry.h"

#include <QPolygonF>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <map>

namespace {

// Looked up by the shape number a case stores, so the order here must follow those numbers.
const char *const ShapeNames[] = {"Polygon", "Arc", "Rectangle", "Straight", "Fan", "Ratio"};

// Drops the repeated closing point, since the polylines are marked closed instead. A corner
// outline running sensor, a, b, sensor comes out as three points.
QVector<QPointF> modelPoints(const QPolygonF &scene)
{
    QVector<QPointF> points;
    for (const QPointF &p : scene)
        points.append(FlippedY(p));
    if (points.size() > 1 && points.front() == points.back())
        points.removeLast();
    return points;
}

// Douglas-Peucker between two kept corners of the ring, from (exclusive) to (exclusive).
void keepBetween(const QList<QPoint> &ring, int from, int to, double tolerance,
                 std::vector<char> &kept)
{
    const int n = ring.size();
    int farthest = -1;
    // Starting at the tolerance means a corner exactly that far away is still dropped.
    double distance = tolerance;
    // The index wraps past the end of the ring: with n = 6, from = 4 and to = 1, corners 5 and 0
    // are tested.
    for (int i = (from + 1) % n; i != to; i = (i + 1) % n) {
        const double d = SegmentDistance(ring[i], ring[from], ring[to]);
        if (d > distance) {
            distance = d;
            farthest = i;
        }
    }
    if (farthest < 0)
        return;
    kept[farthest] = 1;
    // The chosen corner lies strictly between the two ends, so both halves are shorter and the
    // recursion ends.
    keepBetween(ring, from, farthest, tolerance, kept);
    keepBetween(ring, farthest, to, tolerance, kept);
}

QList<QPoint> reducedRing(const QList<QPoint> &ring, double tolerance)
{
    const int n = ring.size();
    // Anchors: the first corner and the corner farthest from it, both always kept.
    int far = 0;
    double farDistance = -1;
    for (int i = 0; i < n; ++i) {
        const double d = std::hypot(ring[i].x() - ring[0].x(), ring[i].y() - ring[0].y());
        if (d > farDistance) {
            farDistance = d;
            far = i;
        }
    }
    std::vector<char> kept(n, 0);
    kept[0] = 1;
    kept[far] = 1;
    // With every corner on the same spot there is no second anchor, and a walk from 0 to 0 would
    // have no segment to measure against.
    if (far != 0) {
        keepBetween(ring, 0, far, tolerance, kept);
        keepBetween(ring, far, 0, tolerance, kept);
    }
    QList<QPoint> result;
    for (int i = 0; i < n; ++i)
        if (kept[i])
            result.append(ring[i]);
    return result;
}

} // namespace

QList<DxfPolyline> caseAreaPolylines(const CaseArea &area, int caseIndex, double fieldExtent,
                                     bool prefixCase)
{
    const CaseOutlines outlines = BuildCaseOutlines(area, fieldExtent, fieldExtent);
    QList<DxfPolyline> polylines;
    for (int output = 0; output < OutputCount; ++output) {
        const AreaOutline &outline = outlines[output];
        // Case 7, second output, gives "CASE07_OUT2" with the prefix and "OUT2" without it.
        const QString layer
            = (prefixCase ? QStringLiteral("CASE%1_").arg(caseIndex, 2, 10, QLatin1Char('0'))
                          : QString())
            + QStringLiteral("OUT%1").arg(output + 1);
        QList<QPolygonF> rings;
        // Corner outlines are already polygons; the other styles are paths whose arcs must first
        // be flattened into short segments. An output without a valid outline has an empty path
        // and so adds no ring.
        if (outline.style == AreaOutline::Style::Corners)
            rings.append(outline.corners);
        else
            rings = AreaOutlinePath(outline).toFillPolygons();
        for (const QPolygonF &ring : rings) {
            const QVector<QPointF> points = modelPoints(ring);
            if (points.size() > 2)
                polylines.append({layer, points, true});
        }
    }
    return polylines;
}

// Writes the stored points rather than the derived outline, so a shape defined by a single point
// gives a single row. A shape number outside the name table is written as the number itself.
QString areaCornersCsv(const QList<CaseArea> &cases, int firstCase)
{
    QString text = QStringLiteral("case,output,shape,corner,x,y\n");
    for (int c = 0; c < cases.size(); ++c) {
        for (int output = 0; output < OutputCount; ++output) {
            const int shape = cases[c].shape(output);
            const QString name = shape >= 0 && shape < 6 ? QLatin1String(ShapeNames[shape])
                                                         : QString::number(shape);
            const QList<QPoint> &points = cases[c].coords(output);
            for (int i = 0; i < points.size(); ++i)
                text += QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                            .arg(firstCase + c)
                            .arg(output + 1)
                            .arg(name)
                            .arg(i + 1)
                            .arg(points[i].x())
                            .arg(points[i].y());
        }
    }
    return text;
}

// Works in three passes: find the separator, collect the rows by area, then pick the wanted area.
// The old points and error are cleared first, so a failed read leaves no points behind.
bool CornerCsvReader::read(const QString &text, int wantedCase, int wantedOutput)
{
    m_points.clear();
    m_error.clear();
    // "\r\n" comes first in the pattern so that it counts as one break; otherwise the line numbers
    // in the errors would run ahead.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QChar separator = QLatin1Char(',');
    // The first line holding any separator decides for the whole text, and within that line a
    // semicolon wins over a tab and a tab over a comma.
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char(';'))) {
            separator = QLatin1Char(';');
            break;
        }
        if (line.contains(QLatin1Char('\t'))) {
            separator = QLatin1Char('\t');
            break;
        }
        if (line.contains(QLatin1Char(',')))
            break;
    }

    int xColumn = 0, yColumn = 1, caseColumn = -1, outputColumn = -1;
    bool headerSeen = false;
    // Rows by (case, output); a file without those columns is one area.
    std::map<std::pair<int, int>, QVector<QPointF>> areas;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(separator);
        for (QString &f : fields)
            f = f.trimmed().remove(QLatin1Char('"'));
        bool numeric = true;
        fields.first().toDouble(&numeric);
        // Just the first row that is neither blank nor a '#' line may be a header. Once a header
        // or a data row has been read, text in a number column is an error.
        if (!headerSeen && !numeric) {
            headerSeen = true;
            for (int i = 0; i < fields.size(); ++i) {
                const QString name = fields[i].toLower().remove(QLatin1Char(' '));
                // Accepts a bare name or one followed by a unit: "X (mm)" has become "x(mm)" here
                // and matches "x", as does "x_mm".
                auto named = [&name](const char *key) {
                    const QString k = QLatin1String(key);
                    return name == k || name.startsWith(k + QLatin1Char('('))
                        || name.startsWith(k + QLatin1Char('_'));
                };
                if (named("x"))
                    xColumn = i;
                else if (named("y"))
                    yColumn = i;
                else if (named("case"))
                    caseColumn = i;
                else if (named("output"))
                    outputColumn = i;
            }
            continue;
        }
        headerSeen = true;
        auto number = [&fields](int column, double &value) {
            bool ok = false;
            value = column < fields.size() ? fields[column].toDouble(&ok) : 0;
            return ok && std::isfinite(value);
        };
        double x = 0, y = 0, caseValue = -1, outputValue = -1;
        if (!number(xColumn, x) || !number(yColumn, y)
            || (caseColumn >= 0 && !number(caseColumn, caseValue))
            || (outputColumn >= 0 && !number(outputColumn, outputValue))) {
            m_error = tr("Line %1: two numbers (x and y) were expected.").arg(n + 1);
            return false;
        }
        QVector<QPointF> &area
            = areas[{static_cast<int>(caseValue), static_cast<int>(outputValue)}];
        if (area.size() >= DxfReader::MaxVertices) {
            m_error = tr("The file holds more than %1 corners.").arg(DxfReader::MaxVertices);
            return false;
        }
        area.append(QPointF(x, y));
    }
    if (areas.empty()) {
        m_error = tr("The file holds no corners.");
        return false;
    }
    // Absent columns are looked up as -1, the value their rows were stored under. Outputs count
    // from 1 in the text, so wantedCase 7 with wantedOutput 1 looks for {7, 2}.
    const auto wanted = areas.find(
        {caseColumn >= 0 ? wantedCase : -1, outputColumn >= 0 ? wantedOutput + 1 : -1});
    if (wanted != areas.end()) {
        m_points = wanted->second;
    } else if (areas.size() == 1) {
        m_points = areas.begin()->second;
    } else {
        m_error = tr("The file holds the corners of %1 areas, none of them of case %2, Out %3.")
                      .arg(areas.size())
                      .arg(wantedCase)
                      .arg(wantedOutput + 1);
        return false;
    }
    return true;
}

ImportedOutline importOutline(const QVector<QPointF> &drawing, const ImportPlacement &placement,
                              double tolerance, int maxCorners)
{
    // Rotates the forward direction onto +y. With forward at 0 degrees the turn is 90, so a point
    // 2000 mm along +x from the sensor lands at (0, 2000).
    const double turn = (90.0 - placement.forwardDegrees) * M_PI / 180.0;
    const double c = std::cos(turn), s = std::sin(turn);
    QList<QPoint> corners;
    for (const QPointF &p : drawing) {
        const QPointF d = (p - placement.sensor) * placement.unitMillimetres;
        const double x = d.x() * c - d.y() * s;
        const double y = d.x() * s + d.y() * c;
        // Keeps the rounded value within the range of int, whatever unit size was given.
        const double limit = 1e9;
        const QPoint corner(static_cast<int>(std::lround(std::clamp(x, -limit, limit))),
                            static_cast<int>(std::lround(std::clamp(y, -limit, limit))));
        // Compared after rounding, so drawing points less than a millimetre apart can merge into
        // one corner.
        if (corner == QPoint(0, 0) || (!corners.isEmpty() && corners.back() == corner))
            continue;
        corners.append(corner);
    }
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.removeLast();

    ImportedOutline result;
    result.drawnCorners = corners.size();
    result.toleranceUsed = tolerance;
    if (corners.size() > maxCorners) {
        corners = reduceCorners(corners, tolerance, maxCorners, result.toleranceUsed);
        result.reduced = true;
    }
    result.corners = corners;
    // Judged on the reduced corners, since these are the ones handed back and dropping corners can
    // change the answer.
    result.starShaped = isStarShapedFromSensor(corners);
    return result;
}

// Expects maxCorners of at least 2: the two anchors survive every tolerance, so the search for a
// larger one could not end below that.
QList<QPoint> reduceCorners(const QList<QPoint> &corners, double tolerance, int maxCorners,
                            double &usedTolerance)
{
    usedTolerance = std::max(tolerance, 0.0);
    if (corners.size() <= maxCorners)
        return corners;
    QList<QPoint> reduced = reducedRing(corners, usedTolerance);
    if (reduced.size() <= maxCorners)
        return reduced;
    // The smallest tolerance that fits, by bisection between one that does not and one that
    // does (the whole outline's size always does: then only the two anchors stay).
    double low = usedTolerance;
    // Doubles until the result fits. Asked for 10, it tries 20, 40, 80; if 80 is the first to fit,
    // the search runs between 10 and 80 and needs 13 halvings to come within 0.01.
    double high = std::max(1.0, usedTolerance * 2);
    while (reducedRing(corners, high).size() > maxCorners)
        high *= 2;
    for (int step = 0; step < 40 && high - low > 0.01; ++step) {
        const double middle = (low + high) / 2;
        if (reducedRing(corners, middle).size() > maxCorners)
            low = middle;
        else
            high = middle;
    }
    // high has been tested and fits at every step, whereas low never does, so high is the one to
    // return.
    usedTolerance = high;
    return reducedRing(corners, high);
}

bool isStarShapedFromSensor(const QList<QPoint> &corners)
{
    const int n = corners.size();
    if (n < 3)
        return true;
    QVector<float> angles;
    // Uses the same float angle that AngleOrderedCorners sorts by. Two neighbours with equal
    // angles fail below, because that sort would keep just one of them.
    for (const QPoint &p : corners)
        angles.append(CartesianToPolar(p.x(), p.y()).theta);
    // Angles 10, 80, 170 give two rises and one fall, so they pass; 10, 170, 80, 200 give two of
    // each, so the outline doubles back and fails.
    int rises = 0, falls = 0;
    for (int i = 0; i < n; ++i) {
        const float a = angles[i], b = angles[(i + 1) % n];
        if (a == b)
            return false;
        (b > a ? rises : falls) += 1;
    }
    // Sorted by direction, one way round: one step back across the cut behind the sensor.
    return rises == 1 || falls == 1;
}
