/*
 * Drives COORD_TABLE through six table widgets, an x/y one and a polar one for each of three
 * outputs, and checks that edits reach the model points and come back to the views. A typical test
 * builds a Fixture, writes shapes and points straight into case 6, and calls CoordTableWidgeUpdate
 * so that the tables show them before an edit is made. Edits then go through the cell editor,
 * setText or key presses, and the outcome is read from the CaseArea, the cell texts and the number
 * of edit signals. Language is state shared by the whole program, so tests that switch it must
 * switch it back.
 */
#include "support/test_main.h"

#include "edit_widgets.h"
#include "model/language.h"
#include "panels/coord_table.h"
#include "support/recording_prompts.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <memory>

// The data functions pass point lists through QVariant, so the type has to be known to the
// meta-object system.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// A mark has two halves, red text and a tool tip that explains it. A cell with one of them does
// not count, so a tip left behind after the colour is cleared, or a red cell without a reason,
// reads as unmarked.
bool isMarked(const QTableWidgetItem *item)
{
    return item->foreground().color() == QColor(Qt::red) && !item->toolTip().isEmpty();
}

// (row, column) of every marked cell of the rows that show points.
QList<QPoint> markedCells(const QTableWidget *table)
{
    // Here x() holds the row and y() the column. Cells are collected row by row with columns
    // ascending, and expected lists must use the same order because QCOMPARE compares lists
    // element by element.
    QList<QPoint> cells;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Each visited cell must hold an item, since isMarked dereferences the pointer without a
        // check. The number column is included, so a mark that strays into column 0 makes the
        // comparison fail.
        for (int column = 0; column < 3; ++column) {
            if (isMarked(table->item(row, column)))
                cells.append(QPoint(row, column));
        }
    }
    return cells;
}

// One set of widgets, a project and the COORD_TABLE under test. The model is reached through
// area(), the views through tableFor(), and user input through type().
struct Fixture
{
    Fixture()
    {
        // The case is chosen before the tables are built and must agree with the index in area().
        // Being different from 0, it also exposes table code that would write to the first case
        // whatever CurrentCase says.
        w.project->CurrentCase = 6;
        table = std::make_unique<COORD_TABLE>(w.project.get(), w.xyTables[0], w.xyTables[1],
                                              w.xyTables[2], w.polarTables[0], w.polarTables[1],
                                              w.polarTables[2]);
        w.window.show();
    }

    CaseArea &area() { return w.project->Cases[6]; }

    // Outputs count from 0, so tableFor(2, true) is the polar table of Out3. The index is not
    // checked.
    QTableWidget *tableFor(int output, bool polar)
    {
        return polar ? w.polarTables[output] : w.xyTables[output];
    }

    // Types into a cell the way a user does: open the cell's editor, type, press Enter.
    void type(QTableWidget *t, int row, int column, const QString &text)
    {
        // The current cell is set first, as a user's click would do, and then the editor is opened
        // on it. The cell must already hold an item.
        t->setCurrentCell(row, column);
        t->editItem(t->item(row, column));
        // An item view makes its cell editor a child of the viewport, so the open editor is found
        // there. If none opened, QVERIFY records the failure but leaves just this helper; the
        // calling test runs on and may report follow-up failures.
        auto *editor = t->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Selecting the old text makes the typed keys replace it. Otherwise typing 45 into a cell
        // that shows 0 could give 045 or 450.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits through a queued call
    }

    // Column 0 is the row number in both kinds of table. Columns 1 and 2 are x and y in an x/y
    // table, distance and angle in a polar one.
    QStringList rowTexts(QTableWidget *t, int row)
    {
        return {t->item(row, 0)->text(), t->item(row, 1)->text(), t->item(row, 2)->text()};
    }

    // Must stay declared before table: members are destroyed in reverse order, so the COORD_TABLE
    // goes away while the project and widgets it was given still exist.
    EditWidgets w;
    std::unique_ptr<COORD_TABLE> table;
};

} // namespace

