/*
 * Converts between whole-number Cartesian points and polar ones in radians, with angles running
 * from -pi/2 up to 3pi/2.
 */
#include "view/geometry.h"

#include <QtMath>
#include <cmath>

PolarPoint CartesianToPolar(int x, int y)
{
    PolarPoint p;
    CartesianToPolar(x, y, p.r, p.theta);
    return p;
}

void CartesianToPolar(int x, int y, float &r, float &theta)
{
    float a = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    a = static_cast<float>(static_cast<double>(a) + 6.283185307179586);
    // Moves the jump in angle to the negative y axis: (1, 0) comes back from 6.283 to 0, while
    // (-1, -1) stays at 3.927.
    if (a >= 4.712389f)
        a = a - 6.2831855f;
    theta = a;
    // Squaring as double avoids integer overflow.
    const float s = static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y);
    r = std::sqrt(s);
}

void PolarToCartesian(float r, float theta, int &x, int &y)
{
    // qFastCos/qFastSin are exactly the table lookup with quadratic interpolation over
    // qt_sine_table (256 entries, index wrapped to its low 8 bits).
    const double c = qFastCos(static_cast<double>(theta));
    const double s = qFastSin(static_cast<double>(theta));
    // The cast cuts toward zero, so a round trip can lose a unit.
    x = static_cast<int>(static_cast<double>(r) * c);
    y = static_cast<int>(static_cast<double>(r) * s);
}
