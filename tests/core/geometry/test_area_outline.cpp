/*
 * Checks how an output's corner points become an outline and how scan samples become a drawable
 * line. An outline is built from an output index, a shape kind, model points and the path handed
 * on by the output before it, so the tests chain outputs by feeding one result's passedOn to the
 * next call. Results are compared as values and also painted, then probed pixel by pixel. The
 * sensor is the origin; model y points up while scene and image y point down, which is why
 * expected scene values carry a negated y.
 */
#include "support/outline_image.h"
#include "support/test_main.h"

#include "geometry/area_outline.h"
#include "geometry/scan_polygon.h"
#include "model/records.h"

#include <QImage>
#include <QPainter>
#include <climits>

namespace {

// Used for both extents. At the 20 model units per pixel that filledAt assumes, 12000 units span
// 600 pixels, twice its centre offset of 300, so the values belong together.
const qreal Extent = 12000;

// Leaving out the previous path means an empty one, which is enough for shapes built from their
// own points; derived shapes need the passedOn of an earlier outline.
AreaOutline outlineOf(int output, int kind, const QList<QPoint> &points,
                      const QPainterPath &previous = {})
{
    return BuildAreaOutline(output, kind, points, previous, Extent, Extent);
}

// Takes model coordinates and finds the pixel: (1300, 1300) becomes column 300 + 65 = 365 and row
// 300 - 65 = 235. Low green with high red tells the fill from a light background. Points must stay
// within about 6000 of the sensor, or the pixel falls outside a 600 pixel image.
bool filledAt(const QImage &image, int modelX, int modelY)
{
    const QRgb c = image.pixel(300 + modelX / 20, 300 - modelY / 20);
    return qGreen(c) < 100 && qRed(c) > 200;
}

// Much looser than filledAt: a pixel with even a slight tint counts, so a result of 0 also rules
// out faint edges and stray pen lines.
int filledPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGreen(image.pixel(x, y)) < 250 ? 1 : 0;
    return n;
}

// Flips model y to scene y. The conversion to double comes before the minus sign because negating
// INT_MIN as an int would overflow, and one data row uses exactly that value.
QPolygonF scenePolygon(const QList<QPoint> &modelPoints)
{
    QPolygonF polygon;
    for (const QPoint &p : modelPoints)
        polygon << QPointF(p.x(), -double(p.y()));
    return polygon;
}

QPolygonF line(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// Out 1's polygon from the sensor up to model y = 4000: bounding height 4000.
const QList<QPoint> Tower = {{-1000, 4000}, {1000, 4000}};

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table for the slot of the same
// name, which then runs once per row.
class TestAreaOutline : public QObject
{
    Q_OBJECT

private slots:
    void cornersAreVisitedByAngle_data();
    void cornersAreVisitedByAngle();
    void rectangleFollowsThePolygonRuleWhateverItsCount();
    void arcIsAPieOfTheLargerRadiusInEitherOrder();
    void arcWithBothPointsAtOneAngleFillsNothing();
    void rulesNotMetGiveNoOutline_data();
    void rulesNotMetGiveNoOutline();
    void straightCutsThePreviousOutline();
    void fanClipsThePreviousOutlineToItsRadius();
    void ratioShrinksAboutTheSensor_data();
    void ratioShrinksAboutTheSensor();
    void outputAfterARatioDerivesFromTheUnscaledOutline();
    void emptyPreviousOutlineGivesEmptyDerivedAreas();
    void revolutionSamplesRunClockwiseFromTheLeftEdge();
    void cloudPointsAreBoundedByTheVectors();
    void livePenStaysTwoPixelsWide();
    void scanLineKeepsWhatShows_data();
    void scanLineKeepsWhatShows();
};

// Expected lists are in model coordinates. They start and end at the sensor, with the corners
// between them in order of rising angle whatever order they were given in.
void TestAreaOutline::cornersAreVisitedByAngle_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QPoint>>("expected");

    // The three corners lie at 45, 90 and 135 degrees.
    const QList<QPoint> ordered = {{0, 0}, {1000, 1000}, {0, 3000}, {-1000, 1000}, {0, 0}};
    QTest::newRow("listed by angle")
        << QList<QPoint> {{1000, 1000}, {0, 3000}, {-1000, 1000}} << ordered;
    QTest::newRow("listed backwards")
        << QList<QPoint> {{-1000, 1000}, {0, 3000}, {1000, 1000}} << ordered;
    QTest::newRow("listed mixed") << QList<QPoint> {{0, 3000}, {-1000, 1000}, {1000, 1000}}
                                  << ordered;
    // Both points lie at 45 degrees and one corner survives per angle: the last one listed, not
    // the farther one, as the next row shows by swapping them.
    QTest::newRow("same angle, later wins") << QList<QPoint> {{1000, 1000}, {2000, 2000}}
                                            << QList<QPoint> {{0, 0}, {2000, 2000}, {0, 0}};
    QTest::newRow("same angle, later wins backwards")
        << QList<QPoint> {{2000, 2000}, {1000, 1000}}
        << QList<QPoint> {{0, 0}, {1000, 1000}, {0, 0}};
    // Straight behind counts as -90 degrees, not 270, so (0, -1000) sorts ahead of (1000, 0) at 0
    // degrees.
    QTest::newRow("straight behind comes first")
        << QList<QPoint> {{1000, 0}, {0, -1000}}
        << QList<QPoint> {{0, 0}, {0, -1000}, {1000, 0}, {0, 0}};
    QTest::newRow("lowest y of a file")
        << QList<QPoint> {{5, INT_MIN}} << QList<QPoint> {{0, 0}, {5, INT_MIN}, {0, 0}};
    QTest::newRow("empty") << QList<QPoint> {} << QList<QPoint> {{0, 0}, {0, 0}};
}