// QtTest pairs a slot ending in _data with the slot of the same name and runs that slot once per
// row. A new Fixture is built in each run, so points and marks do not carry over between rows.
class TestCoordTable : public QObject
{
    Q_OBJECT

private slots:
    void tablesStartWithOneEmptyRow();
    void refreshShowsPointsAndThePolygonExtraRowWithoutFeedback();
    void typingIntoTheExtraRowAppendsACorner_data();
    void typingIntoTheExtraRowAppendsACorner();
    void typedCoordinatesAreRoundedAndStored_data();
    void typedCoordinatesAreRoundedAndStored();
    void arcAndRectangleStayInShapeThroughTheTables();
    void editingOut2PullsDependentOut3ToTheAxis();
    void deleteKeyRemovesPolygonCornersOnly_data();
    void deleteKeyRemovesPolygonCornersOnly();
    void otherKeysAreSwallowed();
    void cornerBeyondTheSensorLimitIsRefused_data();
    void cornerBeyondTheSensorLimitIsRefused();
    void lastAllowedCornerIsAccepted();
    void cellsTheFramesCannotCarryAreMarked_data();
    void cellsTheFramesCannotCarryAreMarked();
    void typedCornerBeyondTheWordIsKeptAndMarked();
    void cornersNotSentOrOutsideTheFieldAreMarked_data();
    void cornersNotSentOrOutsideTheFieldAreMarked();
    void markTipsFollowTheLanguage();
};

void TestCoordTable::tablesStartWithOneEmptyRow()
{
    // The language is switched before the Fixture exists because the headers checked below come
    // from construction alone; no refresh is called in this test.
    useLanguage(UiLanguage::Chinese);
    // A failing QCOMPARE returns from the test at once. The guard restores English on that path
    // too, so later tests do not inherit Chinese texts.
    const auto backToEnglish = qScopeGuard([] { useLanguage(UiLanguage::English); });
    Fixture f;
    for (int output = 0; output < 3; ++output) {
        for (bool polar : {false, true}) {
            QTableWidget *t = f.tableFor(output, polar);
            QCOMPARE(t->rowCount(), 1);
            QCOMPARE(t->columnCount(), 3);
            QCOMPARE(f.rowTexts(t, 0), (QStringList {"1", "0", "0"}));
            QCOMPARE(t->columnWidth(0), 40);
            QCOMPARE(t->columnWidth(1), 80);
            QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        }
    }
    QCOMPARE(f.w.xyTables[0]->horizontalHeaderItem(1)->text(), QStringLiteral("X坐标[mm]"));
    QCOMPARE(f.w.polarTables[2]->horizontalHeaderItem(2)->text(), QStringLiteral("角度[deg]"));
}

void TestCoordTable::refreshShowsPointsAndThePolygonExtraRowWithoutFeedback()
{
    Fixture f;
    // The third point lies just below the negative x axis. Its distance is sqrt(100² + 1²) =
    // 100.005 and its angle 180 + 0.573 = 180.573, which shows that angles run on past 180 and do
    // not turn negative.
    f.area().Out1Coord = {QPoint(100, 100), QPoint(0, -100), QPoint(-100, -1)};
    f.area().Out2Shape = Fan;
    f.area().Out2Coord = {QPoint(0, 20)};
    QSignalSpy spy(f.table.get(), &COORD_TABLE::CoordTableEditSignal);

    f.table->CoordTableWidgeUpdate();

    // Filling cells changes items just as typing does. The refresh must not take its own writes
    // for user edits, or it would signal and store while it is still filling the tables.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.w.xyTables[0]->rowCount(), 4);
    QCOMPARE(f.rowTexts(f.w.xyTables[0], 2), (QStringList {"3", "-100", "-1"}));
    QCOMPARE(f.rowTexts(f.w.xyTables[0], 3), (QStringList {"4", "0", "0"}));
    QCOMPARE(f.rowTexts(f.w.polarTables[0], 0), (QStringList {"1", "141.421", "45"}));
    QCOMPARE(f.rowTexts(f.w.polarTables[0], 2), (QStringList {"3", "100.005", "180.573"}));
    QCOMPARE(f.w.xyTables[1]->rowCount(), 1); // no extra row for a dependent shape
    QCOMPARE(f.rowTexts(f.w.polarTables[1], 0), (QStringList {"1", "20", "90"}));
    QCOMPARE(f.w.xyTables[2]->rowCount(), 1);
    QCOMPARE(f.rowTexts(f.w.xyTables[2], 0), (QStringList {"1", "0", "0"}));
    // The extra row exists in the view alone. Showing it must not add a (0, 0) corner to the
    // model.
    QCOMPARE(f.area().Out1Coord.size(), 3);
}

