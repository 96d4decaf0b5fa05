#pragma once

#include "scene/area_output_item.h"

// Out 3: its own points or derived from Out 2's outline.
class PAINT_OUT3 : public AreaOutputItem
{
    Q_OBJECT

public:
    PAINT_OUT3(double sceneWidth, double sceneHeight, AREA_PROJECT *project,
               QGraphicsItem *parent = nullptr);

public slots:
    // Keeps the outline Out 2 painted last; no repaint is asked for.
    void PaintOut2Path(QPainterPath Path);
};
