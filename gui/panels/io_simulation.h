#pragma once

// The logic behind the IO simulation dock: keeps the simulation members of the project up to
// date from the dock's group boxes, buttons, spin boxes and sliders. The protocol engine reads
// those members when it sends the simulation command. Input simulation and case simulation
// exclude each other: the one switched on last wins.
//
// Owns nothing: the project and the widgets outlive this object. The input bits, output bits
// and fault state are kept here and survive hiding the dock.

#include "model/records.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVector>
#include <array>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QSlider;
class QSpinBox;

class IO_SIMULATION : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QGroupBox *inputGroup;
        QGroupBox *outputGroup;
        QGroupBox *faultGroup;
        std::array<QAbstractButton *, 6> inputButtons; // In 1 first
        std::array<QAbstractButton *, 3> outputButtons; // Out 1 first
        QAbstractButton *faultSimuButton;
        QSpinBox *inputSpinBox;
        QSpinBox *outputSpinBox;
        QGroupBox *caseGroup;
        QSpinBox *dgreeSpinBox;
        QSlider *dgreeSlider;
        QSpinBox *speedSpinBox;
        QSlider *speedSlider;
        QComboBox *optionMode;
    };

    IO_SIMULATION(AREA_PROJECT *Project, const Widgets &widgets);

public slots:
    // Copies the input, output and fault state into the project.
    void SimulationSignalSlots();
    void SimulationCaseSlots();

private slots:
    // One slot per button; each only says which button it stands for.
    void InputButton1Slots() { buttonClicked(m_inputs, 0); }
    void InputButton2Slots() { buttonClicked(m_inputs, 1); }
    void InputButton3Slots() { buttonClicked(m_inputs, 2); }
    void InputButton4Slots() { buttonClicked(m_inputs, 3); }
    void InputButton5Slots() { buttonClicked(m_inputs, 4); }
    void InputButton6Slots() { buttonClicked(m_inputs, 5); }
    void OutputButton1Slots() { buttonClicked(m_outputs, 0); }
    void OutputButton2Slots() { buttonClicked(m_outputs, 1); }
    void OutputButton3Slots() { buttonClicked(m_outputs, 2); }
    void FaultButtonSlots();
    void InputSpinChange(int Num) { spinChanged(m_inputs, Num); }
    void OutputSpinChange(int Num) { spinChanged(m_outputs, Num); }
    void DgreeSpinBoxSlots(int Num);
    void DgreeSliderSlots(int Num);
    void SpeedSpinBoxSlots(int Num);
    void SpeedSliderSlots(int Num);
    void OptionModeSlots(int Num);

private:
    // The six input or three output buttons and the spin box showing their bits.
    struct BitButtons
    {
        QVector<QAbstractButton *> buttons;
        QSpinBox *spin;
        QString (*picture)(int number, bool on);
        void (IO_SIMULATION::*spinSlot)(int);
        int bits = 0;
        QMetaObject::Connection spinConnection;
    };

    void buttonClicked(BitButtons &set, int index);
    void spinChanged(BitButtons &set, int value);
    void refresh(BitButtons &set);
    void connectSpin(BitButtons &set);
    // The steering angle and the speed each show in a spin box and a slider kept equal.
    void setSimulated(int &member, int value, QSpinBox *spin, QSlider *slider);

    AREA_PROJECT *m_project;
    QGroupBox *m_inputGroup;
    QGroupBox *m_outputGroup;
    QGroupBox *m_faultGroup;
    BitButtons m_inputs;
    BitButtons m_outputs;
    QAbstractButton *m_faultButton;
    QGroupBox *m_caseGroup;
    QSpinBox *m_dgreeSpin;
    QSlider *m_dgreeSlider;
    QSpinBox *m_speedSpin;
    QSlider *m_speedSlider;
    QComboBox *m_optionMode;
    uint8_t m_fault = 0;
};
