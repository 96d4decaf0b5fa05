/*
 * Checks the arithmetic behind editing an area's corner points as text, in x and y or as distance
 * and angle. Typed text first becomes a number through typedValue, which is then rounded to a
 * coordinate, used to edit an existing point or used to append a new one. The later tests cover
 * what follows an edit: the constraint that keeps arcs and rectangles in shape, the one that holds
 * dependent shapes on the forward axis, and the points a newly chosen shape starts with. Distances
 * and angles are measured from the origin, with 90 degrees straight ahead.
 */
#include "support/test_main.h"

#include "geometry/coord_math.h"

Q_DECLARE_METATYPE(QList<QPoint>)

class TestCoordMath : public QObject
{
    Q_OBJECT

private slots:
    void typedCoordinatesRoundPositiveHalvesUpAndTruncateNegatives_data();
    void typedCoordinatesRoundPositiveHalvesUpAndTruncateNegatives();
    void polarCellsShowSixSignificantDigits_data();
    void polarCellsShowSixSignificantDigits();
    void polarEditRecomputesBothCoordinates_data();
    void polarEditRecomputesBothCoordinates();
    void extraRowAppendsTheTypedCorner_data();
    void extraRowAppendsTheTypedCorner();
    void shapeConstraintKeepsArcsAndRectangles_data();
    void shapeConstraintKeepsArcsAndRectangles();
    void dependentShapesStayOnTheForwardAxis();
    void shapeDefaultsReplaceAllButPolygonPoints_data();
    void shapeDefaultsReplaceAllButPolygonPoints();
};

// Positive values round to nearest with halves going up, so 2.5 gives 3 and 2.49 gives 2. Negative
// ones lose their fraction: -2.7 gives -2, where rounding to nearest would give -3.
void TestCoordMath::typedCoordinatesRoundPositiveHalvesUpAndTruncateNegatives_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::newRow("half up") << "2.5" << 3;
    QTest::newRow("below half") << "2.49" << 2;
    QTest::newRow("negative half truncated") << "-2.5" << -2;
    QTest::newRow("negative truncated") << "-2.7" << -2;
    QTest::newRow("small half") << "0.5" << 1;
    QTest::newRow("integer") << "150" << 150;
    QTest::newRow("exponent") << "1.5e3" << 1500;
    // Text that is no finite number counts as 0 rather than as an error, and that includes nan and
    // inf, which parse as floating-point values.
    QTest::newRow("text") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("comma is not a decimal point") << "2,5" << 0;
    QTest::newRow("not a number") << "nan" << 0;
    QTest::newRow("infinite") << "inf" << 0;
    // The limit of 1000000000 either way keeps the result within a 32-bit int, where converting
    // 1e30 directly would be undefined.
    QTest::newRow("huge is cut") << "1e30" << 1000000000;
    QTest::newRow("huge negative is cut") << "-1e30" << -1000000000;
}

void TestCoordMath::typedCoordinatesRoundPositiveHalvesUpAndTruncateNegatives()
{
    QFETCH(QString, text);
    QFETCH(int, stored);
    // Parsing and rounding are checked as a pair, so the table fixes the end result and not which
    // of the two steps applies the limit.
    QCOMPARE(roundTypedCoordinate(typedValue(text)), stored);
}

// Six significant digits, without trailing zeros: the root of 20000 shows as 141.421, and 45
// degrees as plain 45.
void TestCoordMath::polarCellsShowSixSignificantDigits_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("angle");
    QTest::newRow("diagonal") << QPoint(100, 100) << "141.421"
                              << "45";
    QTest::newRow("forward") << QPoint(0, 20) << "20"
                             << "90";
    QTest::newRow("straight behind") << QPoint(0, -100) << "100"
                                     << "-90";
    // Angles run on past 180 behind the left side: 180 plus the 0.573 degrees of 1 in 100, not
    // -179.427. Straight behind is -90, so the jump lies just left of that direction.
    QTest::newRow("behind left") << QPoint(-100, -1) << "100.005"
                                 << "180.573";
    QTest::newRow("origin") << QPoint(0, 0) << "0"
                            << "0";
}

void TestCoordMath::polarCellsShowSixSignificantDigits()
{
    QFETCH(QPoint, point);
    QFETCH(QString, distance);
    QCOMPARE(polarDistanceText(point), distance);
    QFETCH(QString, angle);
    QCOMPARE(polarAngleText(point), angle);
}

