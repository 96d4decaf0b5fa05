#pragma once

// Zoom levels, scale factors and the steps of the grid, rings and ruler labels of the field
// view. Pure arithmetic so the thresholds can be checked without a widget.

#include "model/records.h"

#include <QPointF>
#include <QRectF>

constexpr int MaxZoomLevel = 350;
constexpr int InitialZoomLevel = 70;

// Pixels per millimetre: level 250 is 1, every 50 levels double it.
double ZoomScale(int level);

// Caps the level at MaxZoomLevel and, for a known device type (0..4), raises it to that type's
// lowest level. Any other type value only caps from above.
int ClampZoomLevel(int level, const DEVICETYPE *deviceType);

// Spacing of grid lines and of ruler labels in millimetres for a scale.
int GridStep(double scale);
int LabelStep(double scale);

// Integer pen widths in scene units (0 draws a one-pixel line).
int GridPenWidth(double scale);
int AxisPenWidth(double scale);
int RulerFontPointSize(double scale);

// The first multiple of step reached by truncating toward zero: trunc(v - (trunc(v) mod step)),
// the remainder keeping the sign of v.
int StepStart(double v, int step);

struct RingRange
{
    int innermost = 0;
    int outermost = 0;
};

// The range rings that can cross the exposed part of the scene: from its nearest point to the
// sensor (0 when it holds the sensor) out to its farthest corner, both rounded down to the
// step. Taken from the exposed rectangle alone, so a small repaint away from the view's
// corners still draws the rings running through it.
RingRange VisibleRingRange(const QRectF &exposed, int step);
