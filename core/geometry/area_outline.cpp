/*
 * Builds the outline of each output of a case from its shape number and points, and paints it or
 * hands it over as a path. BuildCaseOutlines runs the outputs in order, because straight, fan and
 * ratio shapes are cut or scaled from the path the output before passed on. CaseOutlineCache keeps
 * the last build and repeats it when its inputs differ. PaintAreaOutline and AreaOutlinePath each
 * switch on the style and must agree on fill rule and scale, since the path stands for what is
 * painted.
 */
#include "geometry/area_outline.h"

#include "geometry/geometry.h"
#include "model/records.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <map>

// The map both sorts by angle and drops duplicates. Without points the result is just the sensor
// twice.
QPolygonF AngleOrderedCorners(const QList<QPoint> &points)
{
    std::map<float, QPoint> byAngle;
    for (const QPoint &p : points)
        byAngle.insert_or_assign(CartesianToPolar(p.x(), p.y()).theta, p);

    QPolygonF polygon;
    polygon.reserve(static_cast<int>(byAngle.size()) + 2);
    polygon << QPointF(0, 0);
    for (const auto &entry : byAngle)
        polygon << ScenePosition(entry.second);
    polygon << QPointF(0, 0);
    return polygon;
}

namespace {

AreaOutline cornersOutline(const QList<QPoint> &points)
{
    AreaOutline o;
    o.style = AreaOutline::Style::Corners;
    o.corners = AngleOrderedCorners(points);
    o.passedOn.addPolygon(o.corners);
    return o;
}

// Needs exactly two points, in either order; otherwise the outline stays invalid. The larger
// distance becomes the radius: points at 30 degrees and 1000 mm and at 120 degrees and 2000 mm
// give a radius of 2000, starting at 30 and sweeping 90.
AreaOutline sectorOutline(const QList<QPoint> &points)
{
    AreaOutline o;
    if (points.size() != 2)
        return o;
    const PolarPoint a = CartesianToPolar(points[0].x(), points[0].y());
    const PolarPoint b = CartesianToPolar(points[1].x(), points[1].y());
    const float low = std::min(a.theta, b.theta);
    const float high = std::max(a.theta, b.theta);
    const qreal r = std::max(a.r, b.r);
    const float start = low * RadToDeg;
    const float sweep = high * RadToDeg - start;

    o.style = AreaOutline::Style::Sector;
    o.path.moveTo(0, 0);
    // arcTo counts angles counter-clockwise as seen on screen, so model angles need no sign change
    // although scene y points down.
    o.path.arcTo(QRectF(-r, -r, 2 * r, 2 * r), start, sweep);
    o.path.closeSubpath();
    o.passedOn = o.path;
    return o;
}

// Needs exactly one point, of which only y is used: the cut line, the fan radius or the target
// height.
AreaOutline derivedOutline(int kind, const QList<QPoint> &points, const QPainterPath &previous,
                           qreal sceneWidth, qreal sceneHeight)
{
    AreaOutline o;
    if (points.size() != 1)
        return o;
    const qreal y = points[0].y();
    o.style = AreaOutline::Style::Derived;
    if (kind == Straight) {
        QPainterPath keep;
        // Spans from the lower scene edge up to the line at model y. With a scene height of 10000
        // and y = 3000 it starts at 5000 with height -8000, so scene y from -3000 to 5000 is kept;
        // normalized() turns the negative height round.
        keep.addRect(QRectF(-sceneWidth / 2, sceneHeight / 2, sceneWidth, -y - sceneHeight / 2)
                         .normalized());
        o.path = previous.intersected(keep);
        o.passedOn = o.path;
    } else if (kind == Fan) {
        QPainterPath pie;
        pie.moveTo(0, 0);
        // Runs from -45 to 225 degrees, centred on straight ahead, which leaves out the quarter
        // behind the sensor.
        pie.arcTo(QRectF(-y, -y, 2 * y, 2 * y), -45, 270);
        pie.closeSubpath();
        o.path = previous.intersected(pie);
        o.passedOn = o.path;
    } else {
        // A height of 4000 with a target of 1000 gives a scale of 0.25. A target at or above the
        // present height leaves the scale at 1, so the area never grows.
        const qreal h = previous.boundingRect().height();
        // A target height at or below the sensor's line shrinks the area onto the sensor
        // rather than mirroring it behind.
        if (h > y)
            o.scale = (h > 0 && y > 0) ? y / h : 0.0;
        o.path = previous;
        // The unscaled path is passed on, so the next output derives from the full outline and not
        // from the shrunk one.
        o.passedOn = previous;
    }
    return o;
}

} // namespace

