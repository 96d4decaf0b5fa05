#pragma once

// A room seen by the sensor with one round obstacle wandering through it, so that live
// displays move like a real scanner's. Model coordinates: mm, sensor at the origin, +y ahead.

#include "sim_frames.h"

#include <QPointF>
#include <QVector>

namespace fmsim {

struct SceneLayout
{
    double wallLeft = -4500; // room walls, x and y in mm
    double wallRight = 4500;
    double wallFront = 6000;
    double wallBack = -1500;
    double obstacleRadius = 250;
    QPointF obstacleCentre {0, 2800}; // centre of its path
    QPointF obstacleSwing {2600, 1400}; // half extent of its path; zero keeps it still
    double swingPeriodX = 10.0; // seconds
    double swingPeriodY = 7.0;
    bool jitter = true; // a few mm of measurement noise
};

class SyntheticScene
{
public:
    explicit SyntheticScene(const SceneLayout &layout = SceneLayout());

    const SceneLayout &layout() const { return m_layout; }
    QPointF obstacleAt(double seconds) const;

    // Echo at a model angle (degrees); the blind sector behind the sensor (225..315) gives
    // no echo. revolution only varies the noise.
    CloudSample sample(double modelAngleDeg, double seconds, int revolution) const;

    // One revolution in 0.5 degree steps, in the order the sensor sends it: from the right
    // edge of the field (-44.5 degrees) counter-clockwise to 225 degrees.
    QVector<CloudSample> scan(double seconds, int revolution) const;

private:
    SceneLayout m_layout;
};

// The scenes a simulator can show by name: "moving" (the default layout, an obstacle wandering
// through the room) and "room-static" (the same room with a pillar that stands still and no
// noise, so that a contour taught from it is known in advance). False for any other name.
bool sceneLayoutNamed(const QString &name, SceneLayout &layout);

// Model angle of sample j of a 540-sample revolution.
double scanSampleAngle(int j);

} // namespace fmsim
