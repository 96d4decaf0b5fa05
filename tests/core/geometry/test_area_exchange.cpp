/*
 * Checks that detection areas and scans survive the trip to and from drawing, table and picture
 * formats. The main path turns a case's corners into polylines, writes them as DXF, reads that
 * text back and imports the outline as corners again. Other tests feed the readers stored drawings
 * or hand-written text, both good and damaged, and compare exports with literal text. The helpers
 * at the top bring results into one form, because exports order corners by angle and the view's y
 * axis points down. Each test builds its own readers and areas, so none depends on another having
 * run.
 */
#include "support/fixtures.h"
#include "support/test_main.h"

#include "geometry/area_exchange.h"
#include "geometry/area_outline.h"
#include "geometry/dxf_file.h"
#include "geometry/view_export.h"
#include "model/records.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// The SVG test hands this same extent to the view and to caseAreaPolylines; its comparison of the
// two outlines relies on both being built from one value.
const double Extent = 48000;

// Gives the corners in the order an export lists them. The loop leaves out the polygon's first and
// last points, which are not corners, and negates y because AngleOrderedCorners answers with y
// pointing down. For (0, 4000), (3000, 1), (-2000, 500) the result is (3000, 1), (0, 4000),
// (-2000, 500). A polygon of fewer than three points gives an empty list.
QList<QPoint> cornersInAngleOrder(const QList<QPoint> &points)
{
    const QPolygonF ordered = AngleOrderedCorners(points);
    QList<QPoint> corners;
    for (int i = 1; i + 1 < ordered.size(); ++i)
        corners.append(QPoint(qRound(ordered[i].x()), qRound(-ordered[i].y())));
    return corners;
}

QByteArray fixture(const QString &name)
{
    return readFixture(QStringLiteral("drawings/") + name);
}

// The one closed outline of a drawing, or an empty list with the reader's error.
QVector<QPointF> onlyOutline(const QByteArray &bytes, QString &error, int *units = nullptr)
{
    DxfReader reader;
    if (!reader.read(bytes)) {
        error = reader.error();
        return {};
    }
    // Written only after a successful read, so on failure the caller's variable keeps its starting
    // value.
    if (units)
        *units = reader.drawing().insUnits;
    // value(0) yields a default polyline when the drawing holds none, so the result is then empty
    // while error stays empty too.
    return reader.drawing().polylines.value(0).points;
}

// Fills Out 1 only. The other outputs keep their defaults, which hold no area, so an export of
// this case gives a single polyline.
CaseArea caseWith(int shape, const QList<QPoint> &points)
{
    CaseArea area;
    area.Out1Shape = shape;
    area.Out1Coord = points;
    return area;
}

