/*
 * Runs an AREA_TABLE on a real table widget and a project of its own, without the main window. The
 * tests write cases straight into the project, call a clipboard, delete or undo operation, then
 * compare the cases, the clipboard, the Modified flag, the histories and the emitted signals.
 * Writing a case does not record it; a snapshot comes from the save calls or from an operation
 * that records by itself. A case's history starts with one snapshot of its start-up state, and the
 * expected sizes and indexes count from there.
 */
#include "support/test_main.h"

#include "edit_widgets.h"
#include "panels/area_table.h"
#include "panels/coord_table.h"
#include "panels/edit_control.h"
#include "scene/paint_table.h"
#include "support/recording_prompts.h"

#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <memory>

namespace {

// The member order matters: the table is built from the pointers in w, so w must be constructed
// before it and outlive it. The prompts stand ready before either and answer the questions from a
// queue.
struct Fixture
{
    Fixture()
        : table(std::make_unique<AREA_TABLE>(w.project.get(), w.areaTable, w.copy, w.cut, w.paste,
                                             w.remove))
    {
    }

    AREA_PROJECT &project() { return *w.project; }

    // One recorded change of the current case, as the wiring does after every edit.
    void edit(int value)
    {
        project().currentCase().OpenDelay = value;
        table->SaveUndoAreaTableData();
    }

    void click(int row)
    {
        // The widget must be on screen before the click, as the position of a cell is known only
        // once the table is laid out.
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Row 63 lies far below the visible part, so the row is brought into view before its
        // centre is computed.
        w.areaTable->scrollToItem(w.areaTable->item(row, 0));
        QTest::mouseClick(w.areaTable->viewport(), Qt::LeftButton, {},
                          w.cellCentre(w.areaTable, row, 0));
    }

    RecordingPrompts prompts;
    EditWidgets w;
    std::unique_ptr<AREA_TABLE> table;
};

// Makes cases that can be told apart by seed. OpenDelay wraps at 26, the number of entries in its
// box, so seeds 1 and 27 both give 1, but SteerMinDgree is -1 and -27. The three outputs get lists
// of different lengths, so a mix-up between them shows.
CaseArea sampleCase(int seed)
{
    CaseArea c;
    c.OpenDelay = seed % 26;
    c.DetectionSize = 3;
    c.SteerMinDgree = -seed;
    c.Out1Shape = Arc;
    c.Out1Coord = {QPoint(seed, 0), QPoint(0, seed)};
    c.Out2Coord = {QPoint(1, 2), QPoint(3, 4), QPoint(seed, seed)};
    c.Out3Shape = Fan;
    c.Out3Coord = {QPoint(0, seed)};
    return c;
}

} // namespace

class TestAreaTable : public QObject
{
    Q_OBJECT

private slots:
    void tableListsTheCasesWithThumbnails();
    void clickingAnotherRowSelectsItsCase();
    void contextMenuShowsTheFourClipboardActions();
    void pastedCaseIsIndependentOfCopyAndClipboard();
    void cutAndDeleteLeaveTheDefaultCase_data();
    void cutAndDeleteLeaveTheDefaultCase();
    void undoAfterDeleteBringsTheCaseBack_data();
    void undoAfterDeleteBringsTheCaseBack();
    void deleteAllAsksFirst();
    void historyKeepsTheNewestHundredSnapshots();
    void editAfterUndoDiscardsRedo();
    void undoActsOnTheCurrentCaseOnly();
    void undoAfterOpeningRestoresTheStartUpCase();
    void undoAfterPasteGoesBackToTheLastRecordedChange();
    void editedMarkStaysOnceSet();
    void undoOfATableEditRefreshesThePanels();
};

