#pragma once

// The point lists the live scan items draw, in scene coordinates: the sensor first, then the
// samples. The lists are filled in place so a caller can keep one list between frames.

#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>
#include <cstdint>

// One revolution of samples 0.5 degrees apart, sample 0 at the left edge of the field of
// view and running clockwise on the screen; each value is drawn as a distance.
void BuildRevolutionPolygon(const QVector<uint16_t> &samples, int count, QPolygonF &points);

// Points already in scene coordinates; count is bounded by the vectors' sizes.
void BuildCloudPolygon(const QVector<int> &x, const QVector<int> &y, int count, QPolygonF &points);

// Scene-unit width that keeps the cloud and line pen two pixels wide at any zoom.
double LiveScanPenWidth(double scale);

// The closed scan line (the sensor first, then the samples) taken to device pixels with
// toDevice, which only scales and translates, and thinned for drawing. A point nearer than
// half a pixel to the last kept one adds nothing visible and is dropped; so is a point inside a
// straight run, when every point of the run lies within half a pixel of the line from the last
// kept point to the run's end and the run never comes back towards it. The sensor and the
// first and last samples are always kept, and the sensor is appended again, so both closing
// segments are drawn as they are; a spike's tip ends a run and is kept, and so does a point
// whose line comes back to the last kept one (a lost echo's line to the sensor and back).
void ThinScanLine(const QPolygonF &scenePoints, const QTransform &toDevice, QPolygonF &kept);

// Whether the segment from a to b can touch rect: false only when both ends lie beyond the
// same edge.
bool SegmentMayCross(const QRectF &rect, const QPointF &a, const QPointF &b);
