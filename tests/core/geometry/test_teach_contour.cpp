/*
 * Runs TeachContour on synthetic scans and checks the taught area against limits worked out
 * separately here. The helper revolutions builds the scans with a repeatable jitter,
 * expectedLimits turns the same input into the farthest reach per ray, and crossing and
 * insideLimitPolygon hold the outline's edges against those reaches. Further tests pin down how
 * echoes merge into a contour, which failure is reported when no area results, and how a small
 * corner budget affects the tolerance. In the full-size scans, entry k of each array belongs to
 * rayAngle(k).
 */
#include "support/test_main.h"

#include "geometry/geometry.h"
#include "geometry/teach_contour.h"
#include "teach_test_scenes.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Both enums travel through QTest::addColumn and QFETCH, which need them known to the metatype
// system before their first use below.
Q_DECLARE_METATYPE(TeachMethod)
Q_DECLARE_METATYPE(TeachFailure)

using namespace teachtest;

namespace {

constexpr double StepDeg = 0.25;
// Both end rays count: 270 degrees / 0.25 = 1080 steps, hence 1081 rays. Change it together with
// StepDeg.
constexpr int Rays = 1081; // -45 .. 225 degrees

double rayAngle(int k)
{
    return qDegreesToRadians(FirstDeg + k * StepDeg);
}

enum class Scene { Room, Pillar, Gaps, NoisyRevolution };

QVector<QVector<double>> revolutions(Scene scene, int count)
{
    // Each scan starts from exact distances to the room, so the disturbances added below are the
    // only difference between revolutions.
    Room room;
    if (scene == Scene::Pillar)
        room.pillars = {OnePillar};
    QVector<QVector<double>> out(count, QVector<double>(Rays));
    for (int r = 0; r < count; ++r) {
        for (int k = 0; k < Rays; ++k) {
            // The jitter is arithmetic, not random, so every run sees the same scan. It stays
            // within -4 to 4: k = 1, r = 0 gives 7 % 9 - 4 = 3, and k = 1, r = 1 gives 20 % 9 - 4
            // = -2.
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
            // With ten revolutions this pulls the average of an affected ray down by 600 / 10 =
            // 60, but its minimum by about 600, so the two methods give clearly different
            // contours.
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
    // A limit of 0 stands for a ray that claims nothing: no echo, a contour point outside the
    // region, or an offset larger than the kept echo.
    QVector<double> limits(Rays, 0.0);
    for (int k = 0; k < Rays; ++k) {
        QVector<double> echoes;
        for (const QVector<double> &rev : in.revolutions) {
            // Both bounds are strict. A sample exactly at echoLimit counts as no echo, which the
            // "every sample cut to the limit" row relies on.
            if (rev[k] > 0 && rev[k] < in.echoLimit)
                echoes.append(rev[k]);
        }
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
        const QPointF point(kept * std::cos(rayAngle(k)), kept * std::sin(rayAngle(k)));
        // The region is tested at the echo itself, before the offset is taken off. A wall just
        // outside the region therefore teaches nothing, even if the shortened reach would fall
        // inside.
        if (in.region.contains(point))
            limits[k] = std::max(0.0, kept - in.offset);
    }
    return limits;
}

// Lets the area reach TeachSensorHub even on rays with a limit of 0, so the checks accept an
// outline that passes close to the sensor there.
double reachOf(const QVector<double> &limits, int k)
{
    return std::max(limits[k], TeachSensorHub);
}

// Where the segment a-b crosses ray k, or a negative value when it does not.
double crossing(const QPointF &a, const QPointF &b, int k)
{
    // Solves a + s * d = t * e with cross products, e being the unit vector of the ray, so t is
    // the distance from the sensor. For a = (1000, -500), b = (1000, 500) and the ray at 0
    // degrees, the denominator is 1000, t = 1000 and s = 0.5. An edge parallel to the ray gives -1
    // and is left to the sampled check.
    const QPointF e(std::cos(rayAngle(k)), std::sin(rayAngle(k)));
    const QPointF d = b - a;
    const double denominator = e.x() * d.y() - e.y() * d.x();
    if (std::abs(denominator) < 1e-12)
        return -1;
    const double t = (a.x() * d.y() - a.y() * d.x()) / denominator;
    const double s = (a.x() * e.y() - a.y() * e.x()) / denominator;
    return s >= -1e-12 && s <= 1 + 1e-12 && t > 0 ? t : -1;
}

// Tells whether p lies within the polygon joining the reaches of neighbouring rays. It picks the
// sector p falls in and tests p against that sector's outer chord only. The sensor itself is
// accepted first, as it has no meaningful angle.
bool insideLimitPolygon(const QVector<double> &limits, const QPointF &p)
{
    if (std::hypot(p.x(), p.y()) <= 1e-9)
        return true;
    const double rel = relOf(p);
    const double step = qDegreesToRadians(StepDeg);
    if (rel < -1e-9 || rel > (Rays - 1) * step + 1e-9)
        return false;
    // The clamp keeps k + 1 a valid ray: a point on the last ray gives 1080 and is tested in the
    // sector from 1079 to 1080.
    const int k = std::clamp(static_cast<int>(rel / step), 0, Rays - 2);
    const QPointF a = reachOf(limits, k) * QPointF(std::cos(rayAngle(k)), std::sin(rayAngle(k)));
    const QPointF b
        = reachOf(limits, k + 1) * QPointF(std::cos(rayAngle(k + 1)), std::sin(rayAngle(k + 1)));
    const QPointF ab = b - a, ap = p - a;
    // Ray angles grow counterclockwise, so the sensor side of the chord from a to b is its left,
    // where this cross product is positive.
    return ab.x() * ap.y() - ab.y() * ap.x() >= -1e-6;
}

} // namespace

class TestTeachContour : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by the _data suffix and runs the slot once per row, so
    // the two names must change together.
    void taughtAreaStaysInsideTheContourMinusTheOffset_data();
    void taughtAreaStaysInsideTheContourMinusTheOffset();
    void minimumKeepsTheNearestEchoAndAverageTheMean();
    void nothingTaughtSaysWhy_data();
    void nothingTaughtSaysWhy();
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
    const auto room = int(Scene::Room), pillar = int(Scene::Pillar), gaps = int(Scene::Gaps),
               noisy = int(Scene::NoisyRevolution);
    QTest::newRow("room, average, simplified")
        << room << TeachMethod::Average << 100.0 << 50.0 << all << 0;
    QTest::newRow("room, finest") << room << TeachMethod::Average << 100.0 << 0.0 << all << 0;
    QTest::newRow("room, no offset") << room << TeachMethod::Minimum << 0.0 << 50.0 << all << 0;
    QTest::newRow("pillar") << pillar << TeachMethod::Average << 150.0 << 50.0 << all << 0;
    QTest::newRow("pillar, coarse") << pillar << TeachMethod::Minimum << 150.0 << 400.0 << all << 0;
    // The 52 dark rays are the 40 of the door (300 to 339) plus the 12 of the window (700 to 711).
    // Ray 500 is not among them, since nine revolutions still see it.
    QTest::newRow("no-echo gaps") << gaps << TeachMethod::Average << 100.0 << 50.0 << all << 52;
    QTest::newRow("noisy revolution, minimum")
        << noisy << TeachMethod::Minimum << 50.0 << 50.0 << all << 0;
    // The hardest case for clearance: the average drops by only 60 and the offset is 50, yet
    // single echoes lie 600 short. Subtracting the offset from the average would not keep those
    // echoes clear of the area.
    QTest::newRow("noisy revolution, average")
        << noisy << TeachMethod::Average << 50.0 << 50.0 << all << 0;
    // Rays whose echo lies outside the region are not counted as no-echo rays, so the expected
    // count stays 0.
    QTest::newRow("region excludes the left half")
        << pillar << TeachMethod::Average << 100.0 << 50.0 << QRectF(0, -1500, 4000, 7000) << 0;
    QTest::newRow("region in the middle of the room")
        << room << TeachMethod::Average << 100.0 << 20.0 << QRectF(-2000, 4000, 3000, 2000) << 0;
}

// Bounds the area from both sides. The edge and clearance checks stop it from reaching too far,
// but a tiny area around the sensor would pass them; the followed share at the end rules that out.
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

