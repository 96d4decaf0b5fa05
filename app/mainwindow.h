#pragma once

#include "connection/connection_manager.h"
#include "docks/dock_switches.h"
#include "model/records.h"
#include "panels/io_display.h"
#include "project/project_files.h"
#include "project/report_output.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSerialPort>
#include <QString>

#include <memory>

class About;
class AreaWatch;
class CompareWrite;
class AREA_TABLE;
class COORD_TABLE;
class Create;
class EDIT_CONTROL;
class EditHints;
class OPTION_SCENE;
class DATA_TABLE;
class IO_SIMULATION;
class LiveRecorder;
class ReplayController;
class GeometryExchange;
class SENSOR_SETTING;
class SERIAL_COMM;
class EthnertSetting;
class SettingsDialog;
class DockFit;
class ReportOutput;
class TeachForm;
class VerifyControl;
class QCloseEvent;
class QGraphicsScene;

namespace Ui {
class MainWindow;
}

// The program's single top-level window: builds the widget tree and the objects behind it in a
// fixed order and wires them together. Behaviour lives in the panels it wires and the dock
// switches; what stays here are the display modes, status read-out and stored settings.
//
// Construction order (members below are declared in it): ui; the about, start-up and Ethernet
// dialogs; device type; scene and sensor parameters; scene controller; the connection (serial
// port, TCP and UDP sockets); serial dialog; protocol engine; the panels (data table, case
// table, coordinate tables, edit controls, sensor settings, IO simulation); project files;
// the report output; the dock switches; verification.
// Members are destroyed in reverse, so nothing outlives the widgets it drives.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // 0 Chinese, 1 English.
    int language() const { return Language; }
    // 1 while the edit dock is closed (monitoring), 0 in edition mode.
    int monitoringMode() const { return MonitoringFlag; }
    // The program entry shows it once, right after the window.
    Create *startUpDialog() const { return StartUpDialog.get(); }
    DEVICETYPE deviceType() const { return DeviceType; }
    // Opens the window inside the given available screen areas (primary first), at the stored
    // geometry if there is one and it still fits. Called once while the stored settings are
    // restored.
    void placeOnScreens(const QList<QRect> &available);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void openfile();
    void savefile();
    void SaveProjectAs();
    void OpenProject() { Files->openAny(DeviceType); }
    void ChangeRange() { Files->changeRange(DeviceType); }
    // Read all replaces the cases: unsaved changes are not lost without asking.
    void ReadAllSetting();
    void OpenManualFile();
    void ExportReport() { Reports->exportPdf(DeviceType, Language); }
    void PrintReport() { Reports->print(DeviceType, Language); }
    void OpenMonitoringMode() { Docks->openMonitoringMode(); }
    void LanguageToEnglish() { showLanguage(1); }
    void LanguageToChinese() { showLanguage(0); }
    void ClearAllEditData();
    void CreateDeviceLaser05() { startNewProject(LASER_05); }
    void CreateDeviceLaser10() { startNewProject(LASER_10); }
    void CreateDeviceLaser20() { startNewProject(LASER_20); }
    void CreateDeviceLaser30() { startNewProject(LASER_30); }
    void CreateDeviceLaser50() { startNewProject(LASER_50); }
    void BarDisplayCoord(QPoint Coord);
    void OpenCloseSensorDock(bool Checked) { Docks->switchSensor(Checked); }
    void OpenCloseEditionDock(bool Checked) { Docks->switchEdition(Checked); }
    void OpenCloseDataTableDock(bool Checked) { Docks->switchDataTable(Checked); }
    void OpenCloseIOSimulationDock(bool Checked) { Docks->switchIoSimulation(Checked); }
    void OpenCloseReadScanf(bool Checked);
    void OpenCloseReadIntensity(bool Checked);
    void CreateDeviceType(DEVICETYPE *Type);
    void CreatEthnertModeSignalSlot(QString Type) { Connection->useEthernetMode(Type); }
    void OpenDispGraphSlot() { showDisplayMode(0); }
    void OpenDispCloudSlot() { showDisplayMode(1); }
    void OpenDispLineSlot() { showDisplayMode(2); }
    void IOPortDisplayer(uint Inport, uint Outport) { IoDisplay->IOPortDisplayer(Inport, Outport); }
    void MonitorGraphicDisplay(uint Inport, uint Outport)
    {
        IoDisplay->MonitorGraphicDisplay(Inport, Outport);
    }

    // Connection management: choosing serial or Ethernet, opening and closing the transport
    // the engine talks through, and losing a serial device.
    void OpenSerialPort() { Connection->connectWithChosenType(); }
    void CloseSerialPort() { Connection->close(); }
    void handleError(QSerialPort::SerialPortError error) { Connection->handleSerialError(error); }
    void CreatOpenSerialPort(QString Com) { Connection->openSerial(Com); }
    void CreatEthernetPort(QString Com) { Connection->openEthernet(Com); }
    void ConnectChangeUSARTModeSlot() { Connection->showConnectType(Link::Serial); }
    void ConnectChangeEthernetModeSlot() { Connection->showConnectType(Link::Ethernet); }
    void CreatConnectTypeSignalSlot(int Index);

private:
    void setInitialWidgetStates();
    void setUpZoomSlider();
    void connectWidgets();
    void connectDialogs();
    void restoreSettings();
    void storeSettings();
    void showDisplayMode(int mode);
    void showLanguage(int language);
    void retranslate();
    void startNewProject(DEVICETYPE type);
    // The live displays follow their actions once a link is open.
    void followLiveSwitches();
    // The link is closing: the port display, the simulations and the live items end with it.
    void endLinkDisplays();
    // Every editing view and the handles follow the current case, as after a row click.
    void showCurrentCase();
    // Record and Open Recording, with their status-bar read-outs (window_recording.cpp).
    void wireRecording();

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<About> AboutDialog;
    std::unique_ptr<Create> StartUpDialog;
    std::unique_ptr<EthnertSetting> EthernetDialog;
    DEVICETYPE DeviceType = LASER_05;
    std::unique_ptr<QGraphicsScene> Scene;
    std::unique_ptr<SensorParams> Params;
    std::unique_ptr<OPTION_SCENE> SceneControl;
    std::unique_ptr<ConnectionManager> Connection;
    std::unique_ptr<SettingsDialog> SerialDialog;
    std::unique_ptr<SERIAL_COMM> SerialComm;
    std::unique_ptr<DATA_TABLE> DataTable;
    std::unique_ptr<AREA_TABLE> AreaTable;
    std::unique_ptr<COORD_TABLE> CoordTable;
    std::unique_ptr<EDIT_CONTROL> EditControl;
    std::unique_ptr<SENSOR_SETTING> SensorSetting;
    std::unique_ptr<IO_SIMULATION> IoSimulation;
    std::unique_ptr<IO_DISPLAY> IoDisplay;
    std::unique_ptr<ProjectFiles> Files;
    std::unique_ptr<ReportOutput> Reports;
    std::unique_ptr<DockSwitches> Docks;
    std::unique_ptr<DockFit> m_dockFit;
    bool m_geometryRestored = false;
    std::unique_ptr<TeachForm> Teach;
    std::unique_ptr<EditHints> Hints;
    std::unique_ptr<LiveRecorder> Recorder;
    std::unique_ptr<ReplayController> Replay;
    std::unique_ptr<GeometryExchange> Exchange;
    std::unique_ptr<VerifyControl> Verifier;
    std::unique_ptr<AreaWatch> Watch;
    std::unique_ptr<CompareWrite> Comparer;
    int Language = 0;
    int MonitoringFlag = 0;
};
