#pragma once

// Which points of a revolution lie inside the areas of a case. Inside means inside the outline
// the field view paints (area_outline.h): a polygon with its winding fill, a sector or a
// derived path with its own fill rule, a ratio at the scale it is painted with, so what the
// technician sees over an area is what counts for it. Pure: no painter, no widgets.

#include "geometry/area_outline.h"

#include <QColor>
#include <QRectF>
#include <QVector>
#include <algorithm>
#include <array>
#include <cstdint>

class QPolygonF;

// One painted outline. A coarse grid over its bounds knows the cells wholly inside or outside
// it, so most points are answered by one look-up; a point in a cell an edge crosses meets only
// the edges of its horizontal band. Empty when the outline paints nothing.
class OutlineRegion
{
public:
    OutlineRegion() = default;
    explicit OutlineRegion(const AreaOutline &outline);

    bool isEmpty() const { return m_edges.isEmpty(); }
    // A cut, fan or ratio lies within the outline it derives from: a point outside that one is
    // outside this one too.
    bool withinPrevious() const { return m_withinPrevious; }
    // Scene coordinates (a model point (x, y) at (x, -y)). Inline: a revolution asks it up to
    // 90000 times.
    bool contains(double x, double y) const
    {
        if (x < m_left || x > m_right || y < m_top || y >= m_bottom)
            return false;
        const int column = std::min(int((x - m_left) * m_perCellWidth), GridSize - 1);
        const int row = std::min(int((y - m_top) * m_perCellHeight), GridSize - 1);
        const uint8_t cell = m_cells[row * GridSize + column];
        return cell == Crossed ? windingContains(x, y) : cell == Inside;
    }

private:
    static constexpr int GridSize = 64;
    enum : uint8_t { Outside, Inside, Crossed };

    struct Edge
    {
        double yLow; // the edge holds yLow <= y < yHigh
        double yHigh;
        double xAtLow;
        double slope; // dx/dy
        int direction; // +1 running towards larger y, -1 towards smaller
    };
    void addEdge(const QPointF &a, const QPointF &b);
    void buildBands();
    void buildGrid(const QList<QPolygonF> &polygons);
    bool windingContains(double x, double y) const;

    // An empty region's bounds hold no point.
    double m_left = 0;
    double m_right = -1;
    double m_top = 0;
    double m_bottom = -1;
    bool m_winding = true;
    bool m_withinPrevious = false;
    double m_perBandHeight = 1;
    int m_bands = 0;
    double m_perCellWidth = 1;
    double m_perCellHeight = 1;
    QVector<Edge> m_edges;
    QVector<int> m_bandStart; // m_bandEdges[m_bandStart[b] .. m_bandStart[b + 1]) of band b
    QVector<int> m_bandEdges;
    QVector<uint8_t> m_cells; // GridSize rows of GridSize columns
};

using CaseRegions = std::array<OutlineRegion, OutputCount>;
CaseRegions BuildCaseRegions(const CaseOutlines &outlines);

// Where the samples of one revolution lie. A point at the sensor itself is no echo and lies
// nowhere.
struct AreaPoints
{
    // Per sample: 0 outside every area, otherwise 1 + the highest output whose area holds it
    // (the area painted on top).
    QVector<uint8_t> area;
    // Samples inside each output's area; a sample inside two areas counts for both.
    std::array<int, OutputCount> counts {};
};

// The colour a live sample inside the output's area is drawn in: the area's own, dark enough to
// stand out on its fill.
QColor AreaPointColour(int output);

// Samples in scene coordinates; result's vectors are reused between calls.
void LocateAreaPoints(const CaseRegions &regions, const int *x, const int *y, int count,
                      AreaPoints &result);
void LocateAreaPoints(const CaseRegions &regions, const QPolygonF &samples, AreaPoints &result);
