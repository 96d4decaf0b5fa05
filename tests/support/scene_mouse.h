#pragma once

// Real mouse input on a field view: presses, moves and releases delivered to its viewport.

#include <QPoint>
#include <QPointF>
#include <Qt>

class QGraphicsView;

struct SceneMouse
{
    QGraphicsView *view;

    // Left-button drag from the scene point `from` by `travel` (scene millimetres, converted to
    // whole pixels at the view's scale) in `steps` equal moves, then release.
    void drag(const QPointF &from, const QPointF &travel, int steps = 4,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Right-button press and release on a scene point.
    void rightClick(const QPointF &at) const;

    // The sequence of drag() in parts, for tests that act between the events.
    void press(const QPoint &pixel, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void move(const QPoint &pixel, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void release(const QPoint &pixel, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    QPoint pixel(const QPointF &scenePoint) const;
    QPoint pixels(const QPointF &sceneTravel) const;
};
