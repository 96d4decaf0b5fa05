#pragma once

#include "scene/area_output_item.h"

// Out 2: its own points or derived from Out 1's outline; hands its outline to Out 3.
class PAINT_OUT2 : public AreaOutputItem
{
    Q_OBJECT

public:
    PAINT_OUT2(double sceneWidth, double sceneHeight, AREA_PROJECT *project,
               QGraphicsItem *parent = nullptr);

signals:
    void PaintOut2Path(QPainterPath Path);

public slots:
    // Keeps the outline Out 1 painted last; no repaint is asked for.
    void PaintOut1Path(QPainterPath Path);

protected:
    void outlinePainted(const QPainterPath &outline) override;
};
