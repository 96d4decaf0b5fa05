/*
 * Configures the live item for intensities in translucent blue; Z 5 lies above the area items' 1
 * to 3.
 */
#include "scene/paint_strength.h"

PAINT_STRENGTH::PAINT_STRENGTH(double sceneWidth, double sceneHeight, SCAN_STORE *store,
                               const double *scale, QGraphicsItem *parent)
    : LiveScanItem(Quantity::Intensity, {QColor(0, 0, 255, 50), Qt::blue}, sceneWidth, sceneHeight,
                   store, scale, parent)
{
    setZValue(5);
}