void TestAreaOutline::cornersAreVisitedByAngle()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QPoint>, expected);

    const AreaOutline o = outlineOf(0, Polygon, points);
    QCOMPARE(o.style, AreaOutline::Style::Corners);
    QCOMPARE(o.corners, scenePolygon(expected));
    // The path handed on must hold the same corners in the same order, since the next output may
    // be cut from it.
    QPainterPath passed;
    passed.addPolygon(scenePolygon(expected));
    QCOMPARE(o.passedOn, passed);
}

// Three points do not make a rectangle, yet the outline stays valid and has the same corners as a
// polygon with those points. The count of four is not enforced here.
void TestAreaOutline::rectangleFollowsThePolygonRuleWhateverItsCount()
{
    const QList<QPoint> three = {{-1000, 2000}, {-1000, 0}, {20, 0}};
    const AreaOutline o = outlineOf(1, Rectangle, three);
    QCOMPARE(o.style, AreaOutline::Style::Corners);
    QCOMPARE(o.corners, outlineOf(1, Polygon, three).corners);
}

// The points give angles 0 and 90 and distances 2000 and 1000. The larger distance is the radius
// for the whole quarter pie, so swapping the points must give an identical path.
void TestAreaOutline::arcIsAPieOfTheLargerRadiusInEitherOrder()
{
    const AreaOutline o = outlineOf(0, Arc, {{2000, 0}, {0, 1000}});
    QCOMPARE(o.style, AreaOutline::Style::Sector);
    QCOMPARE(o.passedOn, o.path);
    QCOMPARE(outlineOf(0, Arc, {{0, 1000}, {2000, 0}}).path, o.path);

    // Scene y runs down, so the far edge is at top = -2000 and the sensor at bottom = 0. The
    // tolerance of 1 allows for the curve being an approximation of a circle.
    const QRectF bounds = o.path.boundingRect();
    QVERIFY(qAbs(bounds.left()) < 1 && qAbs(bounds.bottom()) < 1);
    QVERIFY(qAbs(bounds.right() - 2000) < 1 && qAbs(bounds.top() + 2000) < 1);

    const QImage image = renderOutline(o);
    QVERIFY(filledAt(image, 1300, 1300)); // inside radius 2000 at 45 degrees
    // About 1903 from the sensor, close to the direction of the point at distance 1000: proof that
    // the larger radius holds there too.
    QVERIFY(filledAt(image, 100, 1900));
    QVERIFY(!filledAt(image, 1500, 1500)); // 2121 from the sensor
    QVERIFY(!filledAt(image, -200, 1000));
    QVERIFY(!filledAt(image, 1000, -200));
}

