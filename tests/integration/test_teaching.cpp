// Teaching an output from the simulated sensor's still room over TCP and over the serial line:
// the taught area lies inside the room's walls minus the offset, claims nothing where the walls
// lie beyond the device's range, replaces the output's shape as one undo step, and a capture
// that loses its link or finds no echo in a region drawn in the field view changes nothing. An
// open Teaching tab leaves the sensor's centre handle to the scene.

#include "geometry/teach_contour.h"
#include "scene/item_types.h"
#include "sensor_device.h"
#include "support/connection_rig.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtMath>
#include <cmath>

using rig::Window;

namespace {

// One address per test: a listening port is not free again at once.
constexpr const char *SensorHost = "127.0.0.120";
constexpr const char *SecondSensorHost = "127.0.0.121";
constexpr const char *ThirdSensorHost = "127.0.0.122";
constexpr const char *SerialSensorHost = "127.0.0.123";
constexpr const char *FourthSensorHost = "127.0.0.124";
constexpr int CaptureTimeoutMs = 8000;
constexpr int Offset = 200;

rig::SimOptions staticRoom()
{
    rig::SimOptions options;
    options.scene = QStringLiteral("room-static");
    return options;
}

// How far the still room lets a ray at this model angle reach.
double roomDistance(double degrees)
{
    fmsim::SceneLayout layout;
    fmsim::sceneLayoutNamed(QStringLiteral("room-static"), layout);
    return fmsim::SyntheticScene(layout).sample(degrees, 0, 0).distance;
}

void connectAndWaitForLiveData(Window &w, const char *host,
                               fmsim::SensorSimulator *serialSensor = nullptr)
{
    if (serialSensor) {
        w.action("SerialConnection")->trigger();
        QVERIFY(w.invoke("CreatOpenSerialPort", serialSensor->ptyPath()));
    } else {
        w.action("EthernetConnection")->trigger();
        QVERIFY(w.invoke("CreatEthernetPort", QString::fromLatin1(host)));
    }
    QVERIFY(w.waitForReadAll());
    QTRY_VERIFY_WITH_TIMEOUT(w.child<QPushButton>("ButtonTeachOut1")->isEnabled(),
                             CaptureTimeoutMs);
}

// Case 0's Out 1 chosen and live data from the sensor at host; what the case held then.
CaseArea teachOut1OfCaseZero(Window &w, const char *host)
{
    AreaProject.CurrentCase = 0;
    AreaProject.CurrentOutput = 0;
    connectAndWaitForLiveData(w, host);
    return AreaProject.Cases[0];
}

// Where an edge of the outline (sensor, corners, sensor) crosses the ray at this model angle;
// 0 when none does.
double reachAlong(const QList<QPoint> &corners, double degrees)
{
    QVector<QPointF> outline {QPointF(0, 0)};
    for (const QPoint &c : corners)
        outline.append(QPointF(c));
    outline.append(QPointF(0, 0));
    const QPointF e(std::cos(qDegreesToRadians(degrees)), std::sin(qDegreesToRadians(degrees)));
    double reach = 0;
    for (int i = 0; i + 1 < outline.size(); ++i) {
        const QPointF a = outline[i], d = outline[i + 1] - a;
        const double denominator = e.x() * d.y() - e.y() * d.x();
        if (std::abs(denominator) < 1e-12)
            continue;
        const double t = (a.x() * d.y() - a.y() * d.x()) / denominator;
        const double s = (a.x() * e.y() - a.y() * e.x()) / denominator;
        if (s >= 0 && s <= 1 && t > 0)
            reach = std::max(reach, t);
    }
    return reach;
}

} // namespace

class TestTeaching : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        rig::resetRecords();
        // Unsaved changes would make connecting ask before it reads the sensor.
        AreaProject.Modified = false;
    }
    void taughtAreaLiesInsideTheRoomAndUndoRestoresTheShape_data();
    void taughtAreaLiesInsideTheRoomAndUndoRestoresTheShape();
    void lostLinkDuringCaptureChangesNothing();
    void regionDrawnOnOpenFloorTeachesNothing();
    void offsetBeyondEveryEchoSaysSo();
    void openTeachingTabLeavesTheCentreHandleOfAnEmptyPolygon();
};

void TestTeaching::taughtAreaLiesInsideTheRoomAndUndoRestoresTheShape_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << false;
    QTest::newRow("serial") << true;
}