// Reads back the points of the path with the given id. The pattern needs id as the first attribute
// and a space before d, so that the end of "id=" is not taken for it. Only pairs after M or L
// count; other commands are passed over. An unknown id gives an empty list.
QList<QPointF> pathNumbers(const QByteArray &svg, const QString &id)
{
    const QRegularExpression path(QStringLiteral("<path id=\"%1\"[^>]* d=\"([^\"]*)\"").arg(id));
    const QString d = path.match(QString::fromUtf8(svg)).captured(1);
    QList<QPointF> points;
    const QRegularExpression pair(QStringLiteral("[ML](-?[0-9.]+) (-?[0-9.]+)"));
    for (auto it = pair.globalMatch(d); it.hasNext();) {
        const auto m = it.next();
        points.append(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return points;
}

} // namespace

class TestAreaExchange : public QObject
{
    Q_OBJECT

private slots:
    void dxfIsWrittenAsCadProgramsReadIt();
    void dxfLayersTakeTheirOutputsColour();
    void dxfReadsAlikeWhateverEndsItsLines_data();
    void dxfReadsAlikeWhateverEndsItsLines();
    void exportedAreaImportsAsTheSameCorners_data();
    void exportedAreaImportsAsTheSameCorners();
    void drawingsOfAnotherToolImport_data();
    void drawingsOfAnotherToolImport();
    void otherEntitiesAndDamageAreRefused_data();
    void otherEntitiesAndDamageAreRefused();
    void cornerCsvRoundTrips();
    void cornerCsvColumnsAndErrors_data();
    void cornerCsvColumnsAndErrors();
    void manyCornersReduceWithinTheTolerance();
    void starShapeFromTheSensor_data();
    void starShapeFromTheSensor();
    void revolutionRowsCarryAngleDistanceAndPlace();
    void svgPathsEqualTheOutlines();
};

void TestAreaExchange::dxfIsWrittenAsCadProgramsReadIt()
{
    // DXF is pairs of lines, a group code and then its value. The closed outline is marked by the
    // 70/1 pair of the POLYLINE, so the first vertex is not repeated at the end. Numbers carry no
    // trailing zeros, and each line ends in a bare line feed.
    const QByteArray expected
        = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n4\n"
          "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
          "0\nLAYER\n2\nOUT1\n70\n0\n62\n2\n6\nCONTINUOUS\n0\nENDTAB\n"
          "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
          "0\nPOLYLINE\n8\nOUT1\n66\n1\n10\n0\n20\n0\n30\n0\n70\n1\n"
          "0\nVERTEX\n8\nOUT1\n10\n0\n20\n0\n30\n0\n"
          "0\nVERTEX\n8\nOUT1\n10\n1500.5\n20\n-20\n30\n0\n"
          "0\nVERTEX\n8\nOUT1\n10\n-3\n20\n2000\n30\n0\n"
          "0\nSEQEND\n8\nOUT1\n0\nENDSEC\n0\nEOF\n";
    const DxfPolyline triangle {
        QStringLiteral("OUT1"), {QPointF(0, 0), QPointF(1500.5, -20), QPointF(-3, 2000)}, true};
    QCOMPARE(writeDxf({triangle}), expected);
}

void TestAreaExchange::dxfLayersTakeTheirOutputsColour()
{
    // Out 2 holds no area: Out 3 is still red, not the second layer's orange.
    const QVector<QPointF> triangle {QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)};
    // The colour follows the output in the layer's name, not the layer's position: OUT1 gets 2,
    // OUT3 gets 1 though it is second, and a name without an output gets 7.
    const QByteArray dxf = writeDxf({{QStringLiteral("CASE00_OUT1"), triangle, true},
                                     {QStringLiteral("CASE00_OUT3"), triangle, true},
                                     {QStringLiteral("NOTES"), triangle, true}});
    QVERIFY(dxf.contains("0\nLAYER\n2\nCASE00_OUT1\n70\n0\n62\n2\n"));
    QVERIFY(dxf.contains("0\nLAYER\n2\nCASE00_OUT3\n70\n0\n62\n1\n"));
    QVERIFY(dxf.contains("0\nLAYER\n2\nNOTES\n70\n0\n62\n7\n"));
}

void TestAreaExchange::dxfReadsAlikeWhateverEndsItsLines_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestAreaExchange::dxfReadsAlikeWhateverEndsItsLines()
{
    QFETCH(QByteArray, end);
    const DxfPolyline triangle {
        QStringLiteral("OUT1"), {QPointF(0, 0), QPointF(1500.5, -20), QPointF(-3, 2000)}, true};
    QByteArray dxf = writeDxf({triangle});
    // The writer ends lines with a line feed alone, so replacing that character converts the whole
    // file; a text value containing one would be broken up here.
    dxf.replace('\n', end);
    DxfReader reader;
    QVERIFY2(reader.read(dxf), qPrintable(reader.error()));
    // A failed comparison leaves the test at once, so the lines below can index the first
    // polyline.
    QCOMPARE(reader.drawing().polylines.size(), 1);
    QCOMPARE(reader.drawing().polylines[0].layer, triangle.layer);
    QCOMPARE(reader.drawing().polylines[0].points, triangle.points);
}

void TestAreaExchange::exportedAreaImportsAsTheSameCorners_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::newRow("polygon") << int(Polygon)
                             << QList<QPoint> {{-2000, 500}, {3000, 1}, {0, 4000}, {1, -700}};
    QTest::newRow("rectangle") << int(
        Rectangle) << QList<QPoint> {{-800, 300}, {800, 300}, {800, 2300}, {-800, 2300}};
    QTest::newRow("listed out of angle order")
        << int(Polygon) << QList<QPoint> {{0, 4000}, {3000, 1}, {-2000, 500}};
}

