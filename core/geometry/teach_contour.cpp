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
// A ray is worth a corner of its own only when that corner lies clear of the hub.
constexpr double LitReach = TeachSensorHub + 2;
// One edge spans less than this, so it never passes the sensor's far side.
constexpr double MaxEdgeSpan = 150.0 * M_PI / 180.0;
// Looking this many unfit corners ahead without a fit one ends the search for an edge.
constexpr int MaxMissesAhead = 48;
constexpr int MaxRefinements = 40;
constexpr int MaxNextDropped = 3;
// Beyond this tolerance the contour itself is too ragged for the corner limit: smooth it inward.
constexpr double ErodeAboveTolerance = 400;

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

struct Corner
{
    QPoint p;
    double rel; // angle from the first ray, radians
    int ray; // the ray it stands for; -1 for a hub corner
    bool hub() const { return ray < 0; }
};

class Limits
{
public:
    explicit Limits(const TeachInput &in, TeachResult &out)
        : m_step(in.angleStep)
        , m_first(in.firstAngle)
    {
        const int n = in.revolutions.isEmpty() ? 0 : in.revolutions.first().size();
        out.rayCount = n;
        m_limit.resize(n);
        m_reach.resize(n);
        m_cos.resize(n);
        m_sin.resize(n);
        for (int k = 0; k < n; ++k) {
            const double a = m_first + k * m_step;
            m_cos[k] = std::cos(a);
            m_sin[k] = std::sin(a);
            int echoes = 0;
            double kept = in.method == TeachMethod::Minimum ? HUGE_VAL : 0.0;
            for (const QVector<double> &revolution : in.revolutions) {
                const double d = k < revolution.size() ? revolution[k] : 0.0;
                if (!(d > 0 && d < in.echoLimit))
                    continue;
                ++echoes;
                kept = in.method == TeachMethod::Minimum ? std::min(kept, d) : kept + d;
            }
            double limit = 0;
            if (echoes == 0) {
                ++out.noEchoRays;
            } else {
                if (in.method == TeachMethod::Average)
                    kept /= echoes;
                if (in.region.contains(kept * m_cos[k], kept * m_sin[k])) {
                    ++out.taughtRays;
                    limit = std::max(kept - in.offset, 0.0);
                }
            }
            m_limit[k] = limit;
            m_reach[k] = std::max(limit, TeachSensorHub);
        }
        out.limits = m_limit;
    }

    // Takes each limit down to the smallest within halfWidth rays: a comb of narrow notches
    // becomes one smooth, nearer contour that fewer corners can follow.
    void erode(int halfWidth)
    {
        const QVector<double> original = m_limit;
        for (int k = 0; k < size(); ++k) {
            for (int j = std::max(0, k - halfWidth); j <= std::min(size() - 1, k + halfWidth); ++j)
                m_limit[k] = std::min(m_limit[k], original[j]);
            m_reach[k] = std::max(m_limit[k], TeachSensorHub);
        }
    }

    int size() const { return m_limit.size(); }
    double limit(int k) const { return m_limit[k]; }
    bool lit(int k) const { return m_limit[k] >= LitReach; }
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

    // Inside the star polygon through every ray's reach.
    bool contains(const QPointF &p) const
    {
        const double rel = relOf(p);
        if (size() < 2 || rel < 0 || rel > span())
            return false;
        const int k = std::min(static_cast<int>(rel / m_step), size() - 2);
        const double ax = m_reach[k] * m_cos[k], ay = m_reach[k] * m_sin[k];
        const double bx = m_reach[k + 1] * m_cos[k + 1], by = m_reach[k + 1] * m_sin[k + 1];
        return cross(bx - ax, by - ay, p.x() - ax, p.y() - ay) >= 0;
    }

    // The edge from a to b (counter-clockwise) crosses every ray between them within its reach
    // and, where shortfall counts, no more than tolerance short of the limits of the rays
    // strictly between the two corners' own rays (a rounded corner may stand a hair beside its
    // ray, and a spike of the contour between two neighbouring rays is no shortfall).
    bool edgeFits(const Corner &a, const Corner &b, double tolerance, bool shortfallCounts) const
    {
        if (b.rel - a.rel >= MaxEdgeSpan)
            return false;
        const double px = a.p.x(), py = a.p.y();
        const double dx = b.p.x() - px, dy = b.p.y() - py;
        const double pq = cross(px, py, b.p.x(), b.p.y());
        const int from = std::max(0, static_cast<int>(std::floor(a.rel / m_step)) + 1);
        const int to = std::min(size() - 1, static_cast<int>(std::ceil(b.rel / m_step)) - 1);
        // From the far end: an edge that overreaches usually does so at the rays it just took on.
        for (int k = to; k >= from; --k) {
            if (rel(k) <= a.rel || rel(k) >= b.rel)
                continue;
            const double denominator = cross(m_cos[k], m_sin[k], dx, dy);
            if (denominator <= 0)
                return false;
            const double t = pq / denominator;
            if (t > m_reach[k] + 1e-9)
                return false;
            if (shortfallCounts && k > a.ray && (b.hub() || k < b.ray) && lit(k)
                && t < m_limit[k] - tolerance)
                return false;
        }
        return true;
    }

