#include "teach_contour.h"

#include "geometry.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Corners nearer the sensor than this, all with distinct directions, carry the area back to it.
constexpr int HubLattice = 9;
static_assert(HubLattice < TeachSensorHub, "hub corners must lie inside the hub");
// One edge spans less than this, so it never passes the sensor's far side.
constexpr double MaxEdgeSpan = 150.0 * M_PI / 180.0;
// Looking this many unfit corners ahead without a fit one ends the search for an edge.
constexpr int MaxMissesAhead = 48;
constexpr int MaxRefinements = 40;
constexpr int MaxNextDropped = 3;
// The area is checked along directions this far apart (mm across, at the farthest taught echo):
// between two of them the clearance can only be short by a fraction of this, which the margin
// added to the offset covers. Fine scans get fewer directions than rays, coarse ones more.
constexpr double DirectionSpacing = 6.0;
constexpr int MaxDirections = 16384;
// The share of the taught rays whose contour the area has to follow to the tolerance.
constexpr double FollowedShare = 0.95;
// Attempts at a finer simplification when the scatter of the points used up the tolerance.
constexpr int ScatterRefinements = 4;
// The edges on either side of a ray's own that may lie nearest its contour point.
constexpr int NearbyEdges = 3;
// How deep inside its limit, as a share of the tolerance, a corner stands.
constexpr double CornerDepth = 0.4;

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

struct Corner
{
    QPoint p;
    double rel; // angle from the first direction, radians
    int ray; // the direction it stands for; -1 for a hub corner
    bool hub() const { return ray < 0; }
};

// How far the area may reach along each of a fan of evenly spaced directions.
class Limits
{
public:
    // cosines and sines: of every direction, as limits holds one value per direction.
    Limits(double firstAngle, double step, QVector<double> limits, QVector<double> cosines,
           QVector<double> sines)
        : m_step(step)
        , m_first(firstAngle)
        , m_limit(std::move(limits))
        , m_cos(std::move(cosines))
        , m_sin(std::move(sines))
    {
        m_reach.resize(m_limit.size());
        for (int k = 0; k < m_limit.size(); ++k)
            m_reach[k] = std::max(m_limit[k], TeachSensorHub);
    }

    int size() const { return m_limit.size(); }
    double limit(int k) const { return m_limit[k]; }
    bool lit(int k) const { return m_limit[k] >= TeachShortestReach; }
    double rel(int k) const { return k * m_step; }
    double span() const { return (size() - 1) * m_step; }

    double relOf(const QPointF &p) const
    {
        double rel = std::atan2(p.y(), p.x()) - m_first;
        rel = std::fmod(rel, 2 * M_PI);
        if (rel < -1e-9)
            rel += 2 * M_PI;
        return rel;
    }

    // Inside the star polygon through every direction's reach.
    bool contains(const QPointF &p) const
    {
        const double rel = relOf(p);
        if (size() < 2 || rel < 0 || rel > span())
            return false;
        return insideWedge(p, std::min(static_cast<int>(rel / m_step), size() - 2));
    }

    // The same for a point near direction k, found without an arc tangent: from k, the wedge
    // between two neighbouring directions that holds it.
    bool containsNear(const QPointF &p, int k) const
    {
        while (k > 0 && cross(m_cos[k], m_sin[k], p.x(), p.y()) < 0)
            --k;
        while (k < size() - 1 && cross(m_cos[k + 1], m_sin[k + 1], p.x(), p.y()) > 0)
            ++k;
        if (cross(m_cos[k], m_sin[k], p.x(), p.y()) < 0 || k >= size() - 1
            || QPointF::dotProduct(p, QPointF(m_cos[k], m_sin[k])) <= 0)
            return false;
        return insideWedge(p, k);
    }