void TestAreaExchange::exportedAreaImportsAsTheSameCorners()
{
    QFETCH(int, shape);
    QFETCH(QList<QPoint>, points);

    // The case number goes into the layer name with two digits: 5 becomes CASE05.
    const QList<DxfPolyline> out = caseAreaPolylines(caseWith(shape, points), 5, Extent, true);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].layer, QStringLiteral("CASE05_OUT1"));
    DxfReader reader;
    QVERIFY2(reader.read(writeDxf(out)), qPrintable(reader.error()));
    QCOMPARE(reader.drawing().insUnits, DxfMillimetres);
    const ImportedOutline in = importOutline(reader.drawing().polylines[0].points, {}, 10);
    // Compared with the ordered corners, not the input, because the export sorts by angle. The row
    // listed out of order would otherwise fail although no corner was lost.
    QCOMPARE(in.corners, cornersInAngleOrder(points));
    QVERIFY(in.starShaped);
    QVERIFY(!in.reduced);

    // Imported and exported again: the same drawing.
    QCOMPARE(caseAreaPolylines(caseWith(Polygon, in.corners), 5, Extent, true)[0].points,
             out[0].points);
}

void TestAreaExchange::drawingsOfAnotherToolImport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("unit");
    QTest::addColumn<QPointF>("sensor");
    QTest::addColumn<double>("forward");

    const QList<QPoint> expected {{-1500, 200}, {1500, 200}, {1500, 2500}, {-1500, 2500}};
    // The units column is what the reader must report, with -1 where the drawing states none. The
    // unit column is the factor the test itself supplies to reach millimetres, 1000 for the
    // drawing in metres.
    QTest::newRow("LWPOLYLINE in mm") << "lwpolyline_mm.dxf" << 4 << 1.0 << QPointF() << 90.0;
    QTest::newRow("POLYLINE in m, sensor moved and looking along -x")
        << "polyline_metres_rotated.dxf" << -1 << 1000.0 << QPointF(10, 20) << 180.0;
    QTest::newRow("LINE chain without units")
        << "line_chain_unitless.dxf" << -1 << 1.0 << QPointF() << 90.0;
}

void TestAreaExchange::drawingsOfAnotherToolImport()
{
    QFETCH(QString, file);
    QFETCH(int, units);
    QFETCH(double, unit);
    QFETCH(QPointF, sensor);
    QFETCH(double, forward);

    QString error;
    // No row expects -2, so a value the reader never set cannot pass as "no units", which is -1.
    int read = -2;
    const QVector<QPointF> drawn = onlyOutline(fixture(file), error, &read);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read, units);
    const ImportedOutline in = importOutline(drawn, {unit, sensor, forward}, 10);
    // Wherever the drawing starts and whichever way round it goes, the same four corners.
    QCOMPARE(cornersInAngleOrder(in.corners),
             (QList<QPoint> {{1500, 200}, {1500, 2500}, {-1500, 2500}, {-1500, 200}}));
    QCOMPARE(in.corners.size(), 4);
    QVERIFY(in.starShaped);
}

void TestAreaExchange::otherEntitiesAndDamageAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    // Opens the entities section, so each row built on it needs to add only the entity that must
    // be refused.
    const QByteArray head = "0\nSECTION\n2\nENTITIES\n";
    QTest::newRow("circle of another tool")
        << fixture(QStringLiteral("circle_refused.dxf")) << "CIRCLE";
    QTest::newRow("block insert") << head + "0\nINSERT\n2\nCAR\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n"
                                  << "INSERT";
    // Group 42 gives the first vertex a bulge of 1, a curved edge, which an outline of straight
    // edges cannot hold.
    QTest::newRow("bulge") << head
            + "0\nLWPOLYLINE\n90\n2\n70\n1\n10\n0\n20\n0\n42\n1\n10\n5\n20\n"
              "5\n0\nENDSEC\n0\nEOF\n"
                           << "bulges";
    QTest::newRow("polyline without end") << head + "0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n1\n20\n2\n"
                                          << "SEQEND";
    // Codes and values alternate, so the third line must be a group code; "x" stands there, and
    // the error counts lines from one.
    QTest::newRow("group code not a number") << QByteArray("0\nSECTION\nx\nENTITIES\n") << "Line 3";
    QTest::newRow("binary") << QByteArray("AutoCAD Binary DXF\r\n\x1a") << "binary";
    // The end has its x in group 11 but no group 21 for y, so the line is incomplete even though
    // the section closes properly.
    QTest::newRow("line without end") << head + "0\nLINE\n10\n0\n20\n0\n11\n5\n0\nENDSEC\n"
                                      << "end point";
}