    QCOMPARE(result.failure, TeachFailure::None);
    QCOMPARE(result.rayCount, Rays);
    QCOMPARE(result.noEchoRays, noEchoRays);
    QVERIFY(!result.corners.isEmpty());
    QVERIFY(result.corners.size() <= 100);
    QVERIFY(result.toleranceUsed >= tolerance);
    QVERIFY(!result.corners.contains(QPoint(0, 0)));

    // The outline visits corners by angle: they must already be in that order, all distinct.
    float lastTheta = -10;
    // Angles from -45 to 225 degrees rise without a jump because CartesianToPolar continues past
    // 180 below the left axis. The start value of -10 radians lies below them all, and the strict
    // comparison also rejects two corners at the same angle.
    for (const QPoint &c : result.corners) {
        const float theta = CartesianToPolar(c.x(), c.y()).theta;
        QVERIFY2(theta > lastTheta,
                 qPrintable(QStringLiteral("corner %1, %2 out of order").arg(c.x()).arg(c.y())));
        lastTheta = theta;
    }

    // Every edge, the two through the sensor included, against every ray and at close samples:
    // nowhere does the area reach beyond the contour minus the offset.
    const QVector<QPointF> points = outline(result.corners);
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = points[i], b = points[i + 1];
        for (int k = 0; k < Rays; ++k) {
            const double t = crossing(a, b, k);
            // An edge that misses the ray yields -1 and passes.
            QVERIFY2(t <= reachOf(limits, k) + 1e-6,
                     qPrintable(QStringLiteral("edge %1 reaches %2 mm along ray %3, limit %4")
                                    .arg(i)
                                    .arg(t)
                                    .arg(k)
                                    .arg(limits[k])));
        }
        // Samples cover what the ray crossings cannot: corners lying between two rays, and edges
        // that run along a ray. Both end points are included.
        for (int s = 0; s <= 200; ++s) {
            const QPointF p = a + (b - a) * (s / 200.0);
            QVERIFY2(insideLimitPolygon(limits, p),
                     qPrintable(QStringLiteral("edge %1 leaves the contour at %2, %3")
                                    .arg(i)
                                    .arg(p.x())
                                    .arg(p.y())));
        }
    }

    // Every point of every revolution keeps the offset from the area.
    const Area area(result.corners);
    for (const QVector<double> &revolution : in.revolutions) {
        for (int k = 0; k < Rays; ++k) {
            // Applies the same echo rule as expectedLimits; a dark sample of 0 would otherwise
            // become a point at the sensor itself.
            if (!(revolution[k] > 0 && revolution[k] < EchoLimit))
                continue;
            const QPointF p = revolution[k] * QPointF(std::cos(rayAngle(k)), std::sin(rayAngle(k)));
            QVERIFY(!area.contains(p));
            QVERIFY2(area.distanceWithin(p, offset) >= offset - 1e-6,
                     qPrintable(QStringLiteral("ray %1 is %2 mm from the area")
                                    .arg(k)
                                    .arg(area.distanceWithin(p, offset))));
        }
    }

    // The area follows the contour to the tolerance plus the offset on 95 % of the taught rays.
    QVERIFY2(followedShare(area, result, in) >= 0.95,
             qPrintable(QString::number(followedShare(area, result, in))));
}

