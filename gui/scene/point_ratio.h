#pragma once

#include "scene/handle_item.h"

// Flat bar, 50 x 5 pixels, for the single point of a dependent output (cut, fan or ratio).
// Only its forward distance means anything, so a drag keeps it on the forward axis and never
// lets it below the sensor's line. Holding Shift locks it in place.
class POINT_RATIO : public HandleItem
{
public:
    // (x, y) is the scene position, i.e. the model point (x, -y).
    POINT_RATIO(const QColor &colour, qreal x, qreal y, const double *scale,
                QGraphicsItem *parent = nullptr);

    int type() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    qreal m_pressY = 0;
};
