#include "geometry/scan_polygon.h"

#include "geometry/geometry.h"

#include <algorithm>
#include <cmath>

void BuildRevolutionPolygon(const QVector<uint16_t> &samples, int count, QPolygonF &points)
{
    count = std::clamp(count, 0, samples.size());
    points.resize(count + 1);
    QPointF *out = points.data();
    out[0] = QPointF(0, 0);
    for (int i = 0; i < count; ++i) {
        const float r = samples[i];
        const float theta = static_cast<float>((i * 0.5 + 135) * DegToRadDouble);
        int x = 0;
        int y = 0;
        PolarToCartesian(r, theta, x, y);
        out[i + 1] = QPointF(x, y);
    }
}

void BuildCloudPolygon(const QVector<int> &x, const QVector<int> &y, int count, QPolygonF &points)
{
    count = std::clamp(count, 0, std::min(x.size(), y.size()));
    points.resize(count + 1);
    QPointF *out = points.data();
    out[0] = QPointF(0, 0);
    const int *xs = x.constData();
    const int *ys = y.constData();
    for (int i = 0; i < count; ++i)
        out[i + 1] = QPointF(xs[i], ys[i]);
}

double LiveScanPenWidth(double scale)
{
    return 2.0 / scale;
}

namespace {

double cross(const QPointF &a, const QPointF &b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// The directions from the last kept point along which every point since lies within half a
// pixel of the line: the intersection of one cone per point. Edge vectors are not normalised;
// only their directions count.
struct Sleeve
{
    QPointF low;
    QPointF high;

    // The cone of the directions within half a pixel of the point at d (squared length
    // lengthSquared, at least a quarter). Both return the point's distance less at most a
    // quarter pixel.
    double start(const QPointF &d, double lengthSquared)
    {
        return edges(d, lengthSquared, low, high);
    }
    double narrowTo(const QPointF &d, double lengthSquared)
    {
        QPointF l;
        QPointF h;
        const double distance = edges(d, lengthSquared, l, h);
        if (cross(low, l) > 0)
            low = l;
        if (cross(h, high) > 0)
            high = h;
        return distance;
    }
    bool holds(const QPointF &d) const { return cross(low, d) >= 0 && cross(d, high) >= 0; }

    // d turned both ways by the angle whose sine is 0.5 / |d|, scaled by |d|.
    static double edges(const QPointF &d, double lengthSquared, QPointF &l, QPointF &h)
    {
        const double along = std::sqrt(lengthSquared - 0.25);
        const QPointF across(-d.y() * 0.5, d.x() * 0.5);
        l = d * along - across;
        h = d * along + across;
        return along;
    }
};

} // namespace

void ThinScanLine(const QPolygonF &scenePoints, const QTransform &toDevice, QPolygonF &kept)
{
    kept.clear();
    const int n = scenePoints.size();
    if (n == 0)
        return;
    kept.reserve(n + 1);
    const double sx = toDevice.m11();
    const double sy = toDevice.m22();
    const double dx = toDevice.dx();
    const double dy = toDevice.dy();
    const QPointF *in = scenePoints.constData();
    const auto device = [&](int i) {
        return QPointF(in[i].x() * sx + dx, in[i].y() * sy + dy);
    };

    QPointF anchor = device(0);
    kept.append(anchor);
    // The latest point not yet kept (the end of the straight run from the anchor) and about
    // its distance from the anchor.
    bool pending = false;
    QPointF candidate;
    double reach = 0;
    Sleeve sleeve;
    const auto keep = [&](const QPointF &p) {
        kept.append(p);
        anchor = p;
        pending = false;
    };
    for (int i = 1; i < n; ++i) {
        const QPointF p = device(i);
        const bool end = i == 1 || i == n - 1;
        QPointF d = p - anchor;
        double lengthSquared = QPointF::dotProduct(d, d);
        // A point that comes back towards the anchor by half a pixel or leaves the sleeve ends
        // the straight run, and the run's last point is kept: a spike's tip is such a point.
        // So is the end of a run whose next point lies on the anchor again (an echo lost
        // between two found ones draws a line to the sensor and back), unless the run went
        // out no more than a pixel and a half: the lines on from the anchor and from the
        // run's end then cover each other.
        if (pending) {
            const bool onAnchor = lengthSquared < 0.25;
            const double back = reach - 0.5;
            const bool returns = back > (onAnchor ? 1.0 : 0.0) && lengthSquared < back * back;
            if (returns || (!onAnchor && !sleeve.holds(d))) {
                keep(candidate);
                d = p - anchor;
                lengthSquared = QPointF::dotProduct(d, d);
            }
        }
        if (!end && lengthSquared < 0.25)
            continue;
        if (end) {
            keep(p);
            continue;
        }
        reach = pending ? sleeve.narrowTo(d, lengthSquared) : sleeve.start(d, lengthSquared);
        pending = true;
        candidate = p;
    }
    kept.append(kept.first());
}

bool SegmentMayCross(const QRectF &rect, const QPointF &a, const QPointF &b)
{
    return !((a.x() < rect.left() && b.x() < rect.left())
             || (a.x() > rect.right() && b.x() > rect.right())
             || (a.y() < rect.top() && b.y() < rect.top())
             || (a.y() > rect.bottom() && b.y() > rect.bottom()));
}