void TestTeaching::taughtAreaLiesInsideTheRoomAndUndoRestoresTheShape()
{
    QFETCH(bool, serial);
    rig::SimOptions options = staticRoom();
    options.pty = serial;
    const char *host = serial ? SerialSensorHost : SensorHost;
    auto sensor = rig::startSensor(host, options);
    Window w;
    AreaProject.CurrentCase = 0;
    AreaProject.CurrentOutput = 0;
    connectAndWaitForLiveData(w, host, serial ? sensor.get() : nullptr);
    const CaseArea before = AreaProject.Cases[0];
    QVERIFY(w.child<QPushButton>("ButtonTeachOut1")->toolTip().isEmpty());

    w.child<QSpinBox>("SpinRevolutionsOut1")->setValue(3);
    w.child<QSpinBox>("SpinDistanceOffsetOut1")->setValue(Offset);
    w.child<QComboBox>("MethodOut1")->setCurrentIndex(1);
    QTest::mouseClick(w.child<QPushButton>("ButtonTeachOut1"), Qt::LeftButton);
    auto *apply = w.child<QPushButton>("ButtonTeachApplyOut1");
    QTRY_VERIFY_WITH_TIMEOUT(!apply->isHidden(), CaptureTimeoutMs);
    QCOMPARE(AreaProject.Cases[0], before); // a preview changes nothing yet
    AreaProject.Modified = false;
    QTest::mouseClick(apply, Qt::LeftButton);

    const CaseArea &taught = AreaProject.Cases[0];
    fmsim::SceneLayout layout;
    fmsim::sceneLayoutNamed(QStringLiteral("room-static"), layout);
    QCOMPARE(taught.Out1Shape, int(Polygon));
    QVERIFY(taught.Out1Coord.size() >= 4);
    QVERIFY(taught.Out1Coord.size() <= MaxPolygonPoints);
    QVERIFY(AreaProject.Modified);
    QVERIFY(apply->isHidden());
    // The far corners of the room lie beyond the 5 m device's limit: samples cut to it are no
    // echo on either link, so the area comes back to the sensor there.
    const double limit = deviceTypeInfo(0).distanceLimit;
    int beyond = 0;
    for (double degrees = -44.0; degrees <= 224.0; degrees += 0.25) {
        if (roomDistance(degrees) < limit + 50)
            continue;
        ++beyond;
        QVERIFY2(reachAlong(taught.Out1Coord, degrees) <= TeachSensorHub + 1,
                 qPrintable(QStringLiteral("%1 mm taught at %2 degrees")
                                .arg(reachAlong(taught.Out1Coord, degrees))
                                .arg(degrees)));
    }
    QVERIFY(beyond > 0);
    // Every corner stays the offset short of the wall or pillar behind it (give or take the
    // whole millimetres of the cloud's points), and every edge inside the room's walls.
    for (int i = 0; i < taught.Out1Coord.size(); ++i) {
        const QPointF p(taught.Out1Coord[i]);
        const double degrees = qRadiansToDegrees(std::atan2(p.y(), p.x()));
        QVERIFY2(std::hypot(p.x(), p.y()) <= roomDistance(degrees) - Offset + 2,
                 qPrintable(QStringLiteral("%1, %2 beyond the room").arg(p.x()).arg(p.y())));
        const QPointF next
            = i + 1 < taught.Out1Coord.size() ? QPointF(taught.Out1Coord[i + 1]) : QPointF(0, 0);
        for (int s = 0; s <= 20; ++s) {
            const QPointF q = p + (next - p) * (s / 20.0);
            QVERIFY(std::abs(q.x()) < layout.wallRight && q.y() < layout.wallFront
                    && q.y() > layout.wallBack);
        }
    }

    w.action("Undo")->trigger();
    QCOMPARE(AreaProject.Cases[0], before);
}

void TestTeaching::lostLinkDuringCaptureChangesNothing()
{
    auto sensor = rig::startSensor(SecondSensorHost, staticRoom());
    Window w;
    const CaseArea before = teachOut1OfCaseZero(w, SecondSensorHost);
    w.child<QSpinBox>("SpinRevolutionsOut1")->setValue(100);
    QTest::mouseClick(w.child<QPushButton>("ButtonTeachOut1"), Qt::LeftButton);
    QVERIFY(!w.child<QProgressBar>("TeachProgressOut1")->isHidden());

    w.action("DisConnection")->trigger();

    QVERIFY(w.child<QProgressBar>("TeachProgressOut1")->isHidden());
    QVERIFY(w.child<QPushButton>("ButtonTeachApplyOut1")->isHidden());
    QVERIFY(!w.child<QPushButton>("ButtonTeachOut1")->isEnabled());
    QVERIFY(!w.child<QPushButton>("ButtonTeachOut1")->toolTip().isEmpty());
    QCOMPARE(w.prompts.messages.last().text,
             QCoreApplication::translate(
                 "TeachForm", "The link was lost during teaching. Nothing was changed."));
    QCOMPARE(AreaProject.Cases[0], before);
    // The status beside the form follows a language switch, as the form's own texts do.
    w.action("English")->trigger();
    QCOMPARE(w.child<QLabel>("TeachStatusOut1")->text(),
             QStringLiteral("The link was lost during teaching. Nothing was changed."));
}

