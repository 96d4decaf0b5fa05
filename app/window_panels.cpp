/*
 * Builds the main window's panels out of the form's widgets, places tool bars and docks, and wires
 * the panels, the scene and the protocol engine together with signals. The make functions hand
 * widgets over and return owning pointers; the objects passed in stay with the caller and have to
 * outlive what is built on them. The connect functions come afterwards, since they need finished
 * panels. Received data and user edits then fan out to the views that show them, and edits also
 * reach the case table as undo steps. Qt runs a signal's slots in the order they were connected,
 * so the order of the connect calls is part of the behaviour.
 */
#include "window_panels.h"

#include "connection/connection_manager.h"
#include "docks/dock_switches.h"
#include "exchange/geometry_exchange.h"
#include "geometry/geometry.h"
#include "panels/area_table.h"
#include "panels/coord_table.h"
#include "panels/data_table.h"
#include "panels/edit_control.h"
#include "panels/io_display.h"
#include "panels/io_simulation.h"
#include "panels/sensor_setting.h"
#include "panels/teach_form.h"
#include "project/project_files.h"
#include "protocol/serial_comm.h"
#include "scene/area_watch.h"
#include "scene/option_scene.h"
#include "ui_mainwindow.h"
#include "verify/compare_write.h"
#include "verify/verify_control.h"

#include <QDockWidget>
#include <QGraphicsItem>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

// The six tables go in by position, three Cartesian ones first and then three polar ones, each
// group from output 1 to 3. All six have the same type, so a swapped pair would compile and put
// one output's points into another's table.
std::unique_ptr<COORD_TABLE> makeCoordTable(AREA_PROJECT *project, Ui::MainWindow &ui)
{
    return std::make_unique<COORD_TABLE>(project, ui.CoordTableWidgetOut1, ui.CoordTableWidgetOut2,
                                         ui.CoordTableWidgetOut3, ui.PolarTableWidgeOut1,
                                         ui.PolarTableWidgeOut2, ui.PolarTableWidgeOut3);
}

// Widgets is filled by position, so this list must follow the order of its members. The three
// inner lists are the shape buttons of outputs 1 to 3, each in the order polygon, arc, rectangle,
// straight, fan, ratio; a button's place in its list is what tells the shapes apart.
std::unique_ptr<EDIT_CONTROL> makeEditControl(AREA_PROJECT *project, Ui::MainWindow &ui)
{
    return std::make_unique<EDIT_CONTROL>(
        project,
        EDIT_CONTROL::Widgets {ui.AreaEditTab,
                               ui.Area_OpenDelay,
                               ui.Area_CloseDelay,
                               ui.Area_Hysteresis,
                               ui.Area_DetectionSize,
                               ui.SteerMinDgree,
                               ui.SteerMaxDgree,
                               ui.VehicleMinSpeed,
                               ui.VehicleMaxSpeed,
                               ui.VehicleOptionMode,
                               {ui.ButtonPolygonOut1, ui.ButtonArcOut1, ui.ButtonRectangleOut1,
                                ui.ButtonStraightOut1, ui.ButtonFanOut1, ui.ButtonRatioOut1},
                               {ui.ButtonPolygonOut2, ui.ButtonArcOut2, ui.ButtonRectangleOut2,
                                ui.ButtonStraightOut2, ui.ButtonFanOut2, ui.ButtonRatioOut2},
                               {ui.ButtonPolygonOut3, ui.ButtonArcOut3, ui.ButtonRectangleOut3,
                                ui.ButtonStraightOut3, ui.ButtonFanOut3, ui.ButtonRatioOut3}});
}