void TestAreaTable::tableListsTheCasesWithThumbnails()
{
    Fixture f;
    QTableWidget *t = f.w.areaTable;
    // One row per case, numbered from 0, so row and case index are the same.
    QCOMPARE(t->rowCount(), 64);
    QCOMPARE(t->columnCount(), 3);
    QCOMPARE(t->columnWidth(0), 40);
    QCOMPARE(t->columnWidth(1), 10);
    QCOMPARE(t->rowHeight(63), 100);
    QVERIFY(t->horizontalHeader()->isHidden());
    QVERIFY(t->verticalHeader()->isHidden());
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(t->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(t->item(17, 0)->text(), "17");
    QCOMPARE(t->item(17, 0)->foreground().color(), QColor(Qt::blue));
    // The mark column has no item until a case is edited; other tests take a missing item to mean
    // unmarked.
    QVERIFY(!t->item(17, 1));
    for (int row = 0; row < 64; ++row)
        QVERIFY(qobject_cast<PAINT_TABLE *>(t->cellWidget(row, 2)));
    // Each row needs a thumbnail of its own, since a cell widget belongs to one cell.
    QVERIFY(t->cellWidget(0, 2) != t->cellWidget(1, 2));
}

void TestAreaTable::clickingAnotherRowSelectsItsCase()
{
    Fixture f;
    // Set directly in the project, so the widget itself has not been told of case 2.
    f.project().CurrentCase = 2;
    QSignalSpy index(f.table.get(), &AREA_TABLE::AreaTableIndexChange);
    QSignalSpy data(f.table.get(), &AREA_TABLE::EditAreaDataSignal);

    // Clicking the case that is already current must stay silent.
    f.click(2);
    QCOMPARE(index.count(), 0);

    f.click(7);
    QCOMPARE(index.count(), 1);
    QCOMPARE(f.project().CurrentCase, 7);
    QCOMPARE(f.w.areaTable->currentRow(), 7);

    // Moving with the keyboard does not change the case.
    QTest::keyClick(f.w.areaTable, Qt::Key_Down);
    QCOMPARE(f.project().CurrentCase, 7);
    QCOMPARE(index.count(), 1);
    QCOMPARE(data.count(), 0);
}

void TestAreaTable::contextMenuShowsTheFourClipboardActions()
{
    Fixture f;
    // Requested twice, so that the second request meets whatever the first left behind. The calls
    // return with the menu still open, so it must be shown without waiting for a choice; a
    // blocking menu would hang here.
    emit f.w.areaTable->customContextMenuRequested(QPoint(5, 5));
    emit f.w.areaTable->customContextMenuRequested(QPoint(5, 5));
    auto *menu = f.table->findChild<QMenu *>();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    // Compares order as well as content: exactly these four actions, with none doubled by the
    // second request.
    QCOMPARE(menu->actions(), (QList<QAction *> {f.w.copy, f.w.cut, f.w.paste, f.w.remove}));
    menu->hide();
}

void TestAreaTable::pastedCaseIsIndependentOfCopyAndClipboard()
{
    Fixture f;
    const CaseArea original = sampleCase(300);
    f.project().Cases[3] = original;
    f.project().CurrentCase = 3;
    QSignalSpy data(f.table.get(), &AREA_TABLE::EditAreaDataSignal);

    f.table->CopyAreaTableData();
    // Copying changes no case, so it neither announces nor marks the project as modified.
    QCOMPARE(data.count(), 0);
    QVERIFY(!f.project().Modified);
    f.project().CurrentCase = 7;
    f.table->PasteAreaTableData();
    QCOMPARE(data.count(), 1);
    QVERIFY(f.project().Modified);
    QCOMPARE(f.project().Cases[7], original);

    // The three lists are changed in different ways, by overwriting, appending and clearing. Had
    // the paste kept a link to the source or the clipboard, one of the comparisons below would
    // fail.
    f.project().Cases[7].Out1Coord[0] = QPoint(-5, -5);
    f.project().Cases[7].Out2Coord.append(QPoint(9, 9));
    f.project().Cases[7].Out3Coord.clear();
    QCOMPARE(f.project().Cases[3], original);
    QCOMPARE(f.project().Clipboard, original);
}

void TestAreaTable::cutAndDeleteLeaveTheDefaultCase_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("toClipboard");
    QTest::addColumn<int>("snapshots");
    // Deleting records the case as it was and as it is after; cut records nothing.
    QTest::newRow("cut") << "cut" << true << 1;
    QTest::newRow("delete") << "delete" << false << 3;
    QTest::newRow("delete all") << "all" << false << 3;
}

