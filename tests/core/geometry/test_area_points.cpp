/*
 * Checks that the regions used to test whether a point lies in an area agree with what is painted
 * for that area. A case with three output shapes is turned into outlines, and these into regions;
 * one test compares the regions with a rendered image over a grid, the others probe chosen points.
 * The last test sorts scan samples into areas through both overloads of LocateAreaPoints. Regions
 * and samples use scene coordinates, with y negative ahead of the sensor, while the shape points
 * are in model coordinates with y positive ahead.
 */
#include "support/outline_image.h"
#include "support/test_main.h"

#include "geometry/area_points.h"
#include "model/records.h"

#include <QImage>
#include <QPainter>

// Lets a CaseArea travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(CaseArea)

namespace {

const qreal Extent = 12000;

// Outputs that are not given become polygons without points, so a row spells out just the shapes
// it needs, from Out 1 upwards.
CaseArea caseWith(int out1, const QList<QPoint> &p1, int out2 = Polygon,
                  const QList<QPoint> &p2 = {}, int out3 = Polygon, const QList<QPoint> &p3 = {})
{
    CaseArea c;
    c.Out1Shape = out1;
    c.Out1Coord = p1;
    c.Out2Shape = out2;
    c.Out2Coord = p2;
    c.Out3Shape = out3;
    c.Out3Coord = p3;
    return c;
}

// Takes pixel positions, not model ones. The threshold at half of the green range settles blended
// edge pixels one way or the other.
bool painted(const QImage &image, int px, int py)
{
    return qGreen(image.pixel(px, py)) < 128;
}

} // namespace

class TestAreaPoints : public QObject
{
    Q_OBJECT

private slots:
    void insideIsWhatIsPainted_data();
    void insideIsWhatIsPainted();
    void ratioCountsTheScaledOutline();
    void countsAndTopmostArea_data();
    void countsAndTopmostArea();
};

// The output column picks the outline under test; the outputs before it still matter, since
// derived shapes are cut from them. The rows cover both own-point and derived shapes, chains over
// three outputs and cases that must come out empty.
void TestAreaPoints::insideIsWhatIsPainted_data()
{
    QTest::addColumn<CaseArea>("area");
    QTest::addColumn<int>("output");

    const QList<QPoint> room
        = {{-4000, 1000}, {-2500, 4500}, {1000, 5000}, {4000, 2000}, {3000, -1500}};
    const QList<QPoint> arc = {{-3000, 3000}, {4500, 1000}};
    QTest::newRow("polygon") << caseWith(Polygon, room) << 0;
    QTest::newRow("concave polygon")
        << caseWith(Polygon, {{-5000, 500}, {-1000, 1000}, {0, 5000}, {1000, 1200}, {5000, 0}})
        << 0;
    QTest::newRow("rectangle") << caseWith(Rectangle,
                                           {{-3000, 4000}, {3000, 4000}, {3000, 500}, {-3000, 500}})
                               << 0;
    QTest::newRow("arc") << caseWith(Arc, arc) << 0;
    QTest::newRow("arc behind the sensor") << caseWith(Arc, {{-4000, -3000}, {4000, -3000}}) << 0;
    QTest::newRow("straight over a polygon") << caseWith(Polygon, room, Straight, {{0, 2500}}) << 1;
    QTest::newRow("fan over an arc") << caseWith(Arc, arc, Fan, {{0, 2000}}) << 1;
    QTest::newRow("polygon on Out 2")
        << caseWith(Polygon, room, Polygon, {{0, 3000}, {2000, 800}}) << 1;
    QTest::newRow("shrinking ratio") << caseWith(Polygon, room, Ratio, {{0, 2500}}) << 1;
    // A negative y gives scale 0, so the region must report itself empty even though Out 1 is a
    // full polygon.
    QTest::newRow("ratio onto the sensor") << caseWith(Polygon, room, Ratio, {{0, -100}}) << 1;
    QTest::newRow("fan over a straight cut")
        << caseWith(Polygon, room, Straight, {{0, 3500}}, Fan, {{0, 2500}}) << 2;
    QTest::newRow("ratio of a fan")
        << caseWith(Arc, arc, Fan, {{0, 4000}}, Ratio, {{0, 1500}}) << 2;
    // This row and the next break a shape rule, so there is no outline: nothing may be painted and
    // the region must be empty.
    QTest::newRow("arc without its second point") << caseWith(Arc, {{1000, 1000}}) << 0;
    QTest::newRow("dependent shape on Out 1") << caseWith(Fan, {{0, 2000}}) << 0;
}

// Every point of a grid over the field, except where the edge runs between its neighbouring
// pixels, lies inside exactly when the painted outline covers it.
void TestAreaPoints::insideIsWhatIsPainted()
{
    QFETCH(CaseArea, area);
    QFETCH(int, output);
    const CaseOutlines outlines = BuildCaseOutlines(area, Extent, Extent);
    // Regions and image come from the same outlines, so a mismatch lies in how one of them reads
    // the outline, not in how it was built.
    const CaseRegions regions = BuildCaseRegions(outlines);
    const QImage image = renderOutline(outlines[output]);

    int inside = 0;
    int outside = 0;
    // Starting at 4 and stopping before 596 keeps the neighbours two pixels away inside the 600
    // pixel image. The step of 3 limits the number of probes.
    for (int py = 4; py < 596; py += 3) {
        for (int px = 4; px < 596; px += 3) {
            const bool here = painted(image, px, py);
            // The pixel is used when all 25 pixels of the 5 by 5 block around it agree. Near an
            // edge, pen width and blending make the painted answer ambiguous, so such pixels are
            // skipped.
            bool clear = true;
            for (int dy = -2; dy <= 2 && clear; ++dy)
                for (int dx = -2; dx <= 2 && clear; ++dx)
                    clear = painted(image, px + dx, py + dy) == here;
            if (!clear)
                continue;
            // Converts the pixel centre to scene units: column 300 gives (300.5 - 300) * 20 = 10.
            // Unlike in model coordinates, y is not negated, because contains expects scene y.
            const double x = (px + 0.5 - 300) * 20;
            const double y = (py + 0.5 - 300) * 20;
            QCOMPARE(regions[output].contains(x, y), here);
            (here ? inside : outside) += 1;
        }
    }
    // Guards against a run that compared nothing useful: some clear background must have been
    // seen, and no inside pixel may be found exactly when the region is empty.
    QVERIFY(outside > 0);
    QCOMPARE(inside == 0, regions[output].isEmpty());
}