    // The edge from a to b (counter-clockwise) crosses every direction between them within its
    // reach and, where shortfall counts, passes within tolerance of the limits of the directions
    // strictly between the two corners' own (a rounded corner may stand a hair beside its
    // direction).
    bool edgeFits(const Corner &a, const Corner &b, double tolerance, bool shortfallCounts) const
    {
        if (b.rel - a.rel >= MaxEdgeSpan)
            return false;
        const double px = a.p.x(), py = a.p.y();
        const double dx = b.p.x() - px, dy = b.p.y() - py;
        const double pq = cross(px, py, b.p.x(), b.p.y());
        const int from = std::max(0, static_cast<int>(std::floor(a.rel / m_step)) + 1);
        const int to = std::min(size() - 1, static_cast<int>(std::ceil(b.rel / m_step)) - 1);
        // From the far end: an edge that overreaches usually does so where it just took on more.
        for (int k = to; k >= from; --k) {
            if (rel(k) <= a.rel || rel(k) >= b.rel)
                continue;
            const double denominator = cross(m_cos[k], m_sin[k], dx, dy);
            if (denominator <= 0)
                return false;
            const double t = pq / denominator;
            if (t > m_reach[k] + 1e-9)
                return false;
            // Short by more than the tolerance along the direction, and across as well: an edge
            // beside a wall seen at a grazing angle may lie far short along the rays while
            // staying as near the wall as the tolerance asks.
            if (shortfallCounts && k > a.ray && (b.hub() || k < b.ray) && lit(k)
                && t < m_limit[k] - tolerance
                && SegmentDistance(m_limit[k] * QPointF(m_cos[k], m_sin[k]), a.p, b.p) > tolerance)
                return false;
        }
        return true;
    }

    // A corner depth inside direction k's limit on the given side of it (lean -1: clockwise, 1:
    // counter-clockwise, 0: either); none when rounding cannot keep one inside. Each direction gets
    // one on either side, so an edge arriving from a farther neighbour reaches the near one without
    // crossing the direction itself (the step into a pillar's shadow).
    bool cornerOn(int k, int lean, double depth, Corner &corner) const
    {
        double r = std::max(m_limit[k] - depth, TeachShortestReach);
        for (int attempt = 0; attempt < 20 && r >= TeachShortestReach - 1; ++attempt, r *= 0.98) {
            const double x = r * m_cos[k], y = r * m_sin[k];
            for (const QPoint p :
                 {QPoint(static_cast<int>(x), static_cast<int>(y)),
                  QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))),
                  QPoint(static_cast<int>(std::ceil(x)), static_cast<int>(std::floor(y))),
                  QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::ceil(y))),
                  QPoint(static_cast<int>(std::ceil(x)), static_cast<int>(std::ceil(y)))}) {
                const double side = cross(m_cos[k], m_sin[k], p.x(), p.y());
                if (side * lean >= 0 && containsNear(p, k)) {
                    // The corner lies a hair beside its direction, where the arc tangent of
                    // the small angle is its series to the third power.
                    const double angle
                        = side / QPointF::dotProduct(QPointF(p), QPointF(m_cos[k], m_sin[k]));
                    corner = {p, rel(k) + angle - angle * angle * angle / 3, k};
                    return true;
                }
            }
        }
        return false;
    }

private:
    bool insideWedge(const QPointF &p, int k) const
    {
        const double ax = m_reach[k] * m_cos[k], ay = m_reach[k] * m_sin[k];
        const double bx = m_reach[k + 1] * m_cos[k + 1], by = m_reach[k + 1] * m_sin[k + 1];
        return cross(bx - ax, by - ay, p.x() - ax, p.y() - ay) >= 0;
    }

    double m_step;
    double m_first;
    QVector<double> m_limit;
    QVector<double> m_cos;
    QVector<double> m_sin;
    QVector<double> m_reach;
};

std::vector<Corner> hubCorners(const Limits &limits)
{
    std::vector<Corner> hub;
    for (int x = -HubLattice; x <= HubLattice; ++x) {
        for (int y = -HubLattice; y <= HubLattice; ++y) {
            if (x * x + y * y > HubLattice * HubLattice || std::gcd(x, y) != 1)
                continue;
            const QPoint p(x, y);
            const double rel = limits.relOf(p);
            if (rel >= 0 && rel <= limits.span() && limits.contains(p))
                hub.push_back({p, rel, -1});
        }
    }
    std::sort(hub.begin(), hub.end(),
              [](const Corner &a, const Corner &b) { return a.rel < b.rel; });
    return hub;
}

