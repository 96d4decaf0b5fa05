#include "mainwindow.h"

#include "connection/connection_manager.h"
#include "dialogs/about.h"
#include "dialogs/create.h"
#include "dialogs/engine_prompts.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_prompts.h"
#include "geometry/geometry.h"
#include "model/language.h"
#include "panels/area_table.h"
#include "panels/coord_table.h"
#include "panels/data_table.h"
#include "panels/edit_control.h"
#include "panels/io_display.h"
#include "panels/io_simulation.h"
#include "panels/sensor_setting.h"
#include "project/project_files.h"
#include "protocol/serial_comm.h"
#include "scene/option_scene.h"
#include "stored_settings.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);

    AboutDialog = std::make_unique<About>();
    StartUpDialog = std::make_unique<Create>();
    EthernetDialog = std::make_unique<EthnertSetting>();

    DeviceType = LASER_05;

    Scene = std::make_unique<QGraphicsScene>();
    Params = std::make_unique<SensorParams>();
    ui->graphicsView->setScene(Scene.get());
    ui->graphicsView->centerOn(0, 0);
    ui->graphicsView->SetDeviceType(&DeviceType);

    SceneControl = std::make_unique<OPTION_SCENE>(&DeviceType, Scene.get(), &AreaProject,
                                                  &ScanStore, &ui->graphicsView->backgroundItems());

    Connection = std::make_unique<ConnectionManager>(this);
    SerialDialog = std::make_unique<SettingsDialog>();

    SerialComm = std::make_unique<SERIAL_COMM>(
        Connection->serialPort(), &ScanStore, &AreaProject, Params.get(), Connection->tcpSocket(),
        Connection->udpSocket(), std::make_unique<EnginePrompts>());

    DataTable = std::make_unique<DATA_TABLE>(&ScanStore, ui->DataTableWidget);
    AreaTable = std::make_unique<AREA_TABLE>(&AreaProject, ui->AreaTableWidget, ui->Copy, ui->Cut,
                                             ui->Paste, ui->Delete);
    CoordTable = std::make_unique<COORD_TABLE>(
        &AreaProject, ui->CoordTableWidgetOut1, ui->CoordTableWidgetOut2, ui->CoordTableWidgetOut3,
        ui->PolarTableWidgeOut1, ui->PolarTableWidgeOut2, ui->PolarTableWidgeOut3);
    EditControl = std::make_unique<EDIT_CONTROL>(
        &AreaProject, ui->AreaEditTab, ui->Area_OpenDelay, ui->Area_CloseDelay, ui->Area_Hysteresis,
        ui->Area_DetectionSize, ui->SteerMinDgree, ui->SteerMaxDgree, ui->VehicleMinSpeed,
        ui->VehicleMaxSpeed, ui->VehicleOptionMode, ui->ButtonPolygonOut1, ui->ButtonArcOut1,
        ui->ButtonRectangleOut1, ui->ButtonStraightOut1, ui->ButtonFanOut1, ui->ButtonRatioOut1,
        ui->ButtonPolygonOut2, ui->ButtonArcOut2, ui->ButtonRectangleOut2, ui->ButtonStraightOut2,
        ui->ButtonFanOut2, ui->ButtonRatioOut2, ui->ButtonPolygonOut3, ui->ButtonArcOut3,
        ui->ButtonRectangleOut3, ui->ButtonStraightOut3, ui->ButtonFanOut3, ui->ButtonRatioOut3);
    SensorSetting = std::make_unique<SENSOR_SETTING>(
        Params.get(), ui->Para_ControlMode, ui->Para_RS232BaudRate, ui->Para_RS232CommVerify,
        ui->Para_RS232StopBit, ui->Para_RS485IDAddress, ui->Para_RS485BaudRate,
        ui->Para_RS485CommVerify, ui->Para_RS485StopBit, ui->Para_CANIDAddress,
        ui->Para_CANBaudRate, ui->Para_SensorOutputLogic, ui->Para_ScanfMotorSpeed,
        ui->Para_ScanfMotorSyncMode, ui->Para_ScanfMotorSyncAngle, ui->Para_SensorInstallDir,
        ui->Para_SensorZeroValue, ui->SensorEtherMode, ui->SensorScanFerq, ui->SensorScanAngle,
        ui->ScanFilterLevel, ui->Para_SensorIPAddress1, ui->Para_SensorIPAddress2,
        ui->Para_SensorIPAddress3, ui->Para_SensorIPAddress4);
    IoSimulation = std::make_unique<IO_SIMULATION>(
        &AreaProject, ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox,
        ui->InputButton1, ui->InputButton2, ui->InputButton3, ui->InputButton4, ui->InputButton5,
        ui->InputButton6, ui->OutputButton1, ui->OutputButton2, ui->OutputButton3,
        ui->FaultSimuButton, ui->InputspinBox, ui->OutputspinBox, ui->CaseSimulationBox,
        ui->SimDgreeSpinBox, ui->SimDgreeSlider, ui->SimSpeedSpinBox, ui->SimSpeedSlider,
        ui->SimOptionMode);
    IoDisplay = std::make_unique<IO_DISPLAY>(&AreaProject, &MonitoringFlag, ui->InputlcdNum,
                                             ui->InputPort1, ui->InputPort2, ui->InputPort3,
                                             ui->InputPort4, ui->InputPort5, ui->InputPort6,
                                             ui->OutputPort1, ui->OutputPort2, ui->OutputPort3);
    Files = std::make_unique<ProjectFiles>(this, &AreaProject, SensorSetting.get());

    setInitialWidgetStates();
    placeToolBars();
    connectWidgets();
    for (const DockSwitch &view : dockSwitches())
        view.dock->installEventFilter(this);
    restoreSettings();

    ui->IOSimulationDock->hide();
    ui->graphicsView->ChangeSetupMatrix(ui->graphicsView->zoomLevel());
    for (QPushButton *teach : {ui->ButtonTeachOut1, ui->ButtonTeachOut2, ui->ButtonTeachOut3})
        teach->setEnabled(false);

    for (CaseArea &area : AreaProject.Cases)
        area.DetectionSize = 1;
    // The edit controls still show the form's first items: show the start values instead.
    EditControl->EditControlUpdateEditData();
}

