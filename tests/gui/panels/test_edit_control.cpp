/*
 * Checks EDIT_CONTROL in both directions: user actions on shape buttons, combo boxes, spin boxes
 * and tabs must reach the current case of the project, and a refresh must show a stored case
 * without changing it. Each test creates EditWidgets first and the control on top of it. Tests
 * that prepare a shape do so after construction, because building the control sets shapes itself.
 * Two signals are counted apart, one for shape changes and one for parameter changes.
 */
#include "support/test_main.h"

#include "edit_widgets.h"
#include "panels/edit_control.h"

#include <QSignalSpy>
#include <memory>

Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// The control works on the project and widgets inside w, so w must outlive it. The tests declare w
// first, which makes the control go first at the end of the scope.
std::unique_ptr<EDIT_CONTROL> makeControl(EditWidgets &w)
{
    return std::make_unique<EDIT_CONTROL>(w.project.get(), w.controlWidgets());
}

// Returns all checked buttons instead of the first one. Comparing with a one-element list thus
// also proves that no second button of that output is checked. The shape constants serve as button
// indexes.
QList<int> checkedKinds(const EditWidgets &w, int output)
{
    QList<int> kinds;
    for (int kind = 0; kind < 6; ++kind) {
        if (w.shapeButtons[output][kind]->isChecked())
            kinds.append(kind);
    }
    return kinds;
}

} // namespace

class TestEditControl : public QObject
{
    Q_OBJECT

private slots:
    void constructionSetsButtonStatesAndRanges();
    void shapeButtonsSetDefaultsAndSignalOnlyOnChange_data();
    void shapeButtonsSetDefaultsAndSignalOnlyOnChange();
    void polygonKeepsThePointsOfThePreviousShape();
    void areaParameterComboStoresIndexEvenWhenUnchanged();
    void caseChannelFieldsStoreAsEntered();
    void updateFromModelSetsWidgetsWithoutFeedback();
    void tabClicksSelectTheCurrentOutput_data();
    void tabClicksSelectTheCurrentOutput();
};

void TestEditControl::constructionSetsButtonStatesAndRanges()
{
    EditWidgets w;
    // Stored before the control is built, to show what construction does with a shape that is
    // already there.
    w.project->Cases[0].Out2Shape = Fan;
    auto control = makeControl(w);

    for (int output = 0; output < 3; ++output) {
        for (int kind = Polygon; kind <= Rectangle; ++kind) {
            QVERIFY(w.shapeButtons[output][kind]->isCheckable());
            QVERIFY(w.shapeButtons[output][kind]->isEnabled());
        }
        QCOMPARE(checkedKinds(w, output), QList<int> {Polygon});
    }
    // Out1 cannot take the dependent shapes, so its buttons are neither enabled nor checkable. On
    // Out2 and Out3 Ratio is disabled yet checkable, which lets a stored Ratio still be shown as
    // checked, because Qt ignores setChecked on a button that is not checkable.
    for (int kind = Straight; kind <= Ratio; ++kind) {
        QVERIFY(!w.shapeButtons[0][kind]->isEnabled());
        QVERIFY(!w.shapeButtons[0][kind]->isCheckable());
        QVERIFY(w.shapeButtons[1][kind]->isCheckable());
        QVERIFY(w.shapeButtons[2][kind]->isCheckable());
    }
    QVERIFY(w.shapeButtons[1][Fan]->isEnabled());
    QVERIFY(!w.shapeButtons[1][Ratio]->isEnabled());
    QVERIFY(!w.shapeButtons[2][Ratio]->isEnabled());
    // Construction puts Polygon in place of the Fan stored above. Code that loads a case must
    // therefore do so after the control exists.
    QCOMPARE(w.project->Cases[0].Out2Shape, int(Polygon));
    QCOMPARE(w.steerMin->minimum(), -180);
    QCOMPARE(w.steerMax->maximum(), 180);
    QCOMPARE(w.speedMin->minimum(), -300);
    QCOMPARE(w.speedMax->maximum(), 300);
}