AreaOutline BuildAreaOutline(int output, int kind, const QList<QPoint> &points,
                             const QPainterPath &previous, qreal sceneWidth, qreal sceneHeight)
{
    switch (kind) {
    case Polygon:
    case Rectangle:
        return cornersOutline(points);
    case Arc:
        return sectorOutline(points);
    case Straight:
    case Fan:
    case Ratio:
        // The first output has no predecessor to derive from, so these kinds give it no outline.
        if (output > 0)
            return derivedOutline(kind, points, previous, sceneWidth, sceneHeight);
        return {};
    default:
        return {};
    }
}

CaseOutlines BuildCaseOutlines(const CaseArea &area, qreal sceneWidth, qreal sceneHeight)
{
    CaseOutlines outlines;
    QPainterPath previous;
    for (int output = 0; output < OutputCount; ++output) {
        outlines[output] = BuildAreaOutline(output, area.shape(output), area.coords(output),
                                            previous, sceneWidth, sceneHeight);
        // Taken over even when this output is invalid; its path is then empty, and a dependent
        // output after it derives from nothing rather than from an earlier one.
        previous = outlines[output].passedOn;
    }
    return outlines;
}

// The returned reference points into the cache, so a later call with other inputs changes what it
// shows.
const AreaOutline &CaseOutlineCache::outline(const CaseArea &area, int output, qreal sceneWidth,
                                             qreal sceneHeight)
{
    // m_built is needed because the initial shapes, empty points and zero sizes could match a real
    // first request.
    bool same = m_built && m_width == sceneWidth && m_height == sceneHeight;
    for (int i = 0; same && i < OutputCount; ++i)
        same = m_shapes[i] == area.shape(i) && m_points[i] == area.coords(i);
    if (!same) {
        m_outlines = BuildCaseOutlines(area, sceneWidth, sceneHeight);
        for (int i = 0; i < OutputCount; ++i) {
            m_shapes[i] = area.shape(i);
            m_points[i] = area.coords(i);
        }
        m_width = sceneWidth;
        m_height = sceneHeight;
        m_built = true;
    }
    return m_outlines[std::clamp(output, 0, OutputCount - 1)];
}

QColor AreaFillColour(int output, int alpha)
{
    switch (output) {
    case 0:
        return QColor(255, 255, 128, alpha);
    case 1:
        return QColor(255, 128, 0, alpha);
    default:
        return QColor(255, 0, 0, alpha);
    }
}

void PaintAreaOutline(QPainter &painter, const AreaOutline &outline, const QColor &fill)
{
    if (!outline.isValid())
        return;
    painter.save();
    const QPen edge(Qt::white, 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    switch (outline.style) {
    case AreaOutline::Style::Corners:
        painter.setPen(edge);
        painter.setBrush(QBrush(fill, Qt::SolidPattern));
        painter.drawPolygon(outline.corners, Qt::WindingFill);
        break;
    case AreaOutline::Style::Sector:
        painter.fillPath(outline.path, QBrush(fill, Qt::SolidPattern));
        break;
    case AreaOutline::Style::Derived:
        // Scales about the origin, where the sensor is, on top of the painter's present transform;
        // restore() below undoes it along with pen and brush.
        if (outline.scale != 1.0)
            painter.scale(outline.scale, outline.scale);
        painter.setPen(edge);
        painter.setBrush(QBrush(fill, Qt::SolidPattern));
        painter.drawPath(outline.path);
        break;
    case AreaOutline::Style::None:
        break;
    }
    painter.restore();
}

QPainterPath AreaOutlinePath(const AreaOutline &outline)
{
    QPainterPath path;
    switch (outline.style) {
    case AreaOutline::Style::Corners:
        path.addPolygon(outline.corners);
        path.closeSubpath();
        // Must match the winding fill given to drawPolygon, as a new path starts with the odd-even
        // rule.
        path.setFillRule(Qt::WindingFill);
        break;
    case AreaOutline::Style::Sector:
        path = outline.path;
        break;
    case AreaOutline::Style::Derived:
        path = QTransform::fromScale(outline.scale, outline.scale).map(outline.path);
        break;
    case AreaOutline::Style::None:
        break;
    }
    return path;
}
