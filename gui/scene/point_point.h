#pragma once

#include "scene/handle_item.h"

// Square handle, 15 pixels wide, on a corner of a polygon, arc or rectangle output. Holding
// Shift locks it in place while the mouse moves.
class POINT_POINT : public HandleItem
{
public:
    // (x, y) is the scene position, i.e. the model point (x, -y).
    POINT_POINT(const QColor &colour, qreal x, qreal y, const double *scale,
                QGraphicsItem *parent = nullptr);

    int type() const override;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};