// The fewest corners the greedy search finds from the chain's first corner to its last (when
// the chain ends on a hub corner) or to its last surviving one. A corner from which no edge
// fits is dropped and the search steps back. A hub corner may cut straight to its neighbouring
// lit corner: the stretch between them is where the area has to leave or reach the hub.
std::vector<Corner> simplifyChain(const std::vector<Corner> &chain, const Limits &limits,
                                  double tolerance)
{
    const int n = static_cast<int>(chain.size());
    if (n == 0)
        return {};
    std::vector<char> dead(n, 0);
    const bool fixedStart = chain.front().hub();
    const bool fixedEnd = chain.back().hub();
    auto nextAlive = [&](int i) {
        for (++i; i < n && dead[i]; ++i) { }
        return i;
    };
    auto prevAlive = [&](int i) {
        for (--i; i >= 0 && dead[i]; --i) { }
        return i;
    };
    auto fits = [&](int i, int j) {
        const bool hubCut
            = (chain[i].hub() && nextAlive(i) == j) || (chain[j].hub() && prevAlive(j) == i);
        return limits.edgeFits(chain[i], chain[j], tolerance, !hubCut);
    };

    std::vector<int> path {0};
    std::vector<int> ahead;
    int misfits = 0;
    while (true) {
        const int goal = fixedEnd ? n - 1 : prevAlive(n);
        const int i = path.back();
        if (i == goal)
            break;
        // The first corner an edge reaches, then the farthest one, found by galloping and
        // bisection: an edge that fits usually still fits when it ends a little earlier.
        // Candidates are taken on only as far as the search looks.
        ahead.clear();
        auto reaches = [&](int p) {
            while (static_cast<int>(ahead.size()) <= p) {
                const int j = nextAlive(ahead.empty() ? i : ahead.back());
                if (j >= n || chain[j].rel - chain[i].rel >= MaxEdgeSpan)
                    return false;
                ahead.push_back(j);
            }
            return true;
        };
        int reached = -1;
        for (int p = 0; p <= MaxMissesAhead && reaches(p); ++p) {
            if (fits(i, ahead[p])) {
                reached = p;
                break;
            }
        }
        int best = -1;
        if (reached >= 0) {
            int step = 1;
            int failed = -1;
            while (true) {
                int p = reached + step;
                if (!reaches(p)) {
                    p = static_cast<int>(ahead.size()) - 1;
                    if (p <= reached)
                        break;
                }
                if (!fits(i, ahead[p])) {
                    failed = p;
                    break;
                }
                reached = p;
                step *= 2;
            }
            while (failed - reached > 1) {
                const int mid = (reached + failed) / 2;
                if (fits(i, ahead[mid]))
                    reached = mid;
                else
                    failed = mid;
            }
            best = ahead[reached];
        }
        if (best >= 0) {
            misfits = 0;
            path.push_back(best);
            continue;
        }
        // Drop the next corner first: the step it stands for may be reachable from the one after.
        const int next = nextAlive(i);
        if (misfits < MaxNextDropped && next < goal) {
            dead[next] = 1;
            ++misfits;
            continue;
        }
        misfits = 0;
        if (path.size() > 1) {
            dead[i] = 1;
            path.pop_back();
        } else if (!fixedStart) {
            dead[i] = 1;
            if (next >= n)
                return {};
            path.front() = next;
        } else {
            if (next >= goal)
                return {}; // cannot happen: two hub corners always join
            dead[next] = 1;
        }
    }
    std::vector<Corner> kept;
    kept.reserve(path.size());
    for (int i : path)
        kept.push_back(chain[i]);
    return kept;
}