// A ratio hands on the unscaled outline but paints a scaled one: a point inside only the
// unscaled outline is outside Out 2.
void TestAreaPoints::ratioCountsTheScaledOutline()
{
    const CaseArea area = caseWith(Rectangle, {{-2000, 4000}, {2000, 4000}, {2000, 0}, {-2000, 0}},
                                   Ratio, {{0, 2000}});
    const CaseRegions regions = BuildCaseRegions(BuildCaseOutlines(area, Extent, Extent));
    // The rectangle is 4000 high and the ratio point is at 2000, so Out 2 is half size: x from
    // -1000 to 1000 and 2000 deep. (0, -3000) is therefore in Out 1 alone, (900, -1900) just fits
    // and (1100, -1000) is too far to the side.
    QVERIFY(regions[0].contains(0, -3000));
    QVERIFY(!regions[1].contains(0, -3000));
    QVERIFY(regions[1].contains(0, -1500));
    QVERIFY(regions[1].contains(900, -1900));
    QVERIFY(!regions[1].contains(1100, -1000));
}

// The areas column holds one number per sample, that of the highest output containing it, or 0 for
// none. The counts column holds totals per output, and a sample counts in every output that
// contains it.
void TestAreaPoints::countsAndTopmostArea_data()
{
    QTest::addColumn<QPolygonF>("samples");
    QTest::addColumn<QVector<int>>("areas");
    QTest::addColumn<QVector<int>>("counts");

    // Out 1 the rectangle x -2000..2000, y 0..4000; Out 2 a fan of radius 3000 over it; Out 3
    // a straight cut of Out 2 at y 1000 (scene y down: model y is minus scene y).
    QTest::newRow("none") << QPolygonF() << QVector<int>() << QVector<int> {0, 0, 0};
    // The origin lies on the rectangle's edge, yet it gets area 0 and raises no count.
    QTest::newRow("the sensor is no echo")
        << QPolygonF({QPointF(0, 0)}) << QVector<int> {0} << QVector<int> {0, 0, 0};
    // The first point is in Out 1 only, the second also within 3000 of the sensor, the third also
    // below the cut at 1000. Overlaps add up, hence 3, 2 and 1.
    QTest::newRow("one in each") << QPolygonF(
        {QPointF(1900, -3900), QPointF(0, -2500), QPointF(0, -500)})
                                 << QVector<int> {1, 2, 3} << QVector<int> {3, 2, 1};
    QTest::newRow("outside and behind")
        << QPolygonF({QPointF(2100, -1000), QPointF(0, 500), QPointF(0, -4100)})
        << QVector<int> {0, 0, 0} << QVector<int> {0, 0, 0};
    // At 3500 ahead the wall is beyond the fan's radius, so Out 2 and Out 3 stay at 0; the last
    // point, at x = 2500, misses the rectangle too.
    QTest::newRow("a wall across Out 1")
        << QPolygonF({QPointF(-1500, -3500), QPointF(-500, -3500), QPointF(500, -3500),
                      QPointF(1500, -3500), QPointF(2500, -3500)})
        << QVector<int> {1, 1, 1, 1, 0} << QVector<int> {4, 0, 0};
}

void TestAreaPoints::countsAndTopmostArea()
{
    QFETCH(QPolygonF, samples);
    QFETCH(QVector<int>, areas);
    QFETCH(QVector<int>, counts);
    const CaseArea area = caseWith(Rectangle, {{-2000, 4000}, {2000, 4000}, {2000, 0}, {-2000, 0}},
                                   Fan, {{0, 3000}}, Straight, {{0, 1000}});
    const CaseRegions regions = BuildCaseRegions(BuildCaseOutlines(area, Extent, Extent));

    AreaPoints fromPolygon;
    LocateAreaPoints(regions, samples, fromPolygon);
    // Feeds the same samples to the overload that takes separate x and y arrays with a length. The
    // samples are whole numbers, so the casts to int lose nothing and both results must match the
    // same expectations.
    QVector<int> x;
    QVector<int> y;
    for (const QPointF &p : samples) {
        x << int(p.x());
        y << int(p.y());
    }
    AreaPoints fromVectors;
    LocateAreaPoints(regions, x.constData(), y.constData(), x.size(), fromVectors);
    for (const AreaPoints *found : {&fromPolygon, &fromVectors}) {
        QCOMPARE(found->area.size(), areas.size());
        for (int i = 0; i < areas.size(); ++i)
            QCOMPARE(int(found->area[i]), areas[i]);
        for (int k = 0; k < OutputCount; ++k)
            QCOMPARE(found->counts[k], counts[k]);
    }
}

FIELDMARK_TEST_MAIN(TestAreaPoints)
#include "test_area_points.moc"
