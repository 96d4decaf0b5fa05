/*
 * Feeds an AreaWatch with made-up scans, port reports and a clock set by hand, then reads back its
 * texts and the point classes that a live item colours. Rig ties the watch to a project, a store,
 * a verification and a time, and the tests change those members before they call the watch. A
 * revolution brings the counts up to date, and port reports are compared with them. A disagreement
 * is said only after it has lasted long enough, for the case the inputs select, and if that case
 * was found equal and not edited since.
 */
#include "support/test_main.h"

#include "geometry/area_points.h"
#include "geometry/scan_polygon.h"
#include "scene/area_watch.h"
#include "scene/paint_outline.h"

#include <QImage>
#include <QPainter>
#include <QStatusBar>
#include <memory>

namespace {

// Out 1 the rectangle x -2000..2000, y 0..4000 (model); Out 2 a fan of radius 3000 over it;
// Out 3 a straight cut of that at y 1000.
CaseArea nestedAreas()
{
    // The areas are nested, so a point counts for each output around it: (300, 500) is in all
    // three, (0, 2500) in Out 1 and Out 2, and (1900, 3900) in Out 1 alone, being 4338 from the
    // sensor and so beyond the fan.
    CaseArea c;
    c.Out1Shape = Rectangle;
    c.Out1Coord = {{-2000, 4000}, {2000, 4000}, {2000, 0}, {-2000, 0}};
    c.Out2Shape = Fan;
    c.Out2Coord = {{0, 3000}};
    c.Out3Shape = Straight;
    c.Out3Coord = {{0, 1000}};
    return c;
}

// A full comparison with no difference recorded, the state in which the watch may report a
// disagreement. Tests spoil one part of it at a time.
Verification matchingVerification()
{
    Verification v;
    v.complete = true;
    v.casesCompared = CaseCount;
    v.channelsCompared = true;
    v.parametersCompared = true;
    v.areasCompared.fill(true);
    return v;
}

// A serial scan whose every sample reads distance, except the samples straight ahead (270,
// the model's +y) and at 45 degrees to the right (180).
void serialScan(SCAN_STORE &store, int distance, int ahead, int right)
{
    store.ConnectType = Link::Serial;
    // The fill has to come first, since the two special samples overwrite it.
    store.Distance.fill(static_cast<uint16_t>(distance));
    store.Distance[270] = static_cast<uint16_t>(ahead);
    store.Distance[180] = static_cast<uint16_t>(right);
}

void cloud(SCAN_STORE &store, const QList<QPoint> &modelPoints)
{
    store.ConnectType = Link::Ethernet;
    store.PointCount = modelPoints.size();
    for (int i = 0; i < modelPoints.size(); ++i) {
        store.DistanceX[i] = modelPoints[i].x();
        // Model y points up and the store's y down, so the sign changes. Entries beyond PointCount
        // keep their old values.
        store.DistanceY[i] = -modelPoints[i].y();
    }
}

// Holds all that the watch points to. The callbacks capture this, so a Rig must stay where it was
// built and not be copied or moved.
struct Rig
{
    Rig()
    {
        project.CurrentCase = 7;
        project.Cases[7] = nestedAreas();
        // The compared cases equal the project's, so case 7 counts as unedited until a test
        // changes it.
        verification->comparedCases = project.Cases;
        // The verification and the time are fetched through callbacks, so later changes to the
        // members reach the watch.
        watch = std::make_unique<AreaWatch>(
            &project, &store, &type, &bar, [this] { return verification; }, [this] { return now; });
    }

    AREA_PROJECT project;
    SCAN_STORE store;
    DEVICETYPE type = LASER_20;
    QStatusBar bar;
    std::optional<Verification> verification = matchingVerification();
    // The watch's clock in milliseconds. It moves only when a test sets it.
    qint64 now = 0;
    // Declared last and therefore destroyed first, while the objects it points to still exist.
    std::unique_ptr<AreaWatch> watch;
};

} // namespace

class TestAreaWatch : public QObject
{
    Q_OBJECT

private slots:
    void countsFollowTheLastRevolution_data();
    void countsFollowTheLastRevolution();
    void cloudDrawsInsidePointsInTheirOutputsColour();
    void lastingDisagreementIsSaid_data();
    void lastingDisagreementIsSaid();
    void closingTheLinkClearsTheReadOut();
};

