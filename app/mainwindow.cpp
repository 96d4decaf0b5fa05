/*
 * Ties the panels, the protocol engine and the connection to shared state: the device type, the
 * area project and the scan store, whose addresses the panels receive. Menu actions and dialog
 * signals arrive at slots here, which mostly hand the work to one object and then refresh the
 * views that show its result. The constructor builds the objects, wires them and then restores the
 * stored settings, and later steps use what earlier ones made. When the window closes, unsaved
 * changes are asked about and the settings for the next start are written.
 */
#include "mainwindow.h"

#include "connection/connection_manager.h"
#include "dialogs/about.h"
#include "dialogs/create.h"
#include "dialogs/engine_prompts.h"
#include "dialogs/ethnert_setting.h"
#include "dialogs/manual_opener.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_prompts.h"
#include "exchange/geometry_exchange.h"
#include "model/language.h"
#include "panels/area_table.h"
#include "panels/coord_table.h"
#include "panels/data_table.h"
#include "panels/edit_control.h"
#include "panels/edit_hints.h"
#include "panels/io_display.h"
#include "panels/io_simulation.h"
#include "panels/sensor_setting.h"
#include "panels/teach_form.h"
#include "project/project_files.h"
#include "project/report_output.h"
#include "protocol/serial_comm.h"
#include "recording/live_recorder.h"
#include "recording/replay_controller.h"
#include "scene/area_watch.h"
#include "scene/option_scene.h"
#include "stored_settings.h"
#include "ui_mainwindow.h"
#include "verify/compare_write.h"
#include "verify/verify_control.h"
#include "window/dock_fit.h"
#include "window/screen_fit.h"
#include "window/wheel_guard.h"
#include "window_panels.h"

#include <QCloseEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QStatusBar>

// Many of these objects receive raw pointers to ones built above them. Moving a line up can
// therefore pass a null pointer that nothing replaces later.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    // Creates the widgets; the ui pointers handed to the panels below can be used only after this
    // call.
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

    Connection = std::make_unique<ConnectionManager>(this, &ScanStore, &AreaProject);
    SerialDialog = std::make_unique<SettingsDialog>();

    // The engine takes over its prompts object through the unique_ptr; the window keeps no pointer
    // to it.
    SerialComm = std::make_unique<SERIAL_COMM>(nullptr, &ScanStore, &AreaProject, Params.get(),
                                               std::make_unique<EnginePrompts>());

    DataTable = std::make_unique<DATA_TABLE>(&ScanStore, ui->DataTableWidget, ui->label_Timestamp);
    AreaTable = std::make_unique<AREA_TABLE>(&AreaProject, ui->AreaTableWidget, ui->Copy, ui->Cut,
                                             ui->Paste, ui->Delete);
    CoordTable = makeCoordTable(&AreaProject, *ui);
    EditControl = makeEditControl(&AreaProject, *ui);
    SensorSetting = makeSensorSetting(Params.get(), *ui);
    IoSimulation = makeIoSimulation(&AreaProject, *ui);
    IoDisplay = makeIoDisplay(&AreaProject, &MonitoringFlag, *ui);
    // The two hooks let the project files change the device type and refresh the editing views
    // without knowing the window class. They capture this, which is valid because Files is a
    // member and ends with the window.
    Files = std::make_unique<ProjectFiles>(
        this, &AreaProject, SensorSetting.get(), AreaTable.get(),
        ProjectFiles::Hooks {[this](DEVICETYPE *type) { CreateDeviceType(type); },
                             [this] {
                                 showCurrentCase();
                             }});
    // Verifier is still null here, as it is built further down. The lambda looks it up at each
    // call and gives no verification while there is none, so a report is possible at any stage.
    Reports = std::make_unique<ReportOutput>(
        this, &AreaProject, SensorSetting.get(), Files.get(), SerialComm.get(), Connection.get(),
        [this]() -> std::optional<Verification> {
            return Verifier ? Verifier->lastVerification() : std::nullopt;
        });
    Docks
        = makeDockSwitches(*ui, &MonitoringFlag, IoSimulation.get(), [this] { showCurrentCase(); });
    Teach = makeTeachForm(&AreaProject, &ScanStore, &DeviceType, *ui);
    Hints = std::make_unique<EditHints>(&AreaProject, SceneControl.get(), ui->graphicsView,
                                        statusBar());
    WheelGuard::install(
        {ui->EditionControlDock, ui->SensorSettingDock, ui->DataTableDock, ui->IOSimulationDock});
    // The sensor's name is asked for when it is needed, not copied now, because no link has been
    // opened at this point.
    Verifier = std::make_unique<VerifyControl>(this, SerialComm.get(),
                                               VerifyControl::Places {ui->Connections, ui->Setting,
                                                                      ui->ConnectToolBar,
                                                                      ui->WriteAllSetting},
                                               [this] { return Connection->sensorName(); });

    // Attaches the connection to the engine, the dialogs and the actions and opens the start
    // docks, so it has to follow the creation of all of these.
    setInitialWidgetStates();
    placeToolBars(this, *ui);
    fitCentralWidget(*ui);
    // Needed before restoreSettings(), which calls placeOnScreens(), and that passes the screen
    // width to this object.
    m_dockFit = std::make_unique<DockFit>(QList<QDockWidget *> {
        ui->SensorSettingDock, ui->IOSimulationDock, ui->DataTableDock, ui->EditionControlDock});
    setUpZoomSlider();
    // The next statement takes Replay's pointer and restoreSettings() calls through it, so this
    // step has to come before both.
    wireRecording();
    Exchange = makeGeometryExchange(this, &AreaProject, &DeviceType, SceneControl.get(), &ScanStore,
                                    Replay.get(), *ui);
    // Also creates Watch and Comparer. Restoring the language afterwards retranslates the Comparer
    // together with the other panels.
    connectWidgets();
    restoreSettings();

    // Restoring the window state can bring this dock back as it was at the last exit. Hiding it
    // after restoreSettings() makes each start begin without it.
    ui->IOSimulationDock->hide();
    ui->graphicsView->ChangeSetupMatrix(ui->graphicsView->zoomLevel());
    for (QPushButton *teach : {ui->ButtonTeachOut1, ui->ButtonTeachOut2, ui->ButtonTeachOut3})
        teach->setEnabled(false);

    for (CaseArea &area : AreaProject.Cases)
        area.DetectionSize = 1;
    // The edit controls still show the form's first items: show the start values instead.
    EditControl->EditControlUpdateEditData();
}

