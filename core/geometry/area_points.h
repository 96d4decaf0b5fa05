#pragma once

// Which points of a revolution lie inside the areas of a case. Inside means inside the outline
// the field view paints (area_outline.h): a polygon with its winding fill, a sector or a
// derived path with its own fill rule, a ratio at the scale it is painted with, so what the
// technician sees over an area is what counts for it. Pure: no painter, no widgets.

#include "geometry/area_outline.h"

#include <QColor>
#include <QRectF>
#include <QVector>
#include <array>
#include <cstdint>

class QPolygonF;

// One painted outline, cut into horizontal bands of its edges so that a point meets only the
// few edges beside it. Empty when the outline paints nothing.
class OutlineRegion
{
public:
    OutlineRegion() = default;
    explicit OutlineRegion(const AreaOutline &outline);

    bool isEmpty() const { return m_edges.isEmpty(); }
    // Scene coordinates (a model point (x, y) at (x, -y)).
    bool contains(double x, double y) const;

private:
    struct Edge
    {
        double yLow; // the edge holds yLow <= y < yHigh
        double yHigh;
        double xAtLow;
        double slope; // dx/dy
        int direction; // +1 running towards larger y, -1 towards smaller
    };
    void addEdge(const QPointF &a, const QPointF &b);

    QRectF m_bounds;
    bool m_winding = true;
    double m_bandHeight = 1;
    QVector<Edge> m_edges;
    QVector<int> m_bandStart; // m_bandEdges[m_bandStart[b] .. m_bandStart[b + 1]) of band b
    QVector<int> m_bandEdges;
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
