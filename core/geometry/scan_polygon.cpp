#include "geometry/scan_polygon.h"

#include "geometry/geometry.h"

#include <algorithm>

void BuildRevolutionPolygon(const QVector<uint16_t> &samples, int count, QPolygonF &points)
{
    count = std::clamp(count, 0, samples.size());
    points.resize(count + 1);
    QPointF *out = points.data();
    out[0] = QPointF(0, 0);
    for (int i = 0; i < count; ++i) {
        const float r = samples[i];
        const float theta = static_cast<float>((i * 0.5 + 135) * 0.017453292519943295);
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
