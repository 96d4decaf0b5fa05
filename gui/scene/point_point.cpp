/*
 * Square drag handle that leaves movement to the shared handle code unless Shift is held.
 */
#include "scene/point_point.h"

#include "scene/item_types.h"

#include <QGraphicsSceneMouseEvent>

POINT_POINT::POINT_POINT(const QColor &colour, qreal x, qreal y, const double *scale,
                         QGraphicsItem *parent)
    : HandleItem(colour, 15, 15, Qt::SizeAllCursor, x, y, scale, parent)
{
}

int POINT_POINT::type() const
{
    return FieldItemType::HandlePoint;
}

void POINT_POINT::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Returning before the base call leaves the position unchanged; only a repaint is requested.
    if (event->modifiers() & Qt::ShiftModifier) {
        update();
        return;
    }
    HandleItem::mouseMoveEvent(event);
}
