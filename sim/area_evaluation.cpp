/*
 * Tests scan points against the areas of a case and turns the result into output switching.
 * Distances become points in scanPoints, and areaIntruded walks them in angle order, asking
 * areaContains about each echo. Shapes 3 to 5 have no outline of their own: they recurse to the
 * output before, until a corner or arc shape answers or the data forms no shape. Only OutputDelay
 * keeps state between calls.
 */
#include "area_evaluation.h"

#include "geometry/geometry.h"
#include "synthetic_scene.h"

#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <map>

namespace fmsim {

namespace {

bool isCornerShape(int shape)
{
    return shape == 0 || shape == 2;
}

bool isDependentShape(int shape)
{
    return shape >= 3 && shape <= 5;
}

// Indexes outputs unchecked, so callers test the range first. Refusing a dependent shape on output
// 0 also ends the recursion before it reaches index -1.
bool formsShape(const SimCase &c, int output)
{
    const SimOutput &o = c.outputs[output];
    if (isCornerShape(o.shape))
        return true;
    if (o.shape == 1)
        return o.pointCount == 2;
    if (isDependentShape(o.shape))
        return output > 0 && o.pointCount == 1;
    return false;
}

int dependentValue(const SimOutput &o)
{
    return o.shape == 3 ? o.straight : o.shape == 4 ? o.fan : o.ratio;
}

// Angle in degrees, counter-clockwise from +x, in [-90, 270) like the shared conversion.
double modelAngle(const QPointF &p)
{
    // atan2 gives -180 to 180; moving the part below -90 up a turn (-135 becomes 225) lets an arc
    // across 180 be compared as one interval.
    double a = qRadiansToDegrees(std::atan2(p.y(), p.x()));
    if (a < -90.0)
        a += 360.0;
    return a;
}

// Star-shaped outline: sensor, corners by ascending angle (the later of two on one ray
// wins), back to the sensor.
QPolygonF cornerOutline(const SimOutput &o)
{
    std::map<float, QPoint> byAngle;
    for (const QPoint &p : o.table)
        byAngle[CartesianToPolar(p.x(), p.y()).theta] = p;
    QPolygonF poly;
    poly << QPointF(0, 0);
    for (const auto &entry : byAngle)
        poly << QPointF(entry.second);
    poly << QPointF(0, 0);
    return poly;
}

QRectF arcBounds(const SimOutput &o)
{
    const double r = o.arcRadius;
    QPolygonF corners;
    corners << QPointF(0, 0);
    // Besides its end points, an arc can be widest only where it crosses an axis. From 45 to 135
    // with radius 100, the ends reach y = 70.7, but the crossing at 90 raises the box to 100.
    for (double a : {double(o.arcMin), double(o.arcMax), 0.0, 90.0, 180.0}) {
        if (a < o.arcMin || a > o.arcMax)
            continue;
        corners << QPointF(r * std::cos(qDegreesToRadians(a)), r * std::sin(qDegreesToRadians(a)));
    }
    return corners.boundingRect();
}

} // namespace

bool areaContains(const SimCase &c, int output, const QPointF &p)
{
    if (output < 0 || output >= SimOutputCount || !formsShape(c, output))
        return false;
    const SimOutput &o = c.outputs[output];
    if (isCornerShape(o.shape))
        return cornerOutline(o).containsPoint(p, Qt::WindingFill);
    if (o.shape == 1) {
        const double a = modelAngle(p);
        return std::hypot(p.x(), p.y()) <= o.arcRadius && a >= o.arcMin && a <= o.arcMax;
    }
    const double v = dependentValue(o);
    switch (o.shape) {
    case 3:
        return p.y() <= v && handedOnContains(c, output - 1, p);
    case 4: {
        const double a = modelAngle(p);
        return std::hypot(p.x(), p.y()) <= v && a >= -45.0 && a <= 225.0
            && handedOnContains(c, output - 1, p);
    }
    default: {
        // Shrinks the received area towards the sensor until its height is v, by enlarging the
        // point instead. With h = 2000 and v = 500, (100, 400) is tested as (400, 1600). An area
        // already low enough stays unscaled.
        const double h = handedOnBounds(c, output - 1).height();
        if (h <= v)
            return handedOnContains(c, output - 1, p);
        // Must precede the division by v.
        if (v <= 0)
            return false;
        return handedOnContains(c, output - 1, p * (h / v));
    }
    }
}

bool handedOnContains(const SimCase &c, int output, const QPointF &p)
{
    // Skipping a Ratio means a second one scales from the unscaled source, not from an already
    // reduced area.
    if (output > 0 && c.outputs[output].shape == 5 && formsShape(c, output))
        return handedOnContains(c, output - 1, p);
    return areaContains(c, output, p);
}

QRectF handedOnBounds(const SimCase &c, int output)
{
    if (output < 0 || output >= SimOutputCount || !formsShape(c, output))
        return QRectF();
    const SimOutput &o = c.outputs[output];
    if (isCornerShape(o.shape))
        return cornerOutline(o).boundingRect();
    if (o.shape == 1)
        return arcBounds(o);
    const QRectF previous = handedOnBounds(c, output - 1);
    if (o.shape == 5 || previous.isNull())
        return previous;
    const double v = dependentValue(o);
    // Cuts boxes, not outlines: shape 3 caps the top at v, shape 4 limits to a square of
    // half-width v around the sensor.
    QRectF limit = o.shape == 3
        ? QRectF(QPointF(previous.left(), previous.top()), QPointF(previous.right(), v))
        : QRectF(QPointF(-v, -v), QPointF(v, v));
    return previous.intersected(limit.normalized());
}

bool areaIntruded(const SimCase &c, int output, const QVector<QPointF> &points, double stepDeg,
                  bool active)
{
    const double detectionDeg = 0.5 * (c.detectionSize + 1);
    // Size 3 covers 2 degrees, so 4 points at a 0.5 degree step. The small subtraction stops
    // rounding error from demanding one more; stepDeg must be positive.
    const int needed = qMax(1, static_cast<int>(std::ceil(detectionDeg / stepDeg - 1e-9)));
    const double grow = active ? 1.0 + c.hysteresis / 100.0 : 1.0;
    int run = 0;
    for (const QPointF &p : points) {
        const bool echo = p.x() != 0 || p.y() != 0;
        // Dividing the point grows the area about the sensor: with hysteresis 10, a point at 1050
        // is tested at about 954.5.
        if (echo && areaContains(c, output, p / grow)) {
            if (++run >= needed)
                return true;
        } else {
            run = 0;
        }
    }
    return false;
}

QVector<QPointF> scanPoints(const QVector<CloudSample> &scan)
{
    QVector<QPointF> points;
    points.reserve(scan.size());
    for (int j = 0; j < scan.size(); ++j) {
        // The index alone sets the angle, so samples must stay in order with none dropped.
        // Distance 0 gives exactly (0, 0), which areaIntruded relies on to break a run.
        const double a = qDegreesToRadians(scanSampleAngle(j));
        const double d = scan[j].distance;
        points.append(QPointF(d * std::cos(a), d * std::sin(a)));
    }
    return points;
}

int selectCase(const std::array<SimCase, SimCaseCount> &cases, const SimulationRequest &sim,
               int physicalInputs)
{
    if (sim.mode == 1)
        return sim.inputs & (SimCaseCount - 1);
    if (sim.mode == 2) {
        for (int i = 0; i < SimCaseCount; ++i) {
            const SimCase &c = cases[i];
            // Limits are inclusive, so a value on a border shared by two cases goes to the lower
            // index.
            if (sim.steer >= c.steerMin && sim.steer <= c.steerMax && sim.speed >= c.speedMin
                && sim.speed <= c.speedMax && sim.optionMode == c.optionMode)
                return i;
        }
        return 0;
    }
    return physicalInputs & (SimCaseCount - 1);
}

void OutputDelay::update(bool detected, qint64 nowMs, int onDelayMs, int offDelayMs)
{
    // Agreement cancels a pending change, so the new state must hold for the whole delay: with 100
    // ms, detection from 1000 switches at 1100, but one clear call at 1050 starts the wait again.
    if (detected == active) {
        pendingSince = -1;
        return;
    }
    if (pendingSince < 0)
        pendingSince = nowMs;
    // Tested in the call that starts the wait too, so a zero delay switches at once.
    if (nowMs - pendingSince >= (detected ? onDelayMs : offDelayMs)) {
        active = detected;
        pendingSince = -1;
    }
}

} // namespace fmsim
