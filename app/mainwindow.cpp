#include "mainwindow.h"

#include "dialogs/about.h"
#include "dialogs/create.h"
#include "dialogs/engine_prompts.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_prompts.h"
#include "geometry/geometry.h"
#include "model/language.h"
#include "model/project_file.h"
#include "panels/area_table.h"
#include "panels/coord_table.h"
#include "panels/data_table.h"
#include "panels/edit_control.h"
#include "panels/io_display.h"
#include "panels/io_simulation.h"
#include "panels/sensor_setting.h"
#include "protocol/serial_comm.h"
#include "scene/option_scene.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHostAddress>
#include <QSaveFile>
#include <QSerialPort>
#include <QSettings>
#include <QStatusBar>
#include <QTcpSocket>
#include <QToolBar>
#include <QToolButton>
#include <QUdpSocket>
#include <QUrl>

namespace {

const char *const SettingsOrganisation = "LaserSensor";
const char *const SettingsApplication = "Parameters";

// The sensor listens here for both TCP and UDP.
constexpr quint16 SensorPort = 8080;

// Only one sensor's literal address is ever reached: a name is never looked up, and an empty
// text, the unspecified address or a group address reaches no one.
bool isSensorAddress(const QHostAddress &address)
{
    return !address.isNull() && address != QHostAddress::AnyIPv4 && address != QHostAddress::AnyIPv6
        && !address.isBroadcast() && !address.isMulticast();
}

} // namespace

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

    SerialPort = std::make_unique<QSerialPort>();
    TcpSocket = std::make_unique<QTcpSocket>();
    UdpSocket = std::make_unique<QUdpSocket>();
    SerialDialog = std::make_unique<SettingsDialog>();

    SerialComm = std::make_unique<SERIAL_COMM>(SerialPort.get(), &ScanStore, &AreaProject,
                                               Params.get(), TcpSocket.get(), UdpSocket.get(),
                                               std::make_unique<EnginePrompts>());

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
    // Connecting enables these (they need a sensor).
    for (QAction *action : {ui->ReadAllSetting, ui->WriteAllSetting, ui->DisConnection,
                            ui->SoftReboot, ui->SensorInformation, ui->IOSimulation})
        action->setEnabled(false);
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
    connect(ui->About, &QAction::triggered, AboutDialog.get(), &About::show);
    connect(ui->Save, &QAction::triggered, this, &MainWindow::savefile);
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
        connect(action, &QAction::triggered, AreaTable.get(), slot);
    connect(ui->SoftReboot, &QAction::triggered, SerialComm.get(), &SERIAL_COMM::SensorRebootSlots);
    connect(ui->ReadAllSetting, &QAction::triggered, SerialComm.get(),
            &SERIAL_COMM::ReadSensorAllDataSlots);
    connect(ui->WriteAllSetting, &QAction::triggered, SerialComm.get(),
            &SERIAL_COMM::WriteSensorAllDataSlots);
    connect(ui->SensorInformation, &QAction::triggered, SerialComm.get(),
            &SERIAL_COMM::SensorInformationSlots);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveParameters, SensorSetting.get(),
            &SENSOR_SETTING::UpdateParametersToDock);
    // Read all ends with the parameters. Show the areas that arrived in every editing view at
    // once; otherwise the cases look unread until the technician picks another one.
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveParameters, AreaTable.get(),
            &AREA_TABLE::AreaTableWidgetAllDisplay);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveParameters, EditControl.get(),
            &EDIT_CONTROL::EditControlUpdateEditData);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveParameters, CoordTable.get(),
            &COORD_TABLE::CoordTableWidgeUpdate);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveParameters, SceneControl.get(),
            &OPTION_SCENE::UpdataPaintOutline);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveParameters, SceneControl.get(),
            &OPTION_SCENE::CoordTableUpdatePointItem);
    connect(ui->Monitoring, &QAction::triggered, this, &MainWindow::OpenMonitoringMode);
    connect(ui->Edition, &QAction::triggered, this, &MainWindow::OpenCloseEditionDock);
    connect(ui->SensorSetting, &QAction::triggered, this, &MainWindow::OpenCloseSensorDock);
    connect(ui->DataTable, &QAction::triggered, this, &MainWindow::OpenCloseDataTableDock);
    connect(ui->Distance, &QAction::triggered, this, &MainWindow::OpenCloseReadScanf);
    connect(ui->Intensity, &QAction::triggered, this, &MainWindow::OpenCloseReadIntensity);
    connect(ui->IOSimulation, &QAction::triggered, this, &MainWindow::OpenCloseIOSimulationDock);
    connect(ui->Quit, &QAction::triggered, this, &MainWindow::close);
    connect(StartUpDialog.get(), &Create::QuitSignal, this, &MainWindow::close);
    connect(ui->SerialSetting, &QAction::triggered, SerialDialog.get(), &SettingsDialog::show);
    connect(ui->SerialSetting, &QAction::triggered, SerialDialog.get(),
            &SettingsDialog::fillPortsInfo);
    connect(ui->EthnernetSetting, &QAction::triggered, EthernetDialog.get(), &EthnertSetting::show);
    connect(ui->EthnernetSetting, &QAction::triggered, EthernetDialog.get(),
            &EthnertSetting::fillPortsInfo);
    connect(ui->Connection, &QAction::triggered, this, &MainWindow::OpenSerialPort);
    connect(ui->DisConnection, &QAction::triggered, this, &MainWindow::CloseSerialPort);
    connect(SerialPort.get(), &QSerialPort::errorOccurred, this, &MainWindow::handleError);
    connect(ui->Chinese, &QAction::triggered, this, &MainWindow::LanguageToChinese);
    connect(ui->English, &QAction::triggered, this, &MainWindow::LanguageToEnglish);
    connect(ui->Manual, &QAction::triggered, this, &MainWindow::OpenManualFile);
    for (auto changed : {&AREA_TABLE::AreaTableIndexChange, &AREA_TABLE::EditAreaDataSignal}) {
        connect(AreaTable.get(), changed, CoordTable.get(), &COORD_TABLE::CoordTableWidgeUpdate);
        connect(AreaTable.get(), changed, EditControl.get(),
                &EDIT_CONTROL::EditControlUpdateEditData);
        connect(AreaTable.get(), changed, SceneControl.get(), &OPTION_SCENE::UpdataPaintOutline);
        connect(AreaTable.get(), changed, SceneControl.get(),
                &OPTION_SCENE::CoordTableUpdatePointItem);
    }
    connect(ui->DispGraph, &QAction::triggered, this, &MainWindow::OpenDispGraphSlot);
    connect(ui->DispCloud, &QAction::triggered, this, &MainWindow::OpenDispCloudSlot);
    connect(ui->DispLine, &QAction::triggered, this, &MainWindow::OpenDispLineSlot);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveScanfData, DataTable.get(),
            &DATA_TABLE::DataTableWidgetDisplay);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveIntensityData, DataTable.get(),
            &DATA_TABLE::DataTableWidgetDisplay);
    connectSceneControl();
    connect(SerialComm.get(), &SERIAL_COMM::IOPortSignals, this, &MainWindow::IOPortDisplayer);
    connect(SerialComm.get(), &SERIAL_COMM::IOPortSignals, this,
            &MainWindow::MonitorGraphicDisplay);
    connect(IoDisplay.get(), &IO_DISPLAY::MonitorCaseChanged, this, &MainWindow::showCurrentCase);
    connect(StartUpDialog.get(), &Create::OpenSerialSignal, this, &MainWindow::CreatOpenSerialPort);
    connect(StartUpDialog.get(), &Create::OpenEthernetSignal, this, &MainWindow::CreatEthernetPort);
    connect(EthernetDialog.get(), &EthnertSetting::OpenEthernetSignal, this,
            &MainWindow::CreatEthernetPort);
    connect(SerialDialog.get(), &SettingsDialog::OpenSerialSignal, this,
            &MainWindow::CreatOpenSerialPort);
    connect(StartUpDialog.get(), &Create::CreateInterface, this,
            &MainWindow::CreatConnectTypeSignalSlot);
    connect(StartUpDialog.get(), &Create::OpenEthernetMode, this,
            &MainWindow::CreatEthnertModeSignalSlot);
    connect(EthernetDialog.get(), &EthnertSetting::OpenEthernetMode, this,
            &MainWindow::CreatEthnertModeSignalSlot);
    connect(ui->SerialConnection, &QAction::triggered, this,
            &MainWindow::ConnectChangeUSARTModeSlot);
    connect(ui->EthernetConnection, &QAction::triggered, this,
            &MainWindow::ConnectChangeEthernetModeSlot);
    connectProjectActions();
}