void TestAreaExchange::otherEntitiesAndDamageAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    DxfReader reader;
    QVERIFY(!reader.read(bytes));
    QVERIFY2(reader.error().contains(named), qPrintable(reader.error()));
    // A refused drawing must leave nothing behind, or a caller could import the part read before
    // the damage.
    QVERIFY(reader.drawing().polylines.isEmpty());
}

void TestAreaExchange::cornerCsvRoundTrips()
{
    CaseArea seven;
    seven.Out1Coord = {{-2000, 500}, {3000, 1}};
    seven.Out2Shape = Fan;
    seven.Out2Coord = {{0, 1800}};
    // Numbering starts at 6, so the second case is written as 7. The first has no corners and adds
    // no rows, but still uses up its number.
    const QString csv = areaCornersCsv({CaseArea(), seven}, 6);
    QCOMPARE(csv,
             QStringLiteral("case,output,shape,corner,x,y\n"
                            "7,1,Polygon,1,-2000,500\n7,1,Polygon,2,3000,1\n"
                            "7,2,Fan,1,0,1800\n"));
    CornerCsvReader reader;
    // The case is given as it stands in the file, but the output counts from zero: 0 selects the
    // rows with output 1.
    QVERIFY2(reader.read(csv, 7, 0), qPrintable(reader.error()));
    QCOMPARE(reader.points(), (QVector<QPointF> {{-2000, 500}, {3000, 1}}));
    QVERIFY(reader.read(csv, 7, 1));
    // The same reader is used again, so this also shows that a new read replaces the earlier
    // points instead of adding to them.
    QCOMPARE(reader.points(), (QVector<QPointF> {{0, 1800}}));
    // The file has no rows for case 3, output 3. The reader refuses instead of picking one of the
    // two areas, and the message says how many there are.
    QVERIFY(!reader.read(csv, 3, 2));
    QVERIFY2(reader.error().contains(QStringLiteral("2 areas")), qPrintable(reader.error()));
}

void TestAreaExchange::cornerCsvColumnsAndErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QString>("error");
    QTest::newRow("bare pairs") << "10,20\n\n30.5,-40\n"
                                << QVector<QPointF> {{10, 20}, {30.5, -40}} << QString();
    // The header decides which column is which: the comment line and the id are ignored, a unit in
    // brackets is allowed, and y comes before x, so "1;20;10" reads as (10, 20).
    QTest::newRow("named columns, semicolons, CRLF")
        << "# from the plant\r\nid;y (mm);x (mm)\r\n1;20;10\r\n2;40;30\r\n"
        << QVector<QPointF> {{10, 20}, {30, 40}} << QString();
    QTest::newRow("tabs") << "x\ty\n1\t2\n" << QVector<QPointF> {{1, 2}} << QString();
    // The first line is valid, yet the expected points are empty: one bad line discards the
    // corners already read.
    QTest::newRow("a word among numbers") << "1,2\n3,four\n" << QVector<QPointF>() << "Line 2";
    QTest::newRow("empty") << "x,y\n" << QVector<QPointF>() << "no corners";
}

void TestAreaExchange::cornerCsvColumnsAndErrors()
{
    QFETCH(QString, text);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QString, error);
    CornerCsvReader reader;
    QCOMPARE(reader.read(text, 0, 0), error.isEmpty());
    QCOMPARE(reader.points(), points);
    // Every string contains the empty one, so for the good rows this passes whatever the message;
    // the result of read() is what tests them.
    QVERIFY2(reader.error().contains(error), qPrintable(reader.error()));
}

