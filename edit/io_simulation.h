#pragma once

// The logic behind the IO simulation dock: keeps the simulation members of the project up to
// date from the dock's group boxes, buttons, spin boxes and sliders. The protocol engine reads
// those members when it sends the simulation command. Input simulation and case simulation
// exclude each other: the one switched on last wins.
//
// Owns nothing: the project and the widgets outlive this object. The input bits, output bits
// and fault state are kept here and survive hiding the dock.

#include "app/records.h"

#include <QMetaObject>
#include <QObject>
#include <QVector>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QSlider;
class QSpinBox;

class IO_SIMULATION : public QObject
{
    Q_OBJECT

public:
    IO_SIMULATION(AREA_PROJECT *Project, QGroupBox *InputGroup, QGroupBox *OutputGroup,
                  QGroupBox *FaultGroup, QAbstractButton *InputButton1,
                  QAbstractButton *InputButton2, QAbstractButton *InputButton3,
                  QAbstractButton *InputButton4, QAbstractButton *InputButton5,
                  QAbstractButton *InputButton6, QAbstractButton *OutputButton1,
                  QAbstractButton *OutputButton2, QAbstractButton *OutputButton3,
                  QAbstractButton *FaultSimuButton, QSpinBox *InputSpinBox,
                  QSpinBox *OutputSpinBox, QGroupBox *CaseGroup, QSpinBox *DgreeSpinBox,
                  QSlider *DgreeSlider, QSpinBox *SpeedSpinBox, QSlider *SpeedSlider,
                  QComboBox *OptionMode);

public slots:
    // Copies the input, output and fault state into the project.
    void SimulationSignalSlots();
    void SimulationCaseSlots();

private slots:
    void InputButton1Slots();
    void InputButton2Slots();
    void InputButton3Slots();
    void InputButton4Slots();
    void InputButton5Slots();
    void InputButton6Slots();
    void OutputButton1Slots();
    void OutputButton2Slots();
    void OutputButton3Slots();
    void FaultButtonSlots();
    void InputSpinChange(int Num);
    void OutputSpinChange(int Num);
    void DgreeSpinBoxSlots(int Num);
    void DgreeSliderSlots(int Num);
    void SpeedSpinBoxSlots(int Num);
    void SpeedSliderSlots(int Num);
    void OptionModeSlots(int Num);

private:
    void inputButtonClicked(int index);
    void outputButtonClicked(int index);
    void refreshInputs();
    void refreshOutputs();
    void connectInputSpin();
    void connectOutputSpin();

    AREA_PROJECT *m_project;
    QGroupBox *m_inputGroup;
    QGroupBox *m_outputGroup;
    QGroupBox *m_faultGroup;
    QVector<QAbstractButton *> m_inputButtons;
    QVector<QAbstractButton *> m_outputButtons;
    QAbstractButton *m_faultButton;
    QSpinBox *m_inputSpin;
    QSpinBox *m_outputSpin;
    QGroupBox *m_caseGroup;
    QSpinBox *m_dgreeSpin;
    QSlider *m_dgreeSlider;
    QSpinBox *m_speedSpin;
    QSlider *m_speedSlider;
    QComboBox *m_optionMode;

    int m_inputBits = 0;
    int m_outputBits = 0;
    uint8_t m_fault = 0;
    QMetaObject::Connection m_inputSpinConnection;
    QMetaObject::Connection m_outputSpinConnection;
};