void TestEditControl::shapeButtonsSetDefaultsAndSignalOnlyOnChange_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("startShape");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<int>("signalCount");

    // Five points fit none of the fixed shapes, so the result tells clearly whether a click kept
    // the list or replaced it.
    const QList<QPoint> five {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3), QPoint(4, 4), QPoint(5, 5)};
    const QPoint arcStart(20, 0);
    QTest::newRow("same shape changes nothing") << 0 << int(Polygon) << int(Polygon) << five << 0;
    QTest::newRow("same arc keeps its points") << 2 << int(Arc) << int(Arc) << five << 0;
    // The fixture's project has no field yet: the smallest half circle.
    QTest::newRow("polygon to arc")
        << 0 << int(Polygon) << int(Arc) << QList<QPoint> {arcStart, QPoint(-20, 0)} << 1;
    // The default rectangle starts as four equal corners at (20, 0), whatever points the output
    // had before.
    QTest::newRow("to rectangle") << 1 << int(Arc) << int(Rectangle)
                                  << QList<QPoint> {arcStart, arcStart, arcStart, arcStart} << 1;
    QTest::newRow("to fan") << 1 << int(Polygon) << int(Fan) << QList<QPoint> {QPoint(0, 20)} << 1;
    // Fan and Straight both use a single point, but a change between them still replaces the
    // points and signals.
    QTest::newRow("fan to straight resets")
        << 2 << int(Fan) << int(Straight) << QList<QPoint> {QPoint(0, 20)} << 1;
}

void TestEditControl::shapeButtonsSetDefaultsAndSignalOnlyOnChange()
{
    QFETCH(int, output);
    QFETCH(int, startShape);
    QFETCH(int, kind);
    EditWidgets w;
    w.project->CurrentCase = 9;
    auto control = makeControl(w);
    CaseArea &area = w.project->Cases[9];
    // The shape is written to the model without a refresh, so the buttons still show Polygon. In
    // the row that starts and ends with Arc, the click must be judged by the stored shape: no
    // signal, points kept, and the Arc button checked afterwards.
    area.shape(output) = startShape;
    area.coords(output) = {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3), QPoint(4, 4), QPoint(5, 5)};
    QSignalSpy shapeSpy(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);
    QSignalSpy paraSpy(control.get(), &EDIT_CONTROL::EditControlParaChangeSignal);

    QTest::mouseClick(w.shapeButtons[output][kind], Qt::LeftButton);

    QCOMPARE(area.shape(output), kind);
    QFETCH(QList<QPoint>, points);
    QCOMPARE(area.coords(output), points);
    QFETCH(int, signalCount);
    QCOMPARE(shapeSpy.count(), signalCount);
    QCOMPARE(paraSpy.count(), 0);
    QCOMPARE(checkedKinds(w, output), QList<int> {kind});
}

void TestEditControl::polygonKeepsThePointsOfThePreviousShape()
{
    EditWidgets w;
    auto control = makeControl(w);
    CaseArea &area = w.project->Cases[0];
    area.Out1Coord = {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3), QPoint(4, 4), QPoint(5, 5)};
    QSignalSpy shapeSpy(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);

    // Arc replaces the five points with its two defaults. Polygon brings no defaults and takes
    // over those two, so going back does not restore the five. Both clicks change the shape and
    // count as one signal each.
    w.shapeButtons[0][Arc]->click();
    w.shapeButtons[0][Polygon]->click();

    QCOMPARE(area.Out1Shape, int(Polygon));
    QCOMPARE(area.Out1Coord, (QList<QPoint> {QPoint(20, 0), QPoint(-20, 0)}));
    QCOMPARE(shapeSpy.count(), 2);
    QCOMPARE(checkedKinds(w, 0), QList<int> {Polygon});
}

