// How the simulated sensor decides its outputs: areas of every shape kind, dependent areas,
// detection size, hysteresis, delays, case selection, and the simulation reply.

#include "area_evaluation.h"
#include "sensor_device.h"
#include "support/test_main.h"

using namespace fmsim;

// Test data columns hold their values as meta types, so SimCase has to be declared as one. The
// macro must stand outside any namespace.
Q_DECLARE_METATYPE(fmsim::SimCase)

namespace {

// The second value is the point count. An arc needs exactly 2 there; a row below sets it to 3 and
// expects an empty area.
SimOutput arc(int from, int to, int radius)
{
    return SimOutput {1, 2, from, to, radius, 0, 0, 0, {}};
}

SimOutput corners(int shape, const QVector<QPoint> &points)
{
    return SimOutput {shape, static_cast<int>(points.size()), 0, 0, 0, 0, 0, 0, points};
}

// The same value goes into all three size fields, so one helper serves shapes 3, 4 and 5 whichever
// field each of them reads.
SimOutput dependent(int shape, int value)
{
    return SimOutput {shape, 1, 0, 0, 0, value, value, value, {}};
}

// Points along the forward axis and one off to the side, all in a 0.5 degree revolution.
QVector<QPointF> revolutionWithObjectAhead(double distance, int samples)
{
    // 540 samples of 0.5 degrees make 270 degrees. Index 270 is straight ahead at 90 degrees, so
    // index 0 lies at -45. With two samples, indexes 270 and 271 are filled at 90.0 and 90.5
    // degrees and the rest stay at the origin. More than 270 samples would run past the end.
    QVector<QPointF> points(540, QPointF(0, 0));
    for (int j = 0; j < samples; ++j) {
        const double a = qDegreesToRadians(90.0 + 0.5 * j);
        points[270 + j] = QPointF(distance * std::cos(a), distance * std::sin(a));
    }
    return points;
}

} // namespace

class TestSimEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void pointsFallInsideTheirAreas_data();
    void pointsFallInsideTheirAreas();
    void detectionSizeNeedsEnoughNeighbouringPoints();
    void hysteresisKeepsAnActiveOutputOnSlightlyOutside();
    void delaysHoldSwitchingBack();
    void inputsOrVehicleValuesSelectTheCase();
    void simulationReplyReportsInputsOutputsAndOverrides();
    void staticRoomLooksTheSameInEveryRevolution();
};

void TestSimEvaluation::pointsFallInsideTheirAreas_data()
{
    QTest::addColumn<SimCase>("c");
    QTest::addColumn<int>("output");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    // Each row stores its own copy of c, so changing c further down does not affect the rows
    // already added.
    SimCase c;
    c.outputs[0] = arc(0, 180, 2000);
    QTest::newRow("arc ahead") << c << 0 << QPointF(0, 1000) << true;
    QTest::newRow("arc beyond radius") << c << 0 << QPointF(0, 2500) << false;
    // The point is about 1005 from the sensor, well within the radius, and about 6 degrees below
    // the side axis, so only the angles can exclude it.
    QTest::newRow("arc outside its angles") << c << 0 << QPointF(1000, -100) << false;
    c.outputs[0].pointCount = 3;
    QTest::newRow("arc without two points is empty") << c << 0 << QPointF(0, 1000) << false;

    c = SimCase();
    // The outline also runs through the sensor at the origin, which is why (0, 100) is inside
    // although it lies below all three corners. At height 1500 the right edge is at x = 750, so
    // 500 is inside and 900 outside.
    c.outputs[0] = corners(0, {{0, 3000}, {1000, 1000}, {-1000, 1000}});
    QTest::newRow("star polygon inside") << c << 0 << QPointF(500, 1500) << true;
    QTest::newRow("star polygon outside its edge") << c << 0 << QPointF(900, 1500) << false;
    QTest::newRow("star polygon near the sensor") << c << 0 << QPointF(0, 100) << true;

    c = SimCase();
    c.outputs[0] = arc(0, 180, 3000);
    c.outputs[1] = dependent(3, 1500);
    QTest::newRow("straight below the cut") << c << 1 << QPointF(0, 1400) << true;
    QTest::newRow("straight above the cut") << c << 1 << QPointF(0, 1600) << false;
    c.outputs[1] = dependent(4, 1000);
    QTest::newRow("fan within radius") << c << 1 << QPointF(0, 900) << true;
    QTest::newRow("fan beyond radius") << c << 1 << QPointF(0, 1100) << false;
    // The distance is about 583, within the fan's 1000, but output 1 covers only 0 to 180 degrees,
    // and a dependent area cannot reach beyond the one it derives from.
    QTest::newRow("fan outside the previous area") << c << 1 << QPointF(500, -300) << false;

    c = SimCase();
    c.outputs[0] = corners(2, {{-1000, 0}, {1000, 0}, {1000, 4000}, {-1000, 4000}});
    // 2000 of 4000 gives a factor of 0.5, so the rectangle shrinks to 500 on either side and 2000
    // ahead. That leaves out (0, 2100), and also (800, 1000) for its width.
    c.outputs[1] = dependent(5, 2000);
    c.outputs[2] = dependent(4, 3500);
    QTest::newRow("ratio halves a 4000 high area") << c << 1 << QPointF(0, 1900) << true;
    QTest::newRow("ratio cuts above half") << c << 1 << QPointF(0, 2100) << false;
    QTest::newRow("ratio scales sideways too") << c << 1 << QPointF(800, 1000) << false;
    // Height 3000 is outside the halved area but inside output 1, so the point counts only if
    // output 3 skips the ratio area.
    QTest::newRow("after a ratio the next derives from output 1")
        << c << 2 << QPointF(0, 3000) << true;
    c.outputs[1] = dependent(5, 5000);
    QTest::newRow("ratio taller than the area keeps it") << c << 1 << QPointF(0, 3900) << true;

    c = SimCase();
    // Output 1 has no output before it to derive from, so even a point 10 from the sensor is
    // outside.
    c.outputs[0] = dependent(4, 1000);
    QTest::newRow("dependent shape on output 1 is empty") << c << 0 << QPointF(0, 10) << false;
}

