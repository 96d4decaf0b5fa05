/*
 * Angles are kept in single precision and products are formed in double before truncation. Both
 * directions of the conversion round, so changing a type or the order of the casts can shift a
 * result by a unit.
 */
#include "geometry/geometry.h"

#include <QtMath>
#include <cmath>
#include <limits>

PolarPoint CartesianToPolar(double x, double y)
{
    PolarPoint p;
    float a = static_cast<float>(std::atan2(y, x));
    // atan2 gives -pi to pi, so the sum lies between pi and 3pi, and only values from 3pi/2 up are
    // turned back. Straight ahead, pi/2 becomes 5pi/2 and returns to pi/2.
    a = static_cast<float>(static_cast<double>(a) + 6.283185307179586);
    if (a >= 4.712389f)
        a = a - 6.2831855f;
    p.theta = a;
    p.r = std::sqrt(static_cast<float>(x * x + y * y));
    return p;
}

void CartesianToPolar(int x, int y, float &r, float &theta)
{
    const PolarPoint p = CartesianToPolar(static_cast<double>(x), static_cast<double>(y));
    r = p.r;
    theta = p.theta;
}

void PolarToCartesian(float r, float theta, int &x, int &y)
{
    const PolarFactors f = polarFactors(theta);
    x = truncatedToInt(static_cast<double>(r) * f.cos);
    y = truncatedToInt(static_cast<double>(r) * f.sin);
}

PolarFactors polarFactors(float theta)
{
    // qFastCos/qFastSin are exactly the table lookup with quadratic interpolation over
    // qt_sine_table (256 entries, index wrapped to its low 8 bits).
    return {qFastCos(static_cast<double>(theta)), qFastSin(static_cast<double>(theta))};
}

int truncatedToInt(double value)
{
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

QPoint ModelPosition(const QPointF &scene)
{
    return QPoint(truncatedToInt(scene.x()), truncatedToInt(-scene.y()));
}
