#pragma once

// What the teaching tests share: a box room with pillars, and the taught area measured the way
// the rules state it, from the edges a point can reach.

#include "geometry/teach_contour.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QVector>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace teachtest {

// Rays run from this angle (degrees) counter-clockwise.
constexpr double FirstDeg = -45.0;
constexpr double EchoLimit = 12000;

// A box room, walls at x = -3000 and 3500, y = 5000 and -1000, with round pillars.
struct Room
{
    struct Pillar
    {
        QPointF centre;
        double radius;
    };
    QVector<Pillar> pillars;

    double distance(double a) const
    {
        const double c = std::cos(a), s = std::sin(a);
        double t = HUGE_VAL;
        if (c > 1e-12)
            t = std::min(t, 3500 / c);
        if (c < -1e-12)
            t = std::min(t, -3000 / c);
        if (s > 1e-12)
            t = std::min(t, 5000 / s);
        if (s < -1e-12)
            t = std::min(t, -1000 / s);
        for (const Pillar &pillar : pillars) {
            const double b = c * pillar.centre.x() + s * pillar.centre.y();
            const double disc = b * b - QPointF::dotProduct(pillar.centre, pillar.centre)
                + pillar.radius * pillar.radius;
            if (disc >= 0 && b - std::sqrt(disc) > 0)
                t = std::min(t, b - std::sqrt(disc));
        }
        return t;
    }
};

inline const Room::Pillar OnePillar {{1000, 2500}, 300};

// Relative angle of a point from the first ray; negative or beyond the last ray is outside.
inline double relOf(const QPointF &p)
{
    double rel = std::atan2(p.y(), p.x()) - qDegreesToRadians(FirstDeg);
    if (rel < -1e-9)
        rel += 2 * M_PI;
    return rel;
}

inline QVector<QPointF> outline(const QList<QPoint> &corners)
{
    QVector<QPointF> points {QPointF(0, 0)};
    for (const QPoint &c : corners)
        points.append(QPointF(c));
    points.append(QPointF(0, 0));
    return points;
}

inline double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double s
        = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + s * ab);
    return std::hypot(d.x(), d.y());
}

// The taught area as the outline rules draw it: from the sensor through the corners by angle
// back to the sensor. Every question is answered from the edges a point can reach.
class Area
{
public:
    explicit Area(const QList<QPoint> &corners)
        : m_vertices(outline(corners))
    {
        for (const QPoint &c : corners)
            m_angles.push_back(relOf(QPointF(c)));
    }

    bool contains(const QPointF &p) const
    {
        const double a = relOf(p);
        const int j = static_cast<int>(std::upper_bound(m_angles.begin(), m_angles.end(), a)
                                       - m_angles.begin());
        if (j == 0 || j == static_cast<int>(m_angles.size()))
            return false;
        const QPointF e(std::cos(qDegreesToRadians(FirstDeg) + a),
                        std::sin(qDegreesToRadians(FirstDeg) + a));
        const QPointF from = m_vertices[j], to = m_vertices[j + 1], d = to - from;
        const double denominator = e.x() * d.y() - e.y() * d.x();
        const double t = (from.x() * to.y() - from.y() * to.x()) / denominator;
        return std::hypot(p.x(), p.y()) < t;
    }

    // The distance from p to the outline when it is at most reach, else something larger.
    double distanceWithin(const QPointF &p, double reach) const
    {
        const double rho = std::hypot(p.x(), p.y());
        const double window = rho > reach ? std::asin(reach / rho) + 1e-9 : M_PI;
        const double a = relOf(p);
        const int from = static_cast<int>(
            std::lower_bound(m_angles.begin(), m_angles.end(), a - window) - m_angles.begin());
        const int to = static_cast<int>(
            std::upper_bound(m_angles.begin(), m_angles.end(), a + window) - m_angles.begin());
        double nearest = HUGE_VAL;
        for (int j = from; j <= to && j + 1 < m_vertices.size(); ++j)
            nearest = std::min(nearest, segmentDistance(p, m_vertices[j], m_vertices[j + 1]));
        return nearest;
    }

private:
    QVector<QPointF> m_vertices;
    std::vector<double> m_angles;
};

// The share of the rays with an echo inside the region whose contour point lies within the
// tolerance kept plus the offset of the area.
inline double followedShare(const Area &area, const TeachResult &result, const TeachInput &in)
{
    int taught = 0;
    int followed = 0;
    const double reach = result.toleranceUsed + in.offset;
    for (int k = 0; k < result.contour.size(); ++k) {
        const double a = in.firstAngle + k * in.angleStep;
        const QPointF p = result.contour[k] * QPointF(std::cos(a), std::sin(a));
        if (result.contour[k] <= 0 || !in.region.contains(p))
            continue;
        ++taught;
        followed += area.distanceWithin(p, reach) <= reach;
    }
    return taught > 0 ? double(followed) / taught : 0.0;
}

} // namespace teachtest