// Column 1 edits the distance and column 2 the angle, while the other polar value is taken from
// the point. Both coordinates are then recomputed and cut to whole numbers.
void TestCoordMath::polarEditRecomputesBothCoordinates_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("stored");
    // Retyping the value shown is not neutral: 141.421 is slightly less than the true distance, so
    // each coordinate comes to about 99.9997 and is cut to 99.
    QTest::newRow("own distance loses a millimetre")
        << QPoint(100, 100) << 1 << "141.421" << QPoint(99, 99);
    QTest::newRow("distance keeps the angle") << QPoint(0, 20) << 1 << "500" << QPoint(0, 500);
    QTest::newRow("angle keeps the distance") << QPoint(1000, 0) << 2 << "90" << QPoint(0, 1000);
    // Straight ahead, retyping the angle changes nothing: x must come out as 0 and y as the full
    // 5000, with no unit lost.
    QTest::newRow("own angle keeps a forward point")
        << QPoint(0, 5000) << 2 << "90" << QPoint(0, 5000);
    QTest::newRow("angle zero") << QPoint(0, 700) << 2 << "0" << QPoint(700, 0);
    // The typed 7 has no effect, but the point still goes through distance and angle and back.
    // Floating-point error leaves y a hair under 100, so it is cut to 99 while x stays at 100.
    QTest::newRow("number column recomputes") << QPoint(100, 100) << 0 << "7" << QPoint(100, 99);
}

void TestCoordMath::polarEditRecomputesBothCoordinates()
{
    QFETCH(QPoint, point);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QPoint, stored);
    QCOMPARE(polarEditedPoint(point, column, typedValue(text)), stored);
}

// Typing in the empty row below the list creates a corner from one value, so the rest needs
// defaults: 0 for the other x or y, angle 0 for a distance, and distance 20 for an angle.
void TestCoordMath::extraRowAppendsTheTypedCorner_data()
{
    QTest::addColumn<bool>("polar");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("appends");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("xy x") << false << 1 << "150" << true << QPoint(150, 0);
    QTest::newRow("xy y rounded") << false << 2 << "-7.5" << true << QPoint(0, -7);
    QTest::newRow("xy number column") << false << 0 << "3" << true << QPoint(0, 0);
    // Polar input is cut, not rounded: 150.7 gives 150, where an x typed in the other mode would
    // give 151.
    QTest::newRow("polar distance") << true << 1 << "150.7" << true << QPoint(150, 0);
    // At 45 degrees, 20 * 0.7071 is about 14.14 on both axes, cut to 14.
    QTest::newRow("polar angle at 20 mm") << true << 2 << "45" << true << QPoint(14, 14);
    QTest::newRow("polar angle ahead at 20 mm") << true << 2 << "90" << true << QPoint(0, 20);
    // The number column is refused in polar mode, whereas in x and y mode it appends a corner at
    // the origin.
    QTest::newRow("polar number column") << true << 0 << "3" << false << QPoint();
}

void TestCoordMath::extraRowAppendsTheTypedCorner()
{
    QFETCH(bool, polar);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QPoint, corner);
    QFETCH(bool, appends);
    QPoint appended;
    // Starts as true because xyAppendedPoint has no way to refuse; the polar function overwrites
    // it with its own answer. After a refusal the corner is not compared.
    bool gotCorner = true;
    if (polar)
        gotCorner = polarAppendedPoint(column, typedValue(text), appended);
    else
        appended = xyAppendedPoint(column, typedValue(text));
    QCOMPARE(gotCorner, appends);
    if (appends)
        QCOMPARE(appended, corner);
}

// The row column names the point just edited. That point stays as typed and the others give way to
// it.
void TestCoordMath::shapeConstraintKeepsArcsAndRectangles_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QPoint>>("edited");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<QPoint>>("constrained");
    const QPoint a(1000, 0);
    // The edited point is 800 from the origin, so the other one moves along its own direction from
    // (1000, 0) to (800, 0). The angles are kept and the radii made equal.
    QTest::newRow("arc second point sets the radius")
        << int(Arc) << QList<QPoint> {a, QPoint(0, 800)} << 1
        << QList<QPoint> {QPoint(800, 0), QPoint(0, 800)};
    QTest::newRow("arc first point sets the radius")
        << int(Arc) << QList<QPoint> {QPoint(0, 300), QPoint(0, -1000)} << 0
        << QList<QPoint> {QPoint(0, 300), QPoint(0, -300)};
    // The rule applies to exactly two points; with any other count it is unclear which point
    // should follow, so the list is returned unchanged.
    QTest::newRow("arc with three points is left alone")
        << int(Arc) << QList<QPoint> {a, QPoint(0, 800), a} << 1
        << QList<QPoint> {a, QPoint(0, 800), a};
    // Start (0,0) (0,100) (100,100) (100,0); each row shows one edited corner.
    QTest::newRow("rectangle P0 x")
        << int(Rectangle)
        << QList<QPoint> {QPoint(10, 0), QPoint(0, 100), QPoint(100, 100), QPoint(100, 0)} << 0
        << QList<QPoint> {QPoint(10, 0), QPoint(10, 100), QPoint(100, 100), QPoint(100, 0)};
    QTest::newRow("rectangle P1 y")
        << int(Rectangle)
        << QList<QPoint> {QPoint(0, 0), QPoint(0, 130), QPoint(100, 100), QPoint(100, 0)} << 1
        << QList<QPoint> {QPoint(0, 0), QPoint(0, 130), QPoint(100, 130), QPoint(100, 0)};
    QTest::newRow("rectangle P2 y")
        << int(Rectangle)
        << QList<QPoint> {QPoint(0, 0), QPoint(0, 100), QPoint(100, 120), QPoint(100, 0)} << 2
        << QList<QPoint> {QPoint(0, 0), QPoint(0, 120), QPoint(100, 120), QPoint(100, 0)};
    // P3 shares y with P0 and x with P2, so -5 goes to P0 and 90 goes to P2, while the opposite
    // corner P1 stays put. Likewise P0 and P1 share x, and P1 and P2 share y.
    QTest::newRow("rectangle P3 x and y")
        << int(Rectangle)
        << QList<QPoint> {QPoint(0, 0), QPoint(0, 100), QPoint(100, 100), QPoint(90, -5)} << 3
        << QList<QPoint> {QPoint(0, -5), QPoint(0, 100), QPoint(90, 100), QPoint(90, -5)};
    QTest::newRow("polygon is free")
        << int(Polygon) << QList<QPoint> {QPoint(10, 0), QPoint(0, 100)} << 0
        << QList<QPoint> {QPoint(10, 0), QPoint(0, 100)};
}