void MainWindow::connectProjectActions()
{
    connect(ui->Open, &QAction::triggered, this, &MainWindow::openfile);
    connect(StartUpDialog.get(), &Create::CreateSignal, this, &MainWindow::CreateDeviceType);
    connect(StartUpDialog.get(), &Create::OpenProjectSignal, this, &MainWindow::OpenProject);
    const std::pair<QAction *, void (MainWindow::*)()> newActions[] = {
        {ui->Laser05, &MainWindow::CreateDeviceLaser05},
        {ui->Laser10, &MainWindow::CreateDeviceLaser10},
        {ui->Laser20, &MainWindow::CreateDeviceLaser20},
        {ui->Laser30, &MainWindow::CreateDeviceLaser30},
        {ui->Laser50, &MainWindow::CreateDeviceLaser50},
    };
    for (const auto &[action, slot] : newActions)
        connect(action, &QAction::triggered, this, slot);
}

// The scene controller's part of the wiring, from the second receivers of the scan signals
// on, in the order of the connection table.
void MainWindow::connectSceneControl()
{
    OPTION_SCENE *scene = SceneControl.get();
    ViewWindow *view = ui->graphicsView;
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveScanfData, scene,
            &OPTION_SCENE::UpdataPaintOutline);
    connect(SerialComm.get(), &SERIAL_COMM::ReceiveIntensityData, scene,
            &OPTION_SCENE::UpdataPaintIntensity);

    connect(EditControl.get(), &EDIT_CONTROL::EditControlShapeChangeSignal, CoordTable.get(),
            &COORD_TABLE::CoordTableWidgeUpdate);
    connect(EditControl.get(), &EDIT_CONTROL::EditControlShapeChangeSignal, AreaTable.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(EditControl.get(), &EDIT_CONTROL::EditControlShapeChangeSignal, scene,
            &OPTION_SCENE::UpdataPaintOutline);
    connect(EditControl.get(), &EDIT_CONTROL::EditControlShapeChangeSignal, scene,
            &OPTION_SCENE::CoordTableUpdatePointItem);
    connect(CoordTable.get(), &COORD_TABLE::CoordTableEditSignal, AreaTable.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(CoordTable.get(), &COORD_TABLE::CoordTableEditSignal, AreaTable.get(),
            &AREA_TABLE::SetEditAreaTableDisplay);
    connect(CoordTable.get(), &COORD_TABLE::CoordTableEditSignal, AreaTable.get(),
            &AREA_TABLE::AreaTableWidgetCurDisplay);
    connect(CoordTable.get(), &COORD_TABLE::CoordTableEditSignal, scene,
            &OPTION_SCENE::UpdataPaintOutline);
    connect(CoordTable.get(), &COORD_TABLE::CoordTableEditSignal, scene,
            &OPTION_SCENE::CoordTableUpdatePointItem);
    connect(EditControl.get(), &EDIT_CONTROL::EditControlParaChangeSignal, AreaTable.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, scene, &OPTION_SCENE::UpdataPaintOutline);
    connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, scene,
            &OPTION_SCENE::CoordTableUpdatePointItem);

    connect(view, &ViewWindow::AddCenterPointItem, scene, &OPTION_SCENE::AddCenterPointItemSlots);
    connect(view, &ViewWindow::MovePointItem, scene, &OPTION_SCENE::MovePointItemSlots);
    connect(scene, &OPTION_SCENE::PointItemChannelSignal, CoordTable.get(),
            &COORD_TABLE::CoordTableWidgeUpdate);
    connect(view, &ViewWindow::MouseReleaseSignal, AreaTable.get(),
            &AREA_TABLE::AreaTableWidgetCurDisplay);
    connect(view, qOverload<qreal>(&ViewWindow::ChangeSetupMatrix), scene,
            &OPTION_SCENE::ChangeScaleSize);
    connect(view, &ViewWindow::CurrentCoordSignal, this, &MainWindow::BarDisplayCoord);
    connect(view, &ViewWindow::DeletePointItem, scene, &OPTION_SCENE::DeletePointItemSlots);
    // The view reports a release before the drag's last step is written back; the snapshot
    // must hold where the handle was let go.
    connect(view, &ViewWindow::ReleasePointItem, scene, &OPTION_SCENE::CommitDraggedHandle);
    connect(view, &ViewWindow::ReleasePointItem, AreaTable.get(),
            &AREA_TABLE::SaveUndoAreaTableData);
    connect(ui->ZoomSlider, &QSlider::valueChanged, view,
            qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    connect(view, &ViewWindow::ChangeMatrixSignal, ui->ZoomSlider, &QSlider::setValue);
    connect(ui->ZoomIn, &QToolButton::clicked, view, &ViewWindow::ZoomInButtonSlots);
    connect(ui->ZoomOut, &QToolButton::clicked, view, &ViewWindow::ZoomOutButtonSlots);
}

void MainWindow::restoreSettings()
{
    QSettings settings(QString::fromLatin1(SettingsOrganisation),
                       QString::fromLatin1(SettingsApplication));
    if (settings.value(QStringLiteral("Language")).toInt() == 1)
        LanguageToEnglish();
    else
        LanguageToChinese();
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("windowState")).toByteArray(), 0);
    ui->splitter->restoreState(settings.value(QStringLiteral("splitterSizes")).toByteArray());
    ui->splitter_2->restoreState(settings.value(QStringLiteral("splitterSizes2")).toByteArray());
    switch (settings.value(QStringLiteral("SaveDispMpde")).toInt()) {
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
    QSettings settings(QString::fromLatin1(SettingsOrganisation),
                       QString::fromLatin1(SettingsApplication));
    settings.setValue(QStringLiteral("Language"), Language == 1 ? 1 : 0);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("windowState"), saveState(0));
    settings.setValue(QStringLiteral("splitterSizes"), ui->splitter->saveState());
    settings.setValue(QStringLiteral("splitterSizes2"), ui->splitter_2->saveState());
    const int mode = ScanStore.DispMode;
    settings.setValue(QStringLiteral("SaveDispMpde"), mode >= 0 && mode <= 2 ? mode : 0);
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
    const QString extension = QLatin1String(deviceTypeInfo(DeviceType).fileExtension);
    QString name = UserPrompts::current().saveFileName(
        this, QStringLiteral("保存配置文件"), QString(), QStringLiteral("(*%1)").arg(extension));
    if (name.isEmpty())
        return;
    if (!name.endsWith(extension, Qt::CaseSensitive))
        name += extension;
    const QString failure = writeProject(name);
    if (!failure.isEmpty()) {
        // The changes exist only in the window now: keep the flag, so closing still asks.
        showCritical(this, tr("Error"),
                     tr("The project could not be saved as\n%1\n\n%2\n\nYour changes are "
                        "kept; an earlier file of that name is unchanged.")
                         .arg(QDir::toNativeSeparators(name), failure));
        return;
    }
    AreaProject.Modified = false;
}