// Defined here and not in the header because the unique_ptr members point to types that are only
// forward-declared there; deleting them needs the full definitions included above.
MainWindow::~MainWindow() = default;

// Runs once, before the signals are wired, so the states set here do not pass through the
// connections made in connectWidgets().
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
    ui->Setting->addAction(Connection->autoReconnectAction());
    Docks->showStartDocks();
    // No link is open yet, and setChecked() does not emit triggered. The two checks only record
    // the choice that followLiveSwitches() reads when live data is due.
    ui->Distance->setChecked(true);
    ui->Intensity->setChecked(true);
}

// Runs at construction and again for each known device type that is chosen. The slider ends at
// that type's lowest zoom, so choosing a type also drops the slider position the user had.
void MainWindow::setUpZoomSlider()
{
    const int lowest = deviceTypeInfo(DeviceType).minZoom;
    ui->ZoomSlider->setMaximum(350);
    ui->ZoomSlider->setMinimum(lowest);
    ui->ZoomSlider->setValue(lowest);
    ui->ZoomSlider->setTickPosition(QSlider::TicksBelow);
}

// Runs once; a second call would connect everything twice and make each slot run twice per signal.
// It also creates the two objects that need the complete set of panels.
void MainWindow::connectWidgets()
{
    SERIAL_COMM *comm = SerialComm.get();
    connect(ui->About, &QAction::triggered, AboutDialog.get(), &About::show);
    // The table holds only slots without parameters; triggered's checked value is dropped for
    // them. Distance and Intensity need that value, do not fit the pointer type and are connected
    // separately below.
    const std::pair<QAction *, void (MainWindow::*)()> windowActions[] = {
        {ui->Open, &MainWindow::openfile},
        {ui->Save, &MainWindow::savefile},
        {ui->SaveAs, &MainWindow::SaveProjectAs},
        {ui->ChangeRange, &MainWindow::ChangeRange},
        {ui->ReadAllSetting, &MainWindow::ReadAllSetting},
        {ui->ExportReport, &MainWindow::ExportReport},
        {ui->Print, &MainWindow::PrintReport},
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
    connect(ui->Distance, &QAction::triggered, this, &MainWindow::OpenCloseReadScanf);
    connect(ui->Intensity, &QAction::triggered, this, &MainWindow::OpenCloseReadIntensity);
    connect(ui->Quit, &QAction::triggered, this, &MainWindow::close);
    connect(StartUpDialog.get(), &Create::QuitSignal, this, &MainWindow::close);
    // Two connections on one action run in the order they were made: the dialog is shown first,
    // then its port list is filled afresh each time it is opened. The Ethernet dialog below works
    // the same way.
    connect(ui->SerialSetting, &QAction::triggered, SerialDialog.get(), &SettingsDialog::show);
    connect(ui->SerialSetting, &QAction::triggered, SerialDialog.get(),
            &SettingsDialog::fillPortsInfo);
    connect(ui->EthnernetSetting, &QAction::triggered, EthernetDialog.get(), &EthnertSetting::show);
    connect(ui->EthnernetSetting, &QAction::triggered, EthernetDialog.get(),
            &EthnertSetting::fillPortsInfo);
    // Errors of the serial port come to the window's slot, which passes them straight back to the
    // connection that owns the handling.
    connect(Connection->serialPort(), &QSerialPort::errorOccurred, this, &MainWindow::handleError);
    const WindowPanels panels = {comm,
                                 DataTable.get(),
                                 AreaTable.get(),
                                 CoordTable.get(),
                                 EditControl.get(),
                                 SensorSetting.get(),
                                 SceneControl.get()};
    connectPanels(panels, *ui);
    connect(ui->graphicsView, &ViewWindow::CurrentCoordSignal, this, &MainWindow::BarDisplayCoord);
    connectDialogs();
    // One signal feeds two displays. The port read-out is connected first and so is updated before
    // MonitorGraphicDisplay() runs.
    connect(comm, &SERIAL_COMM::IOPortSignals, this, &MainWindow::IOPortDisplayer);
    connect(comm, &SERIAL_COMM::IOPortSignals, this, &MainWindow::MonitorGraphicDisplay);
    connect(IoDisplay.get(), &IO_DISPLAY::MonitorCaseChanged, this, &MainWindow::showCurrentCase);
    connect(Docks.get(), &DockSwitches::editingChanged, SceneControl.get(),
            &OPTION_SCENE::setEditing);
    connectTeachForm(Teach.get(), panels);
    // connectDialogs() has already run, so when the link closes, endLinkDisplays() and the
    // verifier's clean-up come before the teach form hears of it.
    connect(Connection.get(), &ConnectionManager::linkClosing, Teach.get(), &TeachForm::linkLost);
    Watch = makeAreaWatch(panels, Connection.get(), Verifier.get(), &DeviceType, statusBar());
    Comparer = makeCompareWrite(panels, Verifier.get(), Files.get(), &DeviceType, *ui);
    connectGeometryExchange(Exchange.get(), panels);
}

// The start-up, serial and Ethernet dialogs, and what the connection reports back.
void MainWindow::connectDialogs()
{
    Create *startUp = StartUpDialog.get();
    // Goes straight to CreateDeviceType() and not through startNewProject(), so this path neither
    // asks about unsaved changes nor clears the cases.
    connect(startUp, &Create::CreateSignal, this, &MainWindow::CreateDeviceType);
    connect(startUp, &Create::OpenProjectSignal, this, &MainWindow::OpenProject);
    connect(startUp, &Create::OpenSerialSignal, this, &MainWindow::CreatOpenSerialPort);
    connect(startUp, &Create::OpenEthernetSignal, this, &MainWindow::CreatEthernetPort);
    // The Ethernet and serial settings dialogs end in the same slots as the start-up dialog, so a
    // link is opened the same way whichever dialog asked for it.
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
    // The live switches may have been set while no link was open; this signal is where they are
    // applied to the new one.
    connect(Connection.get(), &ConnectionManager::liveDataDue, this,
            &MainWindow::followLiveSwitches);
    connect(Connection.get(), &ConnectionManager::linkClosing, this, &MainWindow::endLinkDisplays);
    // A verification result belongs to the link it was made over. Forgetting it here keeps a later
    // report from receiving the result of a connection that has ended.
    connect(Connection.get(), &ConnectionManager::linkClosing, Verifier.get(),
            &VerifyControl::forgetLastVerification);
    // What the data table shows came over the link that just changed.
    connect(Connection.get(), &ConnectionManager::connectTypeChanged, DataTable.get(),
            &DATA_TABLE::clearValues);
    // The list takes its element type from the first signal, so only signals with the same
    // parameters can be added to it.
    for (auto changed : {&ConnectionManager::liveDataDue, &ConnectionManager::linkClosing})
        connect(Connection.get(), changed, DataTable.get(), &DATA_TABLE::clearValues);
}

// Geometry comes before the window state, because docks are laid out within the window's size.
// Both come before the corrections that follow: closing the player bar and opening the start
// docks.
void MainWindow::restoreSettings()
{
    const QSettings settings = StoredSettings::open();
    // A missing entry reads as 0, so the very first start is in Chinese; only a stored 1 selects
    // English.
    if (settings.value(StoredSettings::Language).toInt() == 1)
        LanguageToEnglish();
    else
        LanguageToChinese();
    // Fails on an empty or unusable value, as on the first start. The result is kept because
    // placeOnScreens() must know whether geometry() is a stored position or just the default one.
    m_geometryRestored = restoreGeometry(settings.value(StoredSettings::Geometry).toByteArray());
    placeOnScreens(availableScreenAreas());
    // The 0 is the layout version and must equal the one given to saveState() in storeSettings();
    // with another number the stored layout is rejected and the docks get their first-start
    // widths.
    if (!restoreState(settings.value(StoredSettings::WindowState).toByteArray(), 0))
        narrowStartDocks(this, *ui);
    // A recording open at the last exit left its player bar in the stored layout.
    Replay->closeRecording();
    // With nothing stored, restoreState() returns false and the splitters keep the sizes they
    // have.
    ui->splitter->restoreState(settings.value(StoredSettings::SplitterSizes).toByteArray());
    ui->splitter_2->restoreState(settings.value(StoredSettings::SplitterSizes2).toByteArray());
    const int mode = settings.value(StoredSettings::DisplayMode).toInt();
    // A stored 1 or 2 is used as it is; anything else, such as 7 or a missing entry, becomes 0.
    showDisplayMode(mode == 1 || mode == 2 ? mode : 0);
    // A stored layout may have closed them; every start begins with these three open.
    Docks->showStartDocks();
}

// Without a restored geometry no rectangle is passed, and the fitting works from the screens
// alone.
void MainWindow::placeOnScreens(const QList<QRect> &available)
{
    const WindowPlacement placed = fitWindowToScreens(
        available, m_geometryRestored ? std::optional<QRect>(geometry()) : std::nullopt);
    // Set before the early return below, so that a maximised window gets its dock limits too.
    m_dockFit->setScreenWidth(placed.screen.width());
    // A window stored maximised is maximised again on the screen Qt found for it.
    if (isMaximized())
        return;
    // The normal geometry is set before maximising, so that leaving the maximised state gives a
    // window that fits the screen. The new flag is added to the present state and replaces none of
    // it.
    setGeometry(placed.geometry);
    if (placed.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Writes the same keys that restoreSettings() reads; a change to a key, a range or the layout
// version has to be made in both.
void MainWindow::storeSettings()
{
    QSettings settings = StoredSettings::open();
    settings.setValue(StoredSettings::Language, Language == 1 ? 1 : 0);
    settings.setValue(StoredSettings::Geometry, saveGeometry());
    settings.setValue(StoredSettings::WindowState, saveState(0));
    settings.setValue(StoredSettings::SplitterSizes, ui->splitter->saveState());
    settings.setValue(StoredSettings::SplitterSizes2, ui->splitter_2->saveState());
    // The mode is read from the shared scan store, and a value outside 0 to 2 is written as 0, the
    // same fallback as on reading.
    const int mode = ScanStore.DispMode;
    settings.setValue(StoredSettings::DisplayMode, mode >= 0 && mode <= 2 ? mode : 0);
}

// Without unsaved changes no question is asked and the event is accepted.
void MainWindow::closeEvent(QCloseEvent *event)
{
    bool keepOpen = false;
    if (AreaProject.Modified) {
        // The answer is the index of the button: 0 saves, 1 closes without saving, 2 cancels. Any
        // value other than 0 and 1 keeps the window open, so an unexpected answer loses no data.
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
    // Stored even when the window stays open, so the settings written may be from an attempt to
    // close that was cancelled.
    storeSettings();
    if (keepOpen)
        event->ignore();
    else
        event->accept();
}

// Returns no result. closeEvent() also calls it and learns the outcome from AreaProject.Modified.
void MainWindow::savefile()
{
    SerialComm->StopOverTimer();
    Files->save(DeviceType);
}

void MainWindow::SaveProjectAs()
{
    SerialComm->StopOverTimer();
    Files->saveAs(DeviceType);
}

void MainWindow::openfile()
{
    SerialComm->StopOverTimer();
    Files->open(DeviceType);
}

void MainWindow::ReadAllSetting()
{
    if (Files->confirmReadAll())
        SerialComm->ReadSensorAllDataSlots();
}

// The value behind the pointer is copied first, so a caller may pass the address of a local
// variable, as startNewProject() does. The scene and the view then get the address of the window's
// own member, which lives on after the call.
void MainWindow::CreateDeviceType(DEVICETYPE *Type)
{
    if (!Type)
        return;
    DeviceType = *Type;
    SceneControl->SetDeviceType(&DeviceType);
    ui->graphicsView->SetDeviceType(&DeviceType);
    SerialComm->ApplyDeviceType(DeviceType);
    Teach->resetRegion();
    // The slider's range comes from the device type's table entry, so it is left as it was when
    // the value is not a known type.
    if (isDeviceType(DeviceType))
        setUpZoomSlider();
}

// Nothing is changed before the question is answered: any answer but 0 leaves the device type, the
// cases and the file name alone.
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
    Files->forgetFile();
}

// The data is reset first and the views are refreshed after it; a view refreshed earlier would go
// on showing the old case.
void MainWindow::ClearAllEditData()
{
    AreaProject.clearAllCases();
    SensorSetting->SetDefaultParameters();
    // The parameter combos and the shape buttons show the cleared case; filling them is silent.
    EditControl->EditControlUpdateEditData();
    SceneControl->CoordTableUpdatePointItem();
    CoordTable->CoordTableWidgeUpdate();
    AreaTable->AreaTableWidgetAllDisplay();
}

void MainWindow::OpenManualFile()
{
    ManualOpener(this).open(Language);
}

// 1 is English and any other value is handled as Chinese. The language is switched before the
// dialogs and panels are told, so the texts they fetch are already in the new one.
void MainWindow::showLanguage(int language)
{
    const bool english = language == 1;
    Language = language;
    useLanguage(english ? UiLanguage::English : UiLanguage::Chinese);
    if (english) {
        AboutDialog->LanguageDisplayEnglish();
        StartUpDialog->LanguageDisplayEnglish();
        SerialDialog->ShowEnglish();
        SerialComm->UseEnglish();
        EthernetDialog->ShowEnglish();
    } else {
        AboutDialog->LanguageDisplayChinese();
        StartUpDialog->LanguageDisplayChinese();
        SerialDialog->ShowChinese();
        SerialComm->UseChinese();
        EthernetDialog->ShowChinese();
    }
    CoordTable->SetLanguage(language);
    SceneControl->SetLanguage(language);
    // Called directly as well, so that the window's texts change without waiting for a
    // LanguageChange event.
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
    // The form's generated code sets header texts through the header items without checking for
    // null, so the items have to be in place before retranslateUi().
    restoreHeaderItems(*ui);
    ui->retranslateUi(this);
    // retranslateUi() puts the form's own texts back into the widgets. The panels follow it, so
    // that texts they set at run time win.
    EditControl->retranslate();
    SensorSetting->retranslate();
    DataTable->retranslate();
    Teach->retranslate();
    // These three are created later than the panels above, the Comparer last, so each is checked
    // in case the texts are refreshed while the window is still being built.
    if (Exchange)
        Exchange->retranslate();
    if (Verifier)
        Verifier->retranslate();
    if (Comparer)
        Comparer->retranslate();
}

void MainWindow::BarDisplayCoord(QPoint Coord)
{
    statusBar()->showMessage(coordinateReadOut(Coord));
}

// Live means switched on and a link open. Checked without a link, the items are hidden and the
// reading is stopped; the check mark stays, and followLiveSwitches() calls this again once a link
// delivers.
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
    // The limit keeps the row inside the table: with 64 cases, a current case of 64 selects row
    // 63.
    ui->AreaTableWidget->selectRow(qMin(AreaProject.CurrentCase, CaseCount - 1));
    AreaTable->AreaTableWidgetAllDisplay();
    CoordTable->CoordTableWidgeUpdate();
    EditControl->EditControlUpdateEditData();
    SceneControl->UpdataPaintOutline();
    SceneControl->CoordTableUpdatePointItem();
}

// 0 is the graph, 1 the cloud and 2 the line display. The scan store holds the only copy of the
// mode, and storeSettings() reads it back from there.
void MainWindow::showDisplayMode(int mode)
{
    ScanStore.DispMode = mode;
    checkDisplayAction(*ui, mode);
}

// An index that is neither serial nor Ethernet is ignored, and the chosen type stays.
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

// Hides the live items but leaves the Distance and Intensity actions checked, so the next link
// resumes what the user had chosen.
void MainWindow::endLinkDisplays()
{
    // Zero for both ports clears the read-out; the last state received would otherwise stay on
    // display as if it were current.
    IOPortDisplayer(0, 0);
    // Switching the simulations off as well keeps a forgotten forced output from reaching the
    // sensor again, unseen, with the next connection.
    OpenCloseIOSimulationDock(false);
    SceneControl->SetDistanceVisible(false);
    SceneControl->SetIntensityVisible(false);
    ScanStore.clearScan();
}
