/*
 * Simulates laser scans of a box room, has TeachContour turn them into an area outline, and checks
 * that outline against limits worked out here by a separate route. Room gives the true distance
 * along a ray, revolutions adds jitter and the faults of a scene, and expectedLimits reduces the
 * readings to one permitted reach per ray. The main test closes the outline through the sensor at
 * the origin, requires its edges to stay inside the limits and, on smooth stretches, to come close
 * to them. The helpers share one grid of ray angles, so they fit only inputs built with the same
 * first angle, step and ray count.
 */
#include "support/test_main.h"

#include "geometry/geometry.h"
#include "geometry/teach_contour.h"

#include <QtMath>
#include <cmath>

// Lets the method travel through a test data column, which QFETCH reads by its metatype.
Q_DECLARE_METATYPE(TeachMethod)

namespace {

constexpr double FirstDeg = -45.0;
constexpr double StepDeg = 0.25;
// The sweep is 270 degrees, 270 / 0.25 = 1080 steps, and one more ray because both ends count.
constexpr int Rays = 1081; // -45 .. 225 degrees
// A reading at or above this counts as no echo. The farthest corner of the room, (3500, 5000), is
// about 6103 away, so real walls stay below it.
constexpr double EchoLimit = 12000;

double rayAngle(int k)
{
    return qDegreesToRadians(FirstDeg + k * StepDeg);
}

// A box room, walls at x = -3000 and 3500, y = 5000 and -1000, with an optional round pillar.
struct Room
{
    bool pillar = false;
    QPointF pillarCentre {1000, 2500};
    double pillarRadius = 300;

    // The ray starts at the origin, inside the room, and the nearest hit wins. After a distance t
    // the ray has moved c * t in x, so it meets the wall at 3500 when t = 3500 / c. The sign tests
    // leave out walls behind the ray, and the small margins keep a ray parallel to a wall from
    // dividing by nearly zero.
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
        if (pillar) {
            // b is the pillar centre projected onto the ray, and disc is the discriminant of the
            // ray and circle equation; a negative one means a miss. b - sqrt(disc) is the nearer
            // side: a ray through the centre, about 2693 away, stops at about 2393.
            const double b = c * pillarCentre.x() + s * pillarCentre.y();
            const double disc = b * b - QPointF::dotProduct(pillarCentre, pillarCentre)
                + pillarRadius * pillarRadius;
            if (disc >= 0 && b - std::sqrt(disc) > 0)
                t = std::min(t, b - std::sqrt(disc));
        }
        return t;
    }
};

enum class Scene { Room, Pillar, Gaps, NoisyRevolution };

QVector<QVector<double>> revolutions(Scene scene, int count)
{
    Room room;
    room.pillar = scene == Scene::Pillar;
    QVector<QVector<double>> out(count, QVector<double>(Rays));
    for (int r = 0; r < count; ++r) {
        for (int k = 0; k < Rays; ++k) {
            // Repeatable jitter between -4 and 4 instead of random noise, so a failure recurs on
            // each run. Ray 1 of revolution 0 gets 7 - 4 = 3.
            double d = room.distance(rayAngle(k)) + ((k * 7 + r * 13) % 9 - 4);
            if (scene == Scene::Gaps) {
                // A black door: nothing comes back; a window: the echo lies beyond the range.
                if (k >= 300 && k < 340)
                    d = 0;
                if (k >= 700 && k < 712)
                    d = EchoLimit + 500;
                // A ray that is dark in a single revolution still has echoes in the others.
                if (k == 500 && r == 0)
                    d = 0;
            }
            // Every fifth ray of one revolution reads 600 short. Over ten revolutions that pulls
            // the minimum down by about 600 but the mean only by about 60, which separates the two
            // methods.
            if (scene == Scene::NoisyRevolution && r == 2 && k % 5 == 0)
                d -= 600;
            out[r][k] = d;
        }
    }
    return out;
}

