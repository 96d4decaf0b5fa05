/*
 * Drives the input, output, fault and case simulation through plain widgets and checks that
 * buttons, spin boxes, sliders and pictures agree with the simulation fields of the project. Each
 * test creates its own SimulationPanel, which holds the widgets, the project and the IO_SIMULATION
 * joined to both, so tests share nothing. A click or a typed value enters through a widget, and
 * the result is read from the partner widgets and from the project. Group boxes decide which
 * enable flags are set; the bit values are kept apart from those flags.
 */
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include "panels/io_simulation.h"
#include "panels/port_pictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <memory>

namespace {

QGroupBox *group(QWidget *parent)
{
    // setCheckable leaves a group box checked, so it is switched off explicitly to give each test
    // the same starting point.
    auto *box = new QGroupBox(parent);
    box->setCheckable(true);
    box->setChecked(false);
    return box;
}

QPushButton *button(QWidget *parent)
{
    auto *b = new QPushButton(parent);
    // Without this, click() would not change the checked state that the tests read.
    b->setCheckable(true);
    return b;
}

QSpinBox *spin(QWidget *parent, int min, int max)
{
    auto *s = new QSpinBox(parent);
    s->setRange(min, max);
    return s;
}

// The simulation panel's widgets; the buttons sit beside the group boxes so that the logic can
// be driven whatever the group states.
struct SimulationPanel
{
    // Members are built in the order they are declared, so the host has to come before the widgets
    // that take it as parent. It also deletes them, which is why none of the raw pointers is
    // deleted here.
    QWidget host;
    QGroupBox *inputGroup = group(&host);
    QGroupBox *outputGroup = group(&host);
    QGroupBox *faultGroup = group(&host);
    QList<QPushButton *> inputs {button(&host), button(&host), button(&host),
                                 button(&host), button(&host), button(&host)};
    QList<QPushButton *> outputs {button(&host), button(&host), button(&host)};
    QPushButton *fault = button(&host);
    // Six input buttons give values from 0 to 63, and three output buttons give 0 to 7.
    QSpinBox *inputSpin = spin(&host, 0, 63);
    QSpinBox *outputSpin = spin(&host, 0, 7);
    QGroupBox *caseGroup = group(&host);
    // The angle and speed widgets keep Qt's default range of 0 to 99 here. Values such as -45 or
    // 250 can only be accepted once IO_SIMULATION has set wider ranges.
    QSpinBox *dgreeSpin = new QSpinBox(&host);
    QSlider *dgreeSlider = new QSlider(&host);
    QSpinBox *speedSpin = new QSpinBox(&host);
    QSlider *speedSlider = new QSlider(&host);
    QComboBox *optionMode = new QComboBox(&host);

    AREA_PROJECT project;
    // Declared last so that it is destroyed first, while the widgets and the project it was given
    // still exist.
    std::unique_ptr<IO_SIMULATION> simulation;

    SimulationPanel()
    {
        // Five entries make index 4 the highest one that can be selected.
        for (int i = 0; i < 5; ++i)
            optionMode->addItem(QString::number(i));
        simulation = std::make_unique<IO_SIMULATION>(
            &project,
            IO_SIMULATION::Widgets {
                inputGroup,
                outputGroup,
                faultGroup,
                {inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], inputs[5]},
                {outputs[0], outputs[1], outputs[2]},
                fault,
                inputSpin,
                outputSpin,
                caseGroup,
                dgreeSpin,
                dgreeSlider,
                speedSpin,
                speedSlider,
                optionMode});
    }
};

// Toggles a checkable group box the way the user does, so that it emits clicked().
void toggle(QGroupBox *box)
{
    // setChecked would emit toggled() but not clicked(). A second key press switches the box back.
    QTest::keyClick(box, Qt::Key_Space);
}

} // namespace

class TestIoSimulation : public QObject
{
    Q_OBJECT

private slots:
    void inputButtonsSetBits_data();
    void inputButtonsSetBits();
    void typedInputValueLightsButtons();
    void outputButtonsAndTypedValue();
    void caseAndInputSimulationExcludeEachOther();
    void faultNeedsItsGroup();
    void spinBoxAndSliderFollowEachOther_data();
    void spinBoxAndSliderFollowEachOther();
    void switchingAllGroupsOffClearsEveryEnable();
};