// Two points satisfy the arc rule, so the style is still Sector, but the sweep from 45 to 45
// degrees is zero and not even a radius line may be painted.
void TestAreaOutline::arcWithBothPointsAtOneAngleFillsNothing()
{
    const AreaOutline o = outlineOf(0, Arc, {{1000, 1000}, {3000, 3000}});
    QCOMPARE(o.style, AreaOutline::Style::Sector);
    QCOMPARE(filledPixels(renderOutline(o)), 0);
}

// An arc takes exactly two points, a straight cut one, and a fan at least one. Shapes that derive
// from a previous outline are refused on output 0 even with the right point count.
void TestAreaOutline::rulesNotMetGiveNoOutline_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPoint>>("points");

    QTest::newRow("arc with one point") << 0 << int(Arc) << QList<QPoint> {{0, 1000}};
    QTest::newRow("arc with three points")
        << 1 << int(Arc) << QList<QPoint> {{0, 1000}, {1000, 0}, {5, 5}};
    QTest::newRow("straight with two points")
        << 1 << int(Straight) << QList<QPoint> {{0, 1000}, {0, 2000}};
    QTest::newRow("fan without a point") << 2 << int(Fan) << QList<QPoint> {};
    QTest::newRow("ratio on out 1") << 0 << int(Ratio) << QList<QPoint> {{0, 1000}};
    QTest::newRow("straight on out 1") << 0 << int(Straight) << QList<QPoint> {{0, 1000}};
    // Output and point count would suit a derived shape, so the kind number itself must cause the
    // refusal.
    QTest::newRow("kind 6") << 1 << 6 << QList<QPoint> {{0, 1000}};
    QTest::newRow("kind -1") << 1 << -1 << QList<QPoint> {{0, 1000}};
}

void TestAreaOutline::rulesNotMetGiveNoOutline()
{
    QFETCH(int, output);
    QFETCH(int, kind);
    QFETCH(QList<QPoint>, points);

    // A non-empty previous path makes the check meaningful: a refused shape must not let it
    // through to passedOn.
    QPainterPath previous;
    previous.addRect(-500, -500, 1000, 1000);
    const AreaOutline o = outlineOf(output, kind, points, previous);
    QVERIFY(!o.isValid());
    QVERIFY(o.passedOn.isEmpty());
    QCOMPARE(filledPixels(renderOutline(o)), 0);
}

// The arc is a half disc of radius 3000 ahead of the sensor. Cutting at y = 1500 lowers its top
// but keeps the full 6000 width at the base; (2500, 1000) stays filled because it is about 2693
// from the sensor.
void TestAreaOutline::straightCutsThePreviousOutline()
{
    const AreaOutline half = outlineOf(0, Arc, {{3000, 0}, {-3000, 0}});
    const AreaOutline cut = outlineOf(1, Straight, {{0, 1500}}, half.passedOn);
    QCOMPARE(cut.style, AreaOutline::Style::Derived);
    QCOMPARE(cut.passedOn, cut.path);
    QVERIFY(qAbs(cut.path.boundingRect().top() + 1500) < 1);
    QVERIFY(qAbs(cut.path.boundingRect().width() - 6000) < 2);

    const QImage image = renderOutline(cut);
    QVERIFY(filledAt(image, 0, 1400));
    QVERIFY(filledAt(image, 2500, 1000));
    QVERIFY(!filledAt(image, 0, 1600));
    QVERIFY(!filledAt(image, 0, -200));
}

// With the sensor, the tower is a triangle that is 250 wide to each side at y = 1000. The probe
// (180, 1000) is therefore inside it but about 1016 from the sensor, which separates a round limit
// of 1000 from a straight cut.
void TestAreaOutline::fanClipsThePreviousOutlineToItsRadius()
{
    const AreaOutline tower = outlineOf(0, Polygon, Tower);
    const AreaOutline fan = outlineOf(1, Fan, {{0, 1000}}, tower.passedOn);
    QCOMPARE(fan.passedOn, fan.path);
    const QImage image = renderOutline(fan);
    QVERIFY(filledAt(image, 0, 900));
    QVERIFY(!filledAt(image, 0, 1100));
    QVERIFY(!filledAt(image, 180, 1000)); // inside the tower, beyond the radius

    // The radius is the point's y, not its distance from the sensor.
    const AreaOutline offAxis = outlineOf(1, Fan, {{3000, 1000}}, tower.passedOn);
    QCOMPARE(offAxis.path, fan.path);
}