QList<QPoint> teachCorners(const Limits &limits, const std::vector<Corner> &lit,
                           const std::vector<Corner> &hub, double tolerance)
{
    // Lit stretches: maximal runs of rays that get corners of their own.
    std::vector<std::pair<int, int>> stretches;
    for (int k = 0; k < limits.size(); ++k) {
        if (!limits.lit(k))
            continue;
        if (stretches.empty() || stretches.back().second != k - 1)
            stretches.push_back({k, k});
        else
            stretches.back().second = k;
    }
    QList<QPoint> corners;
    for (size_t s = 0; s < stretches.size(); ++s) {
        const double from = limits.rel(stretches[s].first);
        const double to = limits.rel(stretches[s].second);
        std::vector<Corner> chain;
        chain.reserve(lit.size() + 2);
        // The first stretch leaves the sensor and the last returns to it along the outline's
        // own closing edges; every other one goes through the hub.
        if (s > 0) {
            const auto start = std::find_if(hub.begin(), hub.end(),
                                            [&](const Corner &c) { return c.rel >= from; });
            if (start == hub.end())
                continue;
            chain.push_back(*start);
        }
        const double after = chain.empty() ? -1.0 : chain.front().rel;
        double before = HUGE_VAL;
        Corner end {};
        const bool closesOnHub = s + 1 < stretches.size();
        if (closesOnHub) {
            const auto last = std::find_if(hub.rbegin(), hub.rend(),
                                           [&](const Corner &c) { return c.rel <= to; });
            if (last == hub.rend() || last->rel <= after)
                continue;
            end = *last;
            before = end.rel;
        }
        const auto first
            = std::lower_bound(lit.begin(), lit.end(), from - 1e-9,
                               [](const Corner &c, double rel) { return c.rel < rel; });
        for (auto c = first; c != lit.end() && c->rel <= to + 1e-9; ++c) {
            if (c->rel > after && c->rel < before)
                chain.push_back(*c);
        }
        if (closesOnHub)
            chain.push_back(end);
        for (const Corner &c : simplifyChain(chain, limits, tolerance))
            corners.append(c.p);
    }
    return corners;
}

// What the revolutions say about each ray.
struct Rays
{
    QVector<double> nearest; // the nearest echo of any revolution; 0 for none
    QVector<char> inRegion; // the kept echo lies inside the region
    QVector<char> claims; // the area may reach out along the ray
    QVector<char> keepsClear; // the ray's points keep the clearance from the area
    QVector<double> cosines;
    QVector<double> sines;
    int claiming = 0;
};

Rays measure(const TeachInput &in, TeachResult &out)
{
    const int n = in.revolutions.isEmpty() ? 0 : in.revolutions.first().size();
    out.rayCount = n;
    out.contour.fill(0.0, n);
    Rays rays;
    rays.nearest.fill(0.0, n);
    rays.inRegion.fill(0, n);
    rays.claims.fill(0, n);
    rays.keepsClear.fill(0, n);
    rays.cosines.resize(n);
    rays.sines.resize(n);
    for (int k = 0; k < n; ++k) {
        rays.cosines[k] = std::cos(in.firstAngle + k * in.angleStep);
        rays.sines[k] = std::sin(in.firstAngle + k * in.angleStep);
        int echoes = 0;
        double sum = 0;
        double nearest = HUGE_VAL;
        for (const QVector<double> &revolution : in.revolutions) {
            const double d = k < revolution.size() ? revolution[k] : 0.0;
            if (!(d > 0 && d < in.echoLimit))
                continue;
            ++echoes;
            sum += d;
            nearest = std::min(nearest, d);
        }
        if (echoes == 0) {
            ++out.noEchoRays;
            continue;
        }
        const double kept = in.method == TeachMethod::Minimum ? nearest : sum / echoes;
        out.contour[k] = kept;
        rays.nearest[k] = nearest;
        if (in.region.contains(kept * rays.cosines[k], kept * rays.sines[k])) {
            rays.inRegion[k] = 1;
            ++out.taughtRays;
        }
    }
    return rays;
}

