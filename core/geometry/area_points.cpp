#include "geometry/area_points.h"

#include <QPolygonF>
#include <QTransform>
#include <algorithm>

namespace {

// A band holds on average about this many edges' worth of height.
constexpr int EdgesPerBand = 2;
constexpr int MaxBands = 512;

QList<QPolygonF> paintedPolygons(const AreaOutline &outline, bool &winding)
{
    switch (outline.style) {
    case AreaOutline::Style::Corners:
        winding = true;
        return {outline.corners};
    case AreaOutline::Style::Sector:
    case AreaOutline::Style::Derived:
        winding = outline.path.fillRule() == Qt::WindingFill;
        // A ratio shrunk to nothing paints nothing.
        if (outline.scale <= 0)
            return {};
        return outline.path.toSubpathPolygons(QTransform::fromScale(outline.scale, outline.scale));
    case AreaOutline::Style::None:
        break;
    }
    return {};
}

template<typename Point>
void locate(const CaseRegions &regions, int count, AreaPoints &result, Point point)
{
    result.area.resize(std::max(count, 0));
    result.counts.fill(0);
    for (int i = 0; i < count; ++i) {
        const QPointF p = point(i);
        uint8_t inside = 0;
        if (p.x() != 0 || p.y() != 0) {
            for (int k = 0; k < OutputCount; ++k) {
                if (regions[k].contains(p.x(), p.y())) {
                    ++result.counts[k];
                    inside = static_cast<uint8_t>(k + 1);
                }
            }
        }
        result.area[i] = inside;
    }
}

} // namespace

OutlineRegion::OutlineRegion(const AreaOutline &outline)
{
    const QList<QPolygonF> polygons = paintedPolygons(outline, m_winding);
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        m_bounds
            = m_bounds.isNull() ? polygon.boundingRect() : m_bounds.united(polygon.boundingRect());
        for (int i = 1; i < polygon.size(); ++i)
            addEdge(polygon[i - 1], polygon[i]);
        // Filling closes every polygon.
        addEdge(polygon.last(), polygon.first());
    }
    if (m_edges.isEmpty() || m_bounds.height() <= 0) {
        m_edges.clear();
        return;
    }
    const int bands = std::clamp(m_edges.size() / EdgesPerBand, 1, MaxBands);
    m_bandHeight = m_bounds.height() / bands;
    QVector<int> perBand(bands + 1, 0);
    auto bandOf = [this, bands](double y) {
        return std::clamp(int((y - m_bounds.top()) / m_bandHeight), 0, bands - 1);
    };
    for (const Edge &e : qAsConst(m_edges)) {
        for (int b = bandOf(e.yLow); b <= bandOf(e.yHigh); ++b)
            ++perBand[b + 1];
    }
    m_bandStart.resize(bands + 1);
    m_bandStart[0] = 0;
    for (int b = 0; b < bands; ++b)
        m_bandStart[b + 1] = m_bandStart[b] + perBand[b + 1];
    m_bandEdges.resize(m_bandStart[bands]);
    QVector<int> next = m_bandStart;
    for (int i = 0; i < m_edges.size(); ++i) {
        for (int b = bandOf(m_edges[i].yLow); b <= bandOf(m_edges[i].yHigh); ++b)
            m_bandEdges[next[b]++] = i;
    }
}

void OutlineRegion::addEdge(const QPointF &a, const QPointF &b)
{
    // A horizontal edge crosses no horizontal ray.
    if (a.y() == b.y())
        return;
    const bool rising = a.y() < b.y();
    const QPointF &low = rising ? a : b;
    const QPointF &high = rising ? b : a;
    m_edges.append(
        {low.y(), high.y(), low.x(), (high.x() - low.x()) / (high.y() - low.y()), rising ? 1 : -1});
}

bool OutlineRegion::contains(double x, double y) const
{
    if (m_edges.isEmpty() || x < m_bounds.left() || x > m_bounds.right() || y < m_bounds.top()
        || y >= m_bounds.bottom())
        return false;
    const int bands = m_bandStart.size() - 1;
    const int band = std::clamp(int((y - m_bounds.top()) / m_bandHeight), 0, bands - 1);
    // The winding number of the ray from the point towards larger x.
    int winding = 0;
    const Edge *edges = m_edges.constData();
    for (int j = m_bandStart[band]; j < m_bandStart[band + 1]; ++j) {
        const Edge &e = edges[m_bandEdges[j]];
        if (y < e.yLow || y >= e.yHigh)
            continue;
        if (e.xAtLow + (y - e.yLow) * e.slope > x)
            winding += e.direction;
    }
    return m_winding ? winding != 0 : (winding & 1) != 0;
}

CaseRegions BuildCaseRegions(const CaseOutlines &outlines)
{
    CaseRegions regions;
    for (int k = 0; k < OutputCount; ++k)
        regions[k] = OutlineRegion(outlines[k]);
    return regions;
}

void LocateAreaPoints(const CaseRegions &regions, const int *x, const int *y, int count,
                      AreaPoints &result)
{
    locate(regions, count, result, [x, y](int i) { return QPointF(x[i], y[i]); });
}

void LocateAreaPoints(const CaseRegions &regions, const QPolygonF &samples, AreaPoints &result)
{
    locate(regions, samples.size(), result, [&samples](int i) { return samples[i]; });
}

QColor AreaPointColour(int output)
{
    return AreaFillColour(output, 255).darker(170);
}
