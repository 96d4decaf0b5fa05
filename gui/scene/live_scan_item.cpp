#include "scene/live_scan_item.h"

#include "geometry/area_points.h"
#include "geometry/scan_polygon.h"
#include "model/live_stats.h"
#include "model/records.h"
#include "scene/direct_raster.h"
#include "scene/item_types.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The device pixels a paint may change: on a raster the image cut to what the window system
// exposes, otherwise the whole device.
QRegion paintableArea(QPainter *painter, const QImage *raster)
{
    if (!raster)
        return QRegion(0, 0, painter->device()->width(), painter->device()->height());
    const QRegion exposed = painter->paintEngine()->systemClip();
    return exposed.isEmpty() ? QRegion(raster->rect()) : exposed & raster->rect();
}

} // namespace

LiveScanItem::LiveScanItem(Quantity quantity, const Look &look, double sceneWidth,
                           double sceneHeight, SCAN_STORE *store, const double *scale,
                           QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_quantity(quantity)
    , m_look(look)
    , m_width(sceneWidth)
    , m_height(sceneHeight)
    , m_store(store)
    , m_scale(scale)
{
    setPos(0, 0);
    // The line display draws only what the repaint exposes.
    setFlag(ItemUsesExtendedStyleOption);
}

QRectF LiveScanItem::boundingRect() const
{
    return QRectF(-m_width / 2, -m_height / 2, m_width, m_height);
}

QPainterPath LiveScanItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

int LiveScanItem::type() const
{
    return FieldItemType::LiveScan;
}

void LiveScanItem::SetSceneSize(double sceneWidth, double sceneHeight)
{
    prepareGeometryChange();
    m_width = sceneWidth;
    m_height = sceneHeight;
}

void LiveScanItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_store)
        return;
    const int mode = m_store->DispMode;
    if (mode < 0 || mode > 2)
        return;
    if (m_store->ConnectType != Link::Serial && m_store->ConnectType != Link::Ethernet)
        return;
    if (m_store->ConnectType == Link::Ethernet && m_quantity == Quantity::Distance)
        LiveStats::revolutionPainted();

    painter->save();
    if (mode == 0) {
        buildPoints();
        painter->setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(m_look.graphFill);
        painter->drawPolygon(m_points, Qt::WindingFill);
    } else {
        const double scale = (m_scale && *m_scale > 0) ? *m_scale : 1.0;
        const QPen pen(m_look.cloudPen, LiveScanPenWidth(scale), Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        if (mode == 1) {
            paintCloud(painter, LiveScanPenWidth(scale));
        } else {
            buildPoints();
            paintLine(painter, option, pen);
        }
    }
    painter->restore();
}

void LiveScanItem::buildPoints()
{
    if (m_store->ConnectType == Link::Serial)
        BuildRevolutionPolygon(m_quantity == Quantity::Distance ? m_store->Distance
                                                                : m_store->Intensity,
                               m_store->Distance.size(), m_points);
    else
        BuildCloudPolygon(cloudX(), cloudY(), m_store->PointCount, m_points);
}

const QVector<int> &LiveScanItem::cloudX() const
{
    return m_quantity == Quantity::Distance ? m_store->DistanceX : m_store->IntensityX;
}

const QVector<int> &LiveScanItem::cloudY() const
{
    return m_quantity == Quantity::Distance ? m_store->DistanceY : m_store->IntensityY;
}

void LiveScanItem::drawSquares(QPainter *painter, const QVector<QPoint> &corners, int count,
                               int side, const QColor &colour)
{
    m_squares.resize(count);
    for (int i = 0; i < count; ++i)
        m_squares[i] = QRect(corners[i], QSize(side, side));
    painter->setBrush(colour);
    painter->drawRects(m_squares);
}

void LiveScanItem::paintCloud(QPainter *painter, double penWidth)
{
    // A square-capped point is a small square; filling pixel-aligned squares in device space
    // is many times faster than stroking 30000 points, and looks the same at two pixels. On a
    // 32-bit raster the squares go straight into the pixels.
    QImage *raster = RasterTarget(painter);
    const QTransform toDevice = raster ? painter->deviceTransform() : painter->worldTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22()) {
        buildPoints();
        painter->drawPoints(m_points);
        paintAreaPoints(painter, nullptr, toDevice, 0, QRegion());
        return;
    }
    const int side = std::max(1, qRound(penWidth * std::abs(toDevice.m11())));
    const QRegion clip = paintableArea(painter, raster);
    const QRect bounds = clip.boundingRect();
    int count = 0;
    if (m_store->ConnectType == Link::Serial) {
        buildPoints();
        SquareCorners corners(toDevice, side, bounds, m_points.size(), m_corners);
        for (const QPointF &p : qAsConst(m_points))
            corners.add(p.x(), p.y());
        count = corners.count();
    } else {
        const QVector<int> &x = cloudX();
        const QVector<int> &y = cloudY();
        const int samples = sampleCount();
        // The sensor first, as in the point list the other displays draw.
        SquareCorners corners(toDevice, side, bounds, samples + 1, m_corners);
        corners.add(0, 0);
        // The points inside an area are drawn in its colour afterwards, not twice.
        if (areaPointsApply())
            corners.addAllBut(x.constData(), y.constData(), m_areaPoints->area.constData(),
                              samples);
        else
            corners.addAll(x.constData(), y.constData(), samples);
        count = corners.count();
    }
    if (raster) {
        FillSquares(*raster, clip, m_look.cloudPen, side, m_corners.constData(), count);
    } else {
        // Device pixels from here on, for the plain cloud and the area points alike.
        painter->resetTransform();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::NoPen);
        drawSquares(painter, m_corners, count, side, m_look.cloudPen);
    }
    paintAreaPoints(painter, raster, toDevice, side, clip);
}

