/*
 * Paints the output areas, the live scan items and the case thumbnails into off-screen images and
 * compares chosen pixels with the colours that the case and scan data should give. A test fills in
 * the project or the store, paints, and may change the data and paint again with the same items,
 * which must pick up the new values by themselves. The three output items are chained by signals
 * sent while painting: each hands an outline to the next, from which the dependent shapes are
 * derived. Live items read the scan store, and one test compares their line with the same points
 * drawn by plain QPainter calls.
 */
#include "support/test_main.h"

#include "geometry/scan_polygon.h"
#include "model/records.h"
#include "scene/paint_out1.h"
#include "scene/paint_out2.h"
#include "scene/paint_out3.h"
#include "scene/paint_outline.h"
#include "scene/paint_strength.h"
#include "scene/paint_table.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Width and height of the field in model units. Centred on the sensor this gives -6000 to 6000 on
// both axes, exactly the source rectangle that renderScene uses.
const double Extent = 12000;

// The scene at 1/20 scale in a 600 x 600 image: model (x, y) lands on (300 + x/20, 300 - y/20).
QImage renderScene(QGraphicsScene &scene)
{
    QImage image(600, 600, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be filled first; white is also what
    // isWhite takes as nothing drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    // 600 / 12000 is the 1/20 scale. Source and target are both square, so keeping the aspect
    // ratio adds no margin.
    scene.render(&painter, QRectF(0, 0, 600, 600), QRectF(-6000, -6000, 12000, 12000));
    return image;
}

// Image rows count downwards, hence the minus for y. Integer division drops the fraction, so
// points less than 20 units from an axis land on the axis pixel. Example: (-600, -300) is pixel
// (270, 315). An x of 6000 would give column 600, just outside the image.
QRgb modelPixel(const QImage &image, int x, int y)
{
    return image.pixel(300 + x / 20, 300 - y / 20);
}

bool isWhite(QRgb c)
{
    // The margin of five levels lets rounding pass as white while a visible tint fails in at least
    // one channel.
    return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250;
}

// Out 1 yellow over white: blue shows the alpha (200 gives about 155, 125 about 193).
int yellowBlue(QRgb c)
{
    // Yellow has full red and green, so over white only blue drops, and it drops further the more
    // opaque the fill is.
    return qBlue(c);
}

// A scene with the three output items wired together. The project is held by pointer and must
// outlive it.
struct AreaScene
{
    explicit AreaScene(AREA_PROJECT *project)
    {
        out1 = new PAINT_OUT1(Extent, Extent, project);
        out2 = new PAINT_OUT2(Extent, Extent, project);
        out3 = new PAINT_OUT3(Extent, Extent, project);
        // From here the scene owns the items and deletes them with itself; the raw pointers below
        // are only for looking at them.
        scene.addItem(out1);
        scene.addItem(out2);
        scene.addItem(out3);
        // All objects live in one thread, so the slot runs inside the emit and the next item has
        // its outline before the emitting call returns.
        QObject::connect(out1, &PAINT_OUT1::PaintOut1Path, out2, &PAINT_OUT2::PaintOut1Path);
        QObject::connect(out2, &PAINT_OUT2::PaintOut2Path, out3, &PAINT_OUT3::PaintOut2Path);
    }

    QGraphicsScene scene;
    PAINT_OUT1 *out1;
    PAINT_OUT2 *out2;
    PAINT_OUT3 *out3;
};

// Two corners 1000 to either side of the y axis at y 4000. Along x 0 the tests take points up to y
// 3500 as inside and y 4500 as outside.
const QList<QPoint> Tower = {{-1000, 4000}, {1000, 4000}};

} // namespace

class TestAreaItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no case or scan data
    // carries over.
    void init();

    void itemsCoverTheWholeSceneInTheirZOrder();
    void currentOutputIsLessTransparent();
    void outlinesTravelFromOutputToOutput();
    void outputWithoutItsRuleLeavesNothingToDeriveFrom();
    void onePaintShowsTheNewDependentArea_data();
    void onePaintShowsTheNewDependentArea();
    void outThreeAfterRatioDerivesFromOutOne();

    void liveGraphFillsTheScannedFan();
    void liveSpikeReachesStraightAhead();
    void emptyEthernetCloudIsOnePointAtTheSensor();
    void unknownModesDrawNothing();
    void fastLineLooksLikeThePlainLine_data();
    void fastLineLooksLikeThePlainLine();

    void thumbnailArcReachesFiftyPixels();
    void thumbnailFanIsHalfThePolygonsReach();
    void thumbnailRatioStillDrawsLaterOutputsAtFullScale();
    void emptyThumbnailShowsOnlyTheCross();