void TestCoordTable::typingIntoTheExtraRowAppendsACorner_data()
{
    QTest::addColumn<bool>("polar");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QPoint>>("added");
    // The cell that is not typed into keeps the extra row's 0, so 150 in the x column becomes the
    // point (150, 0).
    QTest::newRow("x") << false << 1 << "150" << QList<QPoint> {QPoint(150, 0)};
    QTest::newRow("y") << false << 2 << "2.5" << QList<QPoint> {QPoint(0, 3)};
    // A result of (0, 0) is not taken as a corner. Text that is no number counts as 0 and
    // therefore ends the same way.
    QTest::newRow("zero adds nothing") << false << 1 << "0.0" << QList<QPoint> {};
    QTest::newRow("text adds nothing") << false << 2 << "abc" << QList<QPoint> {};
    // The extra row has distance 0, where an angle alone would give the origin. The expected point
    // lies about 20 from it: 20 × cos 45° = 14.14, stored as 14 on both axes.
    QTest::newRow("polar angle") << true << 2 << "45" << QList<QPoint> {QPoint(14, 14)};
    QTest::newRow("polar distance") << true << 1 << "300" << QList<QPoint> {QPoint(300, 0)};
    QTest::newRow("polar number column") << true << 0 << "9" << QList<QPoint> {};
}

void TestCoordTable::typingIntoTheExtraRowAppendsACorner()
{
    QFETCH(bool, polar);
    QFETCH(QList<QPoint>, added);
    Fixture f;
    // Three corners occupy rows 0 to 2, which makes row 3 the extra row that the test types into.
    const QList<QPoint> corners {QPoint(0, 1000), QPoint(1000, 0), QPoint(-1000, 0)};
    f.area().Out3Coord = corners;
    f.table->CoordTableWidgeUpdate();
    QSignalSpy spy(f.table.get(), &COORD_TABLE::CoordTableEditSignal);
    QTableWidget *t = f.tableFor(2, polar);
    QCOMPARE(t->rowCount(), 4);

    QFETCH(int, column);
    QFETCH(QString, text);
    f.type(t, 3, column, text);

    QCOMPARE(f.area().Out3Coord, corners + added);
    // The signal is expected once in each data row, also in those that add no corner.
    QCOMPARE(spy.count(), 1);
    // This is three corners, the added ones and a fresh extra row: 3 + 1 + 1 = 5 after an accepted
    // corner, 3 + 0 + 1 = 4 when nothing was added. Both tables must agree whichever was edited.
    QCOMPARE(f.w.xyTables[2]->rowCount(), 5 + added.size() - 1);
    QCOMPARE(f.w.polarTables[2]->rowCount(), f.w.xyTables[2]->rowCount());
    // The extra row is empty again after the edit, so a rejected text such as abc does not stay on
    // screen.
    QCOMPARE(f.w.xyTables[2]->item(f.w.xyTables[2]->rowCount() - 1, 1)->text(), "0");
}

void TestCoordTable::typedCoordinatesAreRoundedAndStored_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("stored");
    // Halves go up, toward positive numbers, not away from zero: 2.5 gives floor(3.0) = 3 and -2.5
    // gives floor(-2.0) = -2.
    QTest::newRow("x half up") << 1 << "2.5" << QPoint(3, 200);
    QTest::newRow("x negative half") << 1 << "-2.5" << QPoint(-2, 200);
    // In the row of an existing corner, text that is no number sets that coordinate to 0; the
    // corner itself remains and keeps its x of 100.
    QTest::newRow("y text") << 2 << "twelve" << QPoint(100, 0);
    QTest::newRow("number column") << 0 << "8" << QPoint(100, 200);
}

void TestCoordTable::typedCoordinatesAreRoundedAndStored()
{
    QFETCH(QPoint, stored);
    Fixture f;
    f.area().Out1Coord = {QPoint(100, 200)};
    f.table->CoordTableWidgeUpdate();
    QSignalSpy spy(f.table.get(), &COORD_TABLE::CoordTableEditSignal);

    QFETCH(int, column);
    QFETCH(QString, text);
    // Setting the item's text raises the table's change signal directly, so the edit is handled
    // before the next line and no editor or event loop is needed.
    f.w.xyTables[0]->item(0, column)->setText(text);

    QCOMPARE(f.area().Out1Coord, QList<QPoint> {stored});
    QCOMPARE(spy.count(), 1); // also when nothing changed
    // The cells are rewritten from the stored point, so a typed 2.5 shows as 3 and an overwritten
    // row number returns to 1.
    QCOMPARE(f.rowTexts(f.w.xyTables[0], 0),
             (QStringList {"1", QString::number(stored.x()), QString::number(stored.y())}));
    QCOMPARE(f.w.xyTables[0]->rowCount(), 2);
}

