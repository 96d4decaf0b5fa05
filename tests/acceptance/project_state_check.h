#pragma once

// Compares a saved project with what the simulated sensor keeps after a write, for the
// acceptance run. Two directions:
//  - forward: the file's cases and settings, put on the wire by the program's own frame
//    builders and taken in by the sensor's decoders, must equal the sensor's state exactly;
//  - back: the sensor's state, sent by the sensor and decoded by the program, must give the
//    file's cases again, except that arcs travel as whole degrees and a radius, so their ends
//    may move along the circle by up to a degree and off it by a millimetre or two.
// Each function returns one line per difference; an empty list means equal.

#include "model/records.h"
#include "sensor_state.h"

#include <QStringList>
#include <QVector>

QStringList compareForward(const QList<CaseArea> &cases, const QVector<int> &settings,
                           const fmsim::SensorState &state);
QStringList compareBack(const QList<CaseArea> &cases, const fmsim::SensorState &state);

// The 22 configuration words the dock's 24 values stand for (four address octets in two words).
SensorParams paramsFromSettings(const QVector<int> &settings);