// The scale is the point's y over the previous outline's height of 4000, held between 0 and 1:
// 2000 gives 0.5, 5000 would give 1.25 but stays at 1, and -2000 ends at 0.
void TestAreaOutline::ratioShrinksAboutTheSensor_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<qreal>("scale");

    QTest::newRow("half height") << 2000 << 0.5;
    QTest::newRow("taller than the outline") << 5000 << 1.0;
    QTest::newRow("exactly the outline's height") << 4000 << 1.0;
    QTest::newRow("zero collapses to the sensor") << 0 << 0.0;
    QTest::newRow("below the sensor collapses too") << -2000 << 0.0;
}

void TestAreaOutline::ratioShrinksAboutTheSensor()
{
    QFETCH(int, y);
    QFETCH(qreal, scale);

    const AreaOutline tower = outlineOf(0, Polygon, Tower);
    const AreaOutline ratio = outlineOf(1, Ratio, {{0, y}}, tower.passedOn);
    QCOMPARE(ratio.scale, scale);
    // Both paths stay at full size; the shrinking is carried by scale alone and takes effect when
    // the outline is painted.
    QCOMPARE(ratio.path, tower.passedOn);
    QCOMPARE(ratio.passedOn, tower.passedOn);

    const QImage image = renderOutline(ratio);
    if (scale == 0.5) {
        QVERIFY(filledAt(image, 0, 1900));
        QVERIFY(!filledAt(image, 0, 2100));
    } else if (scale == 1.0) {
        QVERIFY(filledAt(image, 0, 3900));
    } else {
        // An outline collapsed to a point may still mark a few pixels at the sensor, so zero is
        // not demanded.
        QVERIFY(filledPixels(image) < 4);
    }
}

void TestAreaOutline::outputAfterARatioDerivesFromTheUnscaledOutline()
{
    const AreaOutline tower = outlineOf(0, Polygon, Tower);
    const AreaOutline ratio = outlineOf(1, Ratio, {{0, 2000}}, tower.passedOn);
    // Had the half-size outline been handed on, its height of 2000 would lie below the cut and the
    // top would come out at -2000 instead of -3000.
    const AreaOutline cut = outlineOf(2, Straight, {{0, 3000}}, ratio.passedOn);
    // Cut at 3000 of the full tower, not of the half-size one Out 2 shows.
    QVERIFY(qAbs(cut.path.boundingRect().top() + 3000) < 1);
}

// Nothing to derive from is different from a broken rule: the outline stays valid and merely
// paints nothing. For Ratio this also covers a previous height of zero.
void TestAreaOutline::emptyPreviousOutlineGivesEmptyDerivedAreas()
{
    for (int kind : {int(Straight), int(Fan), int(Ratio)}) {
        const AreaOutline o = outlineOf(1, kind, {{0, 1000}}, QPainterPath());
        QVERIFY(o.isValid());
        QCOMPARE(filledPixels(renderOutline(o)), 0);
    }
}

// Point 0 is the sensor and sample i becomes point i + 1, at 225 - i / 2 degrees. Sample 270 is
// thus straight ahead at 90 degrees, and zero samples land on the sensor. The expected 1999 for a
// distance of 2000 is intended: coordinates are whole numbers and may fall one short.
void TestAreaOutline::revolutionSamplesRunClockwiseFromTheLeftEdge()
{
    QVector<uint16_t> samples(ScanSamples, 0);
    samples[270] = 2000;
    QPolygonF points;
    BuildRevolutionPolygon(samples, samples.size(), points);
    QCOMPARE(points.size(), ScanSamples + 1);
    QCOMPARE(points[0], QPointF(0, 0));
    QCOMPARE(points[271], QPointF(0, -1999));
    QCOMPARE(points[270], QPointF(0, 0));

    samples.fill(1000);
    BuildRevolutionPolygon(samples, samples.size(), points);
    QCOMPARE(points[1], QPointF(-707, 707)); // the left edge, 225 degrees
    QCOMPARE(points[271].y(), -999.0);
    QVERIFY(points[540].x() > 700 && points[540].y() > 690); // -44.5 degrees
}

