#include "panels/io_display.h"

#include "panels/port_pictures.h"

#include <QLCDNumber>
#include <QLabel>

IO_DISPLAY::IO_DISPLAY(AREA_PROJECT *Project, const int *MonitoringFlag, QLCDNumber *InputNumber,
                       QLabel *InputPort1, QLabel *InputPort2, QLabel *InputPort3,
                       QLabel *InputPort4, QLabel *InputPort5, QLabel *InputPort6,
                       QLabel *OutputPort1, QLabel *OutputPort2, QLabel *OutputPort3)
    : m_project(Project)
    , m_monitoring(MonitoringFlag)
    , m_inputNumber(InputNumber)
    , m_inputPorts {InputPort1, InputPort2, InputPort3, InputPort4, InputPort5, InputPort6}
    , m_outputPorts {OutputPort1, OutputPort2, OutputPort3}
{
}

void IO_DISPLAY::IOPortDisplayer(uint Inport, uint Outport)
{
    // The value is a signed byte from the reply; show it as the sensor sent it.
    m_inputNumber->display(int(Inport));
    for (int i = 0; i < m_inputPorts.size(); ++i)
        showPicture(m_inputPorts[i], inputPicture(i + 1, Inport & (1u << i)));
    for (int i = 0; i < m_outputPorts.size(); ++i)
        showPicture(m_outputPorts[i], outputPicture(i + 1, Outport & (1u << i)));
}

void IO_DISPLAY::MonitorGraphicDisplay(uint Inport, uint)
{
    if (*m_monitoring != 1)
        return;
    // The input value arrives as a signed byte widened to 32 bits: a negative value is no
    // case at all, and must neither become the current case nor count as the last input.
    const int input = int(Inport);
    if (input < 0 || input == m_lastInport)
        return;
    m_lastInport = input;
    m_project->CurrentCase = qMin(input, CaseCount - 1);
    emit MonitorCaseChanged();
}