MainWindow::~MainWindow() = default;

void MainWindow::setInitialWidgetStates()
{
    for (QLineEdit *title : {ui->ArealineText, ui->RegionsLineText}) {
        title->setEnabled(false);
        title->setAlignment(Qt::AlignCenter);
    }
    Connection->attach(SerialComm.get(), SerialDialog.get(), EthernetDialog.get(),
                       {ui->Connection, ui->DisConnection, ui->SerialSetting, ui->EthnernetSetting,
                        ui->SerialConnection, ui->EthernetConnection, ui->ReadAllSetting,
                        ui->WriteAllSetting, ui->SoftReboot, ui->SensorInformation,
                        ui->IOSimulation},
                       statusBar());
    for (QAction *action :
         {ui->Edition, ui->SensorSetting, ui->DataTable, ui->Distance, ui->Intensity})
        action->setChecked(true);
    ui->EditionControlDock->show();
    ui->SensorSettingDock->show();
    ui->DataTableDock->show();
}

void MainWindow::placeToolBars()
{
    auto *editBar = new QToolBar(ui->AreaEditContents);
    editBar->setObjectName(QStringLiteral("EditionMenuToolBar"));
    editBar->addActions({ui->Copy, ui->Cut, ui->Paste, ui->Delete, ui->DeleteAll});
    ui->EditionMenuLayout->addWidget(editBar);

    auto *sensorBar = new QToolBar(ui->SensorSettingContents);
    sensorBar->setObjectName(QStringLiteral("SensorMenuToolBar"));
    sensorBar->addActions({ui->ReadAllSetting, ui->WriteAllSetting});
    ui->SensorMenuLayout->addWidget(sensorBar);

    ui->ZoomIn->setAutoRepeat(true);
    ui->ZoomOut->setAutoRepeat(true);
    setUpZoomSlider();

    auto *newButton = new QToolButton(this);
    newButton->setObjectName(QStringLiteral("NewToolButton"));
    newButton->setMenu(ui->New);
    newButton->setIcon(QIcon(QStringLiteral(":images/newFile")));
    newButton->setIconSize(QSize(24, 24));
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    ui->FileToolBar->insertWidget(ui->Open, newButton);
}

