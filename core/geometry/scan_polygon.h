#pragma once

// The point lists the live scan items draw, in scene coordinates: the sensor first, then the
// samples. The lists are filled in place so a caller can keep one list between frames.

#include <QPolygonF>
#include <QVector>
#include <cstdint>

// One revolution of samples 0.5 degrees apart, sample 0 at the left edge of the field of
// view and running clockwise on the screen; each value is drawn as a distance.
void BuildRevolutionPolygon(const QVector<uint16_t> &samples, int count, QPolygonF &points);

// Points already in scene coordinates; count is bounded by the vectors' sizes.
void BuildCloudPolygon(const QVector<int> &x, const QVector<int> &y, int count, QPolygonF &points);

// Scene-unit width that keeps the cloud and line pen two pixels wide at any zoom.
double LiveScanPenWidth(double scale);
