/*
 * Configures the live item for distances in translucent green; Z 6 puts it above the intensity
 * item at 5.
 */
#include "scene/paint_outline.h"

PAINT_OUTLINE::PAINT_OUTLINE(double sceneWidth, double sceneHeight, SCAN_STORE *store,
                             const double *scale, QGraphicsItem *parent)
    : LiveScanItem(Quantity::Distance, {QColor(0, 255, 0, 80), Qt::green}, sceneWidth, sceneHeight,
                   store, scale, parent)
{
    setZValue(6);
}