// What the area may claim along each ray, worked out here independently.
QVector<double> expectedLimits(const TeachInput &in)
{
    QVector<double> limits(Rays, 0.0);
    for (int k = 0; k < Rays; ++k) {
        QVector<double> echoes;
        for (const QVector<double> &rev : in.revolutions) {
            if (rev[k] > 0 && rev[k] < in.echoLimit)
                echoes.append(rev[k]);
        }
        // A ray dark in all revolutions keeps the limit 0; a single usable echo is enough to go
        // on.
        if (echoes.isEmpty())
            continue;
        double kept = echoes.first();
        double sum = 0;
        for (double e : echoes) {
            kept = std::min(kept, e);
            sum += e;
        }
        if (in.method == TeachMethod::Average)
            kept = sum / echoes.size();
        // The region is tested with the measured point, before the offset comes off. A wall just
        // outside the region therefore teaches nothing, even where the shortened point would fall
        // inside.
        const QPointF point(kept * std::cos(rayAngle(k)), kept * std::sin(rayAngle(k)));
        if (in.region.contains(point))
            limits[k] = std::max(0.0, kept - in.offset);
    }
    return limits;
}

// Raises small limits to TeachSensorHub. Without that floor a dark ray, with limit 0, would leave
// an edge crossing it near the sensor no room at all.
double reachOf(const QVector<double> &limits, int k)
{
    return std::max(limits[k], TeachSensorHub);
}

// Relative angle of a point from the first ray; negative or beyond the last ray is outside.
double relOf(const QPointF &p)
{
    // atan2 jumps from 180 to -180 degrees on the left, inside the sweep, so a negative difference
    // gets a full turn. A direction of -170 degrees gives -125 + 360 = 235, inside the sweep of
    // 270, while -100 gives 305, outside it.
    double rel = std::atan2(p.y(), p.x()) - rayAngle(0);
    if (rel < -1e-9)
        rel += 2 * M_PI;
    return rel;
}

// Where the segment a-b crosses ray k, or a negative value when it does not.
double crossing(const QPointF &a, const QPointF &b, int k)
{
    const QPointF e(std::cos(rayAngle(k)), std::sin(rayAngle(k)));
    const QPointF d = b - a;
    // Solves t * e = a + s * d with cross products: t is the distance along the ray, s the place
    // on the segment from 0 at a to 1 at b. A denominator near zero means the two are parallel.
    // Since t must be positive, an edge that meets the ray only at the sensor gives -1.
    const double denominator = e.x() * d.y() - e.y() * d.x();
    if (std::abs(denominator) < 1e-12)
        return -1;
    const double t = (a.x() * d.y() - a.y() * d.x()) / denominator;
    const double s = (a.x() * e.y() - a.y() * e.x()) / denominator;
    return s >= -1e-12 && s <= 1 + 1e-12 && t > 0 ? t : -1;
}

bool insideLimitPolygon(const QVector<double> &limits, const QPointF &p)
{
    // The sensor itself has no direction, so it is accepted before any angle is taken.
    if (std::hypot(p.x(), p.y()) <= 1e-9)
        return true;
    const double rel = relOf(p);
    const double step = qDegreesToRadians(StepDeg);
    if (rel < -1e-9 || rel > (Rays - 1) * step + 1e-9)
        return false;
    // On the last ray the quotient reaches Rays - 1; the clamp puts it in the last sector so that
    // k + 1 stays a valid index.
    const int k = std::clamp(static_cast<int>(rel / step), 0, Rays - 2);
    const QPointF a = reachOf(limits, k) * QPointF(std::cos(rayAngle(k)), std::sin(rayAngle(k)));
    const QPointF b
        = reachOf(limits, k + 1) * QPointF(std::cos(rayAngle(k + 1)), std::sin(rayAngle(k + 1)));
    const QPointF ab = b - a, ap = p - a;
    // The angles grow counterclockwise, so a point on the sensor's side of the line from a to b
    // gives a positive cross product. The chord between neighbouring rays is the border here, not
    // an arc.
    return ab.x() * ap.y() - ab.y() * ap.x() >= -1e-6;
}

// Puts the sensor at both ends, so n corners make n + 1 edges. With no corners a single edge of
// zero length remains at the origin, and the edge loops still run.
QVector<QPointF> outline(const QList<QPoint> &corners)
{
    QVector<QPointF> points {QPointF(0, 0)};
    for (const QPoint &c : corners)
        points.append(QPointF(c));
    points.append(QPointF(0, 0));
    return points;
}

} // namespace

class TestTeachContour : public QObject
{
    Q_OBJECT

private slots:
    void taughtAreaStaysInsideTheContourMinusTheOffset_data();
    void taughtAreaStaysInsideTheContourMinusTheOffset();
    void minimumKeepsTheNearestEchoAndAverageTheMean();
    void regionWithoutEchoTeachesNothing();
    void cornerLimitRaisesTheToleranceAndSaysSo();
};