private:
    // The items keep pointers to the project and the store. Both are replaced in init, so items
    // and scenes must not live longer than the test that made them.
    std::unique_ptr<AREA_PROJECT> m_project;
    std::unique_ptr<SCAN_STORE> m_store;
};

void TestAreaItems::init()
{
    m_project = std::make_unique<AREA_PROJECT>();
    // The project's field has the same size as the items, so both describe the same square.
    m_project->FieldWidth = Extent;
    m_project->FieldHeight = Extent;
    m_store = std::make_unique<SCAN_STORE>();
}

void TestAreaItems::itemsCoverTheWholeSceneInTheirZOrder()
{
    AreaScene s(m_project.get());
    // The size is spread evenly around the origin: 12000 / 2 = 6000 on each side of the sensor.
    QCOMPARE(s.out1->boundingRect(), QRectF(-6000, -6000, 12000, 12000));
    QCOMPARE(s.out3->shape().boundingRect(), QRectF(-6000, -6000, 12000, 12000));
    QCOMPARE(s.out1->zValue(), 1.0);
    QCOMPARE(s.out2->zValue(), 2.0);
    QCOMPARE(s.out3->zValue(), 3.0);

    // A larger field is set on an existing item, which must recentre its rectangle: 120000 / 2 =
    // 60000.
    s.out2->SetSceneSize(120000, 120000);
    QCOMPARE(s.out2->boundingRect(), QRectF(-60000, -60000, 120000, 120000));
}

void TestAreaItems::currentOutputIsLessTransparent()
{
    // Case 7 rather than 0, so the tower shows only if the item follows CurrentCase.
    m_project->Cases[7].Out1Coord = Tower;
    m_project->CurrentCase = 7;
    AreaScene s(m_project.get());

    // CurrentOutput counts from 0, so 0 means Out 1 is being edited and 1 means Out 2 is.
    m_project->CurrentOutput = 0;
    const QRgb current = modelPixel(renderScene(s.scene), 0, 2000);
    m_project->CurrentOutput = 1;
    const QRgb other = modelPixel(renderScene(s.scene), 0, 2000);

    QCOMPARE(qRed(current), 255);
    // Two levels of tolerance cover the rounding of the blend; the two expected values lie 38
    // apart and cannot be confused.
    QVERIFY(qAbs(yellowBlue(current) - 155) <= 2);
    QVERIFY(qAbs(yellowBlue(other) - 193) <= 2);
}

void TestAreaItems::outlinesTravelFromOutputToOutput()
{
    CaseArea &c = m_project->Cases[0];
    c.Out1Coord = Tower;
    c.Out2Shape = Fan;
    c.Out2Coord = {{0, 3000}};
    c.Out3Shape = Straight;
    c.Out3Coord = {{0, 1000}};
    m_project->CurrentOutput = 2;
    AreaScene s(m_project.get());
    // The outline is sent during painting, so the spy has to be in place before the render.
    QSignalSpy out1Spy(s.out1, &PAINT_OUT1::PaintOut1Path);

    // Green tells the three colours apart in the checks below: under 60 for red, between 100 and
    // 200 for orange, above 240 for yellow. The sampled heights 500, 2000, 3500 and 4500 fall one
    // in each band.
    const QImage image = renderScene(s.scene);
    QCOMPARE(out1Spy.count(), 1);
    // Each item keeps the outline it was sent: Out 2 that of the tower, Out 3 that of the fan.
    // Scene y points down, so the tops are -4000 and -3000, a difference of 1000.
    QCOMPARE(s.out3->previousOutline().boundingRect().top(),
             s.out2->previousOutline().boundingRect().top() + 1000);

    // Red Out 3 up to 1000, orange Out 2 up to 3000, yellow Out 1 above.
    QVERIFY(qGreen(modelPixel(image, 0, 500)) < 60);
    const QRgb fan = modelPixel(image, 0, 2000);
    QVERIFY(qGreen(fan) > 100 && qGreen(fan) < 200);
    QVERIFY(qGreen(modelPixel(image, 0, 3500)) > 240);
    QVERIFY(qBlue(modelPixel(image, 0, 3500)) < 200);
    QVERIFY(isWhite(modelPixel(image, 0, 4500)));
}

