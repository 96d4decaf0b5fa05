/*
 * Builds the main window's form anew for each test, attaches the area table, coordinate table and
 * edit control to its widgets, and connects their signals by hand. All three panels work on one
 * project object, so an edit made through one of them can be read back through another or from the
 * project itself. Some tests write project fields or read widget limits, while the last one clicks
 * and edits as a user would and then steps back through the undo history. Qt Test runs init before
 * and cleanup after each test slot, so no state carries over.
 */
#include "support/test_main.h"

#include "panels/area_table.h"
#include "panels/coord_table.h"
#include "panels/edit_control.h"
#include "protocol/wire_range.h"
#include "scene/paint_table.h"
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <memory>

// The editing panels on the window's real form, wired as the window wires them, so the form's
// item counts and ranges and the panels cannot drift apart.
class TestEditPanelsOnForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formItemsHoldEveryStoredIndex();
    void controlsOfferExactlyTheRangesWriteAllAccepts();
    void shapeChoiceReachesTheTablesAndTheHistory();

private:
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Ui::MainWindow> ui;
    // The panels receive this as a raw pointer, so it has to outlive them.
    std::unique_ptr<AREA_PROJECT> project;
    std::unique_ptr<AREA_TABLE> areas;
    std::unique_ptr<COORD_TABLE> coords;
    std::unique_ptr<EDIT_CONTROL> control;
};

