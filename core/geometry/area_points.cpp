/*
 * Decides which samples fall inside each output's painted outline. An OutlineRegion turns an
 * outline into edges, sorts them into horizontal bands, then classifies a grid of cells using
 * those bands, so the steps in its constructor cannot be swapped. A query is mostly one cell
 * look-up, and falls back to a winding count over one band where an edge crosses the cell.
 * LocateAreaPoints runs the samples through all regions of a case and fills the area numbers and
 * the counts.
 */
#include "geometry/area_points.h"

#include <QPolygonF>
#include <algorithm>

namespace {

// A band holds on average about this many edges' worth of height.
constexpr int EdgesPerBand = 2;
// Reached at 1024 edges; beyond that each band holds more edges instead.
constexpr int MaxBands = 512;

// Subpaths stay separate polygons, so overlaps are settled by the fill rule when the crossings are
// counted. winding is left as it was when nothing is painted.
QList<QPolygonF> paintedPolygons(const AreaOutline &outline, bool &winding)
{
    // A ratio shrunk to nothing paints nothing.
    if (outline.scale <= 0)
        return {};
    const QPainterPath path = AreaOutlinePath(outline);
    winding = path.fillRule() == Qt::WindingFill;
    return path.toSubpathPolygons();
}

// point(i) supplies sample i in scene coordinates. Both results are reset first, and a negative
// count is treated as zero.
template<typename Point>
void locate(const CaseRegions &regions, int count, AreaPoints &result, Point point)
{
    result.area.resize(std::max(count, 0));
    result.counts.fill(0);
    for (int i = 0; i < count; ++i) {
        const QPointF p = point(i);
        uint8_t inside = 0;
        if (p.x() != 0 || p.y() != 0) {
            bool inPrevious = true;
            for (int k = 0; k < OutputCount; ++k) {
                // Once a sample misses an output, derived outputs following it are skipped without
                // a test, until one that stands on its own is reached.
                if (!inPrevious && regions[k].withinPrevious())
                    continue;
                inPrevious = regions[k].contains(p.x(), p.y());
                if (inPrevious) {
                    ++result.counts[k];
                    // Outputs are tested in rising order, so the last hit stays. A sample inside
                    // the first and third areas but not the second counts for both and gets 3.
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
    m_withinPrevious = outline.style == AreaOutline::Style::Derived;
    QRectF bounds;
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        bounds = bounds.isNull() ? polygon.boundingRect() : bounds.united(polygon.boundingRect());
        for (int i = 1; i < polygon.size(); ++i)
            addEdge(polygon[i - 1], polygon[i]);
        // Filling closes every polygon.
        addEdge(polygon.last(), polygon.first());
    }
    // Returning here keeps the default bounds, whose right edge is left of the left one, so
    // contains() answers false before it touches the unfilled cells.
    if (m_edges.isEmpty() || bounds.height() <= 0 || bounds.width() <= 0) {
        m_edges.clear();
        return;
    }
    m_left = bounds.left();
    m_right = bounds.right();
    m_top = bounds.top();
    m_bottom = bounds.bottom();
    buildBands();
    buildGrid(polygons);
}

// Lays the edge numbers of all bands end to end in one array: count per band, add up the starts,
// then fill. Counts of 2, 3 and 1 give starts 0, 2, 5, 6.
void OutlineRegion::buildBands()
{
    m_bands = std::clamp(m_edges.size() / EdgesPerBand, 1, MaxBands);
    m_perBandHeight = m_bands / (m_bottom - m_top);
    auto bandOf = [this](double y) {
        // The clamp puts y at the very bottom into the last band instead of one past it.
        return std::clamp(int((y - m_top) * m_perBandHeight), 0, m_bands - 1);
    };
    QVector<int> perBand(m_bands + 1, 0);
    for (const Edge &e : qAsConst(m_edges)) {
        for (int b = bandOf(e.yLow); b <= bandOf(e.yHigh); ++b)
            ++perBand[b + 1];
    }
    m_bandStart.resize(m_bands + 1);
    m_bandStart[0] = 0;
    for (int b = 0; b < m_bands; ++b)
        m_bandStart[b + 1] = m_bandStart[b] + perBand[b + 1];
    m_bandEdges.resize(m_bandStart[m_bands]);
    QVector<int> next = m_bandStart;
    // Must walk the same bands as the counting loop above, or the entries would spill into the
    // next band's range.
    for (int i = 0; i < m_edges.size(); ++i) {
        for (int b = bandOf(m_edges[i].yLow); b <= bandOf(m_edges[i].yHigh); ++b)
            m_bandEdges[next[b]++] = i;
    }
}

void OutlineRegion::buildGrid(const QList<QPolygonF> &polygons)
{
    m_perCellWidth = GridSize / (m_right - m_left);
    m_perCellHeight = GridSize / (m_bottom - m_top);
    m_cells.fill(Outside, GridSize * GridSize);
    const auto columnOf = [this](double x) {
        return std::clamp(int((x - m_left) * m_perCellWidth), 0, GridSize - 1);
    };
    const auto rowOf = [this](double y) {
        return std::clamp(int((y - m_top) * m_perCellHeight), 0, GridSize - 1);
    };
    // Every cell a segment passes through, column by column; a rounding's worth of margin
    // keeps a cell the segment only grazes among them.
    const double margin = 1e-6 * std::max(m_right - m_left, m_bottom - m_top);
    // Orders the ends by x, clips the segment to each column and marks the rows between the
    // clipped ends. A vertical segment has no usable slope, so its full height is marked in its
    // column.
    const auto markCrossed = [&](const QPointF &a, const QPointF &b) {
        const QPointF &l = a.x() <= b.x() ? a : b;
        const QPointF &r = a.x() <= b.x() ? b : a;
        const double slope = r.x() > l.x() ? (r.y() - l.y()) / (r.x() - l.x()) : 0;
        for (int c = columnOf(l.x() - margin); c <= columnOf(r.x() + margin); ++c) {
            const double x0 = std::max(l.x(), m_left + c / m_perCellWidth);
            const double x1 = std::min(r.x(), m_left + (c + 1) / m_perCellWidth);
            double y0 = r.x() > l.x() ? l.y() + (x0 - l.x()) * slope : l.y();
            double y1 = r.x() > l.x() ? l.y() + (x1 - l.x()) * slope : r.y();
            if (y0 > y1)
                std::swap(y0, y1);
            for (int row = rowOf(y0 - margin); row <= rowOf(y1 + margin); ++row)
                m_cells[row * GridSize + c] = Crossed;
        }
    };
    // Works from the polygons rather than m_edges, because horizontal edges are absent there yet
    // still separate inside from outside.
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        for (int i = 1; i < polygon.size(); ++i)
            markCrossed(polygon[i - 1], polygon[i]);
        markCrossed(polygon.last(), polygon.first());
    }
    // No edge runs through the others: their middle answers for all of them.
    for (int row = 0; row < GridSize; ++row) {
        for (int c = 0; c < GridSize; ++c) {
            uint8_t &cell = m_cells[row * GridSize + c];
            if (cell != Crossed)
                cell = windingContains(m_left + (c + 0.5) / m_perCellWidth,
                                       m_top + (row + 0.5) / m_perCellHeight)
                    ? Inside
                    : Outside;
        }
    }
}

// Expects y between the region's top and bottom; only the upper end of the band number is limited
// here.
bool OutlineRegion::windingContains(double x, double y) const
{
    const int band = std::min(int((y - m_top) * m_perBandHeight), m_bands - 1);
    // The winding number of the ray from the point towards larger x.
    int winding = 0;
    const Edge *edges = m_edges.constData();
    const int *index = m_bandEdges.constData();
    for (int j = m_bandStart[band], end = m_bandStart[band + 1]; j < end; ++j) {
        const Edge &e = edges[index[j]];
        // Leaving out yHigh makes a corner shared by two edges count once: at y = 5, an edge over
        // 0 to 5 is skipped and one over 5 to 10 is counted.
        if (y >= e.yLow && y < e.yHigh && e.xAtLow + (y - e.yLow) * e.slope > x)
            winding += e.direction;
    }
    // Inside two loops running the same way the sum is 2, which is inside by the winding rule and
    // outside by the odd-even one.
    return m_winding ? winding != 0 : (winding & 1) != 0;
}

// Stores the edge from its smaller y upwards and keeps the original way in the sign. From (0, 10)
// to (4, 2) it holds y 2 to 10, x 4 at the low end, slope -0.5 and direction -1. Skipping
// horizontal edges also keeps the slope's divisor from being zero.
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

// The regions keep their own edges and cells, so they have to be built again after the outlines
// change.
CaseRegions BuildCaseRegions(const CaseOutlines &outlines)
{
    CaseRegions regions;
    for (int k = 0; k < OutputCount; ++k)
        regions[k] = OutlineRegion(outlines[k]);
    return regions;
}

// x and y must each hold count values, with y already in scene direction.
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
    // darker(170) divides the brightness by 1.7, so the red of the third output goes from 255 to
    // 150.
    return AreaFillColour(output, 255).darker(170);
}
