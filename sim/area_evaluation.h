#pragma once

// How the sensor decides its outputs: which case the inputs select, whether scan points lie
// in an output's area (independent shapes from their own data, dependent shapes from the
// previous output's area), the detection size and the on/off delays. Pure functions apart
// from the small delay state.

#include "sensor_state.h"
#include "sim_frames.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

namespace fmsim {

// Output index 0..2. An area whose data does not form its shape (an arc without two points,
// a dependent shape without one, a dependent shape on output 1) contains nothing.
bool areaContains(const SimCase &c, int output, const QPointF &p);

// The area the next output derives from: its own, except that a Ratio hands on what it
// received.
bool handedOnContains(const SimCase &c, int output, const QPointF &p);

// Bounding box of that area in model coordinates (top() is the smallest y); empty when the
// area is.
QRectF handedOnBounds(const SimCase &c, int output);

// Points of one revolution in angle order, stepDeg apart. The area counts as intruded when
// at least as many consecutive points as the detection size covers lie inside it (points at
// the sensor are no echo and never count). An output
// already on is measured against its area grown by the hysteresis.
bool areaIntruded(const SimCase &c, int output, const QVector<QPointF> &points, double stepDeg,
                  bool active);

// Points of a 540-sample revolution in model coordinates. A sample without echo becomes the
// sensor's own position, which never counts as an intrusion.
QVector<QPointF> scanPoints(const QVector<CloudSample> &scan);

// The case the sensor works with: the input bits, or with vehicle simulation the first case
// whose steering range, speed range and operation mode match (case 0 when none does).
int selectCase(const std::array<SimCase, SimCaseCount> &cases, const SimulationRequest &sim,
               int physicalInputs);

// An output's switching with on and off delays.
struct OutputDelay
{
    bool active = false;
    qint64 pendingSince = -1;

    void update(bool detected, qint64 nowMs, int onDelayMs, int offDelayMs);
};

} // namespace fmsim
