/*
 * Turns clicks and typed values in the simulation controls into the simulation members of the
 * project. A bit button or its spin box changes the bits of one BitButtons set, refresh brings
 * buttons, pictures and spin box into line, and SimulationSignalSlots then copies input, output
 * and fault state together. Angle, speed and option mode go straight to their members, whether or
 * not the case group is checked.
 */
#include "panels/io_simulation.h"

#include "panels/port_pictures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <QSpinBox>

namespace {
constexpr int MaxSteerDgree = 180;
constexpr int MaxSpeed = 300;
} // namespace

IO_SIMULATION::IO_SIMULATION(AREA_PROJECT *Project, const Widgets &w)
    : m_project(Project)
    , m_inputGroup(w.inputGroup)
    , m_outputGroup(w.outputGroup)
    , m_faultGroup(w.faultGroup)
    , m_inputs {{w.inputButtons.begin(), w.inputButtons.end()},
                w.inputSpinBox,
                &inputPicture,
                &IO_SIMULATION::InputSpinChange,
                0,
                {}}
    , m_outputs {{w.outputButtons.begin(), w.outputButtons.end()},
                 w.outputSpinBox,
                 &outputPicture,
                 &IO_SIMULATION::OutputSpinChange,
                 0,
                 {}}
    , m_faultButton(w.faultSimuButton)
    , m_caseGroup(w.caseGroup)
    , m_dgreeSpin(w.dgreeSpinBox)
    , m_dgreeSlider(w.dgreeSlider)
    , m_speedSpin(w.speedSpinBox)
    , m_speedSlider(w.speedSlider)
    , m_optionMode(w.optionMode)
{
    // Box and slider of a pair need the same limits: in setSimulated a narrower partner would
    // clamp the value, emit the clamped one and so overwrite the member.
    m_dgreeSpin->setRange(-MaxSteerDgree, MaxSteerDgree);
    m_dgreeSlider->setRange(-MaxSteerDgree, MaxSteerDgree);
    m_speedSpin->setRange(-MaxSpeed, MaxSpeed);
    m_speedSlider->setRange(-MaxSpeed, MaxSpeed);

    using Slot = void (IO_SIMULATION::*)();
    // Entry i must serve button i, since the slot carries the fixed index that becomes the bit
    // number.
    const Slot inputSlots[]
        = {&IO_SIMULATION::InputButton1Slots, &IO_SIMULATION::InputButton2Slots,
           &IO_SIMULATION::InputButton3Slots, &IO_SIMULATION::InputButton4Slots,
           &IO_SIMULATION::InputButton5Slots, &IO_SIMULATION::InputButton6Slots};
    for (int i = 0; i < m_inputs.buttons.size(); ++i)
        connect(m_inputs.buttons[i], &QAbstractButton::clicked, this, inputSlots[i]);
    const Slot outputSlots[]
        = {&IO_SIMULATION::OutputButton1Slots, &IO_SIMULATION::OutputButton2Slots,
           &IO_SIMULATION::OutputButton3Slots};
    for (int i = 0; i < m_outputs.buttons.size(); ++i)
        connect(m_outputs.buttons[i], &QAbstractButton::clicked, this, outputSlots[i]);
    connect(m_faultButton, &QAbstractButton::clicked, this, &IO_SIMULATION::FaultButtonSlots);

    connectSpin(m_inputs);
    connectSpin(m_outputs);

    // clicked, unlike toggled, is not emitted by setChecked, so the slots can clear each other's
    // group without setting each other off.
    for (QGroupBox *group : {m_inputGroup, m_outputGroup, m_faultGroup})
        connect(group, &QGroupBox::clicked, this, &IO_SIMULATION::SimulationSignalSlots);
    connect(m_caseGroup, &QGroupBox::clicked, this, &IO_SIMULATION::SimulationCaseSlots);

    connect(m_dgreeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &IO_SIMULATION::DgreeSpinBoxSlots);
    connect(m_dgreeSlider, &QSlider::valueChanged, this, &IO_SIMULATION::DgreeSliderSlots);
    connect(m_speedSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &IO_SIMULATION::SpeedSpinBoxSlots);
    connect(m_speedSlider, &QSlider::valueChanged, this, &IO_SIMULATION::SpeedSliderSlots);
    connect(m_optionMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IO_SIMULATION::OptionModeSlots);
}

