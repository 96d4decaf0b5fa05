/*
 * Draws the latest scan from a store it does not own, rebuilding its points at each paint. The
 * connection type selects which arrays are read, and the quantity selects distances or intensities
 * within them. The display mode then decides between a filled shape, single points and an outline.
 * The store and the scale are read through pointers, so they must outlive the item, and a change
 * shows only at the next repaint.
 */
#include "view/live_scan_item.h"

#include "app/records.h"
#include "view/item_types.h"
#include "view/scan_polygon.h"

#include <QPainter>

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
}

QRectF LiveScanItem::boundingRect() const
{
    // Centred on the item's origin: 200 by 100 gives a rectangle from (-100, -50) to (100, 50).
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
    // Must come before the size changes, since the scene still needs the old bounds to update its
    // index and repaint the area left behind.
    prepareGeometryChange();
    m_width = sceneWidth;
    m_height = sceneHeight;
}

void LiveScanItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_store)
        return;
    const int mode = m_store->DispMode;
    // Modes outside 0 to 2 draw nothing, which lets the last branch below treat everything else as
    // mode 2.
    if (mode < 0 || mode > 2)
        return;
    const bool distances = m_quantity == Quantity::Distance;
    if (m_store->ConnectType == 0) {
        // The count comes from Distance even when intensities are drawn.
        BuildRevolutionPolygon(distances ? m_store->Distance : m_store->Intensity,
                               m_store->Distance.size(), m_points);
    } else if (m_store->ConnectType == 1) {
        BuildCloudPolygon(distances ? m_store->DistanceX : m_store->IntensityX,
                          distances ? m_store->DistanceY : m_store->IntensityY, m_store->PointCount,
                          m_points);
    } else {
        return;
    }

    painter->save();
    if (mode == 0) {
        painter->setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(m_look.graphFill);
        painter->drawPolygon(m_points, Qt::WindingFill);
    } else {
        // A missing or non-positive scale counts as 1.0, so the pen width is always computed from
        // a positive number.
        const double scale = (m_scale && *m_scale > 0) ? *m_scale : 1.0;
        painter->setPen(QPen(m_look.cloudPen, LiveScanPenWidth(scale), Qt::SolidLine, Qt::SquareCap,
                             Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        if (mode == 1)
            painter->drawPoints(m_points);
        else
            painter->drawPolygon(m_points, Qt::OddEvenFill);
    }
    painter->restore();
}