// The list follows the member order of Widgets, not the layout of the dock. Neighbours such as the
// four IP address boxes differ only by position, so a new member has to be inserted at the same
// place here and in the struct.
std::unique_ptr<SENSOR_SETTING> makeSensorSetting(SensorParams *params, Ui::MainWindow &ui)
{
    return std::make_unique<SENSOR_SETTING>(
        params,
        SENSOR_SETTING::Widgets {
            ui.Para_ControlMode,        ui.Para_RS232BaudRate,       ui.Para_RS232CommVerify,
            ui.Para_RS232StopBit,       ui.Para_RS485IDAddress,      ui.Para_RS485BaudRate,
            ui.Para_RS485CommVerify,    ui.Para_RS485StopBit,        ui.Para_CANIDAddress,
            ui.Para_CANBaudRate,        ui.Para_SensorOutputLogic,   ui.Para_ScanfMotorSpeed,
            ui.Para_ScanfMotorSyncMode, ui.Para_ScanfMotorSyncAngle, ui.Para_SensorInstallDir,
            ui.Para_SensorZeroValue,    ui.SensorEtherMode,          ui.SensorScanFerq,
            ui.SensorScanAngle,         ui.ScanFilterLevel,          ui.Para_SensorIPAddress1,
            ui.Para_SensorIPAddress2,   ui.Para_SensorIPAddress3,    ui.Para_SensorIPAddress4});
}

// Six input buttons and three output buttons go in as inner lists, so the index in the list is the
// port number less one: InputButton4 sits at index 3. The four group boxes named here are also
// given to makeDockSwitches.
std::unique_ptr<IO_SIMULATION> makeIoSimulation(AREA_PROJECT *project, Ui::MainWindow &ui)
{
    return std::make_unique<IO_SIMULATION>(
        project,
        IO_SIMULATION::Widgets {ui.InportGrouptBox,
                                ui.OutportGrouptBox,
                                ui.FaultGroupBox,
                                {ui.InputButton1, ui.InputButton2, ui.InputButton3, ui.InputButton4,
                                 ui.InputButton5, ui.InputButton6},
                                {ui.OutputButton1, ui.OutputButton2, ui.OutputButton3},
                                ui.FaultSimuButton,
                                ui.InputspinBox,
                                ui.OutputspinBox,
                                ui.CaseSimulationBox,
                                ui.SimDgreeSpinBox,
                                ui.SimDgreeSlider,
                                ui.SimSpeedSpinBox,
                                ui.SimSpeedSlider,
                                ui.SimOptionMode});
}

// The monitoring state comes as a pointer to const, which lets the panel see the current value
// without being able to change it through that pointer. The int behind it belongs to the caller
// and has to live as long as the panel.
std::unique_ptr<IO_DISPLAY> makeIoDisplay(AREA_PROJECT *project, const int *monitoring,
                                          Ui::MainWindow &ui)
{
    return std::make_unique<IO_DISPLAY>(project, monitoring, ui.InputlcdNum, ui.InputPort1,
                                        ui.InputPort2, ui.InputPort3, ui.InputPort4, ui.InputPort5,
                                        ui.InputPort6, ui.OutputPort1, ui.OutputPort2,
                                        ui.OutputPort3);
}

// Here monitoring is a writable pointer, unlike in makeIoDisplay, so both panels can share one int
// of the window. Each View pairs a dock with the action that stands for it. The callback arrives
// by value and is moved on, so the caller's own copy is unaffected.
std::unique_ptr<DockSwitches> makeDockSwitches(Ui::MainWindow &ui, int *monitoring,
                                               IO_SIMULATION *simulation,
                                               std::function<void()> showCurrentCase)
{
    return std::make_unique<DockSwitches>(
        DockSwitches::View {ui.EditionControlDock, ui.Edition},
        DockSwitches::View {ui.SensorSettingDock, ui.SensorSetting},
        DockSwitches::View {ui.DataTableDock, ui.DataTable},
        DockSwitches::View {ui.IOSimulationDock, ui.IOSimulation}, monitoring, simulation,
        QList<QGroupBox *> {ui.InportGrouptBox, ui.OutportGrouptBox, ui.FaultGroupBox,
                            ui.CaseSimulationBox},
        std::move(showCurrentCase));
}

