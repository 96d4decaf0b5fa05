// The fixed table of synthetic scenes teaching has to hold on: a room, an aisle of two long
// walls and a room with pillars, seen with 540, 2,700 and 30,000 rays through ten revolutions of
// seeded Gaussian range noise. Every point of every revolution keeps the offset from the area,
// the area follows the contour to the tolerance it reports on 95 % of the rays, and it has at
// most 100 corners.

#include "support/test_main.h"

#include "geometry/teach_contour.h"
#include "teach_test_scenes.h"

#include <QtMath>
#include <cmath>
#include <random>

using namespace teachtest;

namespace {

// Gaussian noise from a seeded generator whose sequence every standard library shares.
class Noise
{
public:
    Noise(unsigned seed, double sigma)
        : m_random(seed)
        , m_sigma(sigma)
    {
    }
    double next()
    {
        const double u = (m_random() + 1.0) / (double(std::mt19937::max()) + 2.0);
        const double v = m_random() / (double(std::mt19937::max()) + 1.0);
        return m_sigma * std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
    }

private:
    std::mt19937 m_random;
    double m_sigma;
};

enum class Layout { Room, Aisle, Pillars };

double layoutDistance(Layout layout, double a)
{
    if (layout == Layout::Aisle) {
        // Two long walls 3 m apart; straight ahead they run out of range.
        const double c = std::abs(std::cos(a));
        return c > 1e-12 ? 1500 / c : HUGE_VAL;
    }
    Room room;
    if (layout == Layout::Pillars)
        room.pillars = {OnePillar, {{-1500, 3500}, 250}, {{2500, 1000}, 200}};
    return room.distance(a);
}

} // namespace

class TestTeachScenes : public QObject
{
    Q_OBJECT

private slots:
    void noisyScenesKeepTheClearanceTheToleranceAndTheCornerLimit_data();
    void noisyScenesKeepTheClearanceTheToleranceAndTheCornerLimit();
};

void TestTeachScenes::noisyScenesKeepTheClearanceTheToleranceAndTheCornerLimit_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("rays");
    QTest::addColumn<double>("sigma");

    const QVector<QPair<Layout, const char *>> layouts
        = {{Layout::Room, "room"}, {Layout::Aisle, "aisle"}, {Layout::Pillars, "pillars"}};
    for (const auto &layout : layouts) {
        for (int rays : {540, 2700, 30000}) {
            for (double sigma : {0.0, 5.0, 10.0, 20.0})
                QTest::addRow("%s, %d rays, %g mm", layout.second, rays, sigma)
                    << int(layout.first) << rays << sigma;
        }
    }
}

void TestTeachScenes::noisyScenesKeepTheClearanceTheToleranceAndTheCornerLimit()
{
    QFETCH(int, layout);
    QFETCH(int, rays);
    QFETCH(double, sigma);
    constexpr double Offset = 100;
    constexpr double Tolerance = 50;

    TeachInput in;
    in.firstAngle = qDegreesToRadians(FirstDeg);
    in.angleStep = qDegreesToRadians(270.0 / (rays - 1));
    in.echoLimit = EchoLimit;
    in.region = QRectF(-20000, -20000, 40000, 40000);
    in.offset = Offset;
    in.tolerance = Tolerance;
    Noise noise(static_cast<unsigned>(rays * 10 + layout), sigma);
    QVector<double> truth(rays);
    for (int k = 0; k < rays; ++k)
        truth[k] = layoutDistance(Layout(layout), in.firstAngle + k * in.angleStep);
    for (int r = 0; r < 10; ++r) {
        QVector<double> revolution(rays);
        for (int k = 0; k < rays; ++k)
            revolution[k] = truth[k] < EchoLimit ? truth[k] + noise.next() : 0.0;
        in.revolutions.append(revolution);
    }

    for (TeachMethod method : {TeachMethod::Average, TeachMethod::Minimum}) {
        in.method = method;
        const TeachResult result = TeachContour(in);
        QCOMPARE(result.failure, TeachFailure::None);
        QVERIFY(!result.corners.isEmpty());
        QVERIFY(result.corners.size() <= 100);
        // A clean scan gets the tolerance asked for (give or take a millimetre for the shadows
        // of the pillars on a coarse scan); a noisy one no more than its scatter forces: the
        // area keeps the offset from the nearest of ten revolutions' points, a few standard
        // deviations before their average.
        QCOMPARE(result.toleranceRaised, result.toleranceUsed > Tolerance);
        QVERIFY2(result.toleranceUsed <= Tolerance + 3 * sigma + 2,
                 qPrintable(QString::number(result.toleranceUsed)));

        const Area area(result.corners);
        const double step = in.angleStep;
        for (const QVector<double> &revolution : qAsConst(in.revolutions)) {
            for (int k = 0; k < rays; ++k) {
                if (revolution[k] <= 0)
                    continue;
                const double a = in.firstAngle + k * step;
                const QPointF p = revolution[k] * QPointF(std::cos(a), std::sin(a));
                if (area.contains(p) || area.distanceWithin(p, Offset) < Offset - 1e-6)
                    QFAIL(qPrintable(QStringLiteral("ray %1 at %2 mm is %3 mm from the area")
                                         .arg(k)
                                         .arg(revolution[k])
                                         .arg(area.distanceWithin(p, Offset))));
            }
        }

        QVERIFY2(followedShare(area, result, in) >= 0.95,
                 qPrintable(QString::number(followedShare(area, result, in))));
    }
}

FIELDMARK_TEST_MAIN(TestTeachScenes)
#include "test_teach_scenes.moc"