// The clearance every direction leaves: the first point along it within `clearance` of a
// measured point. The points of one cell between two directions are taken as the arc of their
// nearest one across the whole cell (no farther point on the same ray can come nearer to the area
// than the nearest one does), and beyond the cell's ends as the discs around its two ends.
std::vector<double> clearances(const TeachInput &in, const Rays &rays, int directions, double step,
                               double clearance)
{
    const int cells = directions - 1;
    std::vector<double> arc(cells, HUGE_VAL);
    double closest = HUGE_VAL;
    for (int k = 0; k < rays.nearest.size(); ++k) {
        if (!rays.keepsClear[k])
            continue;
        const int cell = std::clamp(static_cast<int>(k * in.angleStep / step), 0, cells - 1);
        arc[cell] = std::min(arc[cell], rays.nearest[k]);
        closest = std::min(closest, rays.nearest[k]);
    }
    std::vector<double> bound(directions, HUGE_VAL);
    if (closest == HUGE_VAL)
        return bound;
    const int spread = std::min(
        directions, static_cast<int>(std::asin(std::min(1.0, clearance / closest)) / step) + 2);
    std::vector<double> sines(spread), cosines(spread);
    for (int s = 0; s < spread; ++s) {
        sines[s] = std::sin(s * step);
        cosines[s] = std::cos(s * step);
    }
    const double squared = clearance * clearance;
    for (int i = 0; i < cells; ++i) {
        const double a = arc[i];
        if (a == HUGE_VAL)
            continue;
        bound[i] = std::min(bound[i], a - clearance);
        bound[i + 1] = std::min(bound[i + 1], a - clearance);
        for (int s = 1; s < spread; ++s) {
            const double across = a * sines[s];
            if (across >= clearance)
                break;
            const double t = a * cosines[s] - std::sqrt(squared - across * across);
            if (i + 1 + s < directions)
                bound[i + 1 + s] = std::min(bound[i + 1 + s], t);
            if (i - s >= 0)
                bound[i - s] = std::min(bound[i - s], t);
        }
    }
    return bound;
}

// How far beyond the offset the area lies from the contour points of the taught rays: for the
// share FollowedShare of them, at most this. Each point is measured against the edges around its
// own direction, so a point whose nearest edge lies farther off counts as farther still.
double followedTolerance(const QList<QPoint> &corners, const Limits &fan, const TeachInput &in,
                         const TeachResult &result, const Rays &rays)
{
    QVector<QPointF> outline {QPointF(0, 0)};
    QVector<double> angles;
    for (const QPoint &c : corners) {
        outline.append(QPointF(c));
        angles.append(fan.relOf(QPointF(c)));
    }
    outline.append(QPointF(0, 0));
    const int edges = outline.size() - 1;
    std::vector<double> shortfalls;
    int passed = 0;
    for (int k = 0; k < rays.inRegion.size(); ++k) {
        if (!rays.inRegion[k])
            continue;
        const double rel = k * in.angleStep;
        while (passed < angles.size() && angles[passed] <= rel)
            ++passed;
        const double d = result.contour[k];
        const QPointF p(d * rays.cosines[k], d * rays.sines[k]);
        double nearest = HUGE_VAL;
        for (int e = std::max(0, passed - NearbyEdges);
             e <= std::min(edges - 1, passed + NearbyEdges); ++e)
            nearest = std::min(nearest, SegmentDistance(p, outline[e], outline[e + 1]));
        shortfalls.push_back(nearest - in.offset);
    }
    if (shortfalls.empty())
        return 0;
    const size_t at = static_cast<size_t>(std::ceil(FollowedShare * shortfalls.size())) - 1;
    std::nth_element(shortfalls.begin(), shortfalls.begin() + static_cast<long>(at),
                     shortfalls.end());
    return shortfalls[at];
}

