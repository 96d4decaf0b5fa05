#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

struct AREA_PROJECT;
class AreaWatch;
class CompareWrite;
class ProjectFiles;
class ConnectionManager;
class QStatusBar;
class VerifyControl;
class AREA_TABLE;
class COORD_TABLE;
class DATA_TABLE;
class DockSwitches;
class EDIT_CONTROL;
class GeometryExchange;
class IO_DISPLAY;
class IO_SIMULATION;
class OPTION_SCENE;
class QMainWindow;
class ReplayController;
class SERIAL_COMM;
class SENSOR_SETTING;
struct SensorParams;
struct SCAN_STORE;
class TeachForm;
enum DEVICETYPE : int;

namespace Ui {
class MainWindow;
}

// The panels over the main window's form, each handed the form's widgets it drives.
std::unique_ptr<COORD_TABLE> makeCoordTable(AREA_PROJECT *project, Ui::MainWindow &ui);
std::unique_ptr<EDIT_CONTROL> makeEditControl(AREA_PROJECT *project, Ui::MainWindow &ui);
std::unique_ptr<SENSOR_SETTING> makeSensorSetting(SensorParams *params, Ui::MainWindow &ui);
std::unique_ptr<IO_SIMULATION> makeIoSimulation(AREA_PROJECT *project, Ui::MainWindow &ui);
std::unique_ptr<IO_DISPLAY> makeIoDisplay(AREA_PROJECT *project, const int *monitoring,
                                          Ui::MainWindow &ui);
// The edition, sensor, data table and IO simulation docks with their view actions.
std::unique_ptr<DockSwitches> makeDockSwitches(Ui::MainWindow &ui, int *monitoring,
                                               IO_SIMULATION *simulation,
                                               std::function<void()> showCurrentCase);
// The docks' own tool bars and the file tool bar's New button with its device menu.
void placeToolBars(QMainWindow *window, Ui::MainWindow &ui);
// The field view takes what the docks leave: the strip of port lamps and zoom controls under it
// scrolls sideways rather than holding the view, and with it the whole window, at the strip's
// width on narrow screens, and the view keeps its middle in the middle as it is resized.
void fitCentralWidget(Ui::MainWindow &ui);
// First start: the edit and sensor docks as narrow as their contents allow, the field view
// the rest.
void narrowStartDocks(QMainWindow *window, Ui::MainWindow &ui);

// The status bar's read-out of a pointer at this scene position (mm, y downwards): the
// sensor's x and y, and the same point in polar form.
QString coordinateReadOut(QPoint scene);
// Only the chosen display action is checkable, so the three act as one exclusive group.
void checkDisplayAction(Ui::MainWindow &ui, int mode);

// The form's translation writes into the header items it created; a panel that cleared a
// table took them away. Gives the coordinate and data tables their headers back before that.
void restoreHeaderItems(Ui::MainWindow &ui);

// The panels and the field view's scene, as the window wires them to each other, to the
// protocol engine and to the form's case and sensor actions.
struct WindowPanels
{
    SERIAL_COMM *engine;
    DATA_TABLE *data;
    AREA_TABLE *cases;
    COORD_TABLE *coords;
    EDIT_CONTROL *edit;
    SENSOR_SETTING *settings;
    OPTION_SCENE *scene;
};
// Each signal's receivers are connected in the order they must run.
void connectPanels(const WindowPanels &panels, Ui::MainWindow &ui);

// What the areas see of the live scan, fed by the engine, drawn by the scene's distance cloud
// and said in the status bar; it judges against the verifier's last result.
std::unique_ptr<AreaWatch> makeAreaWatch(const WindowPanels &panels, ConnectionManager *connection,
                                         const VerifyControl *verifier, const DEVICETYPE *type,
                                         QStatusBar *statusBar);

// "Compare and Write…" and "Restore Last Backup…" after "Verify", asking what
// write all asks before it writes.
std::unique_ptr<CompareWrite> makeCompareWrite(const WindowPanels &panels, VerifyControl *verifier,
                                               ProjectFiles *files, const DEVICETYPE *type,
                                               Ui::MainWindow &ui);

// The three Teaching tabs; the type is the window's, read at each use.
std::unique_ptr<TeachForm> makeTeachForm(AREA_PROJECT *project, SCAN_STORE *scans,
                                         const DEVICETYPE *type, Ui::MainWindow &ui);
// Live scans feed it; an applied area refreshes every view and records an undo step, as a
// typed corner does.
void connectTeachForm(TeachForm *teach, const WindowPanels &panels);
// "Export View…" to "Import Area…" in the "File" menu, before "Export Report…".
std::unique_ptr<GeometryExchange> makeGeometryExchange(QMainWindow *window, AREA_PROJECT *project,
                                                       const DEVICETYPE *type, OPTION_SCENE *scene,
                                                       const SCAN_STORE *live,
                                                       const ReplayController *replay,
                                                       Ui::MainWindow &ui);
// An imported area refreshes every view and records an undo step, as a taught one does.
void connectGeometryExchange(GeometryExchange *exchange, const WindowPanels &panels);