void TestCoordMath::shapeConstraintKeepsArcsAndRectangles()
{
    QFETCH(QList<QPoint>, edited);
    QFETCH(int, shape);
    QFETCH(int, row);
    // The list is changed in place; QFETCH made a local copy, so the table row itself is not
    // altered.
    applyShapeConstraint(edited, shape, row);
    QFETCH(QList<QPoint>, constrained);
    QCOMPARE(edited, constrained);
}

// The constraint sets x to 0 and keeps y, turning Out 3's (5, 20) into (0, 20).
void TestCoordMath::dependentShapesStayOnTheForwardAxis()
{
    CaseArea area;
    area.Out1Shape = Straight; // Out 1 cannot depend on anything and is never touched
    area.Out1Coord = {QPoint(5, 20)};
    area.Out2Shape = Straight;
    // Two points are not a complete straight cut, so this list must come back unchanged even
    // though the shape is a dependent one.
    area.Out2Coord = {QPoint(5, 20), QPoint(6, 30)};
    area.Out3Shape = Fan;
    area.Out3Coord = {QPoint(5, 20)};
    applyDependentConstraint(area);
    QCOMPARE(area.Out1Coord, QList<QPoint> {QPoint(5, 20)});
    QCOMPARE(area.Out2Coord, (QList<QPoint> {QPoint(5, 20), QPoint(6, 30)}));
    QCOMPARE(area.Out3Coord, QList<QPoint> {QPoint(0, 20)});
}

// Changing the shape discards the old points except for a polygon. An arc starts as a half circle
// whose radius is a sixth of the extent: 12000 / 6 = 2000 and 120000 / 6 = 20000.
void TestCoordMath::shapeDefaultsReplaceAllButPolygonPoints_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("extent");
    QTest::addColumn<QList<QPoint>>("points");
    const QPoint rectangleStart(20, 0);
    const QPoint forward(0, 20);
    QTest::newRow("polygon keeps")
        << int(Polygon) << 12000.0 << QList<QPoint> {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)};
    QTest::newRow("arc, 5 m") << int(Arc) << 12000.0
                              << QList<QPoint> {QPoint(2000, 0), QPoint(-2000, 0)};
    QTest::newRow("arc, 50 m") << int(Arc) << 120000.0
                               << QList<QPoint> {QPoint(20000, 0), QPoint(-20000, 0)};
    // With an extent of 0 the radius would be 0 and both ends would meet at the origin, so 20 is
    // used instead.
    QTest::newRow("arc, no field yet")
        << int(Arc) << 0.0 << QList<QPoint> {QPoint(20, 0), QPoint(-20, 0)};
    // Four equal corners give the rectangle its full point count but no area until corners are
    // edited.
    QTest::newRow("rectangle") << int(Rectangle) << 12000.0
                               << QList<QPoint> {rectangleStart, rectangleStart, rectangleStart,
                                                 rectangleStart};
    // The three dependent shapes start with a single point at x = 0, which already satisfies the
    // forward axis constraint.
    QTest::newRow("straight") << int(Straight) << 12000.0 << QList<QPoint> {forward};
    QTest::newRow("fan") << int(Fan) << 12000.0 << QList<QPoint> {forward};
    QTest::newRow("ratio") << int(Ratio) << 12000.0 << QList<QPoint> {forward};
}

void TestCoordMath::shapeDefaultsReplaceAllButPolygonPoints()
{
    // Three distinct points that match no default, so points left over from the old shape would
    // show up in the comparison.
    const QList<QPoint> current {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)};
    QFETCH(int, shape);
    QFETCH(double, extent);
    QFETCH(QList<QPoint>, points);
    QCOMPARE(shapeDefaultPoints(shape, current, extent), points);
}

FIELDMARK_TEST_MAIN(TestCoordMath)
#include "test_coord_math.moc"
