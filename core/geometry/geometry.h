#pragma once

// The conversions between model points (integer mm, sensor at the origin, +y forward) and
// polar form (single-precision distance and angle in [-pi/2, 3pi/2)). Protocol, tables,
// handles and the live display all go through these two, so the same point gives the same
// bytes and the same pixels everywhere.

#include <QPoint>
#include <QPointF>
#include <algorithm>
#include <cmath>

struct PolarPoint
{
    float r = 0.0f;
    float theta = 0.0f;
};

// Doubles, so that a point just outside the int range (a negated INT_MIN) converts as well.
PolarPoint CartesianToPolar(double x, double y);
void CartesianToPolar(int x, int y, float &r, float &theta);

// Uses the graphics library's table sine with its interpolation; coordinates are truncated
// toward zero, so a round trip may lose 1 mm in either axis.
void PolarToCartesian(float r, float theta, int &x, int &y);

// The cosine and sine PolarToCartesian multiplies a distance by, for callers that convert many
// distances at one angle.
struct PolarFactors
{
    double cos = 1.0;
    double sin = 0.0;
};
PolarFactors polarFactors(float theta);

// Truncated toward zero. A corner read from a project file may lie up to 3e9 mm away, beyond
// the int range: such values saturate at the range's ends instead of being undefined.
int truncatedToInt(double value);

// Where a model point is drawn: (x, -y). The y is negated as a double, since a y of INT_MIN
// read from a file has no int negative.
inline QPointF ScenePosition(const QPoint &model)
{
    return QPointF(model.x(), -static_cast<double>(model.y()));
}

// The model point under a scene position, each coordinate truncated toward zero and saturated.
QPoint ModelPosition(const QPointF &scene);

// A point in millimetres with its y negated: a scene position as model millimetres or the other
// way round, unrounded. A y of 0 stays 0 rather than -0, so no file shows a "-0".
inline QPointF FlippedY(const QPointF &p)
{
    return QPointF(p.x(), p.y() == 0 ? 0.0 : -p.y());
}

// The degree factors, each a single-precision constant: radians to the degrees shown and handed
// to the painter's arc operations and written into frames, and degrees (typed or read from a
// frame) to radians.
constexpr float RadToDeg = 57.29578f;
constexpr float DegToRad = 0.017453292f;

// Degrees to radians in double precision, for the scan samples whose angle is worked out in
// double and only then rounded to single precision.
constexpr double DegToRadDouble = 0.017453292519943295;

// How far p lies from the segment from a to b (from a, when the two coincide). Inline: teaching
// asks it for every direction an edge passes.
inline double SegmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double s
        = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + s * ab);
    return std::sqrt(QPointF::dotProduct(d, d));
}