void TestIoSimulation::inputButtonsSetBits_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("groupOn");
    QTest::addColumn<int>("bits");
    // Button 3 is bit 2 and button 5 is bit 4, so the value is 4 + 16 = 20.
    QTest::newRow("3 and 5") << QList<int> {3, 5} << true << 20;
    // The bits are stored even while the group is off; only the enable flag differs from the row
    // above.
    QTest::newRow("3 and 5, group off") << QList<int> {3, 5} << false << 20;
    QTest::newRow("all six") << QList<int> {1, 2, 3, 4, 5, 6} << true << 63;
    // The second click on button 2 takes its bit away again, which leaves button 6 alone with 32.
    QTest::newRow("on and off again") << QList<int> {2, 6, 2} << true << 32;
}

void TestIoSimulation::inputButtonsSetBits()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, groupOn);
    QFETCH(int, bits);
    SimulationPanel panel;
    if (groupOn)
        toggle(panel.inputGroup);

    // The rows count buttons from 1, the list from 0.
    for (int n : clicks)
        panel.inputs[n - 1]->click();

    QCOMPARE(panel.inputSpin->value(), bits);
    QCOMPARE(panel.project.SimInputBits, uint32_t(bits));
    QCOMPARE(panel.project.SimInputEnable, groupOn);
    for (int i = 0; i < 6; ++i) {
        // For 20 this is true at i = 2 and i = 4. The picture helper counts from 1, hence i + 1
        // below.
        const bool on = bits & (1 << i);
        QCOMPARE(panel.inputs[i]->isChecked(), on);
        QCOMPARE(picture(panel.inputs[i]), inputPicture(i + 1, on));
    }
    // The loop compares with inputPicture, so a wrong name in that helper could go unnoticed
    // there. This check uses literal file names instead.
    QCOMPARE(picture(panel.inputs[2]),
             QString(bits & 4 ? ":/images/Green3.png" : ":/images/Gray3.png"));
}

void TestIoSimulation::typedInputValueLightsButtons()
{
    SimulationPanel panel;
    toggle(panel.inputGroup);
    QSignalSpy shown(panel.inputSpin, QOverload<int>::of(&QSpinBox::valueChanged));

    panel.inputSpin->setValue(7);
    // A single signal shows that lighting the buttons does not push other values back into the
    // spin box on the way to 7.
    QCOMPARE(shown.count(), 1);
    for (int i = 0; i < 6; ++i) {
        // 7 is 1 + 2 + 4, so exactly the first three buttons are on.
        QCOMPARE(panel.inputs[i]->isChecked(), i < 3);
        QCOMPARE(picture(panel.inputs[i]), inputPicture(i + 1, i < 3));
    }
    QCOMPARE(panel.project.SimInputBits, 7u);

    // A click shows its value in the spin box, and typing afterwards still counts.
    panel.inputs[5]->click();
    // Button 6 adds 32 to the 7 already set.
    QCOMPARE(panel.inputSpin->value(), 39);
    panel.inputSpin->setValue(1);
    QCOMPARE(panel.project.SimInputBits, 1u);
    QVERIFY(!panel.inputs[5]->isChecked());
}

void TestIoSimulation::outputButtonsAndTypedValue()
{
    SimulationPanel panel;
    toggle(panel.outputGroup);
    panel.outputs[0]->click();
    panel.outputs[2]->click();
    // Outputs 1 and 3 are bits 0 and 2, so the value is 1 + 4 = 5.
    QCOMPARE(panel.outputSpin->value(), 5);
    QCOMPARE(panel.project.SimOutputBits, 5u);
    QVERIFY(panel.project.SimOutputEnable);
    // Each lit output has its own colour, whereas an unlit one is gray with its number.
    QCOMPARE(picture(panel.outputs[0]), QString(":/images/Yellow1.png"));
    QCOMPARE(picture(panel.outputs[1]), QString(":/images/Gray2.png"));
    QCOMPARE(picture(panel.outputs[2]), QString(":/images/Red3.png"));

    // 2 is bit 1 alone, so typing it must also release buttons 1 and 3.
    panel.outputSpin->setValue(2);
    QCOMPARE(panel.project.SimOutputBits, 2u);
    QCOMPARE(picture(panel.outputs[1]), QString(":/images/Orange2.png"));
    QVERIFY(!panel.outputs[0]->isChecked());
    QVERIFY(panel.outputs[1]->isChecked());
}

void TestIoSimulation::caseAndInputSimulationExcludeEachOther()
{
    SimulationPanel panel;
    toggle(panel.inputGroup);
    QVERIFY(panel.project.SimInputEnable);

    // No key press reaches the input group here. It is switched off from code, so its enable flag
    // has to be cleared together with its check mark.
    toggle(panel.caseGroup);
    QVERIFY(panel.caseGroup->isChecked());
    QVERIFY(!panel.inputGroup->isChecked());
    QVERIFY(panel.project.SimCaseEnable);
    QVERIFY(!panel.project.SimInputEnable);

    // The same exchange in the other direction: the group switched on last wins.
    toggle(panel.inputGroup);
    QVERIFY(panel.inputGroup->isChecked());
    QVERIFY(!panel.caseGroup->isChecked());
    QVERIFY(panel.project.SimInputEnable);
    QVERIFY(!panel.project.SimCaseEnable);
}

