/*
 * Computes what the sensor would measure by casting one ray per sample angle against four walls
 * and a moving circle. scan takes the angles from scanSampleAngle and calls sample, which keeps
 * the nearest hit and derives distance and intensity from it. Nothing is stored between calls, so
 * equal arguments give equal samples, noise included.
 */
#include "synthetic_scene.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace fmsim {

SyntheticScene::SyntheticScene(const SceneLayout &layout)
    : m_layout(layout)
{
}

QPointF SyntheticScene::obstacleAt(double seconds) const
{
    const SceneLayout &l = m_layout;
    // A period of zero or less freezes its axis at angle 0: x then rests at the centre, but y at
    // the centre plus its full swing, because the cosine of 0 is 1.
    const double ax = l.swingPeriodX > 0 ? 2 * M_PI * seconds / l.swingPeriodX : 0;
    const double ay = l.swingPeriodY > 0 ? 2 * M_PI * seconds / l.swingPeriodY : 0;
    return l.obstacleCentre
        + QPointF(l.obstacleSwing.x() * std::sin(ax), l.obstacleSwing.y() * std::cos(ay));
}

bool sceneLayoutNamed(const QString &name, SceneLayout &layout)
{
    // Reset first, so the named scenes start from the defaults; an unknown name leaves the default
    // layout behind.
    layout = SceneLayout();
    if (name == QLatin1String("moving"))
        return true;
    if (name != QLatin1String("room-static"))
        return false;
    layout.obstacleRadius = 300;
    layout.obstacleCentre = QPointF(1500, 3000);
    layout.obstacleSwing = QPointF(0, 0);
    layout.jitter = false;
    return true;
}

double scanSampleAngle(int j)
{
    return -44.5 + 0.5 * j;
}

CloudSample SyntheticScene::sample(double modelAngleDeg, double seconds, int revolution) const
{
    // Folding to start at -90 makes the field one unbroken range from -45 to 225: 315 becomes -45
    // and still counts, 300 becomes -60 and gives no echo.
    double a = std::fmod(modelAngleDeg + 90.0, 360.0);
    if (a < 0)
        a += 360.0;
    a -= 90.0; // now in [-90, 270)
    if (a > 225.0 || a < -45.0)
        return CloudSample();

    const SceneLayout &l = m_layout;
    const double c = std::cos(qDegreesToRadians(a));
    const double s = std::sin(qDegreesToRadians(a));
    constexpr double far = std::numeric_limits<double>::max();
    double t = far;
    double facing = 0; // cosine between the ray and the surface normal
    auto wall = [&](double distance, double along) {
        if (distance < t) {
            t = distance;
            facing = std::abs(along);
        }
    };
    // The limit skips walls the ray runs parallel to, where the division would blow up.
    if (c > 1e-9)
        wall(l.wallRight / c, c);
    if (c < -1e-9)
        wall(l.wallLeft / c, c);
    if (s > 1e-9)
        wall(l.wallFront / s, s);
    if (s < -1e-9)
        wall(l.wallBack / s, s);

    bool onObstacle = false;
    const QPointF o = obstacleAt(seconds);
    // Solves for the ray's entry into the circle; a negative disc is a miss. At 0 seconds the
    // default obstacle is at (0, 4200), so at 90 degrees b is 4200, disc 250 * 250 and hit 3950,
    // nearer than the wall at 6000.
    const double b = c * o.x() + s * o.y();
    const double disc
        = b * b - (o.x() * o.x() + o.y() * o.y()) + l.obstacleRadius * l.obstacleRadius;
    if (disc >= 0) {
        const double hit = b - std::sqrt(disc);
        if (hit > 0 && hit < t) {
            t = hit;
            onObstacle = true;
            const double nx = c * hit - o.x();
            const double ny = s * hit - o.y();
            facing = std::abs(c * nx + s * ny) / l.obstacleRadius;
        }
    }
    if (t == far)
        return CloudSample();

    double noise = 0;
    if (l.jitter) {
        // Hashes angle and revolution instead of drawing random numbers, so the noise is
        // repeatable. The remainder 0 to 10 becomes -5 to 5 mm.
        quint32 h = static_cast<quint32>(std::lround(a * 100)) * 2654435761u
            ^ static_cast<quint32>(revolution) * 40503u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        noise = static_cast<double>(h % 11) - 5.0;
    }
    CloudSample out;
    // Clamped before the cast, since converting an out-of-range double to quint16 is undefined.
    out.distance = static_cast<quint16>(std::clamp(t + noise, 0.0, 65535.0));
    // Bright vest on the obstacle; matte walls that fade with distance and grazing angle.
    const double strength = onObstacle ? 3200 : 600 + 1800 * facing * 3000 / (t + 3000);
    out.intensity = static_cast<quint16>(std::clamp(strength + 4 * noise, 0.0, 65535.0));
    return out;
}

QVector<CloudSample> SyntheticScene::scan(double seconds, int revolution) const
{
    QVector<CloudSample> samples(ScanSampleCount);
    for (int j = 0; j < ScanSampleCount; ++j)
        samples[j] = sample(scanSampleAngle(j), seconds, revolution);
    return samples;
}

} // namespace fmsim
