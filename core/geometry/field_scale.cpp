#include "geometry/field_scale.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

double ZoomScale(int level)
{
    return std::pow(2.0, (level - 250) / 50.0);
}

int ClampZoomLevel(int level, const DEVICETYPE *deviceType)
{
    if (level > MaxZoomLevel)
        level = MaxZoomLevel;
    if (deviceType && *deviceType >= LASER_05 && *deviceType <= LASER_50) {
        const int minimum = deviceTypeInfo(*deviceType).minZoom;
        if (level < minimum)
            level = minimum;
    }
    return level;
}

int GridStep(double scale)
{
    if (scale > 3.5)
        return 10;
    if (scale > 0.378929)
        return 100;
    if (scale > 0.0544094)
        return 1000;
    return 10000;
}

int LabelStep(double scale)
{
    return scale > 3.5 ? 50 : GridStep(scale);
}

int GridPenWidth(double scale)
{
    return static_cast<int>(1.2 / scale);
}

int AxisPenWidth(double scale)
{
    return static_cast<int>(2.0 / scale);
}

int RulerFontPointSize(double scale)
{
    // Never below 1: a font of size 0 is refused by the painter.
    return std::max(1, static_cast<int>(10.0 / scale));
}

int StepStart(double v, int step)
{
    return static_cast<int>(v - static_cast<int>(v) % step);
}

namespace {
int roundedDistance(double x, double y, int step)
{
    return StepStart(std::hypot(x, y), step);
}
} // namespace

RingRange VisibleRingRange(const QPointF &topLeft, const QPointF &topRight,
                           const QPointF &bottomLeft, const QRectF &exposed, double sceneWidth,
                           double sceneHeight, int step)
{
    const int corners[4] = {
        roundedDistance(StepStart(topLeft.x(), step), StepStart(topLeft.y(), step), step),
        roundedDistance(topRight.x(), bottomLeft.y(), step),
        roundedDistance(topRight.x(), topRight.y(), step),
        roundedDistance(bottomLeft.x(), bottomLeft.y(), step),
    };
    RingRange range;
    range.outermost = *std::max_element(corners, corners + 4);

    const QRectF xAxisStrip(-sceneWidth / 2, 0, sceneWidth, 1);
    const QRectF yAxisStrip(0, -sceneHeight / 2, 1, sceneHeight);
    if (exposed.contains(QPointF(0, 0))) {
        range.innermost = 0;
    } else if (exposed.intersects(xAxisStrip)) {
        range.innermost = StepStart(std::min(std::abs(topLeft.x()), std::abs(topRight.x())), step);
    } else if (exposed.intersects(yAxisStrip)) {
        range.innermost
            = StepStart(std::min(std::abs(topLeft.y()), std::abs(bottomLeft.y())), step);
    } else {
        range.innermost = *std::min_element(corners, corners + 4);
    }
    return range;
}
