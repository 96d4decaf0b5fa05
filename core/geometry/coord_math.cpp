/*
 * Turns typed cell text into integer points, points back into cell text, and keeps a shape's other
 * points in step with an edit. Text has to pass through typedValue first, because its limit keeps
 * the int cast in roundTypedCoordinate defined. The constraint functions change a point list in
 * place and read the edited point from it, so the edit must be stored before they run. No state is
 * kept between calls.
 */
#include "geometry/coord_math.h"

#include "geometry/geometry.h"

#include <cmath>

QPoint typedPolarToCartesian(float r, float theta)
{
    // Single-precision cosine and sine, not the table sine of the shared conversion: typing
    // 90 degrees on (0, 5000) must keep (0, 5000).
    const float x = std::cos(theta) * r;
    const float y = r * std::sin(theta);
    return QPoint(truncatedToInt(x), truncatedToInt(y));
}

float typedValue(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    // "inf" and "nan" parse successfully, so the ok flag alone would let them through.
    if (!ok || !std::isfinite(value))
        return 0.0f;
    if (value > TypedValueLimit)
        return TypedValueLimit;
    if (value < -TypedValueLimit)
        return -TypedValueLimit;
    return value;
}

int roundTypedCoordinate(float value)
{
    int rounded = static_cast<int>(value);
    // 2.5 truncates to 2 with 0.5 left over and becomes 3; a negative value leaves a remainder of
    // zero or less, so it never steps up.
    if (value - static_cast<float>(rounded) >= 0.5f)
        ++rounded;
    return rounded;
}

QString polarDistanceText(const QPoint &point)
{
    return QString::number(CartesianToPolar(point.x(), point.y()).r, 'g', 6);
}

QString polarAngleText(const QPoint &point)
{
    const float degrees = CartesianToPolar(point.x(), point.y()).theta * RadToDeg;
    return QString::number(degrees, 'g', 6);
}

QPoint xyEditedPoint(const QPoint &point, int column, float typed)
{
    QPoint edited = point;
    if (column == 1)
        edited.setX(roundTypedCoordinate(typed));
    else if (column == 2)
        edited.setY(roundTypedCoordinate(typed));
    return edited;
}

QPoint polarEditedPoint(const QPoint &point, int column, float typed)
{
    // The cell that was not typed into keeps its value from here: typing 1000 as the distance of
    // (300, 400) replaces r = 500 and keeps the angle, giving about (600, 800).
    PolarPoint polar = CartesianToPolar(point.x(), point.y());
    if (column == 1)
        polar.r = typed;
    else if (column == 2)
        polar.theta = typed * DegToRad;
    return typedPolarToCartesian(polar.r, polar.theta);
}

QPoint xyAppendedPoint(int column, float typed)
{
    return xyEditedPoint(QPoint(0, 0), column, typed);
}

bool polarAppendedPoint(int column, float typed, QPoint &point)
{
    if (column == 1)
        point = typedPolarToCartesian(typed, 0.0f);
    else if (column == 2)
        point = typedPolarToCartesian(20.0f, typed * DegToRad);
    else
        return false;
    return true;
}

QList<QPoint> shapeDefaultPoints(int shape, const QList<QPoint> &current, double fieldExtent)
{
    switch (shape) {
    case Polygon:
        return current;
    case Arc: {
        // An extent of 6000 gives 1000; an extent of 90 would give 15 and is raised to 20.
        const int radius = qMax(20, static_cast<int>(fieldExtent / 6));
        return {QPoint(radius, 0), QPoint(-radius, 0)};
    }
    case Rectangle:
        return {QPoint(20, 0), QPoint(20, 0), QPoint(20, 0), QPoint(20, 0)};
    default:
        return {QPoint(0, 20)};
    }
}

void applyShapeConstraint(QList<QPoint> &points, int shape, int row)
{
    if (shape == Arc && points.size() == 2 && (row == 0 || row == 1)) {
        const QPoint &edited = points[row];
        QPoint &other = points[1 - row];
        const float r = CartesianToPolar(edited.x(), edited.y()).r;
        // With the edited point at (0, 500), another point at (-200, 0) keeps its angle and moves
        // to (-500, 0).
        other = typedPolarToCartesian(r, CartesianToPolar(other.x(), other.y()).theta);
        return;
    }
    if (shape == Rectangle && points.size() == 4 && row >= 0 && row < 4) {
        // P0/P1 and P2/P3 share x, P0/P3 and P1/P2 share y.
        static const int sharesX[4] = {1, 0, 3, 2};
        static const int sharesY[4] = {3, 2, 1, 0};
        // Moving P0 to (50, 70) sets the x of P1 to 50 and the y of P3 to 70; the opposite corner
        // P2 stays.
        points[sharesX[row]].setX(points[row].x());
        points[sharesY[row]].setY(points[row].y());
    }
}

void applyDependentConstraint(CaseArea &area)
{
    // Starts at 1 because the first output is not subject to this rule.
    for (int output = 1; output < OutputCount; ++output) {
        const int shape = area.shape(output);
        QList<QPoint> &points = area.coords(output);
        if ((shape == Straight || shape == Fan || shape == Ratio) && points.size() == 1)
            points[0].setX(0);
    }
}
