#pragma once

// The main window's input and output indicators and, in monitoring mode, the switch to the
// case the sensor's inputs select. Both follow the protocol engine's IO reports; the main
// window calls IOPortDisplayer first, then MonitorGraphicDisplay.
//
// Owns nothing: the project, the monitoring flag and the widgets outlive this object.

#include "model/records.h"

#include <QObject>
#include <QVector>

class QLCDNumber;
class QLabel;

class IO_DISPLAY : public QObject
{
    Q_OBJECT

public:
    // MonitoringFlag is the main window's flag: 1 in monitoring mode, 0 in edition mode.
    IO_DISPLAY(AREA_PROJECT *Project, const int *MonitoringFlag, QLCDNumber *InputNumber,
               QLabel *InputPort1, QLabel *InputPort2, QLabel *InputPort3, QLabel *InputPort4,
               QLabel *InputPort5, QLabel *InputPort6, QLabel *OutputPort1, QLabel *OutputPort2,
               QLabel *OutputPort3);

public slots:
    // Shows the input value as a number and the six input and three output bits as pictures.
    // (0, 0) shows everything clear, as after a disconnect.
    void IOPortDisplayer(uint Inport, uint Outport);
    // In monitoring mode, makes the case the inputs select current when the inputs changed.
    void MonitorGraphicDisplay(uint Inport, uint Outport);

signals:
    // The current case was switched by the inputs: every view of the case must follow it.
    void MonitorCaseChanged();

private:
    AREA_PROJECT *m_project;
    const int *m_monitoring;
    QLCDNumber *m_inputNumber;
    QVector<QLabel *> m_inputPorts;
    QVector<QLabel *> m_outputPorts;
    // Starts at 0, so a first report of 0 switches nothing; never reset.
    int m_lastInport = 0;
};
