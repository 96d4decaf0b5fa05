#include "support/test_main.h"

#include "geometry/geometry.h"

#include <cmath>
#include <limits>

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void cartesianToPolar_data();
    void cartesianToPolar();
    void polarToCartesian_data();
    void polarToCartesian();
    void angleJustBelowTheLeftAxisKeepsItsFraction();
};

void TestGeometry::cartesianToPolar_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("wholeDegrees");

    QTest::newRow("origin") << 0 << 0 << 0.0f << 0;
    QTest::newRow("right") << 1000 << 0 << 1000.0f << 0;
    QTest::newRow("ahead") << 0 << 2000 << 2000.0f << 89; // pi/2 as a float is just below 90
    QTest::newRow("diagonal") << 1000 << 1000 << 1414.2136f << 44;
    QTest::newRow("left") << -1000 << 0 << 1000.0f << 180;
    QTest::newRow("behind") << 0 << -1000 << 1000.0f << -90;
    QTest::newRow("just below the left axis") << -100 << -1 << 100.005f << 180;
    QTest::newRow("right-behind") << 1000 << -1000 << 1414.2136f << -45;
}

void TestGeometry::cartesianToPolar()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(float, r);
    QFETCH(int, wholeDegrees);

    const PolarPoint p = CartesianToPolar(x, y);
    QCOMPARE(p.r, r);
    QCOMPARE(static_cast<int>(p.theta * RadToDeg), wholeDegrees);
}

void TestGeometry::polarToCartesian_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("theta");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // Straight ahead: the table sine stays just below 1, truncation gives 1999.
    QTest::newRow("ahead") << 2000.0f << 1.5707964f << 0 << 1999;
    QTest::newRow("zero") << 0.0f << 1.0f << 0 << 0;
    QTest::newRow("right") << 1000.0f << 0.0f << 1000 << 0;
    // A negative angle wraps its table index through the low 8 bits.
    QTest::newRow("behind") << 1000.0f << -1.5707964f << 0 << -999;
    QTest::newRow("left behind, negative x and y") << 1000.0f << 3.926991f << -707 << -707;
    // A corner read from a file can lie farther out than an int reaches: it saturates.
    QTest::newRow("beyond the int range right")
        << 3.0e9f << 0.0f << std::numeric_limits<int>::max() << 0;
    QTest::newRow("beyond the int range left behind")
        << 4.0e9f << 3.926991f << std::numeric_limits<int>::min()
        << std::numeric_limits<int>::min();
}

void TestGeometry::polarToCartesian()
{
    QFETCH(float, r);
    QFETCH(float, theta);
    QFETCH(int, x);
    QFETCH(int, y);

    int gotX = 0;
    int gotY = 0;
    PolarToCartesian(r, theta, gotX, gotY);
    QCOMPARE(gotX, x);
    QCOMPARE(gotY, y);
}

void TestGeometry::angleJustBelowTheLeftAxisKeepsItsFraction()
{
    // Just below the left axis the angle continues past 180 degrees instead of wrapping to
    // -180, so the blind sector behind the sensor keeps one continuous range of angles.
    const PolarPoint p = CartesianToPolar(-100, -1);
    QVERIFY(qAbs(p.theta * RadToDeg - 180.573f) < 0.001f);
    QVERIFY(qAbs(p.r - 100.005f) < 0.0001f);
}

FIELDMARK_TEST_MAIN(TestGeometry)
#include "test_geometry.moc"
