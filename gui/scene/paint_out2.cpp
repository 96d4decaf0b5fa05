/*
 * Binds the shared area item to output index 1, storing the outline it receives and emitting its
 * own for the next output.
 */
#include "scene/paint_out2.h"

PAINT_OUT2::PAINT_OUT2(double sceneWidth, double sceneHeight, AREA_PROJECT *project,
                       QGraphicsItem *parent)
    : AreaOutputItem(1, sceneWidth, sceneHeight, project, parent)
{
}

void PAINT_OUT2::PaintOut1Path(QPainterPath Path)
{
    setPreviousOutline(Path);
}

void PAINT_OUT2::outlinePainted(const QPainterPath &outline)
{
    emit PaintOut2Path(outline);
}