void TestSimEvaluation::pointsFallInsideTheirAreas()
{
    QFETCH(SimCase, c);
    QFETCH(int, output);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    QCOMPARE(areaContains(c, output, point), inside);
}

void TestSimEvaluation::detectionSizeNeedsEnoughNeighbouringPoints()
{
    SimCase c;
    c.outputs[0] = arc(0, 180, 2000);
    c.detectionSize = 1; // 1.0 degree: two samples at 0.5 degrees
    // The last argument tells whether the output is already on; false keeps hysteresis out of
    // these checks. In both sizes tried, one sample fewer than needed must not trigger: 1 against
    // 2, and 9 against 10.
    QVERIFY(!areaIntruded(c, 0, revolutionWithObjectAhead(1000, 1), 0.5, false));
    QVERIFY(areaIntruded(c, 0, revolutionWithObjectAhead(1000, 2), 0.5, false));
    c.detectionSize = 9; // 5 degrees: ten samples
    QVERIFY(!areaIntruded(c, 0, revolutionWithObjectAhead(1000, 9), 0.5, false));
    QVERIFY(areaIntruded(c, 0, revolutionWithObjectAhead(1000, 10), 0.5, false));
    // Samples without echo sit at the sensor and never count.
    QVERIFY(!areaIntruded(c, 0, QVector<QPointF>(540, QPointF(0, 0)), 0.5, false));
}

void TestSimEvaluation::hysteresisKeepsAnActiveOutputOnSlightlyOutside()
{
    SimCase c;
    c.outputs[0] = arc(0, 180, 2000);
    c.hysteresis = 10;
    // 2150 is outside the radius of 2000. It counts only while the output is on, and 2250 does not
    // count even then, so the widened edge lies between the two, as 10 percent (2200) would place
    // it.
    const QVector<QPointF> justOutside = revolutionWithObjectAhead(2150, 4);
    QVERIFY(!areaIntruded(c, 0, justOutside, 0.5, false));
    QVERIFY(areaIntruded(c, 0, justOutside, 0.5, true));
    QVERIFY(!areaIntruded(c, 0, revolutionWithObjectAhead(2250, 4), 0.5, true));
}

void TestSimEvaluation::delaysHoldSwitchingBack()
{
    OutputDelay d;
    // The object is seen from 1000 on and the on delay is 100, so the output is still off at 1099
    // and on at exactly 1100.
    d.update(true, 1000, 100, 200);
    QVERIFY(!d.active);
    d.update(true, 1099, 100, 200);
    QVERIFY(!d.active);
    d.update(true, 1100, 100, 200);
    QVERIFY(d.active);
    // This starts an off delay that would end at 1350. The object's return at 1200 cancels it, and
    // the count starts afresh at 1300, so the output holds at 1499 and drops at 1500.
    d.update(false, 1150, 100, 200);
    d.update(true, 1200, 100, 200); // object back before the off delay ran out
    d.update(false, 1300, 100, 200);
    d.update(false, 1499, 100, 200);
    QVERIFY(d.active);
    d.update(false, 1500, 100, 200);
    QVERIFY(!d.active);
}

