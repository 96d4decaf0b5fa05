/*
 * Binds the shared area item to output index 2, which receives an outline but emits none.
 */
#include "scene/paint_out3.h"

PAINT_OUT3::PAINT_OUT3(double sceneWidth, double sceneHeight, AREA_PROJECT *project,
                       QGraphicsItem *parent)
    : AreaOutputItem(2, sceneWidth, sceneHeight, project, parent)
{
}

void PAINT_OUT3::PaintOut2Path(QPainterPath Path)
{
    setPreviousOutline(Path);
}