void TestAreaItems::outputWithoutItsRuleLeavesNothingToDeriveFrom()
{
    CaseArea &c = m_project->Cases[0];
    c.Out1Coord = Tower;
    c.Out2Shape = Ratio;
    // 8000 is beyond the tower's height of 4000, so Out 2 would cover y 3500 as long as it has a
    // tower to derive from.
    c.Out2Coord = {{0, 8000}};
    AreaScene s(m_project.get());
    // This first paint hands the tower to Out 2, so there is an old outline that could wrongly
    // survive the edit.
    QVERIFY(!isWhite(modelPixel(renderScene(s.scene), 0, 3500)));

    c.Out1Shape = Arc; // two points are needed, the tower has two...
    c.Out1Coord = {{0, 1000}}; // ...but now only one
    QSignalSpy out1Spy(s.out1, &PAINT_OUT1::PaintOut1Path);
    const QImage image = renderScene(s.scene);
    // An arc with one point gives no outline and no signal, so Out 2 has to drop what it holds
    // without being told by Out 1.
    QCOMPARE(out1Spy.count(), 0);
    QVERIFY(isWhite(modelPixel(image, 0, 3500))); // no old tower lingers in Out 2
    QVERIFY(isWhite(modelPixel(image, 0, 500)));
}

void TestAreaItems::onePaintShowsTheNewDependentArea_data()
{
    QTest::addColumn<bool>("caseChange");
    QTest::addColumn<QPoint>("dependent");
    QTest::addColumn<QPoint>("reference");

    // After the edit Out 1 is the wide triangle; the dependent point lies in the new Out 2
    // (or Out 3), the reference point in the same areas but that one. Before the edit both
    // lay outside the tower.
    const QPoint inOut2(1500, 2000);
    // Worked on the wide triangle: its edge from the sensor to (3000, 2500) passes x 1500 at y
    // 1250, so both points are in Out 1. Out 2 ends at 2200 and thus holds y 2000 but not 2400.
    const QPoint beyondOut2(1500, 2400);
    const QPoint inOut3(1000, 1200);
    // At x 1000 the triangle's edge is at y 833. Out 3 ends at 1500, so it holds y 1200 but not
    // 1800, while Out 2 holds both.
    const QPoint beyondOut3(1000, 1800);
    QTest::newRow("case change, Out 2") << true << inOut2 << beyondOut2;
    QTest::newRow("case change, Out 3") << true << inOut3 << beyondOut3;
    QTest::newRow("typed corners, Out 2") << false << inOut2 << beyondOut2;
    QTest::newRow("typed corners, Out 3") << false << inOut3 << beyondOut3;
}

void TestAreaItems::onePaintShowsTheNewDependentArea()
{
    QFETCH(bool, caseChange);
    QFETCH(QPoint, dependent);
    QFETCH(QPoint, reference);

    const QList<QPoint> wide = {{-3000, 2500}, {3000, 2500}};
    // All cases get the same areas, so switching to case 1 changes nothing but the Out 1 corners
    // set below.
    for (CaseArea &c : m_project->Cases) {
        c.Out1Coord = Tower;
        c.Out2Shape = Straight;
        c.Out2Coord = {{0, 2200}};
        c.Out3Shape = Straight;
        c.Out3Coord = {{0, 1500}};
    }
    m_project->Cases[1].Out1Coord = wide;
    // Out 1 being edited lies on top and paints last, as the scene controller orders them.
    m_project->CurrentOutput = 0;
    AreaScene s(m_project.get());
    // With Out 1 at 3 and Out 3 at 1 the painting order is reversed: the dependent items come
    // before the one they derive from. An outline sent only in Out 1's own turn would reach them
    // one paint too late.
    s.out1->setZValue(3);
    s.out3->setZValue(1);
    QImage image = renderScene(s.scene);
    // Both points lie outside the tower and must look alike now; otherwise the difference checked
    // after the edit would prove nothing.
    QCOMPARE(modelPixel(image, dependent.x(), dependent.y()),
             modelPixel(image, reference.x(), reference.y()));

    if (caseChange)
        m_project->CurrentCase = 1;
    else
        m_project->Cases[0].Out1Coord = wide;
    // One render only, with no update call in between. A second one would hide an area that lags a
    // paint behind.
    image = renderScene(s.scene);
    QVERIFY(modelPixel(image, dependent.x(), dependent.y())
            != modelPixel(image, reference.x(), reference.y()));
}