void TestTeachContour::taughtAreaStaysInsideTheContourMinusTheOffset_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<TeachMethod>("method");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<int>("noEchoRays");

    const QRectF all(-20000, -20000, 40000, 40000);
    // The scene column is a plain int, which needs no metatype; the test casts it back to Scene.
    const auto room = int(Scene::Room), pillar = int(Scene::Pillar), gaps = int(Scene::Gaps),
               noisy = int(Scene::NoisyRevolution);
    QTest::newRow("room, average, simplified")
        << room << TeachMethod::Average << 100.0 << 50.0 << all << 0;
    QTest::newRow("room, finest") << room << TeachMethod::Average << 100.0 << 0.0 << all << 0;
    QTest::newRow("room, no offset") << room << TeachMethod::Minimum << 0.0 << 50.0 << all << 0;
    QTest::newRow("pillar") << pillar << TeachMethod::Average << 150.0 << 50.0 << all << 0;
    QTest::newRow("pillar, coarse") << pillar << TeachMethod::Minimum << 150.0 << 400.0 << all << 0;
    // The door darkens 40 rays and the window 12, in all revolutions, which makes 52. Ray 500 is
    // dark in the first revolution only and is not counted.
    QTest::newRow("no-echo gaps") << gaps << TeachMethod::Average << 100.0 << 50.0 << all << 52;
    QTest::newRow("noisy revolution, minimum")
        << noisy << TeachMethod::Minimum << 50.0 << 50.0 << all << 0;
    QTest::newRow("noisy revolution, average")
        << noisy << TeachMethod::Average << 50.0 << 50.0 << all << 0;
    QTest::newRow("region excludes the left half")
        << pillar << TeachMethod::Average << 100.0 << 50.0 << QRectF(0, -1500, 4000, 7000) << 0;
    QTest::newRow("region in the middle of the room")
        << room << TeachMethod::Average << 100.0 << 20.0 << QRectF(-2000, 4000, 3000, 2000) << 0;
    // Straight ahead 5000 - 6000 is negative, so the limit is held at 0. Only rays towards the
    // corner (3500, 5000) keep a small reach, about 100 at most.
    QTest::newRow("offset beyond the walls")
        << room << TeachMethod::Average << 6000.0 << 50.0 << all << 0;
}

void TestTeachContour::taughtAreaStaysInsideTheContourMinusTheOffset()
{
    QFETCH(int, scene);
    QFETCH(TeachMethod, method);
    QFETCH(double, offset);
    QFETCH(double, tolerance);
    QFETCH(QRectF, region);
    QFETCH(int, noEchoRays);

    TeachInput in;
    in.firstAngle = rayAngle(0);
    in.angleStep = qDegreesToRadians(StepDeg);
    in.revolutions = revolutions(Scene(scene), 10);
    in.echoLimit = EchoLimit;
    in.region = region;
    in.method = method;
    in.offset = offset;
    in.tolerance = tolerance;
    const TeachResult result = TeachContour(in);
    const QVector<double> limits = expectedLimits(in);
    qDebug() << result.corners << result.toleranceUsed;

    QCOMPARE(result.rayCount, Rays);
    QCOMPARE(result.noEchoRays, noEchoRays);
    QVERIFY(result.corners.size() <= 100);
    QVERIFY(result.toleranceUsed >= tolerance);
    QVERIFY(!result.corners.contains(QPoint(0, 0)));

    // The outline visits corners by angle: they must already be in that order, all distinct.
    float lastTheta = -10;
    for (const QPoint &c : result.corners) {
        const float theta = CartesianToPolar(c.x(), c.y()).theta;
        // The comparison is strict, so two corners in the same direction fail even at different
        // distances.
        QVERIFY2(theta > lastTheta,
                 qPrintable(QStringLiteral("corner %1, %2 out of order").arg(c.x()).arg(c.y())));
        lastTheta = theta;
    }

    // Every edge, the two through the sensor included, against every ray and at close samples.
    const QVector<QPointF> points = outline(result.corners);
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = points[i], b = points[i + 1];
        for (int k = 0; k < Rays; ++k) {
            const double t = crossing(a, b, k);
            // Edges that miss the ray give -1 and pass here.
            QVERIFY2(t <= reachOf(limits, k) + 1e-6,
                     qPrintable(QStringLiteral("edge %1 reaches %2 mm along ray %3, limit %4")
                                    .arg(i)
                                    .arg(t)
                                    .arg(k)
                                    .arg(limits[k])));
        }
        // The samples cover what crossing leaves out: the stretches between rays and the two edges
        // that start or end at the sensor.
        for (int s = 0; s <= 200; ++s) {
            const QPointF p = a + (b - a) * (s / 200.0);
            QVERIFY2(insideLimitPolygon(limits, p),
                     qPrintable(QStringLiteral("edge %1 leaves the contour at %2, %3")
                                    .arg(i)
                                    .arg(p.x())
                                    .arg(p.y())));
        }
    }

    // Where the contour runs on smoothly, without dark rays nearby, the area follows it to the
    // tolerance (and the whole millimetres of its corners).
    const int margin = static_cast<int>(8 / StepDeg);
    // The margin is 8 / 0.25 = 32 rays, which keeps j and j + 1 inside the list. Once the
    // tolerance has been raised the whole check is skipped.
    for (int k = margin; k < Rays - margin && !result.toleranceRaised; ++k) {
        bool clear = true;
        for (int j = k - margin; j < k + margin; ++j)
            clear = clear && limits[j] > 2 * TeachSensorHub
                && std::abs(limits[j] - limits[j + 1]) < 200;
        if (!clear)
            continue;
        // The outermost crossing counts, and the value stays 0 when no edge meets the ray.
        double reach = 0;
        for (int i = 0; i + 1 < points.size(); ++i)
            reach = std::max(reach, crossing(points[i], points[i + 1], k));
        QVERIFY2(
            reach >= limits[k] - result.toleranceUsed - 3,
            qPrintable(
                QStringLiteral("ray %1 reaches %2 mm of %3").arg(k).arg(reach).arg(limits[k])));
    }
}