// Corners a fraction of the tolerance inside the limits: the edges between them then pass the
// small dips of the clearance between neighbouring points instead of stopping at each.
std::vector<Corner> candidates(const Limits &fan, double tolerance)
{
    const double depth = std::max(1.0, tolerance * CornerDepth);
    std::vector<Corner> lit;
    lit.reserve(2 * static_cast<size_t>(fan.size()));
    for (int k = 0; k < fan.size(); ++k) {
        if (!fan.lit(k))
            continue;
        // Only where the limit steps does a corner on either side of the direction help; on a
        // smooth stretch one, wherever it rounds to, serves both neighbours.
        const bool steps = k == 0 || k + 1 == fan.size()
            || std::abs(fan.limit(k) - fan.limit(k - 1)) > depth
            || std::abs(fan.limit(k) - fan.limit(k + 1)) > depth;
        Corner clockwise, counterClockwise;
        const bool first = fan.cornerOn(k, steps ? -1 : 0, depth, clockwise);
        const bool second = steps && fan.cornerOn(k, 1, depth, counterClockwise);
        if (first)
            lit.push_back(clockwise);
        if (second && !(first && clockwise.p == counterClockwise.p))
            lit.push_back(counterClockwise);
    }
    // In the order of their directions already, but for a rounded corner here and there that
    // steps past its neighbour: each moves back the few places it is out of order.
    for (size_t i = 1; i < lit.size(); ++i) {
        for (size_t j = i; j > 0 && lit[j].rel < lit[j - 1].rel; --j)
            std::swap(lit[j], lit[j - 1]);
    }
    return lit;
}

// The corners in the order the outline will visit them: by the same single-precision angle it
// sorts on, which must rise strictly, or a later corner would replace an earlier one.
QList<QPoint> inOutlineOrder(const QList<QPoint> &corners)
{
    QList<QPoint> ordered;
    float lastTheta = -HUGE_VALF;
    for (const QPoint &p : corners) {
        const float theta = CartesianToPolar(p.x(), p.y()).theta;
        if (theta > lastTheta) {
            ordered.append(p);
            lastTheta = theta;
        }
    }
    return ordered;
}

} // namespace