void TestAreaItems::outThreeAfterRatioDerivesFromOutOne()
{
    CaseArea &c = m_project->Cases[0];
    c.Out1Coord = Tower;
    c.Out2Shape = Ratio;
    // 2000 against the tower's 4000 shows Out 2 at half height.
    c.Out2Coord = {{0, 2000}};
    c.Out3Shape = Ratio;
    c.Out3Coord = {{0, 8000}};
    m_project->CurrentOutput = 2;
    AreaScene s(m_project.get());
    QSignalSpy out2Spy(s.out2, &PAINT_OUT2::PaintOut2Path);
    const QImage image = renderScene(s.scene);
    QCOMPARE(out2Spy.count(), 1);
    // After a ratio, Out 2 passes on the outline it received itself, not its own halved shape.
    QCOMPARE(out2Spy.at(0).at(0).value<QPainterPath>(), s.out2->previousOutline());
    // Out 3 (red, on top) covers the full tower although Out 2 shows it at half height.
    QVERIFY(qGreen(modelPixel(image, 0, 3500)) < 60);
}

void TestAreaItems::liveGraphFillsTheScannedFan()
{
    m_store->Distance.fill(1000);
    double scale = 0.05;
    QGraphicsScene scene;
    // The scene takes ownership of the item. The scale is passed by address, so the variable has
    // to outlive the painting; 0.05 matches the 1/20 of renderScene.
    scene.addItem(new PAINT_OUTLINE(Extent, Extent, m_store.get(), &scale));
    const QImage image = renderScene(scene);
    const QRgb ahead = modelPixel(image, 0, 500);
    // Red clearly below green means the fan is tinted green, not merely off white.
    QVERIFY(qGreen(ahead) > 240 && qRed(ahead) < 220);
    QVERIFY(!isWhite(modelPixel(image, -600, -300))); // 206 degrees, inside the field
    QVERIFY(isWhite(modelPixel(image, 0, -600))); // behind the sensor
    QVERIFY(isWhite(modelPixel(image, 0, 1200))); // beyond the distances
}

void TestAreaItems::liveSpikeReachesStraightAhead()
{
    m_store->DispMode = 2;
    // Samples are half a degree apart and start at -45 degrees, so sample 270 points to 135 - 45 =
    // 90 degrees, straight ahead.
    m_store->Intensity[270] = 4000;
    double scale = 0.05;
    QGraphicsScene scene;
    auto *strength = new PAINT_STRENGTH(Extent, Extent, m_store.get(), &scale);
    scene.addItem(strength);
    QCOMPARE(strength->zValue(), 5.0);
    const QImage image = renderScene(scene);
    // The spike of 4000 must pass y 3000 and end before y 4200.
    const QRgb line = modelPixel(image, 0, 3000);
    QVERIFY(qBlue(line) > 200 && qRed(line) < 60);
    QVERIFY(isWhite(modelPixel(image, 0, 4200)));
}

void TestAreaItems::emptyEthernetCloudIsOnePointAtTheSensor()
{
    m_store->ConnectType = 1;
    m_store->DispMode = 1;
    m_store->PointCount = 0;
    m_store->DistanceX[0] = 2000; // beyond the count: not drawn
    double scale = 0.05;
    QGraphicsScene scene;
    scene.addItem(new PAINT_OUTLINE(Extent, Extent, m_store.get(), &scale));
    const QImage image = renderScene(scene);
    // The origin maps to the corner between four pixels, so a small dot there may fall on either
    // side of it.
    QVERIFY(!isWhite(image.pixel(300, 300)) || !isWhite(image.pixel(299, 299)));
    QVERIFY(isWhite(modelPixel(image, 2000, 0)));
}