void TestTeachContour::minimumKeepsTheNearestEchoAndAverageTheMean()
{
    TeachInput in;
    in.firstAngle = qDegreesToRadians(80.0);
    in.angleStep = qDegreesToRadians(1.0);
    // The middle ray reads 2000, 1400, 2000 and no echo. Its minimum gives 1400 - 100 = 1300 and
    // its mean 5400 / 3 - 100 = 1700. Counting the 0 as an echo would give a minimum of 0 and a
    // mean of 1350 before the offset.
    in.revolutions = {{2000, 2000, 2000}, {2000, 1400, 2000}, {2000, 2000, 2000}, {0, 0, 0}};
    in.echoLimit = EchoLimit;
    in.region = QRectF(-5000, -5000, 10000, 10000);
    in.offset = 100;
    in.method = TeachMethod::Minimum;
    QCOMPARE(TeachContour(in).limits, QVector<double>({1900, 1300, 1900}));
    in.method = TeachMethod::Average;
    QCOMPARE(TeachContour(in).limits, QVector<double>({1900, 1700, 1900}));
}

void TestTeachContour::regionWithoutEchoTeachesNothing()
{
    TeachInput in;
    in.firstAngle = rayAngle(0);
    in.angleStep = qDegreesToRadians(StepDeg);
    in.revolutions = revolutions(Scene::Room, 2);
    in.echoLimit = EchoLimit;
    in.region = QRectF(-500, 500, 1000, 1000); // open floor: every wall lies beyond it
    const TeachResult result = TeachContour(in);
    QCOMPARE(result.taughtRays, 0);
    QVERIFY(result.corners.isEmpty());
}

void TestTeachContour::cornerLimitRaisesTheToleranceAndSaysSo()
{
    TeachInput in;
    in.firstAngle = rayAngle(0);
    in.angleStep = qDegreesToRadians(StepDeg);
    in.revolutions = revolutions(Scene::Pillar, 3);
    in.echoLimit = EchoLimit;
    in.region = QRectF(-20000, -20000, 40000, 40000);
    // A tolerance of 0 asks for the finest outline, which does not fit the pillar room into 12
    // corners, so the tolerance has to grow until it does.
    in.tolerance = 0;
    in.maxCorners = 12;
    const TeachResult result = TeachContour(in);
    QVERIFY(result.toleranceRaised);
    // Comparing with the finest tolerance, not with the requested 0, means that a step from 0 to
    // that value alone would not pass.
    QVERIFY(result.toleranceUsed > TeachFinestTolerance);
    QVERIFY(!result.corners.isEmpty());
    QVERIFY(result.corners.size() <= 12);
}

FIELDMARK_TEST_MAIN(TestTeachContour)
#include "test_teach_contour.moc"
