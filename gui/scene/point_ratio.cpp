#include "scene/point_ratio.h"

#include "scene/item_types.h"

#include <QGraphicsSceneMouseEvent>

POINT_RATIO::POINT_RATIO(const QColor &colour, qreal x, qreal y, const double *scale,
                         QGraphicsItem *parent)
    : HandleItem(colour, 50, 5, Qt::SizeVerCursor, x, y, scale, parent)
{
}

int POINT_RATIO::type() const
{
    return FieldItemType::HandleRatio;
}

void POINT_RATIO::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressY = pos().y();
    event->setScenePos(QPointF(0, event->scenePos().y()));
    HandleItem::mousePressEvent(event);
}

void POINT_RATIO::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->modifiers() & Qt::ShiftModifier) {
        update();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Moved by the vertical mouse travel only; a press off the bar's centre line must neither
    // shift it sideways nor let it reach past the sensor (scene y > 0 is behind it).
    const qreal travel = event->scenePos().y() - event->buttonDownScenePos(Qt::LeftButton).y();
    setPos(0, qMin(m_pressY + travel, qreal(0)));
}

void POINT_RATIO::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->setScenePos(QPointF(0, event->scenePos().y()));
    HandleItem::mouseReleaseEvent(event);
}