void TestAreaWatch::countsFollowTheLastRevolution_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QString>("counts");

    const auto text = [](int a, int b, int c) {
        return QStringLiteral("Points inside: Out 1 %1, Out 2 %2, Out 3 %3").arg(a).arg(b).arg(c);
    };
    QTest::newRow("cloud, nothing near")
        << false << QList<QPoint> {{5000, 5000}, {-3000, 100}} << text(0, 0, 0);
    // The counts add up through the nesting: three points in Out 1, two of them in Out 2, one in
    // Out 3.
    QTest::newRow("cloud, one in each")
        << false << QList<QPoint> {{1900, 3900}, {0, 2500}, {300, 500}} << text(3, 2, 1);
    // The origin lies on the rectangle's edge, yet a point there stands for a missing echo and
    // must not count.
    QTest::newRow("cloud, no echo at the sensor")
        << false << QList<QPoint> {{0, 0}, {0, 0}, {100, 3500}} << text(1, 0, 0);
    QTest::newRow("cloud, behind the sensor")
        << false << QList<QPoint> {{0, -500}, {1000, -10}} << text(0, 0, 0);
    // Serial: every sample at 10 m (outside), then ahead and 45° right as given by x, y.
    QTest::newRow("serial, all far") << true << QList<QPoint> {{10000, 10000}} << text(0, 0, 0);
    // Ahead is (0, 800), inside all three. Right is 2000 at 45 degrees, about (1414, 1414), which
    // is above the cut at y 1000 and so not in Out 3.
    QTest::newRow("serial, ahead in Out 3, right in Out 2")
        << true << QList<QPoint> {{10000, 800}, {10000, 2000}} << text(2, 2, 1);
    // At 1.5 m the samples from 0.5° to 179.5° lie in Out 1 and Out 2 (0° and 180° lie on the
    // rectangle's edge at y 0); below y 1000, that is under 41.8° from either side, in Out 3.
    QTest::newRow("serial, all at 1.5 m")
        << true << QList<QPoint> {{1500, 1500}, {1500, 1500}} << text(359, 359, 2 * 83);
}

void TestAreaWatch::countsFollowTheLastRevolution()
{
    QFETCH(bool, serial);
    QFETCH(QList<QPoint>, points);
    QFETCH(QString, counts);
    Rig rig;
    // Serial rows pack distances into points: the first x is the distance all round, the first y
    // the one ahead, the second y the one to the right. With a single point its y serves for both.
    if (serial)
        serialScan(rig.store, points[0].x(), points[0].y(),
                   points.size() > 1 ? points[1].y() : points[0].y());
    else
        cloud(rig.store, points);
    QVERIFY(rig.watch->countsText().isEmpty());

    rig.watch->revolutionArrived();

    QCOMPARE(rig.watch->countsText(), counts);
    // Each sample gets an entry, also those outside the areas, so that the entries line up with
    // the scan.
    QCOMPARE(rig.watch->areaPoints().area.size(), serial ? ScanSamples : points.size());
    // No ports have been reported yet, so there is nothing to disagree with.
    QVERIFY(rig.watch->disagreementText().isEmpty());
}

void TestAreaWatch::cloudDrawsInsidePointsInTheirOutputsColour()
{
    Rig rig;
    rig.store.DispMode = 1;
    // One point for each colour: in Out 1 only, in Out 2, in Out 3, and outside. A point in
    // several areas takes the colour of the innermost, so (0, 500) is drawn as Out 3.
    cloud(rig.store, {{0, 3800}, {0, 2500}, {0, 500}, {5000, 5000}});
    rig.watch->revolutionArrived();
    double scale = 0.05;
    PAINT_OUTLINE item(48000, 48000, &rig.store, &scale);
    // The item is given the address of the watch's points, so the watch has to outlive its
    // painting.
    item.showAreaPoints(&rig.watch->areaPoints());

    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(300, 300);
    painter.scale(scale, scale);
    item.paint(&painter, nullptr, nullptr);
    painter.end();

    // Model (x, y) is pixel (300 + x/20, 300 - y/20).
    QCOMPARE(image.pixel(300, 300 - 190), AreaPointColour(0).rgba());
    QCOMPARE(image.pixel(300, 300 - 125), AreaPointColour(1).rgba());
    QCOMPARE(image.pixel(300, 300 - 25), AreaPointColour(2).rgba());
    // 5000 / 20 = 250 pixels right and up; a point outside the areas keeps the plain green.
    QCOMPARE(image.pixel(300 + 250, 300 - 250), QColor(Qt::green).rgba());
}

