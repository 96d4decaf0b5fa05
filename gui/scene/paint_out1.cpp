/*
 * Binds the shared area item to output index 0 and re-emits each outline reported to
 * outlinePainted().
 */
#include "scene/paint_out1.h"

PAINT_OUT1::PAINT_OUT1(double sceneWidth, double sceneHeight, AREA_PROJECT *project,
                       QGraphicsItem *parent)
    : AreaOutputItem(0, sceneWidth, sceneHeight, project, parent)
{
}

void PAINT_OUT1::outlinePainted(const QPainterPath &outline)
{
    emit PaintOut1Path(outline);
}