void TestIoSimulation::faultNeedsItsGroup()
{
    SimulationPanel panel;
    // With the group off the button still changes its picture, but the project keeps reporting no
    // fault.
    panel.fault->click();
    QCOMPARE(picture(panel.fault), QString(":/images/GreenFault.png"));
    QCOMPARE(panel.project.SimFault, uint8_t(0));
    QVERIFY(!panel.project.SimFaultEnable);

    // Switching the group on picks up the button that is already pressed, without another click.
    toggle(panel.faultGroup);
    QCOMPARE(panel.project.SimFault, uint8_t(1));
    QVERIFY(panel.project.SimFaultEnable);

    panel.fault->click();
    QCOMPARE(picture(panel.fault), QString(":/images/GrayFault.png"));
    QCOMPARE(panel.project.SimFault, uint8_t(0));
}

void TestIoSimulation::spinBoxAndSliderFollowEachOther_data()
{
    QTest::addColumn<bool>("speed");
    QTest::addColumn<bool>("moveSlider");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("angle slider") << false << true << -45 << -45;
    QTest::newRow("angle spin box") << false << false << 170 << 170;
    // The slider limits 500 to 180, so the stored value differs from the one that was set.
    QTest::newRow("angle beyond range") << false << true << 500 << 180;
    QTest::newRow("speed slider") << true << true << 250 << 250;
    QTest::newRow("speed spin box") << true << false << -300 << -300;
}

void TestIoSimulation::spinBoxAndSliderFollowEachOther()
{
    QFETCH(bool, speed);
    QFETCH(bool, moveSlider);
    QFETCH(int, value);
    QFETCH(int, stored);
    SimulationPanel panel;
    QSpinBox *spinBox = speed ? panel.speedSpin : panel.dgreeSpin;
    QSlider *slider = speed ? panel.speedSlider : panel.dgreeSlider;

    // Only one of the pair is moved; the other has to follow it through the panel.
    if (moveSlider)
        slider->setValue(value);
    else
        spinBox->setValue(value);

    QCOMPARE(spinBox->value(), stored);
    QCOMPARE(slider->value(), stored);
    QCOMPARE(speed ? panel.project.SimSpeed : panel.project.SimDgree, stored);

    // Repeated for every row, since the option mode does not depend on the angle or speed.
    panel.optionMode->setCurrentIndex(4);
    QCOMPARE(panel.project.SimOptionMode, 4);
}

void TestIoSimulation::switchingAllGroupsOffClearsEveryEnable()
{
    SimulationPanel panel;
    // Switching on the input group next turns this one off again, because the two exclude each
    // other. That is why the case flag is missing from the check of enabled flags below.
    toggle(panel.caseGroup);
    for (QGroupBox *box : {panel.inputGroup, panel.outputGroup, panel.faultGroup})
        toggle(box);
    panel.fault->click();
    panel.inputs[0]->click();
    QVERIFY(panel.project.SimInputEnable && panel.project.SimOutputEnable
            && panel.project.SimFaultEnable);

    // What the main window does when the dock is closed.
    for (QGroupBox *box : {panel.inputGroup, panel.outputGroup, panel.faultGroup, panel.caseGroup})
        box->setChecked(false);
    // setChecked does not emit clicked(), so both slots are called directly to carry the new group
    // states into the project.
    panel.simulation->SimulationSignalSlots();
    panel.simulation->SimulationCaseSlots();

    QVERIFY(!panel.project.SimInputEnable);
    QVERIFY(!panel.project.SimOutputEnable);
    QVERIFY(!panel.project.SimFaultEnable);
    QVERIFY(!panel.project.SimCaseEnable);
    // The fault button is still pressed, yet the project must report no fault while the group is
    // off.
    QCOMPARE(panel.project.SimFault, uint8_t(0));
    // The dock's own values survive for the next time a group is switched on.
    QCOMPARE(panel.project.SimInputBits, 1u);
    toggle(panel.faultGroup);
    // The fault returns from the button's kept state, with no new click.
    QCOMPARE(panel.project.SimFault, uint8_t(1));
}

FIELDMARK_TEST_MAIN(TestIoSimulation)
#include "test_io_simulation.moc"