void TestCoordTable::arcAndRectangleStayInShapeThroughTheTables()
{
    Fixture f;
    f.area().Out1Shape = Arc;
    f.area().Out1Coord = {QPoint(1000, 0), QPoint(0, 500)};
    f.area().Out2Shape = Rectangle;
    f.area().Out2Coord = {QPoint(0, 0), QPoint(0, 100), QPoint(100, 100), QPoint(100, 0)};
    f.table->CoordTableWidgeUpdate();

    // An arc has one radius for both ends. The 800 typed for the second point also moves the first
    // from (1000, 0) to (800, 0), and the polar row of that first point must follow.
    f.type(f.w.xyTables[0], 1, 2, "800");
    QCOMPARE(f.area().Out1Coord, (QList<QPoint> {QPoint(800, 0), QPoint(0, 800)}));
    // An arc has a fixed number of points, so no extra row is offered.
    QCOMPARE(f.w.xyTables[0]->rowCount(), 2);
    QCOMPARE(f.rowTexts(f.w.polarTables[0], 0), (QStringList {"1", "800", "0"}));

    // Changing x of corner 0 takes corner 1 along to x = 10. Corner 2 is then at (100, 100),
    // distance 141.421; at angle 0 it becomes (141, 0), which pulls corner 3 to x = 141 and corner
    // 1 to y = 0.
    f.type(f.w.xyTables[1], 0, 1, "10");
    f.type(f.w.polarTables[1], 2, 2, "0"); // P2 onto the x axis at its own distance
    const QList<QPoint> &r = f.area().Out2Coord;
    // Corners 0 and 1 share one x, corners 2 and 3 the other; 0 and 3 share one y, 1 and 2 the
    // other. The rectangle may become flat, as here where each y is 0, but these pairs must hold.
    QCOMPARE(r[0].x(), r[1].x());
    QCOMPARE(r[2].x(), r[3].x());
    QCOMPARE(r[0].y(), r[3].y());
    QCOMPARE(r[1].y(), r[2].y());
    QCOMPARE(r[1], QPoint(10, 0));
    QCOMPARE(r[2], QPoint(141, 0));
}

void TestCoordTable::editingOut2PullsDependentOut3ToTheAxis()
{
    Fixture f;
    f.area().Out2Shape = Straight;
    f.area().Out2Coord = {QPoint(0, 20)};
    f.area().Out3Shape = Fan;
    f.area().Out3Coord = {QPoint(5, 20)};
    f.table->CoordTableWidgeUpdate();

    // A Straight or Fan point belongs on the y axis, so the typed x of 40 is dropped. The same
    // edit also brings Out3 back from x = 5 to x = 0, although Out3 was not touched.
    f.type(f.w.xyTables[1], 0, 1, "40");

    QCOMPARE(f.area().Out2Coord, QList<QPoint> {QPoint(0, 20)});
    QCOMPARE(f.area().Out3Coord, QList<QPoint> {QPoint(0, 20)});
    // Only the edited output's tables are refilled.
    QCOMPARE(f.w.xyTables[2]->item(0, 1)->text(), "5");
}

void TestCoordTable::deleteKeyRemovesPolygonCornersOnly_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("polar");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<QPoint>>("left");
    QTest::addColumn<int>("signalCount");
    const QPoint a(10, 0), b(0, 10), c(-10, 0), d(0, -10);
    QTest::newRow("polygon xy") << int(Polygon) << false << 1 << QList<QPoint> {a, c, d} << 1;
    QTest::newRow("polygon polar") << int(Polygon) << true << 3 << QList<QPoint> {a, b, c} << 1;
    // Row 4 is the extra row below four corners. There is nothing to remove there, and no signal
    // is expected.
    QTest::newRow("polygon extra row")
        << int(Polygon) << false << 4 << QList<QPoint> {a, b, c, d} << 0;
    // Row -1 stands for no current cell. The corners stay as they are, while one signal is still
    // expected.
    QTest::newRow("polygon without current row")
        << int(Polygon) << false << -1 << QList<QPoint> {a, b, c, d} << 1;
    // Removing one corner would leave a rectangle with three, so the key has no effect on this
    // shape.
    QTest::newRow("rectangle") << int(Rectangle) << false << 1 << QList<QPoint> {a, b, c, d} << 0;
}