TeachResult TeachContour(const TeachInput &input)
{
    TeachResult result;
    const double asked = std::max(input.tolerance, TeachFinestTolerance);
    result.toleranceUsed = asked;
    Rays rays = measure(input, result);
    const int n = result.rayCount;
    if (n < 2 || !(input.angleStep > 0))
        return result;
    if (result.taughtRays == 0) {
        result.failure = TeachFailure::NoEchoInRegion;
        return result;
    }

    // Directions about DirectionSpacing apart at the farthest echo the area may reach.
    double farthest = 0;
    for (int k = 0; k < n; ++k) {
        if (rays.inRegion[k] && rays.nearest[k] - input.offset >= TeachShortestReach)
            farthest = std::max(farthest, result.contour[k]);
    }
    const double span = (n - 1) * input.angleStep;
    const int directions = std::clamp(
        static_cast<int>(std::ceil(farthest * span / DirectionSpacing)) + 1, 2, MaxDirections);
    const double step = span / (directions - 1);
    // Between two directions a point's disc can reach in by at most their distance apart (where
    // the disc ends between them) or the sag of its arc (where it spans both).
    const double across = (std::max(farthest, 1.0) + input.offset) * step;
    const double clearance
        = input.offset + across + across * across / (8 * std::max(input.offset, across));

    bool beyondOffset = false;
    for (int k = 0; k < n; ++k) {
        if (rays.nearest[k] <= 0)
            continue;
        // A point this near the sensor cannot keep the clearance from any area; its ray claims
        // nothing, and it leaves its neighbours alone.
        rays.keepsClear[k] = rays.nearest[k] > clearance + TeachSensorHub;
        rays.claims[k] = rays.inRegion[k] && rays.nearest[k] - clearance >= TeachShortestReach;
        rays.claiming += rays.claims[k];
        beyondOffset = beyondOffset || (rays.inRegion[k] && rays.nearest[k] > input.offset);
    }
    if (rays.claiming == 0) {
        result.failure = beyondOffset ? TeachFailure::NoRoom : TeachFailure::OffsetBeyondEchoes;
        return result;
    }

    // A direction may reach out only where every ray around it claims, and no farther than the
    // points keep clear nor than the straight line between what its two rays may reach: between
    // two far points seen at a grazing angle the clearance leaves deep gaps no area needs.
    std::vector<int> claimed(n + 1, 0);
    for (int k = 0; k < n; ++k)
        claimed[k + 1] = claimed[k] + rays.claims[k];
    const std::vector<double> bound = clearances(input, rays, directions, step, clearance);
    auto rayReach = [&](int k) {
        const int cell
            = std::clamp(static_cast<int>(k * input.angleStep / step), 0, directions - 2);
        return std::min(bound[cell], bound[cell + 1]);
    };
    QVector<double> limits(directions, 0.0);
    QVector<double> cosines(directions), sines(directions);
    for (int i = 0; i < directions; ++i) {
        cosines[i] = std::cos(input.firstAngle + i * step);
        sines[i] = std::sin(input.firstAngle + i * step);
    }
    bool anyLit = false;
    bool neighbours = false;
    for (int i = 0; i < directions; ++i) {
        const int lo
            = std::clamp(static_cast<int>(std::floor((i - 1) * step / input.angleStep)), 0, n - 1);
        const int hi
            = std::clamp(static_cast<int>(std::ceil((i + 1) * step / input.angleStep)), 0, n - 1);
        if (claimed[hi + 1] - claimed[lo] != hi - lo + 1)
            continue;
        neighbours = true;
        const int k = std::min(static_cast<int>(i * step / input.angleStep), n - 2);
        const double r0 = rayReach(k), r1 = rayReach(k + 1);
        const double ax = r0 * rays.cosines[k], ay = r0 * rays.sines[k];
        const double bx = r1 * rays.cosines[k + 1], by = r1 * rays.sines[k + 1];
        const double denominator = cross(cosines[i], sines[i], bx - ax, by - ay);
        const double chord
            = denominator > 0 ? cross(ax, ay, bx, by) / denominator : std::min(r0, r1);
        limits[i] = std::min(bound[i], chord);
        anyLit = anyLit || limits[i] >= TeachShortestReach;
    }
    if (!neighbours) {
        result.failure = TeachFailure::SingleRay;
        return result;
    }
    if (!anyLit) {
        result.failure = TeachFailure::NoRoom;
        return result;
    }

    const Limits fan(input.firstAngle, step, limits, cosines, sines);
    const std::vector<Corner> hub = hubCorners(fan);
    // The asked tolerance first; more where the corner limit needs it. Where the scatter of the
    // points alone takes the area farther from the contour than asked, a finer simplification
    // wins back what it can, as long as the corners allow.
    double simplification = asked;
    double tooFine = 0;
    double bestSimplification = 0;
    double best = HUGE_VAL;
    int scatterRounds = 0;
    for (int round = 0; round < MaxRefinements; ++round) {
        const QList<QPoint> corners = inOutlineOrder(
            teachCorners(fan, candidates(fan, simplification), hub, simplification));
        if (corners.size() > input.maxCorners) {
            if (best < HUGE_VAL) {
                tooFine = simplification;
                if (++scatterRounds >= ScatterRefinements)
                    break;
                simplification = (simplification + bestSimplification) / 2;
            } else {
                simplification = std::max(simplification * 1.5, simplification + 5);
            }
            continue;
        }
        if (corners.isEmpty())
            break;
        const double followed
            = std::max(asked, followedTolerance(corners, fan, input, result, rays));
        if (followed < best) {
            best = followed;
            bestSimplification = simplification;
            result.corners = corners;
        }
        if (followed <= asked || simplification > asked || simplification <= TeachFinestTolerance
            || ++scatterRounds > ScatterRefinements)
            break;
        const double finer
            = std::max({simplification - std::max(1.0, followed - asked), TeachFinestTolerance,
                        tooFine > 0 ? (simplification + tooFine) / 2 : 0.0});
        if (finer >= simplification)
            break;
        simplification = finer;
    }
    if (result.corners.isEmpty()) {
        result.failure = TeachFailure::TooRagged;
        return result;
    }
    // Whole millimetres, rounded up: the area keeps what the form says.
    result.toleranceRaised = best > asked;
    result.toleranceUsed = result.toleranceRaised ? std::ceil(best) : asked;
    result.cornerLimited = result.toleranceRaised && bestSimplification > asked;
    return result;
}
