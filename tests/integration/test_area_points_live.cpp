// The points of the simulated sensor's still room that lie inside the areas of the case shown,
// counted in the program window's status bar over TCP and the serial line.

#include "support/connection_rig.h"
#include "support/test_main.h"
#include "synthetic_scene.h"

#include <QLabel>
#include <QtMath>
#include <algorithm>

using rig::Window;

namespace {

// The 5 m sensor the window starts with cuts every sample here.
constexpr int Limit = 6000;

// A triangle from the sensor to a, then b, counter-clockwise: the field view draws a polygon
// from the sensor through its corners in angle order, which is this triangle.
struct Wedge
{
    QPoint a;
    QPoint b;
};

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Samples of the still room whose point lies inside the fan, at the angles and the step the
// link sends them.
int roomPointsIn(const Wedge &fan, bool serial)
{
    fmsim::SceneLayout layout;
    fmsim::sceneLayoutNamed(QStringLiteral("room-static"), layout);
    const fmsim::SyntheticScene scene(layout);
    const int samples = serial ? ScanSamples : 270 * 4;
    int inside = 0;
    for (int i = 0; i < samples; ++i) {
        const double angle = serial ? 225 - 0.5 * i : -45 + 0.25 * i;
        const int d = std::min<int>(scene.sample(angle, 0, 0).distance, Limit);
        const double x = d * qCos(qDegreesToRadians(angle));
        const double y = d * qSin(qDegreesToRadians(angle));
        if (d > 0 && cross(fan.a.x(), fan.a.y(), x, y) > 0 && cross(x, y, fan.b.x(), fan.b.y()) > 0
            && cross(fan.b.x() - fan.a.x(), fan.b.y() - fan.a.y(), x - fan.a.x(), y - fan.a.y())
                > 0)
            ++inside;
    }
    return inside;
}

} // namespace

Q_DECLARE_METATYPE(Wedge)

class TestAreaPointsLive : public QObject
{
    Q_OBJECT

private slots:
    void countsAreThePointsInsideTheAreasShown_data();
    void countsAreThePointsInsideTheAreasShown();
};

void TestAreaPointsLive::countsAreThePointsInsideTheAreasShown_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("serial");
    QTest::addColumn<Wedge>("out1");
    QTest::addColumn<Wedge>("out3");

    // The pillar (radius 300 mm at x 1500, y 3000) inside Out 1; Out 3 beside the sensor, where
    // the room has nothing.
    const Wedge pillar {{2200, 2200}, {1000, 4000}};
    const Wedge nearSensor {{400, 300}, {-400, 300}};
    QTest::newRow("tcp, the pillar in Out 1") << "127.0.0.151" << false << pillar << nearSensor;
    QTest::newRow("serial, the pillar in Out 1") << "127.0.0.152" << true << pillar << nearSensor;
    QTest::newRow("tcp, the pillar in Out 3") << "127.0.0.153" << false << nearSensor << pillar;
}

void TestAreaPointsLive::countsAreThePointsInsideTheAreasShown()
{
    QFETCH(QString, host);
    QFETCH(bool, serial);
    QFETCH(Wedge, out1);
    QFETCH(Wedge, out3);
    rig::SimOptions options;
    options.pty = serial;
    options.scene = QStringLiteral("room-static");
    auto sensor = rig::startSensor(qPrintable(host), options);
    Window w;
    w.action("English")->trigger();
    if (serial)
        QVERIFY(w.invoke("CreatOpenSerialPort", sensor->ptyPath()));
    else
        QVERIFY(w.invoke("CreatEthernetPort", host));
    QVERIFY(w.waitForReadAll());

    CaseArea &shown = AreaProject.Cases[AreaProject.CurrentCase];
    shown.Out1Shape = Polygon;
    shown.Out1Coord = {out1.a, out1.b};
    shown.Out2Shape = Polygon;
    shown.Out2Coord.clear();
    shown.Out3Shape = Polygon;
    shown.Out3Coord = {out3.a, out3.b};

    const QString expected = QStringLiteral("Points inside: Out 1 %1, Out 2 0, Out 3 %2")
                                 .arg(roomPointsIn(out1, serial))
                                 .arg(roomPointsIn(out3, serial));
    QVERIFY(roomPointsIn(out1, serial) + roomPointsIn(out3, serial) > 10);
    auto *counts = w.window.findChild<QLabel *>(QStringLiteral("AreaPointCounts"));
    QVERIFY(counts);
    QTRY_COMPARE_WITH_TIMEOUT(counts->text(), expected, 5000);
    AreaProject.Cases[AreaProject.CurrentCase] = CaseArea();
    AreaProject.Modified = false;
}

FIELDMARK_TEST_MAIN(TestAreaPointsLive)
#include "test_area_points_live.moc"
