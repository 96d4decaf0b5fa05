// Teaching an output from the simulated sensor's still room: the taught area lies inside the
// room's walls minus the offset, replaces the output's shape as one undo step, and a capture
// that loses its link or finds no echo in a region drawn in the field view changes nothing.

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
#include <QToolButton>
#include <QtMath>
#include <cmath>

using rig::Window;

namespace {

// One address per test: a listening port is not free again at once.
constexpr const char *SensorHost = "127.0.0.120";
constexpr const char *SecondSensorHost = "127.0.0.121";
constexpr const char *ThirdSensorHost = "127.0.0.122";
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

void connectAndWaitForLiveData(Window &w, const char *host)
{
    w.action("EthernetConnection")->trigger();
    QVERIFY(w.invoke("CreatEthernetPort", QString::fromLatin1(host)));
    QVERIFY(w.waitForReadAll());
    QTRY_VERIFY_WITH_TIMEOUT(w.child<QPushButton>("ButtonTeachOut1")->isEnabled(),
                             CaptureTimeoutMs);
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
    void taughtAreaLiesInsideTheRoomAndUndoRestoresTheShape();
    void lostLinkDuringCaptureChangesNothing();
    void regionDrawnOnOpenFloorTeachesNothing();
};

void TestTeaching::taughtAreaLiesInsideTheRoomAndUndoRestoresTheShape()
{
    auto sensor = rig::startSensor(SensorHost, staticRoom());
    Window w;
    AreaProject.CurrentCase = 0;
    AreaProject.CurrentOutput = 0;
    connectAndWaitForLiveData(w, SensorHost);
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
    AreaProject.CurrentCase = 0;
    AreaProject.CurrentOutput = 0;
    connectAndWaitForLiveData(w, SecondSensorHost);
    const CaseArea before = AreaProject.Cases[0];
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
    AreaProject.CurrentCase = 0;
    AreaProject.CurrentOutput = 0;
    connectAndWaitForLiveData(w, ThirdSensorHost);
    const CaseArea before = AreaProject.Cases[0];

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

FIELDMARK_TEST_MAIN(TestTeaching)
#include "test_teaching.moc"