void TestTeachContour::minimumKeepsTheNearestEchoAndAverageTheMean()
{
    TeachInput in;
    in.firstAngle = qDegreesToRadians(80.0);
    in.angleStep = qDegreesToRadians(1.0);
    // Four revolutions of three rays, the last entirely dark. Dark samples must not enter either
    // method: the middle ray averages (2000 + 1400 + 2000) / 3 = 1800, whereas counting the 0
    // would give 1350 and a minimum of 0.
    in.revolutions = {{2000, 2000, 2000}, {2000, 1400, 2000}, {2000, 2000, 2000}, {0, 0, 0}};
    in.echoLimit = EchoLimit;
    in.region = QRectF(-5000, -5000, 10000, 10000);
    in.offset = 100;
    in.method = TeachMethod::Minimum;
    // The contour holds the merged echoes before the offset: 2000, not 1900.
    QCOMPARE(TeachContour(in).contour, QVector<double>({2000, 1400, 2000}));
    in.method = TeachMethod::Average;
    QCOMPARE(TeachContour(in).contour, QVector<double>({2000, 1800, 2000}));
}

void TestTeachContour::nothingTaughtSaysWhy_data()
{
    QTest::addColumn<QVector<QVector<double>>>("scans");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<TeachFailure>("failure");

    const QRectF all(-20000, -20000, 40000, 40000);
    const QVector<QVector<double>> room = revolutions(Scene::Room, 3);
    QTest::newRow("open floor in the region")
        << room << 100.0 << QRectF(-500, 500, 1000, 1000) << TeachFailure::NoEchoInRegion;
    QTest::newRow("every sample cut to the limit")
        << QVector<QVector<double>>(3, QVector<double>(Rays, EchoLimit)) << 100.0 << all
        << TeachFailure::NoEchoInRegion;
    QTest::newRow("offset beyond every echo")
        << room << 7000.0 << all << TeachFailure::OffsetBeyondEchoes;
    QVector<QVector<double>> single(3, QVector<double>(Rays, 0.0));
    // Ray 500 is lit in all three revolutions, so the failure comes from having a single ray, not
    // from too few echoes on it.
    for (QVector<double> &revolution : single)
        revolution[500] = 3000;
    QTest::newRow("one lit ray") << single << 100.0 << all << TeachFailure::SingleRay;
    // Every ray keeps 108 - 100 = 8 mm, so the offset does not swallow the echoes, yet what
    // remains is expected to be too little for an area.
    QTest::newRow("every echo just beyond the offset")
        << QVector<QVector<double>>(3, QVector<double>(Rays, 108.0)) << 100.0 << all
        << TeachFailure::NoRoom;
}