void TestAreaTable::cutAndDeleteLeaveTheDefaultCase()
{
    QFETCH(QString, operation);
    Fixture f;
    for (int i = 0; i < 64; ++i)
        f.project().Cases[i] = sampleCase(i + 1);
    f.project().CurrentCase = 70; // read as 63
    QSignalSpy data(f.table.get(), &AREA_TABLE::EditAreaDataSignal);

    // The answer is the index of the button: 0 is "Delete All" and 1 is "Cancel".
    f.prompts.answers.enqueue(0);
    if (operation == "cut")
        f.table->CutAreaTableData();
    else if (operation == "delete")
        f.table->DeleteAreaTableData();
    else
        f.table->DeleteAllAreaTableData();

    // The index beyond the last case is not only read as 63 but also written back to the project.
    QCOMPARE(f.project().CurrentCase, 63);
    QCOMPARE(f.project().Cases[63], CaseArea());
    // Case 10 is a bystander: it turns into the default case only when all are deleted.
    QCOMPARE(f.project().Cases[10] == CaseArea(), operation == "all");
    QFETCH(bool, toClipboard);
    // Case 63 was filled with seed 64, so this is the content a cut must have moved to the
    // clipboard.
    QCOMPARE(f.project().Clipboard == sampleCase(64), toClipboard);
    QVERIFY(f.project().Modified);
    QCOMPARE(data.count(), 1);
    QFETCH(int, snapshots);
    QCOMPARE(f.project().UndoHistory[63].size(), snapshots);
}

void TestAreaTable::undoAfterDeleteBringsTheCaseBack_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("recordedBefore");
    QTest::newRow("delete, case recorded") << false << true;
    QTest::newRow("delete, case changed since") << false << false;
    QTest::newRow("delete all, case recorded") << true << true;
    QTest::newRow("delete all, case changed since") << true << false;
}

void TestAreaTable::undoAfterDeleteBringsTheCaseBack()
{
    QFETCH(bool, all);
    QFETCH(bool, recordedBefore);
    Fixture f;
    for (int i = 0; i < 64; ++i)
        f.project().Cases[i] = sampleCase(i + 1);
    // As after a read: the cases stand in their histories.
    f.table->SaveAllUndoAreaTableData();
    f.project().CurrentCase = 9;
    // The deletion has to record this change before clearing. Otherwise undo would return to the
    // recorded OpenDelay of 10 instead of 17.
    if (!recordedBefore)
        f.project().Cases[9].OpenDelay = 17; // a change not recorded yet
    const CaseArea shown = f.project().Cases[9];

    f.prompts.answers.enqueue(0);
    if (all)
        f.table->DeleteAllAreaTableData();
    else
        f.table->DeleteAreaTableData();
    QCOMPARE(f.project().Cases[9], CaseArea());

    f.table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[9], shown);
    // The emptied case is a snapshot too, so redo can reach it again.
    f.table->RedoAreaTableData();
    QCOMPARE(f.project().Cases[9], CaseArea());
    // Every case comes back in its own history, not only the current one.
    f.project().CurrentCase = 20;
    // After "delete all" the history of case 20 ends with the emptied case, so one undo gives
    // sampleCase(21). After a single delete it still ends with sampleCase(21), so the same undo
    // goes back to the start-up case.
    f.table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[20] == sampleCase(21), all);
}

void TestAreaTable::deleteAllAsksFirst()
{
    Fixture f;
    for (int i = 0; i < 64; ++i)
        f.project().Cases[i] = sampleCase(i + 1);
    QSignalSpy data(f.table.get(), &AREA_TABLE::EditAreaDataSignal);

    // Cancel: the cases, the Modified flag, the signals and the histories must all stay as they
    // were.
    f.prompts.answers.enqueue(1);
    f.table->DeleteAllAreaTableData();
    QCOMPARE(f.prompts.messages.size(), 1);
    const RecordingPrompts::Message box = f.prompts.messages.first();
    QCOMPARE(box.icon, UserPrompts::Icon::Warning);
    QCOMPARE(box.buttons, QStringList({"Delete All", "Cancel"}));
    QCOMPARE(f.project().Cases[5], sampleCase(6));
    QVERIFY(!f.project().Modified);
    QCOMPARE(data.count(), 0);
    QCOMPARE(f.project().UndoHistory[5].size(), 1);
}

