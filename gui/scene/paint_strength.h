#pragma once

#include "scene/live_scan_item.h"

// The live scan's intensities, plotted as distances.
class PAINT_STRENGTH : public LiveScanItem
{
public:
    PAINT_STRENGTH(double sceneWidth, double sceneHeight, SCAN_STORE *store, const double *scale,
                   QGraphicsItem *parent = nullptr);
};
