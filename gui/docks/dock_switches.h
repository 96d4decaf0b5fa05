#pragma once

#include <QList>
#include <QObject>

#include <functional>

class IO_SIMULATION;
class QAction;
class QDockWidget;
class QGroupBox;

// The docks the technician opens and closes from the view menu or with a dock's own close
// button, and the two window modes they make: edition (edit dock open) and monitoring.
class DockSwitches : public QObject
{
    Q_OBJECT

public:
    // A dock and the view action that shows it.
    struct View
    {
        QDockWidget *dock;
        QAction *action;
    };

    // monitoring is 1 while the edit dock is closed, 0 in edition mode; showCurrentCase brings
    // the editing views to the current case when edition starts again.
    DockSwitches(View edition, View sensor, View dataTable, View ioSimulation, int *monitoring,
                 IO_SIMULATION *simulation, QList<QGroupBox *> simulationGroups,
                 std::function<void()> showCurrentCase);

    void switchEdition(bool on);
    void switchSensor(bool on);
    void switchDataTable(bool on);
    // Closing it also ends every simulation, so nothing stays forced unseen.
    void switchIoSimulation(bool on);
    void openMonitoringMode();
    // Every start begins with the edit, sensor and data table docks open.
    void showStartDocks();

signals:
    // Edition mode began (true) or monitoring did (false).
    void editingChanged(bool editing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Switch
    {
        View view;
        void (DockSwitches::*slot)(bool);
    };

    View m_edition;
    View m_sensor;
    View m_dataTable;
    View m_ioSimulation;
    int *m_monitoring;
    IO_SIMULATION *m_simulation;
    QList<QGroupBox *> m_simulationGroups;
    std::function<void()> m_showCurrentCase;
    QList<Switch> m_switches;
};