void TestEditControl::areaParameterComboStoresIndexEvenWhenUnchanged()
{
    EditWidgets w;
    w.project->CurrentCase = 99; // read as the last case
    auto control = makeControl(w);
    QSignalSpy paraSpy(control.get(), &EDIT_CONTROL::EditControlParaChangeSignal);

    // Setting the index in code is not a user choice and raises no activated signal. The Down key
    // is one: it moves 3 to 4, which is stored and signalled once.
    w.detectionSize->setCurrentIndex(3);
    QTest::keyClick(w.detectionSize, Qt::Key_Down);
    // The case number 99 is itself corrected to 63 in the project, not just limited while reading.
    QCOMPARE(w.project->CurrentCase, 63);
    QCOMPARE(w.project->Cases[63].DetectionSize, 4);
    QCOMPARE(paraSpy.count(), 1);

    // Choosing the shown item again is still a user choice worth an undo step.
    emit w.hysteresis->activated(0);
    QCOMPARE(w.project->Cases[63].Hysteresis, 0);
    QCOMPARE(paraSpy.count(), 2);

    // The same pattern for both delays: 24 goes down to 25 and 1 goes up to 0, adding two signals
    // to the two counted so far.
    w.openDelay->setCurrentIndex(24);
    QTest::keyClick(w.openDelay, Qt::Key_Down);
    w.closeDelay->setCurrentIndex(1);
    QTest::keyClick(w.closeDelay, Qt::Key_Up);
    QCOMPARE(w.project->Cases[63].OpenDelay, 25);
    QCOMPARE(w.project->Cases[63].CloseDelay, 0);
    QCOMPARE(paraSpy.count(), 4);
}

void TestEditControl::caseChannelFieldsStoreAsEntered()
{
    EditWidgets w;
    w.project->CurrentCase = 4;
    auto control = makeControl(w);
    QSignalSpy paraSpy(control.get(), &EDIT_CONTROL::EditControlParaChangeSignal);

    // Changing a spin box value stores it at once but does not signal. The signal comes with
    // Return, so the steps of one entry do not each count as a change.
    w.steerMax->setValue(-30);
    w.steerMin->setValue(120); // above the maximum: stored as entered
    w.speedMin->setValue(-300);
    w.speedMax->setValue(250);
    QCOMPARE(paraSpy.count(), 0);
    QTest::keyClick(w.steerMin, Qt::Key_Return);
    w.optionMode->setCurrentIndex(2);
    QTest::keyClick(w.optionMode, Qt::Key_Down);

    const CaseArea &area = w.project->Cases[4];
    QCOMPARE(area.SteerMinDgree, 120);
    QCOMPARE(area.SteerMaxDgree, -30);
    QCOMPARE(area.VehicleMinSpeed, -300);
    QCOMPARE(area.VehicleMaxSpeed, 250);
    QCOMPARE(area.VehicleOptionMode, 3);
    // One signal comes from Return in the steering box and one from the combo box, where Down
    // moved 2 to 3.
    QCOMPARE(paraSpy.count(), 2);
    // Kept, and marked on both steering boxes only.
    QCOMPARE(w.steerMin->toolTip(),
             QStringLiteral("Case 4: steering angle minimum 120 is above steering angle maximum "
                            "-30\nWrite All asks before sending it."));
    QCOMPARE(w.steerMax->toolTip(), w.steerMin->toolTip());
    QVERIFY(w.speedMin->toolTip().isEmpty());

    // With 150 the maximum is above the minimum of 120 again. The mark must leave both boxes,
    // though just one of them was edited.
    w.steerMax->setValue(150);
    QTest::keyClick(w.steerMax, Qt::Key_Return);
    QVERIFY(w.steerMin->toolTip().isEmpty());
    QVERIFY(w.steerMax->styleSheet().isEmpty());
}