QPointF LiveScanItem::samplePoint(int i) const
{
    if (m_store->ConnectType == Link::Serial)
        return m_points[i + 1];
    return QPointF(cloudX()[i], cloudY()[i]);
}

int LiveScanItem::sampleCount() const
{
    if (m_store->ConnectType == Link::Serial)
        return m_points.size() - 1;
    return std::clamp(m_store->PointCount, 0, std::min(cloudX().size(), cloudY().size()));
}

bool LiveScanItem::areaPointsApply() const
{
    return m_areaPoints && !m_areaPoints->area.isEmpty()
        && m_areaPoints->area.size() == sampleCount();
}

void LiveScanItem::paintAreaPoints(QPainter *painter, QImage *raster, const QTransform &toDevice,
                                   int side, const QRegion &clip)
{
    if (!areaPointsApply())
        return;
    const uint8_t *area = m_areaPoints->area.constData();
    const int samples = m_areaPoints->area.size();
    if (side == 0) {
        // The painter draws, with the item's pen in each output's colour.
        QPen pen = painter->pen();
        for (int k = 0; k < OutputCount; ++k) {
            m_inside.clear();
            for (int i = 0; i < samples; ++i) {
                if (area[i] == k + 1)
                    m_inside << samplePoint(i);
            }
            pen.setColor(AreaPointColour(k));
            painter->setPen(pen);
            painter->drawPoints(m_inside);
        }
        return;
    }
    const QRect bounds = clip.boundingRect();
    std::array<std::optional<SquareCorners>, OutputCount> corners;
    for (int k = 0; k < OutputCount; ++k)
        corners[k].emplace(toDevice, side, bounds, m_areaPoints->counts[k], m_areaCorners[k]);
    // One pass over the revolution; most samples lie in no area.
    const bool serial = m_store->ConnectType == Link::Serial;
    const int *x = cloudX().constData();
    const int *y = cloudY().constData();
    for (int i = 0; i < samples; ++i) {
        if (area[i] == 0)
            continue;
        SquareCorners &in = *corners[area[i] - 1];
        if (serial)
            in.add(m_points[i + 1].x(), m_points[i + 1].y());
        else
            in.add(x[i], y[i]);
    }
    for (int k = 0; k < OutputCount; ++k) {
        const int count = corners[k]->count();
        const QVector<QPoint> &kept = m_areaCorners[k];
        if (raster)
            FillSquares(*raster, clip, AreaPointColour(k), side, kept.constData(), count);
        else
            drawSquares(painter, kept, count, side, AreaPointColour(k));
    }
}

void LiveScanItem::paintLine(QPainter *painter, const QStyleOptionGraphicsItem *option, QPen pen)
{
    QImage *raster = RasterTarget(painter);
    const QTransform toDevice = raster ? painter->deviceTransform() : painter->worldTransform();
    if (toDevice.type() > QTransform::TxScale) {
        painter->drawPolygon(m_points, Qt::OddEvenFill);
        return;
    }
    // Stroking a wide pen through 30000 scene points costs many frames; the same line at
    // device resolution has a point or two per pixel of its length, and only the part in the
    // repainted rectangle needs stroking.
    ThinScanLine(m_points, toDevice, m_line);
    const double width = pen.widthF() * std::abs(toDevice.m11());
    QRegion exposed = paintableArea(painter, raster);
    if (painter->hasClipping())
        exposed &= toDevice.mapRect(painter->clipBoundingRect()).toAlignedRect();
    if (option)
        exposed &= toDevice.mapRect(option->exposedRect).toAlignedRect();
    const QRectF clip
        = QRectF(exposed.boundingRect()).adjusted(-width - 1, -width - 1, width + 1, width + 1);

    // Separate segments rather than a polyline: the raster engine fills square-capped solid
    // lines directly, where a polyline's joins go through the general stroker. The caps
    // overlap at every joint and cover it.
    m_segments.clear();
    const QPointF *p = m_line.constData();
    for (int i = 1; i < m_line.size(); ++i) {
        if (SegmentMayCross(clip, p[i - 1], p[i]))
            m_segments.append(QLineF(p[i - 1], p[i]));
    }
    if (raster) {
        StrokeSegments(*raster, exposed, pen.color(), width, m_segments.constData(),
                       m_segments.size());
        return;
    }
    pen.setWidthF(width);
    painter->resetTransform();
    painter->setPen(pen);
    painter->drawLines(m_segments);
}