void TestCoordTable::deleteKeyRemovesPolygonCornersOnly()
{
    QFETCH(bool, polar);
    QFETCH(int, row);
    Fixture f;
    QFETCH(int, shape);
    f.area().Out2Shape = shape;
    f.area().Out2Coord = {QPoint(10, 0), QPoint(0, 10), QPoint(-10, 0), QPoint(0, -10)};
    f.table->CoordTableWidgeUpdate();
    QSignalSpy spy(f.table.get(), &COORD_TABLE::CoordTableEditSignal);
    QTableWidget *t = f.tableFor(1, polar);
    if (row < 0)
        t->setCurrentItem(nullptr);
    else
        t->setCurrentCell(row, 1);

    QTest::keyClick(t, Qt::Key_Delete);

    QFETCH(QList<QPoint>, left);
    QCOMPARE(f.area().Out2Coord, left);
    QFETCH(int, signalCount);
    QCOMPARE(spy.count(), signalCount);
    // A polygon has one row more than it has corners, so both tables must shrink together: after
    // one of four corners is deleted, 3 + 1 = 4 rows remain.
    const int rows = f.area().Out2Coord.size() + (f.area().Out2Shape == Polygon ? 1 : 0);
    QCOMPARE(f.w.xyTables[1]->rowCount(), rows);
    QCOMPARE(f.w.polarTables[1]->rowCount(), rows);
}

void TestCoordTable::otherKeysAreSwallowed()
{
    Fixture f;
    f.area().Out1Coord = {QPoint(10, 0), QPoint(0, 10)};
    f.table->CoordTableWidgeUpdate();
    QTableWidget *t = f.w.xyTables[0];
    t->setCurrentCell(0, 1);
    // By default an item view moves the current cell on Down and may open an editor on a digit.
    // Neither may happen here, and Backspace must not act like Delete.
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClick(t, Qt::Key_7);
    QCOMPARE(t->currentRow(), 0);
    QVERIFY(!t->viewport()->findChild<QLineEdit *>());
    QCOMPARE(f.area().Out1Coord, (QList<QPoint> {QPoint(10, 0), QPoint(0, 10)}));
}

void TestCoordTable::cornerBeyondTheSensorLimitIsRefused_data()
{
    QTest::addColumn<bool>("polar");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("words");
    // Language 0 gives Chinese prompts and 1 English ones. The words column holds just the part of
    // the message that names the limit.
    QTest::newRow("xy, Chinese") << false << 0 << QStringLiteral("警告")
                                 << QStringLiteral("100个顶点");
    QTest::newRow("polar, English") << true << 1 << "Warning"
                                    << "at most 100 corners";
}

void TestCoordTable::cornerBeyondTheSensorLimitIsRefused()
{
    QFETCH(bool, polar);
    // Collects the warning raised by the refused corner, so its icon, title and text can be
    // compared.
    RecordingPrompts prompts;
    Fixture f;
    QFETCH(int, language);
    f.table->SetLanguage(language);
    QList<QPoint> corners;
    // With y fixed at 1000 and x different each time, no two corners lie in the same direction
    // from the origin.
    for (int i = 0; i < MaxPolygonPoints; ++i)
        corners.append(QPoint(i, 1000));
    f.area().Out1Coord = corners;
    f.table->CoordTableWidgeUpdate();
    QSignalSpy spy(f.table.get(), &COORD_TABLE::CoordTableEditSignal);
    QTableWidget *t = f.tableFor(0, polar);
    // The extra row is still offered when the polygon is full. Refusal therefore happens on the
    // edit itself, in row MaxPolygonPoints, which is the extra row because rows count from 0.
    QCOMPARE(t->rowCount(), MaxPolygonPoints + 1);

    f.type(t, MaxPolygonPoints, 1, "150");

    QCOMPARE(f.area().Out1Coord, corners);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QFETCH(QString, title);
    QCOMPARE(prompts.messages[0].title, title);
    QFETCH(QString, words);
    QVERIFY2(prompts.messages[0].text.contains(words), qPrintable(prompts.messages[0].text));
    // After the refusal the typed 150 must be gone from the cell, or the table would show a corner
    // that the model does not hold.
    QCOMPARE(t->rowCount(), MaxPolygonPoints + 1);
    QCOMPARE(t->item(MaxPolygonPoints, 1)->text(), "0");
}

