/*
 * Builds mouse events and sends them synchronously to the view's viewport, so their effects are
 * visible when a call returns. Scene points go through the view's full mapping, while distances
 * are only scaled. A drag is composed of the same press, move and release calls that tests can
 * issue singly.
 */
#include "support/scene_mouse.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

namespace {

void send(QGraphicsView *view, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
          Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = view->viewport();
    // The position is local to the viewport, and the global one is derived from it so that both
    // agree.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

QPoint SceneMouse::pixel(const QPointF &scenePoint) const
{
    return view->mapFromScene(scenePoint);
}

QPoint SceneMouse::pixels(const QPointF &sceneTravel) const
{
    // Horizontal scale serves both axes, which holds for a view that is uniformly scaled and not
    // rotated.
    const qreal scale = view->transform().m11();
    return QPoint(qRound(sceneTravel.x() * scale), qRound(sceneTravel.y() * scale));
}

void SceneMouse::press(const QPoint &at, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers) const
{
    send(view, QEvent::MouseButtonPress, at, button, button, modifiers);
}

void SceneMouse::move(const QPoint &at, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers) const
{
    // A move has no causing button; a drag is recognised by the held buttons alone.
    send(view, QEvent::MouseMove, at, Qt::NoButton, held, modifiers);
}

void SceneMouse::release(const QPoint &at, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers) const
{
    send(view, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

void SceneMouse::drag(const QPointF &from, const QPointF &travel, int steps,
                      Qt::KeyboardModifiers modifiers) const
{
    const QPoint start = pixel(from);
    const QPoint way = pixels(travel);
    press(start, Qt::LeftButton, modifiers);
    // Multiplying before dividing keeps rounding errors from adding up: 10 pixels in 4 steps give
    // offsets 3, 5, 8 and 10, so the last move lands on the release point.
    for (int i = 1; i <= steps; ++i)
        move(start + way * i / steps, Qt::LeftButton, modifiers);
    release(start + way, Qt::LeftButton, modifiers);
}

void SceneMouse::rightClick(const QPointF &at) const
{
    press(pixel(at), Qt::RightButton);
    release(pixel(at), Qt::RightButton);
}