void TestAreaItems::unknownModesDrawNothing()
{
    // The same distances as in liveGraphFillsTheScannedFan, where this pixel is filled, so an
    // empty image can only come from the mode.
    m_store->Distance.fill(1000);
    double scale = 0.05;
    QGraphicsScene scene;
    scene.addItem(new PAINT_OUTLINE(Extent, Extent, m_store.get(), &scale));
    m_store->DispMode = 3;
    QVERIFY(isWhite(modelPixel(renderScene(scene), 0, 500)));
    // DispMode is put back to 0 first, so that the second render tests the connection type by
    // itself.
    m_store->DispMode = 0;
    m_store->ConnectType = 2;
    QVERIFY(isWhite(modelPixel(renderScene(scene), 0, 500)));
}

namespace {
// Green or light green: covered by the line at least in part.
bool lineAt(const QImage &image, int x, int y)
{
    // Green over white lowers red with coverage; under 230 means about a tenth of the pixel or
    // more is covered.
    return qRed(image.pixel(x, y)) < 230;
}

// Every line pixel of one image has a line pixel at most one pixel away in the other.
int unmatchedLinePixels(const QImage &a, const QImage &b)
{
    int unmatched = 0;
    // The outermost rows and columns are left out so that the 3 x 3 neighbourhood stays inside the
    // image.
    for (int y = 1; y < a.height() - 1; ++y) {
        for (int x = 1; x < a.width() - 1; ++x) {
            // Only pixels more than half covered need a partner, while lineAt accepts a faint one.
            // Differences at antialiased edges therefore do not count.
            if (qRed(a.pixel(x, y)) >= 128)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = lineAt(b, x + dx, y + dy);
            unmatched += near ? 0 : 1;
        }
    }
    return unmatched;
}

// The scans the line display is compared with the plain drawing on.
enum class LineScan {
    Room, // a wavy room contour with noise and a few spikes, as an Ethernet revolution
    SerialDropouts, // a serial scan whose every other sample over 250..289 had no echo
    RandomDropouts, // the room with echoes missing at random places and a few stray ones
};

// Fills the store with the scan and returns the plain point list of the distances.
QPolygonF fillLineScan(SCAN_STORE &store, LineScan scan)
{
    // The item later reads the scan from the store and the plain drawing uses the returned points,
    // so both must come from the same samples.
    store.DispMode = 2;
    QPolygonF points;
    if (scan == LineScan::SerialDropouts) {
        store.ConnectType = Link::Serial;
        // A smooth contour between 2600 and 3400.
        for (int i = 0; i < ScanSamples; ++i)
            store.Distance[i] = uint16_t(3000 + 400 * std::sin(i / 40.0));
        // Twenty zero samples from 250 to 288, each with an echo on either side, around the
        // direction straight ahead.
        for (int i = 250; i < 290; i += 2)
            store.Distance[i] = 0;
        BuildRevolutionPolygon(store.Distance, ScanSamples, points);
        return points;
    }
    store.ConnectType = Link::Ethernet;
    store.PointCount = CloudPointCapacity;
    // A fixed seed gives the same dropouts in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 0; i < CloudPointCapacity; ++i) {
        // Sweeps from -45 degrees to just under 225, the last point stopping one step short.
        const double angle = (-45 + 270.0 * i / CloudPointCapacity) * M_PI / 180;
        // The wave runs from 3000 to 5000; the remainder adds a noise of 0 to 29.
        double r = 4000 + 1000 * std::sin(3 * angle) + (i * 7919) % 30;
        // Spikes of 1500 at points 2500, 7500 and so on. The dropout scan instead loses about one
        // point in 40 and whole blocks of 300, the first from 1200 to 1499, and puts about one in
        // 200 of the rest at a stray distance of 300 to 5299.
        if (scan == LineScan::Room)
            r += i % 5000 == 2500 ? 1500 : 0;
        else if (random.bounded(40) == 0 || (i / 300) % 23 == 4)
            r = 0;
        else if (random.bounded(200) == 0)
            r = 300 + random.bounded(5000);
        store.DistanceX[i] = static_cast<int>(r * std::cos(angle));
        // The store's y points down like the scene's, so model y is negated.
        store.DistanceY[i] = static_cast<int>(-r * std::sin(angle));
    }
    BuildCloudPolygon(store.DistanceX, store.DistanceY, store.PointCount, points);
    return points;
}
} // namespace

// Needed to carry the enum through the test table's columns. The macro must stand outside any
// namespace and before the first use as a column type.
Q_DECLARE_METATYPE(LineScan)