void TestCoordTable::lastAllowedCornerIsAccepted()
{
    RecordingPrompts prompts;
    Fixture f;
    // The other side of the limit: with one corner fewer than allowed, the extra row has index
    // MaxPolygonPoints - 1, and filling it must succeed without a warning.
    for (int i = 0; i < MaxPolygonPoints - 1; ++i)
        f.area().Out1Coord.append(QPoint(i, 1000));
    f.table->CoordTableWidgeUpdate();
    f.w.xyTables[0]->item(MaxPolygonPoints - 1, 2)->setText("70");
    QCOMPARE(f.area().Out1Coord.size(), MaxPolygonPoints);
    QCOMPARE(f.area().Out1Coord.last(), QPoint(0, 70));
    QVERIFY(prompts.messages.isEmpty());
}

void TestCoordTable::cellsTheFramesCannotCarryAreMarked_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QPoint>>("xyMarked"); // (row, column)
    QTest::addColumn<QList<QPoint>>("polarMarked");
    QTest::newRow("corner y 40000") << 0 << int(Polygon) << QList<QPoint> {{10, 100}, {10, 40000}}
                                    << QList<QPoint> {{1, 2}} << QList<QPoint> {{1, 1}};
    // Both ends of the range -32768 to 32767 are allowed. The polar distance of this corner is
    // about 46340, above 32767, yet it stays unmarked: the test applies to x and y, not to the
    // distance shown.
    QTest::newRow("corner y 32767")
        << 0 << int(Polygon) << QList<QPoint> {{10, 100}, {-32768, 32767}} << QList<QPoint> {}
        << QList<QPoint> {};
    // For this arc the mark sits on the first row alone, on x as well as y, although x holds the
    // 70000 and the second point is just as far out.
    QTest::newRow("arc radius 70000") << 1 << int(Arc) << QList<QPoint> {{70000, 0}, {0, 70000}}
                                      << QList<QPoint> {{0, 1}, {0, 2}} << QList<QPoint> {{0, 1}};
    // In polar form (0, -5) is distance 5 at angle 270. Neither number shows the negative y by
    // itself, so both cells carry the mark.
    QTest::newRow("fan -5") << 2 << int(Fan) << QList<QPoint> {{0, -5}} << QList<QPoint> {{0, 2}}
                            << QList<QPoint> {{0, 1}, {0, 2}};
}

void TestCoordTable::cellsTheFramesCannotCarryAreMarked()
{
    QFETCH(int, output);
    QFETCH(int, shape);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QPoint>, xyMarked);
    QFETCH(QList<QPoint>, polarMarked);
    Fixture f;
    f.area().shape(output) = shape;
    f.area().coords(output) = points;
    f.table->CoordTableWidgeUpdate();

    QCOMPARE(markedCells(f.tableFor(output, false)), xyMarked);
    QCOMPARE(markedCells(f.tableFor(output, true)), polarMarked);
    // Marking is display only: the values must stay in the model exactly as they were set.
    QCOMPARE(f.area().coords(output), points);
}

void TestCoordTable::typedCornerBeyondTheWordIsKeptAndMarked()
{
    Fixture f;
    f.area().Out2Coord = {{500, 500}};
    f.table->CoordTableWidgeUpdate();
    QTableWidget *t = f.w.xyTables[1];

    // Unlike a corner beyond the count limit, a coordinate beyond the number range is stored and
    // then marked, so the user keeps what was typed and sees why it cannot be sent.
    f.type(t, 0, 2, "40000");
    QCOMPARE(f.area().Out2Coord, QList<QPoint> {QPoint(500, 40000)});
    QVERIFY(isMarked(t->item(0, 2)));
    QVERIFY(!isMarked(t->item(0, 1)));
    QVERIFY2(t->item(0, 2)->toolTip().contains("y = 40000 cannot be sent"),
             qPrintable(t->item(0, 2)->toolTip()));
    QVERIFY(t->item(0, 2)->toolTip().contains("-32768 to 32767"));

    // The largest allowed value clears the mark again. This shows that marks are worked out anew
    // after an edit and do not pile up.
    t->item(0, 2)->setText("32767");
    QCOMPARE(f.area().Out2Coord, QList<QPoint> {QPoint(500, 32767)});
    QVERIFY(markedCells(t).isEmpty());
}