    // A corner just inside ray k's limit on the given side of the ray (lean -1: clockwise, 1:
    // counter-clockwise); none when rounding cannot keep one inside. Each ray gets one on
    // either side, so an edge arriving from a farther neighbour reaches the near one without
    // crossing the ray itself (the step into a pillar's shadow, a single-ray notch).
    bool cornerOn(int k, int lean, Corner &corner) const
    {
        double r = m_limit[k] - 1;
        for (int attempt = 0; attempt < 20 && r >= LitReach - 1; ++attempt, r *= 0.98) {
            const double x = r * m_cos[k], y = r * m_sin[k];
            for (const QPoint p :
                 {QPoint(static_cast<int>(x), static_cast<int>(y)),
                  QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))),
                  QPoint(static_cast<int>(std::ceil(x)), static_cast<int>(std::floor(y))),
                  QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::ceil(y))),
                  QPoint(static_cast<int>(std::ceil(x)), static_cast<int>(std::ceil(y)))}) {
                const double side = relOf(p) - rel(k);
                if (side * lean >= 0 && contains(p)) {
                    corner = {p, relOf(p), k};
                    return true;
                }
            }
        }
        return false;
    }

private:
    double m_step;
    double m_first;
    QVector<double> m_limit;
    QVector<double> m_reach;
    QVector<double> m_cos;
    QVector<double> m_sin;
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
        ahead.clear();
        for (int j = nextAlive(i); j < n && chain[j].rel - chain[i].rel < MaxEdgeSpan;
             j = nextAlive(j))
            ahead.push_back(j);
        int reached = -1;
        for (int p = 0; p < static_cast<int>(ahead.size()) && p <= MaxMissesAhead; ++p) {
            if (fits(i, ahead[p])) {
                reached = p;
                break;
            }
        }
        int best = -1;
        if (reached >= 0) {
            int last = static_cast<int>(ahead.size()) - 1;
            int step = 1;
            int failed = last + 1;
            while (reached < last) {
                const int p = std::min(reached + step, last);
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
        for (const Corner &c : lit) {
            if (c.rel > after && c.rel < before && c.rel >= from - 1e-9 && c.rel <= to + 1e-9)
                chain.push_back(c);
        }
        if (closesOnHub)
            chain.push_back(end);
        for (const Corner &c : simplifyChain(chain, limits, tolerance))
            corners.append(c.p);
    }
    return corners;
}

} // namespace

TeachResult TeachContour(const TeachInput &input)
{
    TeachResult result;
    Limits limits(input, result);
    result.toleranceUsed = std::max(input.tolerance, TeachFinestTolerance);
    if (limits.size() < 2 || !(input.angleStep > 0))
        return result;

    int erosion = 0;
    for (int round = 0; round < MaxRefinements; ++round) {
        if (result.toleranceUsed > ErodeAboveTolerance) {
            erosion = std::max(1, erosion * 2);
            limits.erode(erosion);
        }
        // Candidate corners in the order the outline will visit them: by the same single-precision
        // angle it sorts on, which must rise strictly, or a later corner would replace an earlier.
        const std::vector<Corner> hub = hubCorners(limits);
        std::vector<Corner> lit;
        for (int k = 0; k < limits.size(); ++k) {
            Corner clockwise, counterClockwise;
            const bool first = limits.lit(k) && limits.cornerOn(k, -1, clockwise);
            const bool second = limits.lit(k) && limits.cornerOn(k, 1, counterClockwise);
            if (first)
                lit.push_back(clockwise);
            if (second && !(first && clockwise.p == counterClockwise.p))
                lit.push_back(counterClockwise);
        }
        std::sort(lit.begin(), lit.end(),
                  [](const Corner &a, const Corner &b) { return a.rel < b.rel; });
        QList<QPoint> corners = teachCorners(limits, lit, hub, result.toleranceUsed);
        QList<QPoint> ordered;
        float lastTheta = -HUGE_VALF;
        for (const QPoint &p : corners) {
            const float theta = CartesianToPolar(p.x(), p.y()).theta;
            if (theta > lastTheta) {
                ordered.append(p);
                lastTheta = theta;
            }
        }
        if (ordered.size() <= input.maxCorners) {
            result.corners = ordered;
            return result;
        }
        result.toleranceUsed = std::max(result.toleranceUsed * 1.5, result.toleranceUsed + 5);
        result.toleranceRaised = true;
    }
    return result;
}