// The bits are copied even while their group is off; the enable flag alone tells the difference.
// The fault is written as 0 while its group is off, and m_fault keeps the button's state for when
// the group is checked again.
void IO_SIMULATION::SimulationSignalSlots()
{
    AREA_PROJECT &p = *m_project;
    if (m_inputGroup->isChecked()) {
        p.SimInputEnable = true;
        p.SimInputBits = uint32_t(m_inputs.bits);
        m_caseGroup->setChecked(false);
        p.SimCaseEnable = false;
    } else {
        p.SimInputEnable = false;
        p.SimInputBits = uint32_t(m_inputs.bits);
    }

    p.SimOutputEnable = m_outputGroup->isChecked();
    p.SimOutputBits = uint32_t(m_outputs.bits);

    if (m_faultGroup->isChecked()) {
        p.SimFaultEnable = true;
        p.SimFault = m_fault;
    } else {
        p.SimFaultEnable = false;
        p.SimFault = 0;
    }
}

void IO_SIMULATION::SimulationCaseSlots()
{
    if (m_caseGroup->isChecked()) {
        m_project->SimCaseEnable = true;
        m_inputGroup->setChecked(false);
        m_project->SimInputEnable = false;
    } else {
        m_project->SimCaseEnable = false;
    }
}

void IO_SIMULATION::FaultButtonSlots()
{
    const bool on = m_faultButton->isChecked();
    m_fault = on ? 1 : 0;
    showPicture(m_faultButton, faultPicture(on));
    SimulationSignalSlots();
}

void IO_SIMULATION::DgreeSpinBoxSlots(int Num)
{
    setSimulated(m_project->SimDgree, Num, m_dgreeSpin, m_dgreeSlider);
}

void IO_SIMULATION::DgreeSliderSlots(int Num)
{
    setSimulated(m_project->SimDgree, Num, m_dgreeSpin, m_dgreeSlider);
}

void IO_SIMULATION::SpeedSpinBoxSlots(int Num)
{
    setSimulated(m_project->SimSpeed, Num, m_speedSpin, m_speedSlider);
}

void IO_SIMULATION::SpeedSliderSlots(int Num)
{
    setSimulated(m_project->SimSpeed, Num, m_speedSpin, m_speedSlider);
}

// Either control of the pair may be the sender. If the slider moves to 40, the member becomes 40
// and the box is set; its signal re-enters here with 40, finds both controls at 40 and returns.
void IO_SIMULATION::setSimulated(int &member, int value, QSpinBox *spin, QSlider *slider)
{
    member = value;
    // Setting the sender to the value it already holds emits nothing, so the pair settles.
    spin->setValue(value);
    slider->setValue(value);
}

void IO_SIMULATION::OptionModeSlots(int Num)
{
    m_project->SimOptionMode = Num;
}

void IO_SIMULATION::buttonClicked(BitButtons &set, int index)
{
    // clicked comes after a checkable button has toggled, so isChecked is the new state. With bits
    // at 5, buttons 1 and 3 down, checking button 2 gives 5 | 2 = 7.
    if (set.buttons[index]->isChecked())
        set.bits |= 1 << index;
    else
        set.bits &= ~(1 << index);
    refresh(set);
}

void IO_SIMULATION::spinChanged(BitButtons &set, int value)
{
    set.bits = value;
    refresh(set);
}

void IO_SIMULATION::refresh(BitButtons &set)
{
    for (int i = 0; i < set.buttons.size(); ++i) {
        const bool on = set.bits & (1 << i);
        showPicture(set.buttons[i], set.picture(i + 1, on));
        set.buttons[i]->setChecked(on);
    }
    // Showing the value must not come back as a typed one.
    disconnect(set.spinConnection);
    set.spin->setValue(set.bits);
    connectSpin(set);
    SimulationSignalSlots();
}

// Call it only when the set has no live connection: spinConnection holds one handle, so refresh
// could not cut a second connection and its own setValue would come back as typed input.
void IO_SIMULATION::connectSpin(BitButtons &set)
{
    set.spinConnection
        = connect(set.spin, QOverload<int>::of(&QSpinBox::valueChanged), this, set.spinSlot);
}