void TestAreaExchange::manyCornersReduceWithinTheTolerance()
{
    QString error;
    const QVector<QPointF> drawn = onlyOutline(fixture(QStringLiteral("dense_arc_mm.dxf")), error);
    QCOMPARE(drawn.size(), 360);
    const ImportedOutline fine = importOutline(drawn, {}, 10);
    QCOMPARE(fine.drawnCorners, 360);
    QVERIFY(fine.reduced);
    QVERIFY(fine.corners.size() <= MaxPolygonPoints);
    // On a circle of 4 m, a chord over 8 degrees departs from the arc by 4000 * (1 - cos 4°),
    // about 9.7 mm. Some 45 corners can thus go all the way round within 10 mm, so the tolerance
    // must come back unraised.
    QCOMPARE(fine.toleranceUsed, 10.0);
    QVERIFY(fine.starShaped);
    // Every drawn corner stays within the tolerance of the reduced outline's circle of 4 m.
    for (const QPoint &c : fine.corners)
        QVERIFY(std::abs(std::hypot(c.x(), c.y()) - 4000) <= 1);

    // A tolerance too fine for 100 corners is raised as far as needed, and says so.
    double used = 0;
    // The arguments are the tolerance wanted and the most corners allowed; used receives the
    // tolerance that was finally needed.
    const QList<QPoint> coarse = reduceCorners(fine.corners, 0.01, 20, used);
    QVERIFY(coarse.size() <= 20);
    QVERIFY(used > 0.01);
    // Starts just below the tolerance found above, so the limit must hold from there as well. The
    // product is computed before the call, which then overwrites used.
    QVERIFY(reduceCorners(fine.corners, used * 0.9, 20, used).size() <= 20);
}

void TestAreaExchange::starShapeFromTheSensor_data()
{
    QTest::addColumn<QList<QPoint>>("corners");
    QTest::addColumn<bool>("star");
    QTest::newRow("counter-clockwise")
        << QList<QPoint> {{1000, 100}, {0, 2000}, {-1000, 100}} << true;
    // The directions run 90, 5.7, -90 and -185.7 degrees, falling all the way round, so neither
    // the sense of rotation nor the starting corner matters.
    QTest::newRow("clockwise, started midway")
        << QList<QPoint> {{0, 2000}, {1000, 100}, {0, -500}, {-1000, 100}} << true;
    // The directions fall from 135 to 45 degrees along the outside, then climb back to 117 along
    // the inside. A ray in between crosses the outline more than once, so no single distance
    // describes it.
    QTest::newRow("a U around the sensor's forward ray")
        << QList<QPoint> {{-1000, 1000}, {-1000, 3000}, {1000, 3000}, {1000, 1000},
                          {500, 1000},   {500, 2500},   {-500, 2500}, {-500, 1000}}
        << false;
    // The first two corners both lie at 45 degrees, which would give that direction two distances.
    QTest::newRow("two corners in one direction")
        << QList<QPoint> {{1000, 1000}, {2000, 2000}, {-1000, 100}} << false;
}

void TestAreaExchange::starShapeFromTheSensor()
{
    QFETCH(QList<QPoint>, corners);
    QFETCH(bool, star);
    QCOMPARE(isStarShapedFromSensor(corners), star);
}

