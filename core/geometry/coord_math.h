#pragma once

// The arithmetic behind the coordinate tables and the shape buttons, without widgets: how a
// typed number becomes a stored millimetre, how polar cells map to points, the default points
// of each shape kind and the constraints that keep arcs circular, rectangles axis-parallel
// and dependent shapes on the forward axis.

#include "model/records.h"

#include <QList>
#include <QPoint>
#include <QString>

// Typed values beyond this magnitude are cut to it, so that no later integer conversion can
// overflow (a typed 1e30 would otherwise be undefined behaviour, not a big number).
constexpr float TypedValueLimit = 1.0e9f;

// A distance and angle typed into a polar table (or an arc's radius carried to its other point)
// as a point: single-precision cosine and sine, each coordinate truncated toward zero.
QPoint typedPolarToCartesian(float r, float theta);

// The text of a cell as a single-precision number: unreadable or non-finite text is 0.
float typedValue(const QString &text);

// A typed millimetre value as an integer: truncated toward zero, then positive halves round
// up. Negative values therefore only truncate (-2.5 gives -2, -2.7 gives -2).
int roundTypedCoordinate(float value);

// Texts of the polar cells of a point: distance and angle in degrees, six significant digits.
QString polarDistanceText(const QPoint &point);
QString polarAngleText(const QPoint &point);

// An existing point after typing into the XY table: column 1 sets x, column 2 sets y, any
// other column changes nothing.
QPoint xyEditedPoint(const QPoint &point, int column, float typed);

// An existing point after typing into the polar table: column 1 replaces the distance,
// column 2 the angle (degrees). Both coordinates are recomputed and truncated, so a point can
// move by 1 mm even when the typed value equals the shown one.
QPoint polarEditedPoint(const QPoint &point, int column, float typed);

// The corner appended by typing a non-zero value into the extra row of a polygon.
// XY: the rounded value in x (column 1) or y (column 2), column 0 gives (0, 0).
QPoint xyAppendedPoint(int column, float typed);
// Polar: column 1 is a distance at angle 0, column 2 an angle (degrees) at 20 mm; column 0
// appends nothing (false).
bool polarAppendedPoint(int column, float typed, QPoint &point);

// The point list an output gets when its shape kind changes to `shape`: a polygon keeps the
// current points, a rectangle starts as four points (20, 0) and the dependent kinds as the
// single point (0, 20). An arc starts as the half circle ahead of the sensor, its two handles
// at (r, 0) and (-r, 0) with r a sixth of the field extent (at least 20 mm), so both can be
// seen and grabbed at the lowest zoom rather than lying under the sensor.
QList<QPoint> shapeDefaultPoints(int shape, const QList<QPoint> &current, double fieldExtent);

// After point `row` of an output was edited: an arc's other point takes the edited point's
// distance at its own angle; a rectangle's neighbours take over the edited x and y so the
// corners stay axis-parallel. Other kinds, other point counts and other rows are untouched.
void applyShapeConstraint(QList<QPoint> &points, int shape, int row);

// Out 2 and Out 3 of a case: a dependent kind with its single point keeps that point on the
// forward axis (x = 0).
void applyDependentConstraint(CaseArea &area);
