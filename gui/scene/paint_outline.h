/*
 * Declares a live-scan item that differs from its base only in construction, not behaviour.
 */
#pragma once

#include "scene/live_scan_item.h"

// The live scan's distances.
class PAINT_OUTLINE : public LiveScanItem
{
public:
    PAINT_OUTLINE(double sceneWidth, double sceneHeight, SCAN_STORE *store, const double *scale,
                  QGraphicsItem *parent = nullptr);
};