void TestAreaItems::fastLineLooksLikeThePlainLine_data()
{
    QTest::addColumn<LineScan>("scan");
    QTest::addColumn<double>("scale");
    // An empty rectangle paints the whole image without a clip, straight into its pixels.
    QTest::addColumn<QRect>("clip");

    QTest::newRow("whole revolution at 1/20") << LineScan::Room << 0.05 << QRect(0, 0, 600, 600);
    // At 1/5 the contour, 3000 units or more away, lies at least 600 pixels from the centre, off
    // the image. Lines seen in this row belong to segments with an end outside it.
    QTest::newRow("zoomed in at 1/5") << LineScan::Room << 0.2 << QRect(0, 0, 600, 600);
    QTest::newRow("partial repaint") << LineScan::Room << 0.05 << QRect(320, 100, 150, 120);
    QTest::newRow("straight into the pixels") << LineScan::Room << 0.05 << QRect();
    QTest::newRow("serial dropouts") << LineScan::SerialDropouts << 0.05 << QRect(0, 0, 600, 600);
    QTest::newRow("serial dropouts zoomed out")
        << LineScan::SerialDropouts << 0.02 << QRect(0, 0, 600, 600);
    QTest::newRow("serial dropouts into the pixels") << LineScan::SerialDropouts << 0.05 << QRect();
    QTest::newRow("random dropouts") << LineScan::RandomDropouts << 0.05 << QRect(0, 0, 600, 600);
    QTest::newRow("random dropouts into the pixels") << LineScan::RandomDropouts << 0.05 << QRect();
}

