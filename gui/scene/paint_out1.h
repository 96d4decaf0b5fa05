#pragma once

#include "scene/area_output_item.h"

// Out 1: drawn from its own points only; hands its outline to Out 2 at every paint.
class PAINT_OUT1 : public AreaOutputItem
{
    Q_OBJECT

public:
    PAINT_OUT1(double sceneWidth, double sceneHeight, AREA_PROJECT *project,
               QGraphicsItem *parent = nullptr);

signals:
    void PaintOut1Path(QPainterPath Path);

protected:
    void outlinePainted(const QPainterPath &outline) override;
};