void TestTeaching::regionDrawnOnOpenFloorTeachesNothing()
{
    auto sensor = rig::startSensor(ThirdSensorHost, staticRoom());
    Window w;
    const CaseArea before = teachOut1OfCaseZero(w, ThirdSensorHost);

    // "Select", then a drag in the field view from model (-1000, 1500) to (-500, 1000).
    auto *view = w.child<QGraphicsView>("graphicsView");
    view->centerOn(-750, -1250);
    QTest::mouseClick(w.child<QToolButton>("ButtonSelectOut1"), Qt::LeftButton);
    QWidget *viewport = view->viewport();
    const QPoint from = view->mapFromScene(QPointF(-1000, -1500));
    const QPoint to = view->mapFromScene(QPointF(-500, -1000));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(!w.child<QToolButton>("ButtonSelectOut1")->isChecked());
    const QRectF drawn(w.child<QSpinBox>("SpinCorner1Out1")->value(),
                       w.child<QSpinBox>("SpinCorner2Out1")->value(),
                       w.child<QSpinBox>("SpinSize1Out1")->value(),
                       w.child<QSpinBox>("SpinSize2Out1")->value());
    // Whole pixels of the view: a few millimetres either way.
    QVERIFY2(std::abs(drawn.left() + 1000) < 30 && std::abs(drawn.top() - 1000) < 30
                 && std::abs(drawn.width() - 500) < 60 && std::abs(drawn.height() - 500) < 60,
             qPrintable(QStringLiteral("region %1, %2, %3 x %4")
                            .arg(drawn.left())
                            .arg(drawn.top())
                            .arg(drawn.width())
                            .arg(drawn.height())));

    w.child<QSpinBox>("SpinRevolutionsOut1")->setValue(2);
    const int messages = w.prompts.messages.size();
    QTest::mouseClick(w.child<QPushButton>("ButtonTeachOut1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.prompts.messages.size() > messages, CaptureTimeoutMs);
    QCOMPARE(
        w.prompts.messages.last().text,
        QCoreApplication::translate("TeachForm", "No echo inside the region: nothing was taught."));
    QVERIFY(w.child<QPushButton>("ButtonTeachApplyOut1")->isHidden());
    QCOMPARE(AreaProject.Cases[0], before);
}

void TestTeaching::offsetBeyondEveryEchoSaysSo()
{
    auto sensor = rig::startSensor(FourthSensorHost, staticRoom());
    Window w;
    const CaseArea before = teachOut1OfCaseZero(w, FourthSensorHost);
    w.child<QSpinBox>("SpinRevolutionsOut1")->setValue(2);
    w.child<QSpinBox>("SpinDistanceOffsetOut1")->setValue(9000);
    const int messages = w.prompts.messages.size();
    QTest::mouseClick(w.child<QPushButton>("ButtonTeachOut1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.prompts.messages.size() > messages, CaptureTimeoutMs);
    QCOMPARE(w.prompts.messages.last().text,
             QCoreApplication::translate("TeachForm",
                                         "The distance offset of %1 mm reaches beyond every echo "
                                         "inside the region: nothing was taught.")
                 .arg(9000));
    QVERIFY(w.child<QPushButton>("ButtonTeachApplyOut1")->isHidden());
    QCOMPARE(AreaProject.Cases[0], before);
}

void TestTeaching::openTeachingTabLeavesTheCentreHandleOfAnEmptyPolygon()
{
    // With the distance display off the region drawn over the whole field must not take the
    // live item's place over the sensor.
    Window w;
    AreaProject.CurrentCase = 0;
    AreaProject.CurrentOutput = 0;
    AreaProject.Cases[0] = CaseArea();
    w.action("Distance")->trigger();
    QVERIFY(!w.action("Distance")->isChecked());
    w.child<QTabWidget>("TableCoordinatesOut1")->setCurrentWidget(w.child<QWidget>("TeachingOut1"));
    QTabBar *outputs = w.child<QTabWidget>("AreaEditTab")->tabBar();
    QTest::mouseClick(outputs, Qt::LeftButton, Qt::NoModifier, outputs->tabRect(0).center());

    QGraphicsScene *scene = w.child<QGraphicsView>("graphicsView")->scene();
    QList<QGraphicsItem *> handles;
    for (QGraphicsItem *item : scene->items()) {
        if (FieldItemType::isHandle(item->type()))
            handles.append(item);
    }
    QCOMPARE(handles.size(), 1);
    QCOMPARE(handles[0]->pos(), QPointF(0, 0));
    QCOMPARE(scene->itemAt(QPointF(0, 0), QTransform()), handles[0]);
}

FIELDMARK_TEST_MAIN(TestTeaching)
#include "test_teaching.moc"
