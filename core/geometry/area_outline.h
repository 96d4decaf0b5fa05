#pragma once

// Outlines of the output areas, in scene coordinates (a model point (x, y) at (x, -y)). The
// field view's area items and the case thumbnails both build and paint through these, so an
// area looks the same everywhere.

#include "model/records.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <array>

class QPainter;

struct AreaOutline
{
    enum class Style {
        None, // the kind's rule is not met: paint nothing, pass nothing on
        Corners, // polygon through the corners in angle order, edge pen, winding fill
        Sector, // filled without an edge
        Derived, // cut, fan or ratio of the previous outline, edge pen
    };

    Style style = Style::None;
    QPolygonF corners;
    QPainterPath path;
    qreal scale = 1.0; // painter scale about the sensor, below 1 only for a shrinking ratio
    QPainterPath passedOn; // what the next output derives from

    bool isValid() const { return style != Style::None; }
};

// The sensor, then the corners ordered by angle (a later corner at exactly the same angle
// replaces an earlier one), then the sensor again.
QPolygonF AngleOrderedCorners(const QList<QPoint> &points);

// output 0..2; previous is the outline the output before passed on (ignored for Out 1).
AreaOutline BuildAreaOutline(int output, int kind, const QList<QPoint> &points,
                             const QPainterPath &previous, qreal sceneWidth, qreal sceneHeight);

using CaseOutlines = std::array<AreaOutline, OutputCount>;

// Out 1, Out 2 and Out 3 of one case, each dependent output derived from what the output
// before it passed on in the same build (nothing, when that output's rule is not met).
CaseOutlines BuildCaseOutlines(const CaseArea &area, qreal sceneWidth, qreal sceneHeight);

// The outlines of the case last asked for, rebuilt only when its shapes, its points or the
// scene size differ. The field view's three area items share one: whatever order they paint
// in, a dependent area always derives from the same edit its predecessor shows, and the
// whole-scene repaint after every live scan does not redo the path intersections.
class CaseOutlineCache
{
public:
    const AreaOutline &outline(const CaseArea &area, int output, qreal sceneWidth,
                               qreal sceneHeight);

private:
    bool m_built = false;
    std::array<int, OutputCount> m_shapes {};
    std::array<QList<QPoint>, OutputCount> m_points;
    qreal m_width = 0;
    qreal m_height = 0;
    CaseOutlines m_outlines;
};

constexpr int CurrentOutputAlpha = 200;
constexpr int OtherOutputAlpha = 125;

QColor AreaFillColour(int output, int alpha);

// Leaves the painter's state as it found it.
void PaintAreaOutline(QPainter &painter, const AreaOutline &outline, const QColor &fill);

// The area's boundary in scene coordinates, as PaintAreaOutline fills it (its fill rule, a ratio
// at its scale; empty when the outline is not valid): for a painter that draws it without
// transparency, for the exports and for finding the live points inside it.
QPainterPath AreaOutlinePath(const AreaOutline &outline);