// The count is limited to what the vectors hold: 40000 gives three points plus the sensor, -5 the
// sensor alone. The same polygon is reused, so each call must replace its old content. Here y is
// taken as it is, without a sign change.
void TestAreaOutline::cloudPointsAreBoundedByTheVectors()
{
    const QVector<int> x = {10, 20, 30};
    const QVector<int> y = {-1, -2, -3};
    QPolygonF points;
    BuildCloudPolygon(x, y, 0, points);
    QCOMPARE(points, QPolygonF({QPointF(0, 0)}));
    BuildCloudPolygon(x, y, 2, points);
    QCOMPARE(points, QPolygonF({QPointF(0, 0), QPointF(10, -1), QPointF(20, -2)}));
    BuildCloudPolygon(x, y, 40000, points);
    QCOMPARE(points.size(), 4);
    BuildCloudPolygon(x, y, -5, points);
    QCOMPARE(points.size(), 1);
}

// The width is 2 divided by the view scale, so that scaling it back gives two pixels: 2 / 4.0 =
// 0.5 and 2 / 0.01 = 200.
void TestAreaOutline::livePenStaysTwoPixelsWide()
{
    QCOMPARE(LiveScanPenWidth(4.0), 0.5);
    QCOMPARE(LiveScanPenWidth(0.01), 200.0);
}

void TestAreaOutline::scanLineKeepsWhatShows_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QTransform>("toDevice");
    QTest::addColumn<QPolygonF>("expected");

    const QPointF s(0, 0);
    // The dropped points are 0.2, 0.4 and 0.45 from the kept point at x = 10. That point survives
    // although it lies on the line from the sensor to x = 20.
    QTest::newRow("points within half a pixel dropped")
        << line({s, {10, 0}, {10.2, 0}, {10.4, 0}, {10.45, 0}, {20, 0}}) << QTransform()
        << line({s, {10, 0}, {20, 0}, s});
    // The point at y = 0.2 strays less than half a pixel from the run and does not break it.
    QTest::newRow("straight run becomes one segment")
        << line({s, {10, 0}, {11, 0}, {12, 0.2}, {13, 0}, {14, 0}}) << QTransform()
        << line({s, {10, 0}, {14, 0}, s});
    // The points on both sides of the spike stay, as joining x = 10 straight to the tip would
    // slant its edge.
    QTest::newRow("spike kept with its return")
        << line({s, {10, 0}, {11, 0}, {12, 0}, {12, -5}, {13, 0}, {14, 0}, {15, 0}}) << QTransform()
        << line({s, {10, 0}, {12, 0}, {12, -5}, {13, 0}, {15, 0}, s});
    QTest::newRow("every return to the sensor kept")
        << line({s, {0, -10}, s, {1, -10}, s, {2, -10}}) << QTransform()
        << line({s, {0, -10}, s, {1, -10}, s, {2, -10}, s});
    // Points next to the sensor are kept even when they lie within half a pixel of it, unlike
    // close neighbours elsewhere.
    QTest::newRow("sensor and both closing segments kept")
        << line({s, {0.1, 0}, {5, 0}, {0.2, 0.1}}) << QTransform()
        << line({s, {0.1, 0}, {5, 0}, {0.2, 0.1}, s});
    // Scaling comes first, then the shift: (0.6, -10) maps to (100.3, 45), only 0.3 from (100,
    // 45), and is dropped although 0.6 apart in the scene. The result is in device coordinates.
    QTest::newRow("measured in device pixels")
        << line({s, {0, -10}, {0.6, -10}, {0, -20}})
        << QTransform::fromTranslate(100, 50).scale(0.5, 0.5)
        << line({{100, 50}, {100, 45}, {100, 40}, {100, 50}});
    QTest::newRow("only the sensor") << line({s}) << QTransform() << line({s, s});
}

void TestAreaOutline::scanLineKeepsWhatShows()
{
    QFETCH(QPolygonF, points);
    QFETCH(QTransform, toDevice);
    QFETCH(QPolygonF, expected);

    QPolygonF kept;
    ThinScanLine(points, toDevice, kept);
    QCOMPARE(kept, expected);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
FIELDMARK_TEST_MAIN(TestAreaOutline)
#include "test_area_outline.moc"