void TestEditPanelsOnForm::init()
{
    window = std::make_unique<QMainWindow>();
    ui = std::make_unique<Ui::MainWindow>();
    ui->setupUi(window.get());
    project = std::make_unique<AREA_PROJECT>();
    areas = std::make_unique<AREA_TABLE>(project.get(), ui->AreaTableWidget, ui->Copy, ui->Cut,
                                         ui->Paste, ui->Delete);
    coords = std::make_unique<COORD_TABLE>(
        project.get(), ui->CoordTableWidgetOut1, ui->CoordTableWidgetOut2, ui->CoordTableWidgetOut3,
        ui->PolarTableWidgeOut1, ui->PolarTableWidgeOut2, ui->PolarTableWidgeOut3);
    // The widgets are matched to the struct by position. Several neighbours have the same type, so
    // swapping two of them, such as the steer minimum and maximum, would still compile and connect
    // the wrong field.
    control = std::make_unique<EDIT_CONTROL>(
        project.get(),
        EDIT_CONTROL::Widgets {ui->AreaEditTab,
                               ui->Area_OpenDelay,
                               ui->Area_CloseDelay,
                               ui->Area_Hysteresis,
                               ui->Area_DetectionSize,
                               ui->SteerMinDgree,
                               ui->SteerMaxDgree,
                               ui->VehicleMinSpeed,
                               ui->VehicleMaxSpeed,
                               ui->VehicleOptionMode,
                               {ui->ButtonPolygonOut1, ui->ButtonArcOut1, ui->ButtonRectangleOut1,
                                ui->ButtonStraightOut1, ui->ButtonFanOut1, ui->ButtonRatioOut1},
                               {ui->ButtonPolygonOut2, ui->ButtonArcOut2, ui->ButtonRectangleOut2,
                                ui->ButtonStraightOut2, ui->ButtonFanOut2, ui->ButtonRatioOut2},
                               {ui->ButtonPolygonOut3, ui->ButtonArcOut3, ui->ButtonRectangleOut3,
                                ui->ButtonStraightOut3, ui->ButtonFanOut3, ui->ButtonRatioOut3}});

    // The braced list deduces a single element type, so both signals must keep the same signature.
    // Either one refreshes the coordinate tables first and the edit control second, because direct
    // connections run in the order they were made.
    for (auto signal : {&AREA_TABLE::AreaTableIndexChange, &AREA_TABLE::EditAreaDataSignal}) {
        connect(areas.get(), signal, coords.get(), &COORD_TABLE::CoordTableWidgeUpdate);
        connect(areas.get(), signal, control.get(), &EDIT_CONTROL::EditControlUpdateEditData);
    }
    // A new shape updates the coordinate tables before the area table takes its undo entry;
    // swapping these two connections would swap those steps.
    connect(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal, coords.get(),
            &COORD_TABLE::CoordTableWidgeUpdate);
    connect(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal, areas.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
    // A coordinate edit is saved to the history first, and only then do the two display slots of
    // the area table run.
    connect(coords.get(), &COORD_TABLE::CoordTableEditSignal, areas.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(coords.get(), &COORD_TABLE::CoordTableEditSignal, areas.get(),
            &AREA_TABLE::SetEditAreaTableDisplay);
    connect(coords.get(), &COORD_TABLE::CoordTableEditSignal, areas.get(),
            &AREA_TABLE::AreaTableWidgetCurDisplay);
    connect(control.get(), &EDIT_CONTROL::EditControlParaChangeSignal, areas.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
}

void TestEditPanelsOnForm::cleanup()
{
    // The panels go first because they were given pointers to the form's widgets and to the
    // project. The Ui object only holds pointers; the widgets themselves are deleted with the
    // window.
    control.reset();
    coords.reset();
    areas.reset();
    ui.reset();
    window.reset();
    project.reset();
}

void TestEditPanelsOnForm::formItemsHoldEveryStoredIndex()
{
    // The control is expected to show case 0, since the current case of the new project is left as
    // it is.
    CaseArea &area = project->Cases[0];
    // These fields are combo box indexes. A box with too few entries could not select the stored
    // index and would not report it back, so index 25 needs at least 26 entries.
    area.OpenDelay = 25;
    area.CloseDelay = 25;
    area.Hysteresis = 10;
    area.DetectionSize = 9;
    area.VehicleOptionMode = 4;
    area.SteerMinDgree = -180;
    area.VehicleMaxSpeed = 300;
    control->EditControlUpdateEditData();

    QCOMPARE(ui->Area_OpenDelay->currentIndex(), 25);
    QCOMPARE(ui->Area_CloseDelay->currentIndex(), 25);
    QCOMPARE(ui->Area_Hysteresis->currentIndex(), 10);
    QCOMPARE(ui->Area_DetectionSize->currentIndex(), 9);
    QCOMPARE(ui->VehicleOptionMode->currentIndex(), 4);
    QCOMPARE(ui->SteerMinDgree->value(), -180);
    QCOMPARE(ui->VehicleMaxSpeed->value(), 300);
    QCOMPARE(ui->AreaTableWidget->rowCount(), CaseCount);
    // cellWidget gives null for a cell without a widget and the cast gives null for a different
    // type, so this one check covers both.
    QVERIFY(qobject_cast<PAINT_TABLE *>(ui->AreaTableWidget->cellWidget(63, 2)));
    QVERIFY(!ui->ButtonRatioOut2->isEnabled());
}

void TestEditPanelsOnForm::controlsOfferExactlyTheRangesWriteAllAccepts()
{
    const struct
    {
        QComboBox *box;
        ValueRange range;
    } combos[] = {
        {ui->Area_OpenDelay, DelayIndexRange},
        {ui->Area_CloseDelay, DelayIndexRange},
        {ui->Area_Hysteresis, HysteresisIndexRange},
        {ui->Area_DetectionSize, DetectionSizeIndexRange},
        {ui->VehicleOptionMode, OptionModeIndexRange},
    };
    for (const auto &c : combos) {
        // The entry index is compared directly with the range, which works only if the range
        // starts at 0. A range of 0 to 4 then needs exactly five entries; one more would offer a
        // value outside the range and one fewer would hide a valid one.
        QCOMPARE(c.range.minimum, 0);
        QCOMPARE(c.box->count(), c.range.maximum + 1);
    }
    const struct
    {
        QSpinBox *box;
        ValueRange range;
    } spins[] = {
        {ui->SteerMinDgree, SteerRange},
        {ui->SteerMaxDgree, SteerRange},
        {ui->VehicleMinSpeed, SpeedRange},
        {ui->VehicleMaxSpeed, SpeedRange},
    };
    for (const auto &s : spins) {
        // Both ends are compared for equality, so a spin box that is narrower than its range fails
        // just as a wider one does.
        QCOMPARE(s.box->minimum(), s.range.minimum);
        QCOMPARE(s.box->maximum(), s.range.maximum);
    }
}

void TestEditPanelsOnForm::shapeChoiceReachesTheTablesAndTheHistory()
{
    // The click runs the whole chain from init: the control reports the shape, the coordinate
    // tables are updated, and the area table stores an undo entry.
    ui->ButtonFanOut3->click();
    QCOMPARE(ui->CoordTableWidgetOut3->rowCount(), 1);
    QCOMPARE(ui->CoordTableWidgetOut3->item(0, 2)->text(), "20");
    QCOMPARE(ui->PolarTableWidgeOut3->item(0, 2)->text(), "90");

    // Changing the item's text makes the table widget report a changed item, as a finished cell
    // edit does. Column 2 of the only row ends up as the y value, while x stays 0.
    ui->CoordTableWidgetOut3->item(0, 2)->setText("1500");
    QCOMPARE(project->Cases[0].Out3Coord, QList<QPoint> {QPoint(0, 1500)});
    // The three entries are the starting state, the shape choice and the coordinate edit.
    QCOMPARE(project->UndoHistory[0].size(), 3);

    // The first undo takes back the 1500 and the second takes back the fan. In init the area table
    // is linked to the coordinate panel only by signals, so the tables follow an undo through
    // those connections.
    areas->UndoAreaTableData();
    QCOMPARE(ui->CoordTableWidgetOut3->item(0, 2)->text(), "20");
    areas->UndoAreaTableData();
    QCOMPARE(project->Cases[0].Out3Shape, int(Polygon));
    // Both buttons are checked because restoring the polygon must also release the fan button.
    QVERIFY(ui->ButtonPolygonOut3->isChecked());
    QVERIFY(!ui->ButtonFanOut3->isChecked());
}

// The test class is declared in this source file, so its generated moc code has to be included
// here as well.
FIELDMARK_TEST_MAIN(TestEditPanelsOnForm)
#include "test_edit_panels_on_form.moc"
