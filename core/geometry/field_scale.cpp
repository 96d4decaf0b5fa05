/*
 * Turns a zoom level into a scale, and a scale into line spacing, pen widths and a font size.
 * Widths and font size divide by the scale, so they stay roughly constant on screen until integer
 * truncation takes over.
 */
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
    if (deviceType && isDeviceType(*deviceType)) {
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
    // Scale 1 gives 1, while any scale above 1.2 truncates to 0.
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
    // With step 100, 250.7 gives 200 and -250 gives -200. The step must not be 0.
    return static_cast<int>(v - static_cast<int>(v) % step);
}

RingRange VisibleRingRange(const QRectF &exposed, int step)
{
    const QRectF r = exposed.normalized();
    // std::clamp needs ordered bounds, hence normalized() above. For x 300..500, y -400..400 and
    // step 100, the distances 300 and about 640 give rings 300 to 600.
    const double nearestX = std::clamp(0.0, r.left(), r.right());
    const double nearestY = std::clamp(0.0, r.top(), r.bottom());
    const double farthestX = std::max(std::abs(r.left()), std::abs(r.right()));
    const double farthestY = std::max(std::abs(r.top()), std::abs(r.bottom()));
    RingRange range;
    range.innermost = StepStart(std::hypot(nearestX, nearestY), step);
    range.outermost = StepStart(std::hypot(farthestX, farthestY), step);
    return range;
}