void TestEditControl::updateFromModelSetsWidgetsWithoutFeedback()
{
    EditWidgets w;
    auto control = makeControl(w);
    CaseArea stored;
    stored.OpenDelay = 5;
    stored.CloseDelay = 25;
    stored.Hysteresis = 10;
    stored.DetectionSize = 9;
    stored.SteerMinDgree = -180;
    stored.SteerMaxDgree = 45;
    stored.VehicleMinSpeed = 12;
    stored.VehicleMaxSpeed = 300;
    stored.VehicleOptionMode = 4;
    stored.Out1Shape = Rectangle;
    stored.Out1Coord = {QPoint(1, 1)}; // not a rectangle's count: must stay untouched
    stored.Out2Shape = Ratio;
    stored.Out2Coord = {QPoint(0, 500)};
    stored.Out3Shape = Fan;
    stored.Out3Coord = {QPoint(5, 20)};
    // The whole case is replaced behind the control's back, as loading would do; the widgets know
    // nothing of it until the refresh below.
    w.project->Cases[12] = stored;
    w.project->CurrentCase = 12;
    QSignalSpy shapeSpy(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);
    QSignalSpy paraSpy(control.get(), &EDIT_CONTROL::EditControlParaChangeSignal);

    // Setting the widgets one by one raises their own change signals. If those were handled as
    // user input, values could be written back or signalled in the middle of the refresh.
    control->EditControlUpdateEditData();

    QCOMPARE(w.openDelay->currentIndex(), 5);
    QCOMPARE(w.closeDelay->currentIndex(), 25);
    QCOMPARE(w.hysteresis->currentIndex(), 10);
    QCOMPARE(w.detectionSize->currentIndex(), 9);
    QCOMPARE(w.steerMin->value(), -180);
    QCOMPARE(w.steerMax->value(), 45);
    QCOMPARE(w.speedMin->value(), 12);
    QCOMPARE(w.speedMax->value(), 300);
    QCOMPARE(w.optionMode->currentIndex(), 4);
    QCOMPARE(checkedKinds(w, 0), QList<int> {Rectangle});
    QCOMPARE(checkedKinds(w, 1), QList<int> {Ratio});
    QCOMPARE(checkedKinds(w, 2), QList<int> {Fan});
    // Compares the complete case. The Fan point with x = 5 must also stay as stored, since a
    // refresh displays points and does not correct them.
    QCOMPARE(w.project->Cases[12], stored);
    QCOMPARE(shapeSpy.count(), 0);
    QCOMPARE(paraSpy.count(), 0);

    // A kind outside the table leaves that output's buttons as they were.
    w.project->Cases[12].Out3Shape = 9;
    control->EditControlUpdateEditData();
    QCOMPARE(checkedKinds(w, 2), QList<int> {Fan});
}

void TestEditControl::tabClicksSelectTheCurrentOutput_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("output");
    QTest::newRow("out 3") << 2 << 2;
    QTest::newRow("out 1") << 0 << 0;
    // Qt reports a click on the tab bar that hits no tab as index -1. This and an index past the
    // last tab must leave the output as it was.
    QTest::newRow("beside the tabs") << -1 << 1;
    QTest::newRow("no such tab") << 3 << 1;
}

void TestEditControl::tabClicksSelectTheCurrentOutput()
{
    EditWidgets w;
    auto control = makeControl(w);
    // Starting at 1, which neither valid row selects, makes an accepted click visible as a change
    // and an ignored one as 1.
    w.project->CurrentOutput = 1;
    QSignalSpy shapeSpy(control.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);
    QFETCH(int, index);
    emit w.areaEditTab->tabBarClicked(index);
    QFETCH(int, output);
    QCOMPARE(w.project->CurrentOutput, output);
    // Selecting another output changes no shape, so it must not be reported as a shape change.
    QCOMPARE(shapeSpy.count(), 0);
}

FIELDMARK_TEST_MAIN(TestEditControl)
#include "test_edit_control.moc"