void TestAreaItems::fastLineLooksLikeThePlainLine()
{
    QFETCH(LineScan, scan);
    QFETCH(double, scale);
    QFETCH(QRect, clip);

    const QPolygonF points = fillLineScan(*m_store, scan);
    // Both drawings go through this one function, so image format, clip and transform are the same
    // and only the way of drawing differs.
    const auto paint = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(600, 600,
                     clip.isEmpty() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (!clip.isEmpty())
            painter.setClipRect(clip);
        // Translating before scaling keeps the offset in pixels and puts the sensor at the centre
        // of the image.
        painter.translate(300, 300);
        painter.scale(scale, scale);
        draw(painter);
        return image;
    };
    PAINT_OUTLINE item(Extent, Extent, m_store.get(), &scale);
    // paint is called directly with no option and no widget, so the item must not touch either.
    const QImage fast = paint([&](QPainter &p) { item.paint(&p, nullptr, nullptr); });
    const QImage plain = paint([&](QPainter &p) {
        // The painter scales the pen too: 2 / 0.05 = 40 units become 2 pixels again.
        p.setPen(QPen(Qt::green, 2 / scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(points, Qt::OddEvenFill);
    });

    int plainPixels = 0;
    int fastPixels = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 600; ++x) {
            plainPixels += qRed(plain.pixel(x, y)) < 128 ? 1 : 0;
            fastPixels += qRed(fast.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // Where segments overlap at their joints the antialiased edges add up a little darker.
    QVERIFY(plainPixels > 200);
    // The counts may differ by a fifth: 1000 plain pixels allow 800 to 1200 fast ones.
    QVERIFY2(qAbs(fastPixels - plainPixels) * 5 <= plainPixels,
             qPrintable(QStringLiteral("%1 against %2").arg(fastPixels).arg(plainPixels)));
    // Both directions are needed: the first finds gaps in the fast line, the second finds lines
    // that should not be there.
    QCOMPARE(unmatchedLinePixels(plain, fast), 0);
    QCOMPARE(unmatchedLinePixels(fast, plain), 0);
}

namespace {
QImage renderThumbnail(PAINT_TABLE &thumbnail)
{
    QImage image(thumbnail.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Empty render flags leave out the widget's own background, so white remains where the
    // thumbnail paints nothing.
    thumbnail.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
} // namespace

void TestAreaItems::thumbnailArcReachesFiftyPixels()
{
    m_project->Cases[3].Out1Shape = Arc;
    m_project->Cases[3].Out1Coord = {{4000, 0}, {-4000, 0}};
    PAINT_TABLE thumbnail(3, m_project.get());
    // The size a thumbnail has on its own, checked before the test enlarges it.
    QCOMPARE(thumbnail.geometry(), QRect(0, 0, 40, 100));
    // At 120 x 120 the sensor sits at (60, 60) and the reach of 50 pixels leaves a margin of 10.
    // The tests sample column 62 to stay off the cross.
    thumbnail.resize(120, 120);
    const QImage image = renderThumbnail(thumbnail);
    QVERIFY(qBlue(image.pixel(62, 60 - 47)) < 170);
    QVERIFY(qBlue(image.pixel(60 + 33, 60 - 33)) < 170); // 46.7 px at 45 degrees
    // The arc ends at 50 pixels: 47 above is inside and 53 outside. On the diagonal 38 pixels each
    // way make 53.7, also outside.
    QVERIFY(isWhite(image.pixel(62, 60 - 53)));
    QVERIFY(isWhite(image.pixel(60 + 38, 60 - 38)));
}

void TestAreaItems::thumbnailFanIsHalfThePolygonsReach()
{
    CaseArea &c = m_project->Cases[0];
    // The farthest corner, 10000 away, sets the reach and lands at 50 pixels. The fan's radius of
    // 5000 is then 25 pixels, between the samples at 20 and 30.
    c.Out1Coord = {{0, 10000}, {-5000, 5000}, {5000, 5000}};
    c.Out2Shape = Fan;
    c.Out2Coord = {{0, 5000}};
    m_project->CurrentOutput = 0;
    PAINT_TABLE thumbnail(0, m_project.get());
    thumbnail.resize(120, 120);
    const QImage image = renderThumbnail(thumbnail);
    const QRgb inFan = image.pixel(62, 60 - 20);
    const QRgb beyond = image.pixel(62, 60 - 30);
    QVERIFY(qGreen(inFan) < 200); // orange over yellow
    QVERIFY(qGreen(beyond) > 240 && qBlue(beyond) < 200); // yellow only
    QVERIFY(isWhite(image.pixel(62, 60 - 53)));
}

void TestAreaItems::thumbnailRatioStillDrawsLaterOutputsAtFullScale()
{
    CaseArea &c = m_project->Cases[0];
    c.Out1Coord = Tower;
    c.Out2Shape = Ratio;
    c.Out2Coord = {{0, 2000}};
    c.Out3Shape = Polygon;
    // A triangle with the sensor. The pixel sampled below, 9 right and 2 up, is about (742, 165)
    // in the model; the sum 907 is under 1000, so it is inside. At half size the corner would be
    // at 6 pixels and the sample would miss.
    c.Out3Coord = {{0, 1000}, {1000, 0}};
    m_project->CurrentOutput = 0;
    PAINT_TABLE thumbnail(0, m_project.get());
    thumbnail.resize(120, 120);
    const QImage image = renderThumbnail(thumbnail);
    // Reach 4123 mm (the tower's corners): 50 px. Out 3's corner (1000, 0) lies at 12 px.
    QVERIFY(qGreen(image.pixel(60 + 9, 60 - 2)) < 60); // red Out 3, not shrunk
    // Out 2 at half size: orange up to about 24 px, yellow Out 1 above.
    QVERIFY(qGreen(image.pixel(62, 60 - 20)) < 220);
    QVERIFY(qGreen(image.pixel(62, 60 - 40)) > 240);
    // Out 3 keeps alpha 200 although Out 1 is being edited.
    QVERIFY(qBlue(image.pixel(60 + 9, 60 - 2)) < 60);
}

void TestAreaItems::emptyThumbnailShowsOnlyTheCross()
{
    PAINT_TABLE thumbnail(10, m_project.get());
    // Odd sizes give one middle column, 20, and one middle row, 50, where the cross must lie.
    thumbnail.resize(41, 101);
    const QImage image = renderThumbnail(thumbnail);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            QVERIFY(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)); // grey or white only
            if (x != 20 && y != 50)
                QVERIFY(isWhite(c));
        }
    }
    // The loop above would also accept a blank image, so the cross's own pixels are counted too.
    // The bound is far below the 142 pixels tested, so the lines may have gaps.
    int dots = 0;
    for (int x = 0; x < image.width(); ++x)
        dots += isWhite(image.pixel(x, 50)) ? 0 : 1;
    for (int y = 0; y < image.height(); ++y)
        dots += isWhite(image.pixel(20, y)) ? 0 : 1;
    QVERIFY(dots > 30);
}

FIELDMARK_TEST_MAIN(TestAreaItems)
#include "test_area_items.moc"