void placeToolBars(QMainWindow *window, Ui::MainWindow &ui)
{
    // The bars reuse the form's own actions. Enabling or disabling an action therefore shows in
    // the menu and on the bar alike, and a click here reaches the slots that connectPanels ties to
    // the action, with no wiring of its own.
    auto *editBar = new QToolBar(ui.AreaEditContents);
    editBar->setObjectName(QStringLiteral("EditionMenuToolBar"));
    editBar->addActions({ui.Copy, ui.Cut, ui.Paste, ui.Delete, ui.DeleteAll});
    ui.EditionMenuLayout->addWidget(editBar);

    auto *sensorBar = new QToolBar(ui.SensorSettingContents);
    sensorBar->setObjectName(QStringLiteral("SensorMenuToolBar"));
    sensorBar->addActions({ui.ReadAllSetting, ui.WriteAllSetting});
    ui.SensorMenuLayout->addWidget(sensorBar);

    // With auto-repeat a held button keeps emitting clicked, and connectPanels ties clicked to one
    // zoom step, so holding the button zooms on until it is let go.
    ui.ZoomIn->setAutoRepeat(true);
    ui.ZoomOut->setAutoRepeat(true);

    // MenuButtonPopup splits the button: the arrow part opens the New menu. insertWidget places it
    // in front of Open, so Open must already be on the file tool bar.
    auto *newButton = new QToolButton(window);
    newButton->setObjectName(QStringLiteral("NewToolButton"));
    newButton->setMenu(ui.New);
    newButton->setIcon(QIcon(QStringLiteral(":images/newFile")));
    newButton->setIconSize(QSize(24, 24));
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    ui.FileToolBar->insertWidget(ui.Open, newButton);
}