void TestCoordTable::cornersNotSentOrOutsideTheFieldAreMarked_data()
{
    QTest::addColumn<double>("fieldWidth");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QPoint>>("xyMarked"); // (row, column)
    QTest::addColumn<QList<QPoint>>("polarMarked");
    QTest::addColumn<QString>("tip");
    // Corners 1 and 2 both lie at angle 0, at distances 20 and 900. The one at 20 is marked. The
    // tip counts rows from 1, so its row 3 is index 2 here.
    const QList<QPoint> dragged {{20, 600}, {20, 0}, {900, 0}, {900, 600}};
    QTest::newRow("same direction")
        << 48000.0 << int(Rectangle) << dragged << QList<QPoint> {{1, 1}, {1, 2}}
        << QList<QPoint> {{1, 1}, {1, 2}} << "same direction as row 3: the sensor keeps row 3";
    const QList<QPoint> far {{10, 100}, {0, 30000}};
    // The field reaches half its width to each side: 48000 / 2 = 24000, and y = 30000 is beyond
    // that. Both x/y cells are marked although x is 0, but in the polar table the distance alone
    // is.
    QTest::newRow("outside a 20 m field")
        << 48000.0 << int(Polygon) << far << QList<QPoint> {{1, 1}, {1, 2}}
        << QList<QPoint> {{1, 1}} << "outside the field of this device (-24000 to 24000 mm)";
    // The same points with a limit of 120000 / 2 = 60000 carry no mark, so the mark depends on the
    // field and not on the number itself.
    QTest::newRow("inside a 50 m field")
        << 120000.0 << int(Polygon) << far << QList<QPoint> {} << QList<QPoint> {} << QString();
    // With a limit of 6000 both ends of the arc are outside and both rows are marked, unlike an
    // arc radius beyond the number range, which marks the first row alone.
    QTest::newRow("arc point outside a 5 m field")
        << 12000.0 << int(Arc) << QList<QPoint> {{7000, 0}, {0, 7000}}
        << QList<QPoint> {{0, 1}, {0, 2}, {1, 1}, {1, 2}} << QList<QPoint> {{0, 1}, {1, 1}}
        << "outside the field of this device (-6000 to 6000 mm)";
}

void TestCoordTable::cornersNotSentOrOutsideTheFieldAreMarked()
{
    QFETCH(double, fieldWidth);
    QFETCH(int, shape);
    QFETCH(QList<QPoint>, points);
    Fixture f;
    // As a change of range leaves it: only the field size is new, the tables just refresh.
    f.w.project->FieldWidth = fieldWidth;
    f.w.project->FieldHeight = fieldWidth;
    f.area().shape(0) = shape;
    f.area().coords(0) = points;
    f.table->CoordTableWidgeUpdate();

    QFETCH(QList<QPoint>, xyMarked);
    QFETCH(QList<QPoint>, polarMarked);
    QCOMPARE(markedCells(f.w.xyTables[0]), xyMarked);
    QCOMPARE(markedCells(f.w.polarTables[0]), polarMarked);
    QFETCH(QString, tip);
    // Without marks the list has no first element to read. Otherwise x() of that element is the
    // row, and in the data above its column 1 is marked too.
    if (!xyMarked.isEmpty())
        QCOMPARE(f.w.xyTables[0]->item(xyMarked.first().x(), 1)->toolTip(), tip);
    QCOMPARE(f.area().coords(0), points);
}

void TestCoordTable::markTipsFollowTheLanguage()
{
    Fixture f;
    f.area().Out1Coord = {{-40000, 0}};
    f.table->CoordTableWidgeUpdate();
    // The tip already exists in English at this point. Changing the language is followed by
    // SetLanguage, after which the existing tip must be in Chinese without another refresh from
    // the test.
    useLanguage(UiLanguage::Chinese);
    f.table->SetLanguage(0);
    const QString tip = f.w.xyTables[0]->item(0, 1)->toolTip();
    // The tip was copied before, so the language can be restored ahead of the comparison; a
    // failure then cannot leave Chinese active for later tests.
    useLanguage(UiLanguage::English);
    QCOMPARE(tip, QStringLiteral("X坐标 = -40000 无法发送：传感器只能接收 -32768 至 32767。"));
}

// The Q_OBJECT class is defined in a source file, so the moc output has to be included below it,
// where the class is complete.
FIELDMARK_TEST_MAIN(TestCoordTable)
#include "test_coord_table.moc"