void TestSimEvaluation::inputsOrVehicleValuesSelectTheCase()
{
    std::array<SimCase, SimCaseCount> cases;
    cases[12].steerMin = -30;
    cases[12].steerMax = 30;
    cases[12].speedMin = 10;
    cases[12].speedMax = 100;
    cases[12].optionMode = 2;
    SimulationRequest sim;
    // Without a simulation mode the case passed in as the last argument is kept.
    QCOMPARE(selectCase(cases, sim, 3), 3);
    sim.mode = 1;
    // The inputs are read as a binary number: 0x25 is 32 + 4 + 1, which selects case 37.
    sim.inputs = 0x25;
    QCOMPARE(selectCase(cases, sim, 3), 37);
    sim.mode = 2;
    // Steering 30 and speed 10 sit exactly on the ends of case 12's ranges, so both ends belong to
    // the range. A speed of 101 is just past the upper end, and with no match the result is case
    // 0, not the 3 passed in.
    sim.steer = 30;
    sim.speed = 10;
    sim.optionMode = 2;
    QCOMPARE(selectCase(cases, sim, 3), 12);
    sim.speed = 101;
    QCOMPARE(selectCase(cases, sim, 3), 0);
}

void TestSimEvaluation::simulationReplyReportsInputsOutputsAndOverrides()
{
    // A still obstacle 750 mm ahead: inside all three areas of the demo case 0.
    DeviceSettings settings;
    settings.scene.jitter = false;
    settings.scene.obstacleCentre = QPointF(0, 1000);
    settings.scene.obstacleSwing = QPointF(0, 0);
    SensorDevice device(settings);

    // Byte 7 carries the output bits and byte 8 the fault, while bytes 5 and 6 both follow the
    // inputs in the last check. The casts keep bytes above 127 from turning negative.
    auto reply = [&](const SimulationRequest &sim) {
        const QByteArray r = device.handle(encodeSimulationRequest(sim)).bytes;
        return QVector<int> {static_cast<quint8>(r[5]), static_cast<quint8>(r[6]),
                             static_cast<quint8>(r[7]), static_cast<quint8>(r[8])};
    };
    SimulationRequest sim;
    // 7 is binary 111, all three outputs on. The override below replaces this with 2, binary 010,
    // which leaves only the second one on.
    QCOMPARE(reply(sim), (QVector<int> {0, 0, 7, 0}));
    sim.outputEnable = true;
    sim.outputBits = 2;
    QCOMPARE(reply(sim), (QVector<int> {0, 0, 2, 0}));
    // The override is still set here, yet the reply goes back to 7: a fault takes precedence over
    // it.
    sim.fault = 1;
    QCOMPARE(reply(sim), (QVector<int> {0, 0, 7, 1}));
    // A fresh request drops the override and the fault, so the last check depends on the inputs
    // alone.
    sim = SimulationRequest();
    sim.mode = 1;
    sim.inputs = 5; // case 5 has no areas
    QCOMPARE(reply(sim), (QVector<int> {5, 5, 0, 0}));
}

void TestSimEvaluation::staticRoomLooksTheSameInEveryRevolution()
{
    SceneLayout layout;
    QVERIFY(sceneLayoutNamed(QStringLiteral("room-static"), layout));
    const SyntheticScene scene(layout);
    const QVector<CloudSample> first = scene.scan(0.0, 0);
    // A different time and revolution number must change nothing, as this layout has neither
    // movement nor noise.
    const QVector<CloudSample> later = scene.scan(3.7, 93);
    for (int j = 0; j < first.size(); ++j)
        QCOMPARE(later[j].distance, first[j].distance);
    // Straight ahead lies the front wall; towards the pillar, its near face.
    QCOMPARE(int(scene.sample(90.0, 0, 0).distance), 6000);
    // The pillar's centre is at (1500, 3000), about 3354 away at 63.4 degrees, and its radius is
    // 300, so the near face is at 3054 once the fraction is cut off.
    QCOMPARE(int(scene.sample(qRadiansToDegrees(std::atan2(3000.0, 1500.0)), 0, 0).distance),
             int(std::hypot(1500.0, 3000.0) - 300));
    QVERIFY(!sceneLayoutNamed(QStringLiteral("kitchen"), layout));
}

FIELDMARK_TEST_MAIN(TestSimEvaluation)
#include "test_sim_evaluation.moc"