void TestAreaWatch::lastingDisagreementIsSaid_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<uint>("outputs");
    QTest::addColumn<int>("inputCase");
    QTest::addColumn<QString>("verification"); // "equal", "differs" or "edited since"
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<QString>("said");

    const QList<QPoint> inOut1 = {{1900, 3900}};
    const QString prefix = QStringLiteral("The sensor disagrees with the areas shown: ");
    const QString equal = QStringLiteral("equal");
    // Case 7 has an on delay of 5 (100 ms) and an off delay of 10 (200 ms).
    QTest::newRow("agreeing") << inOut1 << 1u << 7 << equal << 5000 << QString();
    // The wait is the on delay plus a second, 100 + 1000 = 1100 ms. At exactly 1100 nothing is
    // said yet; one millisecond later it is.
    QTest::newRow("off with points, within the on delay and a second")
        << inOut1 << 0u << 7 << equal << 1100 << QString();
    QTest::newRow("off with points, longer")
        << inOut1 << 0u << 7 << equal << 1101
        << prefix + QStringLiteral("Out 1 stays off with 1 points inside its area");
    QTest::newRow("on without points, within the off delay and a second")
        << QList<QPoint> {{9000, 9000}} << 1u << 7 << equal << 1200 << QString();
    // The outputs are bits, the lowest for Out 1: 5 is Out 1 and Out 3. Out 2 is off with no
    // points, which agrees, so it is not named. The off delay makes the limit 200 + 1000 = 1200
    // ms.
    QTest::newRow("on without points, longer")
        << QList<QPoint> {{9000, 9000}} << 5u << 7 << equal << 1201
        << prefix
            + QStringLiteral("Out 1 stays on with no point inside its area; Out 3 stays on with "
                             "no point inside its area");
    // The sensor is working with case 8 while case 7 is shown, so its outputs say nothing about
    // the areas shown.
    QTest::newRow("another case selected by the inputs")
        << inOut1 << 0u << 8 << equal << 5000 << QString();
    QTest::newRow("no verification found the case equal")
        << inOut1 << 0u << 7 << QStringLiteral("differs") << 5000 << QString();
    QTest::newRow("the case edited since it was found equal")
        << inOut1 << 0u << 7 << QStringLiteral("edited since") << 5000 << QString();
}

void TestAreaWatch::lastingDisagreementIsSaid()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(uint, outputs);
    QFETCH(int, inputCase);
    QFETCH(QString, verification);
    QFETCH(int, elapsedMs);
    QFETCH(QString, said);
    Rig rig;
    // The delays must be set before the cases are copied below, or case 7 would count as edited
    // and the watch would stay silent.
    rig.project.Cases[7].OpenDelay = 5;
    rig.project.Cases[7].CloseDelay = 10;
    // As they were when the sensor was found equal.
    rig.verification->comparedCases = rig.project.Cases;
    if (verification == QLatin1String("differs")) {
        VerificationDifference difference;
        difference.caseIndex = 7;
        rig.verification->differenceRecords = {difference};
    }
    if (verification == QLatin1String("edited since"))
        rig.project.Cases[7].Out1Coord[0].setX(-1950);
    cloud(rig.store, points);

    // This first pair of calls at time 0 starts the waiting time.
    rig.watch->revolutionArrived();
    rig.watch->portsReported(uint(inputCase), outputs);
    // Revolutions and reports go on arriving while the disagreement lasts.
    for (int t = 0; t <= elapsedMs; t += 100) {
        // Steps of 100 ms end at 1100 for the 1101 row, so the limit is passed only by the single
        // report after the loop.
        rig.now = t;
        rig.watch->revolutionArrived();
        rig.watch->portsReported(uint(inputCase), outputs);
    }
    rig.now = elapsedMs;
    rig.watch->portsReported(uint(inputCase), outputs);

    QCOMPARE(rig.watch->disagreementText(), said);
    // Silent rows have nothing to take back. For the others a report with Out 1 on exactly when
    // points lie in it clears the text at once, without the clock moving.
    if (said.isEmpty())
        return;
    // As soon as they agree again, it is no longer said.
    rig.watch->portsReported(uint(inputCase), rig.watch->areaPoints().counts[0] > 0 ? 1u : 0u);
    QCOMPARE(rig.watch->disagreementText(), QString());
}

void TestAreaWatch::closingTheLinkClearsTheReadOut()
{
    Rig rig;
    cloud(rig.store, {{1900, 3900}});
    rig.watch->revolutionArrived();
    rig.watch->portsReported(7, 0);
    // Well past the waiting time, so the disagreement is really shown before the link closes and
    // the clearing can be seen.
    rig.now = 5000;
    rig.watch->portsReported(7, 0);
    QVERIFY(!rig.watch->disagreementText().isEmpty());

    rig.watch->linkClosed();

    QVERIFY(rig.watch->countsText().isEmpty());
    QVERIFY(rig.watch->disagreementText().isEmpty());
    // The classified points go too, so no colours of an old revolution remain for the live item.
    QVERIFY(rig.watch->areaPoints().area.isEmpty());
}

FIELDMARK_TEST_MAIN(TestAreaWatch)
#include "test_area_watch.moc"
