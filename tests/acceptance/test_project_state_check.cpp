/*
 * Tests the comparisons against a sensor state made by encoding a known project and decoding it
 * with the simulator. The first test requires silence for the untouched state, which gives the
 * second its footing: when a mutation then changes one value, a reported line must come from that
 * change. Each row of the second test holds the mutation, whether compareBack() should notice it
 * too, and how the first line should begin. Project and settings are built anew by functions, so
 * no test can pass a change on to another.
 */
#include "project_state_check.h"

#include "protocol/area_frames.h"
#include "protocol/frames.h"
#include "protocol/parameter_frames.h"
#include "sim_frames.h"
#include "support/test_main.h"

#include <functional>

namespace {

using Mutation = std::function<void(fmsim::SensorState &)>;

// Twenty plain values followed by the four address octets, the layout paramsFromSettings()
// expects. Index 11 holds the 1800 that the "motor speed" row replaces.
QVector<int> dockSettings()
{
    return {0, 1, 0, 0, 1, 2, 0, 0, 1, 0, 0, 1800, 0, 0, 0, 1780, 0, 0, 0, 0, 192, 168, 1, 88};
}

// An arc (one circle) whose ends are not whole degrees, a fan, a polygon and steering ranges.
QList<CaseArea> editedCases()
{
    QList<CaseArea> cases;
    for (int i = 0; i < 64; ++i)
        cases << CaseArea();
    // Case 5 is the one that differs from the defaults, and the case mutations aim at it, so their
    // messages begin with "case 5".
    CaseArea &c = cases[5];
    c.OpenDelay = 3;
    c.DetectionSize = 1;
    c.Out1Shape = Arc;
    // The ends lie 3417.6 and 3417.1 mm from the origin. They have to share a radius to within the
    // slack, or the unchanged project would already fail on the way back.
    c.Out1Coord = {QPoint(3187, 1234), QPoint(-2278, 2547)};
    c.Out2Shape = Fan;
    c.Out2Coord = {QPoint(0, 2500)};
    c.Out3Shape = Polygon;
    c.Out3Coord = {QPoint(-500, 300), QPoint(800, 1200), QPoint(600, -100)};
    c.SteerMinDgree = -30;
    c.VehicleMaxSpeed = 120;
    return cases;
}

// What the sensor stores when the program writes these cases and settings.
fmsim::SensorState written(const QList<CaseArea> &cases, const QVector<int> &settings)
{
    // Starts from a default state, so what the file puts into it comes through the frames and not
    // by direct assignment.
    fmsim::SensorState state;
    QByteArray frame(FrameLength::Area, '\0');
    for (int i = 0; i < 64; ++i) {
        frame.resize(buildWriteArea(frame.data(), i, cases[i]));
        fmsim::decodeArea(frame, state.cases[i]);
    }
    QByteArray casesFrame(FrameLength::Cases, '\0');
    casesFrame.resize(buildWriteCases(casesFrame.data(), cases));
    fmsim::decodeCaseChannels(casesFrame, state.cases);
    QByteArray paramFrame(FrameLength::Parameters, '\0');
    paramFrame.resize(buildWriteParameters(paramFrame.data(), paramsFromSettings(settings)));
    state.params = fmsim::decodeParameters(paramFrame);
    return state;
}

} // namespace

// Lets a Mutation be stored in a QVariant, which a test data column needs; it has to stand at
// global scope and before addColumn<Mutation>().
Q_DECLARE_METATYPE(Mutation)

class TestProjectStateCheck : public QObject
{
    Q_OBJECT

private slots:
    void writtenProjectMatchesBothWays()
    {
        const fmsim::SensorState state = written(editedCases(), dockSettings());
        const QStringList forward = compareForward(editedCases(), dockSettings(), state);
        QVERIFY2(forward.isEmpty(), qPrintable(forward.join('\n')));
        const QStringList back = compareBack(editedCases(), state);
        QVERIFY2(back.isEmpty(), qPrintable(back.join('\n')));
    }

    void differenceIsReported_data()
    {
        // The values of each row below must follow this order and these types.
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<bool>("seenBack");
        QTest::addColumn<QString>("expected");
        // Fans are compared exactly, so a single millimetre is enough to be seen in both
        // directions.
        QTest::newRow("fan radius")
            << Mutation([](fmsim::SensorState &s) { s.cases[5].outputs[1].fan += 1; }) << true
            << "case 5";
        // Two degrees, not one: the way back forgives up to 1.01 degrees, so a shift of one could
        // go unseen there.
        QTest::newRow("arc two degrees on")
            << Mutation([](fmsim::SensorState &s) { s.cases[5].outputs[0].arcMax += 2; }) << true
            << "case 5";
        // rx() returns a reference to the corner's x, so this moves the stored corner itself by a
        // millimetre.
        QTest::newRow("polygon corner")
            << Mutation([](fmsim::SensorState &s) { s.cases[5].outputs[2].table[1].rx() += 1; })
            << true << "case 5";
        QTest::newRow("steering") << Mutation([](fmsim::SensorState &s) {
            s.cases[5].steerMin = -31;
        }) << true << "case 5";
        // Settings are compared on the way forward alone, so compareBack() is expected to stay
        // silent here.
        QTest::newRow("motor speed")
            << Mutation([](fmsim::SensorState &s) { s.params[fmsim::PScanfMotorSpeed] = 2000; })
            << false << "setting 11";
    }

    void differenceIsReported()
    {
        QFETCH(Mutation, mutate);
        QFETCH(bool, seenBack);
        QFETCH(QString, expected);
        fmsim::SensorState state = written(editedCases(), dockSettings());
        // The change is made after the write, leaving one known difference between project and
        // sensor.
        mutate(state);
        const QStringList forward = compareForward(editedCases(), dockSettings(), state);
        // The empty test comes first because first() must not be called on an empty list.
        QVERIFY2(!forward.isEmpty() && forward.first().startsWith(expected),
                 qPrintable(forward.join('\n')));
        const QStringList back = compareBack(editedCases(), state);
        // Checks silence as well as speech: a row with seenBack false fails if compareBack()
        // reports anything.
        QCOMPARE(!back.isEmpty(), seenBack);
        if (seenBack)
            QVERIFY2(back.first().startsWith(expected), qPrintable(back.join('\n')));
    }
};

FIELDMARK_TEST_MAIN(TestProjectStateCheck)
#include "test_project_state_check.moc"