// Moves the strip's existing layout out of the central grid, into a plain widget, and that widget
// into a scroll area that takes the strip's place. Meant to run once, after the form is set up,
// because it takes the form's layout apart.
void fitCentralWidget(Ui::MainWindow &ui)
{
    // Its size is known only once the window is laid out on its screen.
    ui.graphicsView->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    ui.gridLayout_47->removeItem(ui.gridLayout);
    // setLayout refuses a layout that still has a parent, so the layout is taken out of the outer
    // grid and made parentless first. setLayout then moves the lamps and zoom controls over to the
    // strip as its children.
    ui.gridLayout->setParent(nullptr);
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("PortStrip"));
    strip->setLayout(ui.gridLayout);
    auto *area = new QScrollArea(ui.CentralWidget);
    area->setObjectName(QStringLiteral("PortStripArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the strip, which is why the strip could be created
    // without a parent. The layout has to be in place before this call, or the strip's contents
    // would not be shown.
    area->setWidget(strip);
    // Ignored drops the strip's width hint, so the strip no longer sets a minimum width for the
    // window; the height stays fixed.
    area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Room for the horizontal scroll bar is reserved even while none is shown. With a strip 60
    // high and a bar 15 high the area is 75, so the bar does not cover the lamps when it appears.
    // This matters because the vertical bar is switched off and could not reveal a hidden part.
    // The height is worked out once, from the hints at this moment.
    area->setFixedHeight(strip->sizeHint().height()
                         + area->horizontalScrollBar()->sizeHint().height());
    ui.gridLayout_47->addWidget(area, 1, 0);
}

void narrowStartDocks(QMainWindow *window, Ui::MainWindow &ui)
{
    // resizeDocks matches docks and widths by index, so the widths are gathered by walking the
    // same list.
    const QList<QDockWidget *> docks = {ui.EditionControlDock, ui.SensorSettingDock};
    QList<int> widths;
    for (QDockWidget *dock : docks)
        widths.append(dock->minimumSizeHint().width());
    window->resizeDocks(docks, widths, Qt::Horizontal);
}

QString coordinateReadOut(QPoint scene)
{
    // The scene's y points down, the sensor's forward.
    // Wider than int: a y of INT_MIN has no int negative.
    const int x = scene.x();
    // The sign is turned after widening. A scene y of -1500 reads as 1500, and INT_MIN becomes
    // 2147483648 rather than overflowing.
    const qint64 y = -static_cast<qint64>(scene.y());
    // The same polar form the tables show; its cut lies straight down, in the blind sector, so
    // the whole field reads continuously.
    const PolarPoint polar = CartesianToPolar(x, static_cast<double>(y));
    const float degrees = polar.theta * RadToDeg;
    // The distances X and Y print as whole numbers, R and Th with six significant digits:
    // 1414.2136 shows as 1414.21, and a value of a million or more switches to exponent form. The
    // inserted numbers contain no percent sign, so the chained arg calls cannot mistake a value
    // for a marker.
    return QStringLiteral("X: %1 [mm], Y: %2 [mm] | R: %3 [mm], Th: %4 [deg]")
        .arg(x)
        .arg(y)
        .arg(double(polar.r), 0, 'g', 6)
        .arg(double(degrees), 0, 'g', 6);
}

// mode is an index into the array below: 0 graph, 1 cloud, 2 line. With mode 1 the cloud action is
// checked and the other two are cleared; a value outside 0 to 2 clears all three.
void checkDisplayAction(Ui::MainWindow &ui, int mode)
{
    QAction *const actions[] = {ui.DispGraph, ui.DispCloud, ui.DispLine};
    for (int i = 0; i < 3; ++i) {
        QAction *action = actions[i];
        if (i == mode) {
            // An action has to be checkable before a check mark can take effect on it.
            action->setCheckable(true);
            action->setChecked(true);
        } else {
            // The reverse order of the branch above: the mark is removed while the action is still
            // checkable, so no stale mark comes back when the action is made checkable again.
            action->setChecked(false);
            action->setCheckable(false);
        }
    }
}

// The translation code generated from a form calls setText on the header items without testing for
// null, so a missing item would crash it. Items that exist are left alone, which makes repeated
// calls harmless.
void restoreHeaderItems(Ui::MainWindow &ui)
{
    for (QTableWidget *table :
         {ui.DataTableWidget, ui.CoordTableWidgetOut1, ui.CoordTableWidgetOut2,
          ui.CoordTableWidgetOut3, ui.PolarTableWidgeOut1, ui.PolarTableWidgeOut2,
          ui.PolarTableWidgeOut3}) {
        // A table that was cleared down to fewer columns gets three again first, as an item can
        // only be set for a column that exists. Wider tables keep their extra columns.
        if (table->columnCount() < 3)
            table->setColumnCount(3);
        for (int column = 0; column < 3; ++column) {
            // The new item is empty, its text comes with the translation, and the table takes
            // ownership of it.
            if (!table->horizontalHeaderItem(column))
                table->setHorizontalHeaderItem(column, new QTableWidgetItem);
        }
    }
}

// Call once for each window, with all panels built: connections add up, so a second call would run
// every slot twice and record two undo steps for one edit. Slots of one signal are listed in
// running order; move a line only after checking what the later receivers rely on.
void connectPanels(const WindowPanels &panels, Ui::MainWindow &ui)
{
    SERIAL_COMM *comm = panels.engine;
    AREA_TABLE *cases = panels.cases;
    EDIT_CONTROL *edit = panels.edit;
    COORD_TABLE *coords = panels.coords;
    OPTION_SCENE *scene = panels.scene;
    ViewWindow *view = ui.graphicsView;
    // A table of action and member function pairs, so a new case action needs one more row. The
    // slots take no argument, and Qt drops the checked flag that triggered carries.
    const std::pair<QAction *, void (AREA_TABLE::*)()> caseActions[] = {
        {ui.Copy, &AREA_TABLE::CopyAreaTableData},
        {ui.Cut, &AREA_TABLE::CutAreaTableData},
        {ui.Paste, &AREA_TABLE::PasteAreaTableData},
        {ui.Delete, &AREA_TABLE::DeleteAreaTableData},
        {ui.DeleteAll, &AREA_TABLE::DeleteAllAreaTableData},
        {ui.Undo, &AREA_TABLE::UndoAreaTableData},
        {ui.Redo, &AREA_TABLE::RedoAreaTableData},
    };
    for (const auto &[action, slot] : caseActions)
        QObject::connect(action, &QAction::triggered, cases, slot);
    const std::pair<QAction *, void (SERIAL_COMM::*)()> sensorActions[] = {
        {ui.SoftReboot, &SERIAL_COMM::SensorRebootSlots},
        {ui.SensorInformation, &SERIAL_COMM::SensorInformationSlots},
    };
    for (const auto &[action, slot] : sensorActions)
        QObject::connect(action, &QAction::triggered, comm, slot);
    // The top-level window is looked up now and captured as the parent for the question below, so
    // the view must already sit in its final window.
    QWidget *window = ui.graphicsView->window();
    // Writing everything goes through a lambda because it depends on an answer: nothing is written
    // unless confirmWriteAll returns true. AreaProject is a global read at the click, so the
    // question concerns the cases as they are then. The connection ends with comm, but the
    // captured settings panel has to live as long.
    QObject::connect(ui.WriteAllSetting, &QAction::triggered, comm,
                     [comm, settings = panels.settings, window] {
                         if (confirmWriteAll(window, *settings, AreaProject.Cases))
                             comm->WriteSensorAllDataSlots();
                     });
    // The record holds 192.168.1.x for an address the IP boxes cannot show: the sensor's own
    // words go back into it before the dock shows it, so that write all keeps them.
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, panels.settings,
                     [comm, settings = panels.settings] {
                         settings->keepSensorAddress(comm->receivedAddressWords());
                     });
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, panels.settings,
                     &SENSOR_SETTING::UpdateParametersToDock);
    // Read all ends with the parameters. Show the areas that arrived in every editing view at
    // once; otherwise the cases look unread until the technician picks another one.
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, cases,
                     &AREA_TABLE::AreaTableWidgetAllDisplay);
    // Undo after a read goes back to what was read, not to what was there before it.
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, cases, &AREA_TABLE::recordAllCases);
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, edit,
                     &EDIT_CONTROL::EditControlUpdateEditData);
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, coords,
                     &COORD_TABLE::CoordTableWidgeUpdate);
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, scene,
                     &OPTION_SCENE::UpdataPaintOutline);
    QObject::connect(comm, &SERIAL_COMM::ReceiveParameters, scene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);
    // Picking another case and editing the current one need the same refresh, so both signals get
    // the same four receivers, eight connections in all. The braces work because the two signals
    // have the same signature.
    for (auto changed : {&AREA_TABLE::AreaTableIndexChange, &AREA_TABLE::EditAreaDataSignal}) {
        QObject::connect(cases, changed, coords, &COORD_TABLE::CoordTableWidgeUpdate);
        QObject::connect(cases, changed, edit, &EDIT_CONTROL::EditControlUpdateEditData);
        QObject::connect(cases, changed, scene, &OPTION_SCENE::UpdataPaintOutline);
        QObject::connect(cases, changed, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    }
    // Distance and intensity data share the data table's slot but differ in the scene, where
    // intensity has a paint slot of its own. makeAreaWatch and connectTeachForm add further
    // receivers of distance data; those connected later run later.
    QObject::connect(comm, &SERIAL_COMM::ReceiveScanfData, panels.data,
                     &DATA_TABLE::DataTableWidgetDisplay);
    QObject::connect(comm, &SERIAL_COMM::ReceiveIntensityData, panels.data,
                     &DATA_TABLE::DataTableWidgetDisplay);
    QObject::connect(comm, &SERIAL_COMM::ReceiveScanfData, scene,
                     &OPTION_SCENE::UpdataPaintOutline);
    QObject::connect(comm, &SERIAL_COMM::ReceiveIntensityData, scene,
                     &OPTION_SCENE::UpdataPaintIntensity);

    // The edit panel sends this signal and is not among its receivers; the other views are
    // refreshed and the case table records an undo step.
    const auto shapeChanged = &EDIT_CONTROL::EditControlShapeChangeSignal;
    QObject::connect(edit, shapeChanged, coords, &COORD_TABLE::CoordTableWidgeUpdate);
    QObject::connect(edit, shapeChanged, cases, &AREA_TABLE::SaveUndoAreaTableData);
    QObject::connect(edit, shapeChanged, scene, &OPTION_SCENE::UpdataPaintOutline);
    QObject::connect(edit, shapeChanged, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    // For a typed corner the case table first records the undo step, then sets the edited mark,
    // then redraws the case. showAppliedArea repeats these three calls in the same order, so keep
    // the two alike.
    const auto coordEdited = &COORD_TABLE::CoordTableEditSignal;
    QObject::connect(coords, coordEdited, cases, &AREA_TABLE::SaveUndoAreaTableData);
    QObject::connect(coords, coordEdited, cases, &AREA_TABLE::SetEditAreaTableDisplay);
    QObject::connect(coords, coordEdited, cases, &AREA_TABLE::AreaTableWidgetCurDisplay);
    QObject::connect(coords, coordEdited, scene, &OPTION_SCENE::UpdataPaintOutline);
    QObject::connect(coords, coordEdited, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    // A changed parameter only records an undo step here; no view is redrawn through this signal.
    QObject::connect(edit, &EDIT_CONTROL::EditControlParaChangeSignal, cases,
                     &AREA_TABLE::SaveUndoAreaTableData);
    QObject::connect(ui.AreaEditTab, &QTabWidget::tabBarClicked, scene,
                     &OPTION_SCENE::UpdataPaintOutline);
    QObject::connect(ui.AreaEditTab, &QTabWidget::tabBarClicked, scene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);

    QObject::connect(view, &ViewWindow::AddCenterPointItem, scene,
                     &OPTION_SCENE::AddCenterPointItemSlots);
    QObject::connect(view, &ViewWindow::MovePointItem, scene, &OPTION_SCENE::MovePointItemSlots);
    // A drag reports its moves faster than the screen shows them: the model and the scene
    // follow every move, the tables and the case's thumbnail once per pass of the event loop.
    QObject::connect(scene, &OPTION_SCENE::PointItemChannelSignal, coords,
                     &COORD_TABLE::CoordTableWidgeUpdateSoon);
    QObject::connect(scene, &OPTION_SCENE::PointItemChannelSignal, cases,
                     &AREA_TABLE::AreaTableWidgetCurDisplay);
    // The case is also redrawn when the mouse button is released, not only while points are
    // moving.
    QObject::connect(view, &ViewWindow::MouseReleaseSignal, cases,
                     &AREA_TABLE::AreaTableWidgetCurDisplay);
    // ChangeSetupMatrix exists both as a signal with a qreal and as a slot with an int, so
    // qOverload must name the one meant. The slider below uses the int version.
    QObject::connect(view, qOverload<qreal>(&ViewWindow::ChangeSetupMatrix), scene,
                     &OPTION_SCENE::ChangeScaleSize);
    QObject::connect(view, &ViewWindow::DeletePointItem, scene,
                     &OPTION_SCENE::DeletePointItemSlots);
    // A handle drag is one edit; its snapshot is taken when the scene has committed it.
    QObject::connect(view, &ViewWindow::PressPointItem, scene, &OPTION_SCENE::beginHandleDrag);
    QObject::connect(view, &ViewWindow::ReleasePointItem, scene, &OPTION_SCENE::commitHandleDrag);
    QObject::connect(scene, &OPTION_SCENE::handleDragCommitted, cases,
                     &AREA_TABLE::SaveUndoAreaTableData);
    QObject::connect(ui.ZoomSlider, &QSlider::valueChanged, view,
                     qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    // Slider and view drive each other, yet the loop ends: setValue emits valueChanged only when
    // the value differs. If the view reports 120 while the slider stands at 100, the slider passes
    // 120 back once, and a second report of 120 changes nothing.
    QObject::connect(view, &ViewWindow::ChangeMatrixSignal, ui.ZoomSlider, &QSlider::setValue);
    QObject::connect(ui.ZoomIn, &QToolButton::clicked, view, &ViewWindow::ZoomInButtonSlots);
    QObject::connect(ui.ZoomOut, &QToolButton::clicked, view, &ViewWindow::ZoomOutButtonSlots);
}

// Works on the globals AreaProject and ScanStore. The verifier is asked through a callback, so
// each use gets the latest result instead of the one at construction; the verifier has to outlive
// the watch.
std::unique_ptr<AreaWatch> makeAreaWatch(const WindowPanels &panels, ConnectionManager *connection,
                                         const VerifyControl *verifier, const DEVICETYPE *type,
                                         QStatusBar *statusBar)
{
    auto watch = std::make_unique<AreaWatch>(&AreaProject, &ScanStore, type, statusBar,
                                             [verifier] { return verifier->lastVerification(); });
    // The scene receives an address inside the watch. Returning the unique_ptr moves only the
    // pointer, not the object, so the address stays valid for as long as the watch lives.
    panels.scene->showAreaPoints(&watch->areaPoints());
    // The watch is the receiver of all three connections, so Qt removes them when it is destroyed.
    QObject::connect(panels.engine, &SERIAL_COMM::ReceiveScanfData, watch.get(),
                     &AreaWatch::revolutionArrived);
    QObject::connect(panels.engine, &SERIAL_COMM::IOPortSignals, watch.get(),
                     &AreaWatch::portsReported);
    QObject::connect(connection, &ConnectionManager::linkClosing, watch.get(),
                     &AreaWatch::linkClosed);
    return watch;
}

std::unique_ptr<CompareWrite> makeCompareWrite(const WindowPanels &panels, VerifyControl *verifier,
                                               ProjectFiles *files, const DEVICETYPE *type,
                                               Ui::MainWindow &ui)
{
    QWidget *window = ui.graphicsView->window();
    // Two callbacks keep CompareWrite apart from the settings panel and the project files. The
    // first asks the same question as the write all action in connectPanels. The second reads the
    // type through the pointer on each call, so a device chosen after construction counts.
    CompareWrite::Hooks hooks {[window, settings = panels.settings] {
                                   return confirmWriteAll(window, *settings, AreaProject.Cases);
                               },
                               [files, type](const QString &file) {
                                   return files->openNamed(file, *type);
                               }};
    // The verifier's action marks a place in the menus, so the verifier has to be built before
    // this call.
    return std::make_unique<CompareWrite>(window, panels.engine, verifier, type, std::move(hooks),
                                          CompareWrite::Places {ui.Connections, ui.ConnectToolBar,
                                                                ui.WriteAllSetting,
                                                                verifier->verifyAction()});
}

std::unique_ptr<TeachForm> makeTeachForm(AREA_PROJECT *project, SCAN_STORE *scans,
                                         const DEVICETYPE *type, Ui::MainWindow &ui)
{
    // One row of widgets for each output, in output order. The array's size is OutputCount: too
    // many rows would not compile, but too few would leave the last rows default-filled without an
    // error, so a higher count needs a new row here.
    const std::array<TeachForm::Widgets, OutputCount> widgets = {{
        {ui.TableCoordinatesOut1, ui.TeachingOut1, ui.ButtonSelectOut1, ui.SpinCorner1Out1,
         ui.SpinCorner2Out1, ui.SpinSize1Out1, ui.SpinSize2Out1, ui.MethodOut1,
         ui.SpinDistanceOffsetOut1, ui.CheckSimplifyResultOut1, ui.ButtonTeachOut1},
        {ui.TableCoordinatesOut2, ui.TeachingOut2, ui.ButtonSelectOut2, ui.SpinCorner1Out2,
         ui.SpinCorner2Out2, ui.SpinSize1Out2, ui.SpinSize2Out2, ui.MethodOut2,
         ui.SpinDistanceOffsetOut2, ui.CheckSimplifyResultOut2, ui.ButtonTeachOut2},
        {ui.TableCoordinatesOut3, ui.TeachingOut3, ui.ButtonSelectOut3, ui.SpinCorner1Out3,
         ui.SpinCorner2Out3, ui.SpinSize1Out3, ui.SpinSize2Out3, ui.MethodOut3,
         ui.SpinDistanceOffsetOut3, ui.CheckSimplifyResultOut3, ui.ButtonTeachOut3},
    }};
    auto teach = std::make_unique<TeachForm>(project, scans, type, ui.graphicsView, ui.AreaEditTab,
                                             widgets);
    // Appended to the end of the Edit menu as it stands now, so the time of this call decides the
    // position. The menu does not take ownership of the action.
    ui.Edit->addSeparator();
    ui.Edit->addAction(teach->teachAction());
    return teach;
}

namespace {

// An area applied from outside the panels (taught, imported) is an edit like a typed corner:
// an undo step and the edited mark first, then every view of the case shows it.
void showAppliedArea(const WindowPanels &panels)
{
    // The first three calls match what a typed corner triggers. The coordinate tables and edit
    // controls are refreshed as well, because here neither of them is the source of the change.
    panels.cases->SaveUndoAreaTableData();
    panels.cases->SetEditAreaTableDisplay();
    panels.cases->AreaTableWidgetCurDisplay();
    panels.coords->CoordTableWidgeUpdate();
    panels.edit->EditControlUpdateEditData();
    panels.scene->UpdataPaintOutline();
    panels.scene->CoordTableUpdatePointItem();
}

// A template, as it needs nothing from the writer but two signals named snapshotDue and applied;
// TeachForm and GeometryExchange both go through it. snapshotDue records an undo step without
// refreshing a view.
template<class Writer> void connectAreaWriter(Writer *writer, const WindowPanels &panels)
{
    QObject::connect(writer, &Writer::snapshotDue, panels.cases,
                     &AREA_TABLE::SaveUndoAreaTableData);
    // The lambda copies the struct of pointers, since the caller's reference may be gone by the
    // time an area is applied. The panels themselves have to be alive then; the case table as
    // context object ends the connection when it is destroyed.
    QObject::connect(writer, &Writer::applied, panels.cases, [panels] { showAppliedArea(panels); });
}

} // namespace

// Besides the writer wiring, the form receives each distance scan and is told when another case is
// picked, so that it can check its capture target against the new choice.
void connectTeachForm(TeachForm *teach, const WindowPanels &panels)
{
    QObject::connect(panels.engine, &SERIAL_COMM::ReceiveScanfData, teach, &TeachForm::scanArrived);
    QObject::connect(panels.cases, &AREA_TABLE::AreaTableIndexChange, teach,
                     &TeachForm::checkCaptureTarget);
    connectAreaWriter(teach, panels);
}

std::unique_ptr<GeometryExchange> makeGeometryExchange(QMainWindow *window, AREA_PROJECT *project,
                                                       const DEVICETYPE *type, OPTION_SCENE *scene,
                                                       const SCAN_STORE *live,
                                                       const ReplayController *replay,
                                                       Ui::MainWindow &ui)
{
    // Sources and Places are filled by position as well. The live scans and the replay come as
    // pointers to const, so the exchange can read them but not alter them through these.
    return std::make_unique<GeometryExchange>(
        window, GeometryExchange::Sources {project, type, ui.graphicsView, scene, live, replay},
        GeometryExchange::Places {ui.File, ui.ExportReport, ui.FileToolBar});
}

// Unlike the teach form, the exchange gets no engine signals here; it is connected only as a
// source of applied areas.
void connectGeometryExchange(GeometryExchange *exchange, const WindowPanels &panels)
{
    connectAreaWriter(exchange, panels);
}