QString MainWindow::writeProject(const QString &fileName)
{
    const QString text
        = writeProjectFile(DeviceType, SensorSetting->settingsValues(), AreaProject.Cases);
    if (text.isEmpty())
        return tr("The project has no known device type.");
    // Written beside the target and renamed over it only when complete, so a failure never
    // leaves a half-written project where the old one was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        const QString reason = QFileInfo(fileName).absoluteDir().exists()
            ? tr("The file cannot be created there (no permission, a read-only disk, or a "
                 "folder of that name).")
            : tr("The folder does not exist.");
        return QStringLiteral("%1\n(%2)").arg(reason, file.errorString());
    }
    // commit() does not see a flush that failed while closing and would rename a cut file over
    // the old one: every byte must be out before it is called.
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    const QString reason = file.error() == QFileDevice::RenameError
        ? tr("The new file could not take the place of the old one.")
        : tr("Writing the file failed (the disk may be full).");
    return QStringLiteral("%1\n(%2)").arg(reason, file.errorString());
}

void MainWindow::openfile()
{
    SerialComm->StopOverTimer();
    const QString name = UserPrompts::current().openFileName(
        this, tr("Open Config file"), QString(),
        QStringLiteral("(*%1)").arg(QLatin1String(deviceTypeInfo(DeviceType).fileExtension)));
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        UserPrompts::current().message(this, UserPrompts::Icon::Information,
                                       QStringLiteral("Document"), QStringLiteral("No document"),
                                       {QStringLiteral("OK"), QStringLiteral("Cancel")});
        return;
    }
    ProjectFileReader reader(QString::fromLocal8Bit(file.readAll()));
    const int type = deviceTypeOfTag(reader.readLine());
    if (type >= 0 && type == DeviceType)
        readProjectBody(reader);
    else
        showInformation(this, tr("Error"), tr("FileError"));
    refreshAfterReading();
    SceneControl->CoordTableUpdatePointItem();
}