void TestTeachContour::nothingTaughtSaysWhy()
{
    QFETCH(QVector<QVector<double>>, scans);
    QFETCH(double, offset);
    QFETCH(QRectF, region);
    QFETCH(TeachFailure, failure);

    TeachInput in;
    in.firstAngle = rayAngle(0);
    in.angleStep = qDegreesToRadians(StepDeg);
    in.revolutions = scans;
    in.echoLimit = EchoLimit;
    in.region = region;
    in.offset = offset;
    const TeachResult result = TeachContour(in);
    QCOMPARE(result.failure, failure);
    // A failure must come with no corners, so a caller cannot pick up a partial area.
    QVERIFY(result.corners.isEmpty());
}

// A tolerance of 0 and a budget of 12 corners conflict in the pillar scene. The budget must win,
// and the result has to report both the raised tolerance and its cause.
void TestTeachContour::cornerLimitRaisesTheToleranceAndSaysSo()
{
    TeachInput in;
    in.firstAngle = rayAngle(0);
    in.angleStep = qDegreesToRadians(StepDeg);
    in.revolutions = revolutions(Scene::Pillar, 3);
    in.echoLimit = EchoLimit;
    in.region = QRectF(-20000, -20000, 40000, 40000);
    in.tolerance = 0;
    in.maxCorners = 12;
    const TeachResult result = TeachContour(in);
    QVERIFY(result.toleranceRaised);
    QVERIFY(result.cornerLimited);
    // Compared with the finest tolerance rather than the 0 asked for, so a result resting at that
    // floor does not pass.
    QVERIFY(result.toleranceUsed > TeachFinestTolerance);
    QVERIFY(!result.corners.isEmpty());
    QVERIFY(result.corners.size() <= 12);
}

FIELDMARK_TEST_MAIN(TestTeachContour)
#include "test_teach_contour.moc"
