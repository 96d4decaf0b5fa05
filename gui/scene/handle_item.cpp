/*
 * Draws a movable, selectable rectangle that keeps its pixel size by dividing by the scale it
 * reads through a shared pointer. Bounds, hit shape and painting all take that scale afresh, so
 * they follow each change together. The mouse handlers keep the pressed flag that paint() turns
 * into a darker fill.
 */
#include "scene/handle_item.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

HandleItem::HandleItem(const QColor &colour, double widthPixels, double heightPixels,
                       Qt::CursorShape cursor, qreal x, qreal y, const double *scale,
                       QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_colour(colour)
    , m_width(widthPixels)
    , m_height(heightPixels)
    , m_scale(scale)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
    // The cursor only shows while the pointer is over the handle, which is when it applies.
    setCursor(cursor);
    setZValue(7);
    setPos(x, y);
}

double HandleItem::pixelsPerMillimetre() const
{
    // A missing, zero or negative scale counts as 1, which keeps the divisions by it finite.
    return m_scale && *m_scale > 0 ? *m_scale : 1.0;
}

QRectF HandleItem::boundingRect() const
{
    const double s = pixelsPerMillimetre();
    // A 10 pixel width at scale 0.5 spans 20 scene units, from -10 to 10.
    return QRectF(-m_width / 2 / s, -m_height / 2 / s, m_width / s, m_height / s);
}

QPainterPath HandleItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void HandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const double s = pixelsPerMillimetre();
    QColor fill = option->state & QStyle::State_Selected ? m_colour.darker(150) : m_colour;
    // Hover replaces the selected colour; the pressed darkening below applies on top of either.
    if (option->state & QStyle::State_MouseOver)
        fill = QColor(Qt::red).lighter(125);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_pressed ? fill.darker(120) : fill);
    painter->drawRect(
        QRect(int(-m_width / 2 / s), int(-m_height / 2 / s), int(m_width / s), int(m_height / s)));
}

void HandleItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Has to happen before the base handler, which toggles selection on Control; without it,
    // pressing an unselected handle makes it the sole selection.
    event->setModifiers(event->modifiers() & ~Qt::ControlModifier);
    m_pressed = true;
    QGraphicsObject::mousePressEvent(event);
    update();
}

void HandleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = false;
    QGraphicsObject::mouseReleaseEvent(event);
    update();
}