void TestAreaTable::historyKeepsTheNewestHundredSnapshots()
{
    Fixture f;
    f.project().CurrentCase = 5;
    for (int i = 1; i <= 150; ++i)
        f.edit(i);

    // The start-up snapshot and 150 edits make 151 entries. The oldest 51 are dropped, which
    // leaves the edits 51 to 150 at indexes 0 to 99.
    QCOMPARE(f.project().UndoHistory[5].size(), 100);
    QCOMPARE(f.project().UndoIndex[5], 99);
    int steps = 0;
    // Tries more undos than there are steps. Only those that change the value count: 99 lead from
    // 150 down to 51, and the other 21 must stay there.
    for (int i = 0; i < 120; ++i) {
        const int before = f.project().Cases[5].OpenDelay;
        f.table->UndoAreaTableData();
        if (f.project().Cases[5].OpenDelay != before)
            ++steps;
    }
    QCOMPARE(steps, 99);
    QCOMPARE(f.project().Cases[5].OpenDelay, 51); // the oldest kept snapshot
}

void TestAreaTable::editAfterUndoDiscardsRedo()
{
    Fixture f;
    f.project().CurrentCase = 5;
    f.edit(1); // A
    f.edit(2); // B
    f.edit(3); // C
    f.table->UndoAreaTableData();
    f.table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[5].OpenDelay, 1);
    // The history is start-up, 1, 2, 3 and stands at index 1 after two undos. Recording now drops
    // 2 and 3 and appends 4, giving start-up, 1, 4.
    f.edit(4); // D

    const QList<CaseArea> &history = f.project().UndoHistory[5];
    QCOMPARE(history.size(), 3);
    QCOMPARE(history[1].OpenDelay, 1);
    QCOMPARE(history[2].OpenDelay, 4);
    QSignalSpy data(f.table.get(), &AREA_TABLE::EditAreaDataSignal);
    // Cleared so that only the redo below can set it again.
    f.project().Modified = false;
    f.table->RedoAreaTableData();
    QCOMPARE(f.project().Cases[5].OpenDelay, 4);
    QCOMPARE(data.count(), 1); // announced and marked even when nothing changed
    QVERIFY(f.project().Modified);
}

void TestAreaTable::undoActsOnTheCurrentCaseOnly()
{
    Fixture f;
    f.project().CurrentCase = 2;
    f.edit(10);
    f.edit(11);
    f.project().CurrentCase = 1;
    f.edit(20);
    f.project().CurrentCase = 2;
    f.table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[2].OpenDelay, 10);
    QCOMPARE(f.project().Cases[1].OpenDelay, 20);
    // Case 1 holds its start-up snapshot and 20, and still stands at the second: the undo in case
    // 2 must not move it.
    QCOMPARE(f.project().UndoIndex[1], 1);
}

void TestAreaTable::undoAfterOpeningRestoresTheStartUpCase()
{
    Fixture f;
    for (int i = 0; i < 64; ++i)
        f.project().Cases[i] = sampleCase(i + 1); // as a project file would leave them
    // Adds the loaded cases behind the start-up snapshots, so one undo leads past the loaded case
    // to the default one.
    f.table->SaveAllUndoAreaTableData();
    QVERIFY(f.project().Modified);

    f.project().CurrentCase = 40;
    f.table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[40], CaseArea());
    QCOMPARE(f.project().Cases[39], sampleCase(40));
    f.table->RedoAreaTableData();
    // The undo only moved the position; the loaded case is still in the history.
    QCOMPARE(f.project().Cases[40], sampleCase(41));
}

void TestAreaTable::undoAfterPasteGoesBackToTheLastRecordedChange()
{
    Fixture f;
    f.project().CurrentCase = 8;
    f.edit(1);
    f.edit(2);
    f.project().Clipboard = sampleCase(77);
    // Pasting records nothing, so the history still stands at the snapshot with 2. Undo steps from
    // there to 1, so neither the pasted OpenDelay of 25 nor the 2 comes back.
    f.table->PasteAreaTableData();
    f.table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[8].OpenDelay, 1);
}