void TestAreaExchange::revolutionRowsCarryAngleDistanceAndPlace()
{
    SCAN_STORE serial;
    // Sample i lies at 225 - i / 2 degrees, so 270 is 90 degrees, straight ahead, and 539 is
    // -44.5.
    serial.Distance[270] = 2000;
    serial.Intensity[270] = 77;
    const QStringList rows
        = revolutionCsv(serial, QDateTime(QDate(2027, 1, 2), QTime(8, 9, 10, 11), Qt::UTC),
                        QStringLiteral("serial"))
              .split(QLatin1Char('\n'));
    // Two heading lines, one row for each sample, and the empty string that split() leaves after
    // the last line feed.
    QCOMPARE(rows.size(), 2 + ScanSamples + 1);
    QCOMPARE(rows[0], QStringLiteral("# time 2027-01-02T08:09:10.011Z, transport serial"));
    QCOMPARE(rows[1], QStringLiteral("angle_deg,distance_mm,intensity,x_mm,y_mm"));
    QCOMPARE(rows[2], QStringLiteral("225,0,0,0,0"));
    // Straight ahead; the live items truncate the conversion the same way.
    QCOMPARE(rows[2 + 270], QStringLiteral("90,2000,77,0,1999"));
    QCOMPARE(rows[2 + 539], QStringLiteral("-44.5,0,0,0,0"));

    SCAN_STORE cloud;
    // Over Ethernet the rows come from the cloud arrays and number PointCount, not ScanSamples.
    // The stored y is negated on the way out: -707 becomes 707.
    cloud.ConnectType = Link::Ethernet;
    cloud.PointCount = 1;
    cloud.DistanceX[0] = -707;
    cloud.DistanceY[0] = -707;
    cloud.CloudDistance[0] = 1000;
    cloud.CloudIntensity[0] = 9;
    cloud.CloudAngle[0] = 135.0f;
    // Taking the text from the third line on skips both headings, so the invalid time passed here
    // does not affect the result.
    QCOMPARE(revolutionCsv(cloud, QDateTime(), QStringLiteral("UDP")).section(QLatin1Char('\n'), 2),
             QStringLiteral("135,1000,9,-707,707\n"));
}

void TestAreaExchange::svgPathsEqualTheOutlines()
{
    CaseArea area = caseWith(Polygon, {{-2000, 500}, {3000, 1}, {0, 4000}});
    area.Out2Shape = Fan;
    area.Out2Coord = {{0, 2000}};
    area.Out3Shape = Arc;
    area.Out3Coord = {{1000, 0}, {0, 1000}};
    SvgView view;
    view.area = area;
    view.fieldExtent = Extent;
    view.visible = QRectF(-5000, -1000, 10000, 6000);
    view.cloud = {{10, 20}};
    view.scaleNote = QStringLiteral("Scale 1:50 <mm>");
    const QByteArray svg = viewSvg(view);

    // The visible y range of -1000 to 5000 is flipped for SVG, so the box starts at -5000. At
    // 1:50, 10000 by 6000 mm comes to 200 by 120 mm on paper.
    QVERIFY(svg.contains("width=\"200mm\" height=\"120mm\" viewBox=\"-5000 -5000 10000 6000\""));
    // Reads to the end because the parser reports an error only once it gets there; an unescaped
    // "<mm>" in the scale note would show up here.
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(svg.contains("Scale 1:50 &lt;mm&gt;"));
    // A scan point becomes a line of zero length, with y negated: (10, 20) starts at 10 -20.
    QVERIFY(svg.contains("d=\"M10 -20h0\""));
    const QList<DxfPolyline> outlines = caseAreaPolylines(area, 0, Extent, false);
    // Must come before the loop, which indexes an outline for each output.
    QCOMPARE(outlines.size(), 3);
    for (int output = 0; output < OutputCount; ++output) {
        QList<QPointF> expected;
        for (const QPointF &p : outlines[output].points)
            expected.append(QPointF(std::round(p.x() * 1000) / 1000,
                                    p.y() == 0 ? 0.0 : -std::round(p.y() * 1000) / 1000));
        // The ids count from one, so outline 0 belongs to out1. The file keeps three decimals,
        // hence the rounding of the expected points: 1414.21356 would be compared as 1414.214.
        QCOMPARE(pathNumbers(svg, QStringLiteral("out%1").arg(output + 1)), expected);
    }
    // Out 1 as the view draws it: the sensor, then the corners by direction.
    QCOMPARE(pathNumbers(svg, QStringLiteral("out1")),
             (QList<QPointF> {{0, 0}, {3000, -1}, {0, -4000}, {-2000, -500}}));
}

FIELDMARK_TEST_MAIN(TestAreaExchange)
#include "test_area_exchange.moc"