void MainWindow::OpenProject()
{
    const QString name
        = UserPrompts::current().openFileName(this, tr("Open Config file"), QString(), QString());
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    ProjectFileReader reader(QString::fromLocal8Bit(file.readAll()));
    const int type = deviceTypeOfTag(reader.readLine());
    if (type < 0) {
        showInformation(this, tr("Error"), tr("FileError"));
        return;
    }
    readProjectBody(reader);
    refreshAfterReading();
    DEVICETYPE opened = DEVICETYPE(type);
    CreateDeviceType(&opened);
    // The handles still belong to the project shown before; without this the opened corners
    // could not be dragged until another case was chosen.
    SceneControl->CoordTableUpdatePointItem();
}

// Cases with more corners than the sensor keeps are read as they stand: the user decides what
// to cut, and the engine refuses to send them until then.
void MainWindow::readProjectBody(ProjectFileReader &reader)
{
    SensorSetting->applySettingsValues(reader.readSettings());
    reader.readCases(AreaProject.Cases);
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

void MainWindow::CreateDeviceLaser05()
{
    startNewProject(LASER_05);
}

void MainWindow::CreateDeviceLaser10()
{
    startNewProject(LASER_10);
}

void MainWindow::CreateDeviceLaser20()
{
    startNewProject(LASER_20);
}

void MainWindow::CreateDeviceLaser30()
{
    startNewProject(LASER_30);
}

void MainWindow::CreateDeviceLaser50()
{
    startNewProject(LASER_50);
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
    AreaProject.Modified = false;
    for (CaseArea &area : AreaProject.Cases) {
        for (int output = 0; output < OutputCount; ++output) {
            area.coords(output).clear();
            area.shape(output) = Polygon;
        }
        area.OpenDelay = 0;
        area.CloseDelay = 0;
        area.Hysteresis = 0;
        area.DetectionSize = 0;
    }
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
    CoordTable->SetLanguage(1);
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
    CoordTable->SetLanguage(0);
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
    const int x = Coord.x();
    const int y = -Coord.y();
    // The same polar form the tables show; its cut lies straight down, in the blind sector, so
    // the whole field reads continuously.
    const PolarPoint polar = CartesianToPolar(x, y);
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

bool MainWindow::linkOpen() const
{
    return SerialPort->isOpen() || TcpSocket->isOpen() || UdpSocket->isOpen();
}

void MainWindow::OpenCloseReadScanf(bool Checked)
{
    const bool live = Checked && linkOpen();
    SceneControl->SetDistanceVisible(live);
    if (live)
        SerialComm->OpenSendReadScanf();
    else
        SerialComm->CloseSendReadScanf();
}

void MainWindow::OpenCloseReadIntensity(bool Checked)
{
    const bool live = Checked && linkOpen();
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

void MainWindow::IOPortDisplayer(uint Inport, uint Outport)
{
    IoDisplay->IOPortDisplayer(Inport, Outport);
}

void MainWindow::MonitorGraphicDisplay(uint Inport, uint Outport)
{
    IoDisplay->MonitorGraphicDisplay(Inport, Outport);
}

void MainWindow::CreatEthnertModeSignalSlot(QString Type)
{
    // A search reply may arrive long after the search; the open link keeps the mode it was
    // opened with, or the engine would talk through a socket that is not connected.
    if (linkOpen())
        return;
    if (Type == QLatin1String("MODE: TCP"))
        ScanStore.EthernetMode = Link::Tcp;
    else if (Type == QLatin1String("MODE: UDP"))
        ScanStore.EthernetMode = Link::Udp;
}

void MainWindow::OpenDispGraphSlot()
{
    showDisplayMode(0);
}

void MainWindow::OpenDispCloudSlot()
{
    showDisplayMode(1);
}

void MainWindow::OpenDispLineSlot()
{
    showDisplayMode(2);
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

void MainWindow::ConnectChangeUSARTModeSlot()
{
    showConnectType(Link::Serial);
}

void MainWindow::ConnectChangeEthernetModeSlot()
{
    showConnectType(Link::Ethernet);
}

void MainWindow::CreatConnectTypeSignalSlot(int Index)
{
    if (Index == Link::Serial)
        ConnectChangeUSARTModeSlot();
    else if (Index == Link::Ethernet)
        ConnectChangeEthernetModeSlot();
}

void MainWindow::OpenSerialPort()
{
    // The dialog stays hidden: its update() connects with what it last showed.
    if (ScanStore.ConnectType == Link::Serial)
        SerialDialog->update();
    else if (ScanStore.ConnectType == Link::Ethernet)
        EthernetDialog->update();
}

void MainWindow::CreatOpenSerialPort(QString Com)
{
    const ConnectRead read = askBeforeReading();
    if (read == ConnectRead::Cancel)
        return;
    ConnectChangeUSARTModeSlot();
    ui->SerialSetting->setEnabled(false);
    ui->EthnernetSetting->setEnabled(false);

    // The start-up dialog names only the port; the line settings are always the serial
    // dialog's.
    const SerialSettings settings = SerialDialog->CurrentSerialSettings();
    SerialPort->setPortName(Com);
    SerialPort->setBaudRate(settings.BaudRate, QSerialPort::AllDirections);
    SerialPort->setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits));
    SerialPort->setParity(static_cast<QSerialPort::Parity>(settings.Parity));
    SerialPort->setStopBits(static_cast<QSerialPort::StopBits>(settings.StopBits));
    SerialPort->setFlowControl(static_cast<QSerialPort::FlowControl>(settings.FlowControl));
    if (!SerialPort->open(QIODevice::ReadWrite)) {
        refuseConnection(tr("Serial Open error"), ui->SerialSetting);
        return;
    }

    showConnected();
    statusBar()->showMessage(tr("Connected to %1 : %2, %3, %4, %5, %6")
                                 .arg(Com, settings.BaudRateText, settings.DataBitsText,
                                      settings.ParityText, settings.StopBitsText,
                                      settings.FlowControlText));
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    SerialComm->OpenSendReadSimulation();
    if (read == ConnectRead::Read)
        SerialComm->ReadSensorAllDataSlots();
}

void MainWindow::CreatEthernetPort(QString Com)
{
    const ConnectRead read = askBeforeReading();
    if (read == ConnectRead::Cancel)
        return;
    ConnectChangeEthernetModeSlot();
    ui->SerialSetting->setEnabled(false);
    ui->EthnernetSetting->setEnabled(false);

    // The socket counts as open once its attempt starts; a sensor that never answers shows
    // up as the engine's time-out.
    const QHostAddress address(Com);
    if (isSensorAddress(address)) {
        if (ScanStore.EthernetMode == Link::Tcp)
            TcpSocket->connectToHost(address, SensorPort, QIODevice::ReadWrite);
        else if (ScanStore.EthernetMode == Link::Udp)
            UdpSocket->connectToHost(address, SensorPort, QIODevice::ReadWrite);
    }
    if (!TcpSocket->isOpen() && !UdpSocket->isOpen()) {
        refuseConnection(tr("Ethernet Open error"), ui->EthnernetSetting);
        return;
    }

    showConnected();
    statusBar()->showMessage(tr("Connect%1:8080").arg(Com));
    if (read == ConnectRead::Read)
        SerialComm->ReadSensorAllDataSlots();
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    SerialComm->OpenSendReadSimulation();
}

void MainWindow::CloseSerialPort()
{
    IOPortDisplayer(0, 0);
    SerialComm->CloseSendReadScanf();
    SerialComm->CloseSendReadIntensity();
    SerialComm->CloseSendReadSimulation();
    SerialComm->ClearRequests();
    SerialComm->StopOverTimer();

    ui->Connection->setEnabled(true);
    if (ScanStore.ConnectType == Link::Serial)
        ui->SerialSetting->setEnabled(true);
    else if (ScanStore.ConnectType == Link::Ethernet)
        ui->EthnernetSetting->setEnabled(true);
    for (QAction *action : {ui->DisConnection, ui->ReadAllSetting, ui->WriteAllSetting,
                            ui->SoftReboot, ui->SensorInformation})
        action->setEnabled(false);
    ui->IOSimulation->setChecked(false);
    ui->IOSimulation->setEnabled(false);
    // Switching the simulations off as well keeps a forgotten forced output from reaching the
    // sensor again, unseen, with the next connection.
    OpenCloseIOSimulationDock(false);
    SceneControl->SetDistanceVisible(false);
    SceneControl->SetIntensityVisible(false);

    statusBar()->showMessage(QStringLiteral("Disconnected"));
    ui->SerialConnection->setEnabled(true);
    ui->EthernetConnection->setEnabled(true);

    SerialPort->close();
    // Dropped at once, both sockets, so that the next connection of either kind starts clean.
    TcpSocket->abort();
    UdpSocket->abort();
    SerialComm->CloseSerialPortSlots();
}

void MainWindow::handleError(QSerialPort::SerialPortError error)
{
    // Only a device that went away ends the connection; line errors are left to the
    // protocol's checks.
    if (error != QSerialPort::ResourceError || !SerialPort->isOpen())
        return;
    // Closed before the box: the engine's timers keep running under it, and a dead port
    // that stayed open would be written to and report the same error again.
    const QString reason = SerialPort->errorString();
    CloseSerialPort();
    showCritical(this, QStringLiteral("Critical Error"), reason);
}

// The two connection-type actions act as one exclusive pair; only the chosen type's settings
// dialog and sensor settings can be used.
void MainWindow::showConnectType(int type)
{
    const bool ethernet = type == 1;
    ui->EthernetConnection->setChecked(ethernet);
    ui->SerialConnection->setChecked(!ethernet);
    ui->EthnernetSetting->setEnabled(ethernet);
    ui->SerialSetting->setEnabled(!ethernet);
    ScanStore.ConnectType = type;
    SensorSetting->setConnectTypeEnabled(type);
}

void MainWindow::showConnected()
{
    for (QAction *action :
         {ui->SerialConnection, ui->EthernetConnection, ui->Connection, ui->SerialSetting})
        action->setEnabled(false);
    for (QAction *action : {ui->DisConnection, ui->ReadAllSetting, ui->WriteAllSetting,
                            ui->SoftReboot, ui->SensorInformation, ui->IOSimulation})
        action->setEnabled(true);
}

// Connecting reads everything from the sensor over the project in the window; unsaved work
// is only replaced when the technician says so.
MainWindow::ConnectRead MainWindow::askBeforeReading()
{
    if (!AreaProject.Modified)
        return ConnectRead::Read;
    const int answer = UserPrompts::current().message(
        this, UserPrompts::Icon::Warning, tr("Warning"),
        tr("The project has changes that are not saved.\nConnecting reads the sensor's "
           "settings and replaces them."),
        {tr("Read the sensor's settings"), tr("Connect without reading"), tr("Cancel")}, 2);
    if (answer == 0)
        return ConnectRead::Read;
    if (answer == 1)
        return ConnectRead::KeepProject;
    return ConnectRead::Cancel;
}

void MainWindow::refuseConnection(const QString &text, QAction *settings)
{
    showCritical(this, tr("Error"), text);
    statusBar()->showMessage(tr("Open error"));
    settings->setEnabled(true);
}