void TestAreaTable::editedMarkStaysOnceSet()
{
    Fixture f;
    f.project().CurrentCase = 4;
    f.table->SetEditAreaTableDisplay();
    // Without this answer for "Delete All", the deletion would not be confirmed.
    f.prompts.answers.enqueue(0);
    f.table->DeleteAllAreaTableData();
    f.table->UndoAreaTableData();
    QTableWidgetItem *mark = f.w.areaTable->item(4, 1);
    QVERIFY(mark);
    // Neither the deletion nor the undo clears the mark; only the reset does.
    QCOMPARE(mark->background().color(), QColor(Qt::green));
    QVERIFY(!f.w.areaTable->item(3, 1));
    f.table->ResetEditAreaTableDisplay();
    // Resetting paints the mark white but keeps the item, so a missing item and a white one both
    // mean unmarked.
    QCOMPARE(f.w.areaTable->item(4, 1)->background().color(), QColor(Qt::white));
}

// The panels wired as the main window wires them: a coordinate edit records a snapshot and
// marks the row, undo brings the tables and the shape buttons back.
void TestAreaTable::undoOfATableEditRefreshesThePanels()
{
    Fixture f;
    const auto &b = f.w.shapeButtons;
    // Declared after the fixture, so both panels are destroyed before the widgets and the project
    // they point to.
    COORD_TABLE coords(f.w.project.get(), f.w.xyTables[0], f.w.xyTables[1], f.w.xyTables[2],
                       f.w.polarTables[0], f.w.polarTables[1], f.w.polarTables[2]);
    EDIT_CONTROL control(f.w.project.get(), f.w.controlWidgets());
    AREA_TABLE *table = f.table.get();
    // The list deduces one type for both entries, which works only while the two signals have the
    // same signature.
    for (auto signal : {&AREA_TABLE::AreaTableIndexChange, &AREA_TABLE::EditAreaDataSignal}) {
        QObject::connect(table, signal, &coords, &COORD_TABLE::CoordTableWidgeUpdate);
        QObject::connect(table, signal, &control, &EDIT_CONTROL::EditControlUpdateEditData);
    }
    QObject::connect(&control, &EDIT_CONTROL::EditControlShapeChangeSignal, &coords,
                     &COORD_TABLE::CoordTableWidgeUpdate);
    // Direct connections run in the order they were made, so the coordinate tables are refreshed
    // before the new shape is recorded.
    QObject::connect(&control, &EDIT_CONTROL::EditControlShapeChangeSignal, table,
                     &AREA_TABLE::SaveUndoAreaTableData);
    QObject::connect(&coords, &COORD_TABLE::CoordTableEditSignal, table,
                     &AREA_TABLE::SaveUndoAreaTableData);
    QObject::connect(&coords, &COORD_TABLE::CoordTableEditSignal, table,
                     &AREA_TABLE::SetEditAreaTableDisplay);
    QObject::connect(&coords, &COORD_TABLE::CoordTableEditSignal, table,
                     &AREA_TABLE::AreaTableWidgetCurDisplay);
    QObject::connect(&control, &EDIT_CONTROL::EditControlParaChangeSignal, table,
                     &AREA_TABLE::SaveUndoAreaTableData);

    // Records the first snapshot after start-up: output 2 as a rectangle whose point 1 is (20, 0).
    b[1][Rectangle]->click();
    // Setting the text reports a change just as typing does. The edit signal then records the
    // second snapshot and marks row 0.
    f.w.xyTables[1]->item(0, 1)->setText("500");
    QCOMPARE(f.project().Cases[0].Out2Coord[1], QPoint(500, 0));
    QVERIFY(f.w.areaTable->item(0, 1));

    // Takes back only the coordinate. The shape is still the rectangle, and the refreshed table
    // must show 20 again.
    table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[0].Out2Coord[1], QPoint(20, 0));
    QCOMPARE(f.w.xyTables[1]->item(1, 1)->text(), "20");
    // Takes back the shape itself and reaches the start-up case, so the buttons must follow the
    // project and not the last click.
    table->UndoAreaTableData();
    QCOMPARE(f.project().Cases[0].Out2Shape, int(Polygon));
    QVERIFY(b[1][Polygon]->isChecked());
    QVERIFY(!b[1][Rectangle]->isChecked());
    QCOMPARE(f.w.xyTables[1]->rowCount(), 1); // the empty polygon's extra row
}

FIELDMARK_TEST_MAIN(TestAreaTable)
#include "test_area_table.moc"
