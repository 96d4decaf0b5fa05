/*
 * Keeps four docks, their view actions and the caller's monitoring flag in step. Triggering an
 * action calls its slot with the new checked state; a close event on a dock unchecks the action
 * and calls the same slot with false, so both routes have the same effects. setChecked() does not
 * emit triggered(), so actions can be set here without running a slot again. The flag is written
 * through a pointer that must stay valid as long as this object is used.
 */
#include "docks/dock_switches.h"

#include "panels/io_simulation.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>

DockSwitches::DockSwitches(View edition, View sensor, View dataTable, View ioSimulation,
                           int *monitoring, IO_SIMULATION *simulation,
                           QList<QGroupBox *> simulationGroups,
                           std::function<void()> showCurrentCase)
    : m_edition(edition)
    , m_sensor(sensor)
    , m_dataTable(dataTable)
    , m_ioSimulation(ioSimulation)
    , m_monitoring(monitoring)
    , m_simulation(simulation)
    , m_simulationGroups(std::move(simulationGroups))
    , m_showCurrentCase(std::move(showCurrentCase))
    , m_switches({
          {edition, &DockSwitches::switchEdition},
          {sensor, &DockSwitches::switchSensor},
          {dataTable, &DockSwitches::switchDataTable},
          {ioSimulation, &DockSwitches::switchIoSimulation},
      })
{
    for (const Switch &entry : std::as_const(m_switches)) {
        connect(entry.view.action, &QAction::triggered, this, entry.slot);
        entry.view.dock->installEventFilter(this);
    }
}

// The flag is written first, so receivers of editingChanged() and m_showCurrentCase() already find
// the new mode.
void DockSwitches::switchEdition(bool on)
{
    *m_monitoring = on ? 0 : 1;
    m_edition.dock->setVisible(on);
    emit editingChanged(on);
    if (on)
        m_showCurrentCase();
}

void DockSwitches::switchSensor(bool on)
{
    m_sensor.dock->setVisible(on);
}

void DockSwitches::switchDataTable(bool on)
{
    m_dataTable.dock->setVisible(on);
}

void DockSwitches::switchIoSimulation(bool on)
{
    if (on) {
        m_ioSimulation.dock->show();
        return;
    }
    for (QGroupBox *group : std::as_const(m_simulationGroups))
        group->setChecked(false);
    m_simulation->SimulationSignalSlots();
    m_simulation->SimulationCaseSlots();
    // hide() sends no close event, so eventFilter() does not call this slot a second time.
    m_ioSimulation.dock->hide();
}

// Sets docks, actions and flag directly, as setChecked() runs no slot. The IO simulation dock and
// its forcing are left alone.
void DockSwitches::openMonitoringMode()
{
    *m_monitoring = 1;
    m_dataTable.dock->show();
    m_sensor.dock->hide();
    m_edition.dock->hide();
    m_dataTable.action->setChecked(true);
    m_edition.action->setChecked(false);
    m_sensor.action->setChecked(false);
    emit editingChanged(false);
}

// Neither writes the monitoring flag nor emits editingChanged().
void DockSwitches::showStartDocks()
{
    for (const View &view : {m_edition, m_sensor, m_dataTable}) {
        view.action->setChecked(true);
        view.dock->show();
    }
}

// Only a close request counts: a dock tabbed behind another also turns invisible, and must
// keep its action and, for the IO simulation, keep forcing what the technician set.
bool DockSwitches::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        for (const Switch &entry : std::as_const(m_switches)) {
            if (watched == entry.view.dock) {
                entry.view.action->setChecked(false);
                (this->*entry.slot)(false);
            }
        }
    }
    // The base version returns false, so the dock still receives the close event and closes
    // itself.
    return QObject::eventFilter(watched, event);
}