void MainWindow::setUpZoomSlider()
{
    const int lowest = deviceTypeInfo(DeviceType).minZoom;
    ui->ZoomSlider->setMaximum(350);
    ui->ZoomSlider->setMinimum(lowest);
    ui->ZoomSlider->setValue(lowest);
    ui->ZoomSlider->setTickPosition(QSlider::TicksBelow);
}

void MainWindow::connectWidgets()
{
    SERIAL_COMM *comm = SerialComm.get();
    AREA_TABLE *cases = AreaTable.get();
    EDIT_CONTROL *edit = EditControl.get();
    COORD_TABLE *coords = CoordTable.get();
    OPTION_SCENE *scene = SceneControl.get();
    connect(ui->About, &QAction::triggered, AboutDialog.get(), &About::show);
    const std::pair<QAction *, void (MainWindow::*)()> windowActions[] = {
        {ui->Open, &MainWindow::openfile},
        {ui->Save, &MainWindow::savefile},
        {ui->Monitoring, &MainWindow::OpenMonitoringMode},
        {ui->Connection, &MainWindow::OpenSerialPort},
        {ui->DisConnection, &MainWindow::CloseSerialPort},
        {ui->Chinese, &MainWindow::LanguageToChinese},
        {ui->English, &MainWindow::LanguageToEnglish},
        {ui->Manual, &MainWindow::OpenManualFile},
        {ui->Laser05, &MainWindow::CreateDeviceLaser05},
        {ui->Laser10, &MainWindow::CreateDeviceLaser10},
        {ui->Laser20, &MainWindow::CreateDeviceLaser20},
        {ui->Laser30, &MainWindow::CreateDeviceLaser30},
        {ui->Laser50, &MainWindow::CreateDeviceLaser50},
        {ui->SerialConnection, &MainWindow::ConnectChangeUSARTModeSlot},
        {ui->EthernetConnection, &MainWindow::ConnectChangeEthernetModeSlot},
        {ui->DispGraph, &MainWindow::OpenDispGraphSlot},
        {ui->DispCloud, &MainWindow::OpenDispCloudSlot},
        {ui->DispLine, &MainWindow::OpenDispLineSlot},
    };
    for (const auto &[action, slot] : windowActions)
        connect(action, &QAction::triggered, this, slot);
    const std::pair<QAction *, void (MainWindow::*)(bool)> viewSwitches[] = {
        {ui->Edition, &MainWindow::OpenCloseEditionDock},
        {ui->SensorSetting, &MainWindow::OpenCloseSensorDock},
        {ui->DataTable, &MainWindow::OpenCloseDataTableDock},
        {ui->Distance, &MainWindow::OpenCloseReadScanf},
        {ui->Intensity, &MainWindow::OpenCloseReadIntensity},
        {ui->IOSimulation, &MainWindow::OpenCloseIOSimulationDock},
    };
    for (const auto &[action, slot] : viewSwitches)
        connect(action, &QAction::triggered, this, slot);
    const std::pair<QAction *, void (AREA_TABLE::*)()> caseActions[] = {
        {ui->Copy, &AREA_TABLE::CopyAreaTableData},
        {ui->Cut, &AREA_TABLE::CutAreaTableData},
        {ui->Paste, &AREA_TABLE::PasteAreaTableData},
        {ui->Delete, &AREA_TABLE::DeleteAreaTableData},
        {ui->DeleteAll, &AREA_TABLE::DeleteAllAreaTableData},
        {ui->Undo, &AREA_TABLE::UndoAreaTableData},
        {ui->Redo, &AREA_TABLE::RedoAreaTableData},
    };
    for (const auto &[action, slot] : caseActions)
        connect(action, &QAction::triggered, cases, slot);
    const std::pair<QAction *, void (SERIAL_COMM::*)()> sensorActions[] = {
        {ui->SoftReboot, &SERIAL_COMM::SensorRebootSlots},
        {ui->ReadAllSetting, &SERIAL_COMM::ReadSensorAllDataSlots},
        {ui->WriteAllSetting, &SERIAL_COMM::WriteSensorAllDataSlots},
        {ui->SensorInformation, &SERIAL_COMM::SensorInformationSlots},
    };
    for (const auto &[action, slot] : sensorActions)
        connect(action, &QAction::triggered, comm, slot);
    connect(comm, &SERIAL_COMM::ReceiveParameters, SensorSetting.get(),
            &SENSOR_SETTING::UpdateParametersToDock);
    // Read all ends with the parameters. Show the areas that arrived in every editing view at
    // once; otherwise the cases look unread until the technician picks another one.
    connect(comm, &SERIAL_COMM::ReceiveParameters, cases, &AREA_TABLE::AreaTableWidgetAllDisplay);
    connect(comm, &SERIAL_COMM::ReceiveParameters, edit, &EDIT_CONTROL::EditControlUpdateEditData);
    connect(comm, &SERIAL_COMM::ReceiveParameters, coords, &COORD_TABLE::CoordTableWidgeUpdate);
    connect(comm, &SERIAL_COMM::ReceiveParameters, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(comm, &SERIAL_COMM::ReceiveParameters, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    connect(ui->Quit, &QAction::triggered, this, &MainWindow::close);
    connect(StartUpDialog.get(), &Create::QuitSignal, this, &MainWindow::close);
    connect(ui->SerialSetting, &QAction::triggered, SerialDialog.get(), &SettingsDialog::show);
    connect(ui->SerialSetting, &QAction::triggered, SerialDialog.get(),
            &SettingsDialog::fillPortsInfo);
    connect(ui->EthnernetSetting, &QAction::triggered, EthernetDialog.get(), &EthnertSetting::show);
    connect(ui->EthnernetSetting, &QAction::triggered, EthernetDialog.get(),
            &EthnertSetting::fillPortsInfo);
    connect(Connection->serialPort(), &QSerialPort::errorOccurred, this, &MainWindow::handleError);
    for (auto changed : {&AREA_TABLE::AreaTableIndexChange, &AREA_TABLE::EditAreaDataSignal}) {
        connect(cases, changed, coords, &COORD_TABLE::CoordTableWidgeUpdate);
        connect(cases, changed, edit, &EDIT_CONTROL::EditControlUpdateEditData);
        connect(cases, changed, scene, &OPTION_SCENE::UpdataPaintOutline);
        connect(cases, changed, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    }
    connect(comm, &SERIAL_COMM::ReceiveScanfData, DataTable.get(),
            &DATA_TABLE::DataTableWidgetDisplay);
    connect(comm, &SERIAL_COMM::ReceiveIntensityData, DataTable.get(),
            &DATA_TABLE::DataTableWidgetDisplay);
    connect(comm, &SERIAL_COMM::ReceiveScanfData, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(comm, &SERIAL_COMM::ReceiveIntensityData, scene, &OPTION_SCENE::UpdataPaintIntensity);
    connectEditing();
    connectDialogs();
    connect(comm, &SERIAL_COMM::IOPortSignals, this, &MainWindow::IOPortDisplayer);
    connect(comm, &SERIAL_COMM::IOPortSignals, this, &MainWindow::MonitorGraphicDisplay);
    connect(IoDisplay.get(), &IO_DISPLAY::MonitorCaseChanged, this, &MainWindow::showCurrentCase);
}

// The start-up, serial and Ethernet dialogs, and what the connection reports back.
void MainWindow::connectDialogs()
{
    Create *startUp = StartUpDialog.get();
    connect(startUp, &Create::CreateSignal, this, &MainWindow::CreateDeviceType);
    connect(startUp, &Create::OpenProjectSignal, this, &MainWindow::OpenProject);
    connect(startUp, &Create::OpenSerialSignal, this, &MainWindow::CreatOpenSerialPort);
    connect(startUp, &Create::OpenEthernetSignal, this, &MainWindow::CreatEthernetPort);
    connect(EthernetDialog.get(), &EthnertSetting::OpenEthernetSignal, this,
            &MainWindow::CreatEthernetPort);
    connect(SerialDialog.get(), &SettingsDialog::OpenSerialSignal, this,
            &MainWindow::CreatOpenSerialPort);
    connect(startUp, &Create::CreateInterface, this, &MainWindow::CreatConnectTypeSignalSlot);
    connect(startUp, &Create::OpenEthernetMode, this, &MainWindow::CreatEthnertModeSignalSlot);
    connect(EthernetDialog.get(), &EthnertSetting::OpenEthernetMode, this,
            &MainWindow::CreatEthnertModeSignalSlot);
    connect(Connection.get(), &ConnectionManager::connectTypeChanged, SensorSetting.get(),
            &SENSOR_SETTING::setConnectTypeEnabled);
    connect(Connection.get(), &ConnectionManager::liveDataDue, this,
            &MainWindow::followLiveSwitches);
    connect(Connection.get(), &ConnectionManager::linkClosing, this, &MainWindow::endLinkDisplays);
}

// The editing views, the field view and its handles, each signal's receivers in order.
void MainWindow::connectEditing()
{
    AREA_TABLE *cases = AreaTable.get();
    EDIT_CONTROL *edit = EditControl.get();
    COORD_TABLE *coords = CoordTable.get();
    OPTION_SCENE *scene = SceneControl.get();
    ViewWindow *view = ui->graphicsView;
    const auto shapeChanged = &EDIT_CONTROL::EditControlShapeChangeSignal;
    connect(edit, shapeChanged, coords, &COORD_TABLE::CoordTableWidgeUpdate);
    connect(edit, shapeChanged, cases, &AREA_TABLE::SaveUndoAreaTableData);
    connect(edit, shapeChanged, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(edit, shapeChanged, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    const auto coordEdited = &COORD_TABLE::CoordTableEditSignal;
    connect(coords, coordEdited, cases, &AREA_TABLE::SaveUndoAreaTableData);
    connect(coords, coordEdited, cases, &AREA_TABLE::SetEditAreaTableDisplay);
    connect(coords, coordEdited, cases, &AREA_TABLE::AreaTableWidgetCurDisplay);
    connect(coords, coordEdited, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(coords, coordEdited, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
    connect(edit, &EDIT_CONTROL::EditControlParaChangeSignal, cases,
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, scene,
            &OPTION_SCENE::CoordTableUpdatePointItem);

    connect(view, &ViewWindow::AddCenterPointItem, scene, &OPTION_SCENE::AddCenterPointItemSlots);
    connect(view, &ViewWindow::MovePointItem, scene, &OPTION_SCENE::MovePointItemSlots);
    connect(scene, &OPTION_SCENE::PointItemChannelSignal, coords,
            &COORD_TABLE::CoordTableWidgeUpdate);
    connect(view, &ViewWindow::MouseReleaseSignal, cases, &AREA_TABLE::AreaTableWidgetCurDisplay);
    connect(view, qOverload<qreal>(&ViewWindow::ChangeSetupMatrix), scene,
            &OPTION_SCENE::ChangeScaleSize);
    connect(view, &ViewWindow::CurrentCoordSignal, this, &MainWindow::BarDisplayCoord);
    connect(view, &ViewWindow::DeletePointItem, scene, &OPTION_SCENE::DeletePointItemSlots);
    // The view reports a release before the drag's last step is written back; the snapshot
    // must hold where the handle was let go.
    connect(view, &ViewWindow::ReleasePointItem, scene, &OPTION_SCENE::CommitDraggedHandle);
    connect(view, &ViewWindow::ReleasePointItem, cases, &AREA_TABLE::SaveUndoAreaTableData);
    connect(ui->ZoomSlider, &QSlider::valueChanged, view,
            qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    connect(view, &ViewWindow::ChangeMatrixSignal, ui->ZoomSlider, &QSlider::setValue);
    connect(ui->ZoomIn, &QToolButton::clicked, view, &ViewWindow::ZoomInButtonSlots);
    connect(ui->ZoomOut, &QToolButton::clicked, view, &ViewWindow::ZoomOutButtonSlots);
}

void MainWindow::restoreSettings()
{
    const QSettings settings = StoredSettings::open();
    if (settings.value(StoredSettings::Language).toInt() == 1)
        LanguageToEnglish();
    else
        LanguageToChinese();
    restoreGeometry(settings.value(StoredSettings::Geometry).toByteArray());
    restoreState(settings.value(StoredSettings::WindowState).toByteArray(), 0);
    ui->splitter->restoreState(settings.value(StoredSettings::SplitterSizes).toByteArray());
    ui->splitter_2->restoreState(settings.value(StoredSettings::SplitterSizes2).toByteArray());
    switch (settings.value(StoredSettings::DisplayMode).toInt()) {
    case 1:
        OpenDispCloudSlot();
        break;
    case 2:
        OpenDispLineSlot();
        break;
    default:
        OpenDispGraphSlot();
        break;
    }
    // A stored layout may have closed them; every start begins with these three open.
    ui->EditionControlDock->show();
    ui->DataTableDock->show();
    ui->SensorSettingDock->show();
}

void MainWindow::storeSettings()
{
    QSettings settings = StoredSettings::open();
    settings.setValue(StoredSettings::Language, Language == 1 ? 1 : 0);
    settings.setValue(StoredSettings::Geometry, saveGeometry());
    settings.setValue(StoredSettings::WindowState, saveState(0));
    settings.setValue(StoredSettings::SplitterSizes, ui->splitter->saveState());
    settings.setValue(StoredSettings::SplitterSizes2, ui->splitter_2->saveState());
    const int mode = ScanStore.DispMode;
    settings.setValue(StoredSettings::DisplayMode, mode >= 0 && mode <= 2 ? mode : 0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool keepOpen = false;
    if (AreaProject.Modified) {
        const int answer = UserPrompts::current().message(
            this, UserPrompts::Icon::Warning, tr("Warning"),
            tr("The application\nDo you want to discard your changes?"),
            {tr("Save"), tr("Close"), tr("Cancel")}, 0);
        if (answer == 0) {
            savefile();
            // A save that was cancelled or failed must not cost the user the changes.
            keepOpen = AreaProject.Modified;
        } else {
            keepOpen = answer != 1;
        }
    }
    storeSettings();
    if (keepOpen)
        event->ignore();
    else
        event->accept();
}

void MainWindow::savefile()
{
    SerialComm->StopOverTimer();
    const ProjectFiles::Result saved = Files->save(DeviceType);
    if (saved.outcome == ProjectFiles::Outcome::Failed)
        showCritical(this, tr("Error"), saved.error);
}

void MainWindow::openfile()
{
    SerialComm->StopOverTimer();
    const ProjectFiles::Result opened = Files->open(DeviceType);
    if (opened.outcome == ProjectFiles::Outcome::CannotOpen)
        UserPrompts::current().message(this, UserPrompts::Icon::Information,
                                       QStringLiteral("Document"), QStringLiteral("No document"),
                                       {QStringLiteral("OK"), QStringLiteral("Cancel")});
    if (opened.outcome == ProjectFiles::Outcome::Cancelled
        || opened.outcome == ProjectFiles::Outcome::CannotOpen)
        return;
    if (opened.outcome != ProjectFiles::Outcome::Done)
        showInformation(this, tr("Error"), tr("FileError"));
    refreshAfterReading();
    SceneControl->CoordTableUpdatePointItem();
}

void MainWindow::OpenProject()
{
    const ProjectFiles::Result opened = Files->openAny();
    if (opened.outcome == ProjectFiles::Outcome::NotAProject)
        showInformation(this, tr("Error"), tr("FileError"));
    if (opened.outcome != ProjectFiles::Outcome::Done)
        return;
    refreshAfterReading();
    DEVICETYPE type = DEVICETYPE(opened.deviceType);
    CreateDeviceType(&type);
    // The handles still belong to the project shown before; without this the opened corners
    // could not be dragged until another case was chosen.
    SceneControl->CoordTableUpdatePointItem();
}

void MainWindow::refreshAfterReading()
{
    EditControl->EditControlUpdateEditData();
    CoordTable->CoordTableWidgeUpdate();
    AreaTable->SaveAllUndoAreaTableData();
    AreaTable->AreaTableWidgetAllDisplay();
}

void MainWindow::CreateDeviceType(DEVICETYPE *Type)
{
    if (!Type)
        return;
    DeviceType = *Type;
    SceneControl->SetDeviceType(&DeviceType);
    ui->graphicsView->SetDeviceType(&DeviceType);
    SerialComm->ApplyDeviceType(DeviceType);
    if (DeviceType >= LASER_05 && DeviceType <= LASER_50)
        setUpZoomSlider();
}

void MainWindow::startNewProject(DEVICETYPE type)
{
    if (AreaProject.Modified) {
        const int answer = UserPrompts::current().message(
            this, UserPrompts::Icon::Warning, tr("Warning"),
            tr("The application\nDo you want to discard your changes?", "new project"),
            {tr("OK"), tr("Cancel")}, 0);
        if (answer != 0)
            return;
    }
    CreateDeviceType(&type);
    ClearAllEditData();
}

void MainWindow::ClearAllEditData()
{
    AreaProject.clearAllCases();
    SensorSetting->SetDefaultParameters();
    // Not a user choice: the edit controls do not hear these.
    for (QComboBox *box :
         {ui->Area_OpenDelay, ui->Area_CloseDelay, ui->Area_Hysteresis, ui->Area_DetectionSize})
        box->setCurrentIndex(0);
    SceneControl->CoordTableUpdatePointItem();
    CoordTable->CoordTableWidgeUpdate();
    AreaTable->AreaTableWidgetAllDisplay();
}

void MainWindow::OpenManualFile()
{
    const QString manual = Language == 1 ? QStringLiteral("./manual/manual_en.pdf")
                                         : QStringLiteral("./manual/manual_cn.pdf");
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(manual)));
}

void MainWindow::OpenMonitoringMode()
{
    MonitoringFlag = 1;
    ui->DataTableDock->show();
    ui->SensorSettingDock->hide();
    ui->EditionControlDock->hide();
    ui->DataTable->setChecked(true);
    ui->Edition->setChecked(false);
    ui->SensorSetting->setChecked(false);
}

void MainWindow::LanguageToEnglish()
{
    Language = 1;
    useLanguage(UiLanguage::English);
    AboutDialog->LanguageDisplayEnglish();
    StartUpDialog->LanguageDisplayEnglish();
    SerialDialog->ShowEnglish();
    SerialComm->UseEnglish();
    CoordTable->SetLanguage(1);
    EthernetDialog->ShowEnglish();
    SceneControl->SetLanguage(1);
    retranslate();
}

void MainWindow::LanguageToChinese()
{
    Language = 0;
    useLanguage(UiLanguage::Chinese);
    AboutDialog->LanguageDisplayChinese();
    StartUpDialog->LanguageDisplayChinese();
    SerialDialog->ShowChinese();
    SerialComm->UseChinese();
    CoordTable->SetLanguage(0);
    EthernetDialog->ShowChinese();
    SceneControl->SetLanguage(0);
    retranslate();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    // The form's translation writes into the header items it created; a panel that cleared
    // a table took them away, so give the headers back before they are written.
    for (QTableWidget *table :
         {ui->DataTableWidget, ui->CoordTableWidgetOut1, ui->CoordTableWidgetOut2,
          ui->CoordTableWidgetOut3, ui->PolarTableWidgeOut1, ui->PolarTableWidgeOut2,
          ui->PolarTableWidgeOut3}) {
        if (table->columnCount() < 3)
            table->setColumnCount(3);
        for (int column = 0; column < 3; ++column) {
            if (!table->horizontalHeaderItem(column))
                table->setHorizontalHeaderItem(column, new QTableWidgetItem);
        }
    }
    ui->retranslateUi(this);
}

void MainWindow::BarDisplayCoord(QPoint Coord)
{
    // The scene's y points down, the sensor's forward.
    // Wider than int: a y of INT_MIN has no int negative.
    const int x = Coord.x();
    const qint64 y = -static_cast<qint64>(Coord.y());
    // The same polar form the tables show; its cut lies straight down, in the blind sector, so
    // the whole field reads continuously.
    const PolarPoint polar = CartesianToPolar(x, static_cast<double>(y));
    const float degrees = polar.theta * RadToDeg;
    statusBar()->showMessage(QStringLiteral("X: %1 [mm], Y: %2 [mm] | R: %3 [mm], Th: %4 [deg]")
                                 .arg(x)
                                 .arg(y)
                                 .arg(double(polar.r), 0, 'g', 6)
                                 .arg(double(degrees), 0, 'g', 6));
}

void MainWindow::OpenCloseSensorDock(bool Checked)
{
    ui->SensorSettingDock->setVisible(Checked);
}

void MainWindow::OpenCloseEditionDock(bool Checked)
{
    MonitoringFlag = Checked ? 0 : 1;
    ui->EditionControlDock->setVisible(Checked);
    if (Checked)
        showCurrentCase();
}

void MainWindow::OpenCloseDataTableDock(bool Checked)
{
    ui->DataTableDock->setVisible(Checked);
}

std::array<MainWindow::DockSwitch, 4> MainWindow::dockSwitches() const
{
    return {{
        {ui->EditionControlDock, ui->Edition, &MainWindow::OpenCloseEditionDock},
        {ui->SensorSettingDock, ui->SensorSetting, &MainWindow::OpenCloseSensorDock},
        {ui->DataTableDock, ui->DataTable, &MainWindow::OpenCloseDataTableDock},
        {ui->IOSimulationDock, ui->IOSimulation, &MainWindow::OpenCloseIOSimulationDock},
    }};
}

// Only a close request counts: a dock tabbed behind another also turns invisible, and must
// keep its action and, for the IO simulation, keep forcing what the technician set.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        for (const DockSwitch &view : dockSwitches()) {
            if (watched == view.dock) {
                view.action->setChecked(false);
                (this->*view.slot)(false);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OpenCloseIOSimulationDock(bool Checked)
{
    if (Checked) {
        ui->IOSimulationDock->show();
        return;
    }
    for (QGroupBox *group :
         {ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox, ui->CaseSimulationBox})
        group->setChecked(false);
    IoSimulation->SimulationSignalSlots();
    IoSimulation->SimulationCaseSlots();
    ui->IOSimulationDock->hide();
}

void MainWindow::OpenCloseReadScanf(bool Checked)
{
    const bool live = Checked && Connection->linkOpen();
    SceneControl->SetDistanceVisible(live);
    if (live)
        SerialComm->OpenSendReadScanf();
    else
        SerialComm->CloseSendReadScanf();
}

void MainWindow::OpenCloseReadIntensity(bool Checked)
{
    const bool live = Checked && Connection->linkOpen();
    SceneControl->SetIntensityVisible(live);
    if (live)
        SerialComm->OpenSendReadIntensity();
    else
        SerialComm->CloseSendReadIntensity();
}

// The inputs may have chosen another case while the views were looking elsewhere; an edit or a
// handle left on the old case would write its values into the new one.
void MainWindow::showCurrentCase()
{
    ui->AreaTableWidget->selectRow(qMin(AreaProject.CurrentCase, CaseCount - 1));
    AreaTable->AreaTableWidgetAllDisplay();
    CoordTable->CoordTableWidgeUpdate();
    EditControl->EditControlUpdateEditData();
    SceneControl->UpdataPaintOutline();
    SceneControl->CoordTableUpdatePointItem();
}

void MainWindow::showDisplayMode(int mode)
{
    ScanStore.DispMode = mode;
    // Only the chosen action is checkable, so the three act as one exclusive group.
    QAction *const actions[] = {ui->DispGraph, ui->DispCloud, ui->DispLine};
    for (int i = 0; i < 3; ++i) {
        QAction *action = actions[i];
        if (i == mode) {
            action->setCheckable(true);
            action->setChecked(true);
        } else {
            action->setChecked(false);
            action->setCheckable(false);
        }
    }
}

void MainWindow::CreatConnectTypeSignalSlot(int Index)
{
    if (Index == Link::Serial)
        ConnectChangeUSARTModeSlot();
    else if (Index == Link::Ethernet)
        ConnectChangeEthernetModeSlot();
}

void MainWindow::followLiveSwitches()
{
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
}

void MainWindow::endLinkDisplays()
{
    IOPortDisplayer(0, 0);
    // Switching the simulations off as well keeps a forgotten forced output from reaching the
    // sensor again, unseen, with the next connection.
    OpenCloseIOSimulationDock(false);
    SceneControl->SetDistanceVisible(false);
    SceneControl->SetIntensityVisible(false);
}
