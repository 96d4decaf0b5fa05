#pragma once

#include <QColor>
#include <QGraphicsObject>

// What the two point handles share: a filled rectangle of a fixed size in screen pixels
// (its scene size follows the view's scale), the hover, selected and pressed colours, and a
// press that never adds to a selection (several selected handles would be dragged together,
// but only the one under the mouse is written back). The scale is the scene controller's
// pixels per millimetre; it is not owned and must outlive the handle.
class HandleItem : public QGraphicsObject
{
public:
    HandleItem(const QColor &colour, double widthPixels, double heightPixels,
               Qt::CursorShape cursor, qreal x, qreal y, const double *scale,
               QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The scene controller calls this right before the shared scale changes, so the scene
    // re-indexes the handle at its new size instead of hit-testing the old one.
    void prepareScaleChange() { prepareGeometryChange(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double pixelsPerMillimetre() const;

    QColor m_colour;
    double m_width;
    double m_height;
    const double *m_scale;
    bool m_pressed = false;
};
