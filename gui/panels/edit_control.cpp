/*
 * Ties the controls of the area editor to the current case of the project, in both directions. An
 * edit by the user reaches a slot that writes the case first and then emits a change signal, so
 * receivers find the new value in place. EditControlUpdateEditData() goes the other way and fills
 * the widgets from the case without emitting those signals. Both directions share shapeClicked()
 * for the shape buttons and markReversedRanges() for the steering and speed limits. The spin box
 * slot stores all its widgets at once, so the widgets have to be refilled after the current case
 * changes and before the next edit.
 */
#include "panels/edit_control.h"

#include "geometry/coord_math.h"
#include "model/records.h"
#include "panels/choice_combo.h"
#include "panels/value_mark.h"
#include "protocol/setting_range.h"
#include "protocol/wire_range.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The order has to be that of the shape kinds, because the result is indexed by kind in the loops
// below and paired with the columns of shapeSlots.
std::array<QAbstractButton *, 6> byKind(const EDIT_CONTROL::ShapeButtons &buttons)
{
    return {{buttons.polygon, buttons.arc, buttons.rectangle, buttons.straight, buttons.fan,
             buttons.ratio}};
}

} // namespace

// The buttons, spin boxes and tab widget must already exist, as they are configured here at once.
EDIT_CONTROL::EDIT_CONTROL(AREA_PROJECT *Project, const Widgets &widgets)
    : m_project(Project)
    , m_outputTabs(widgets.areaEditTab)
    , m_openDelay(widgets.openDelay)
    , m_closeDelay(widgets.closeDelay)
    , m_hysteresis(widgets.hysteresis)
    , m_detectionSize(widgets.detectionSize)
    , m_steerMin(widgets.steerMinDgree)
    , m_steerMax(widgets.steerMaxDgree)
    , m_speedMin(widgets.vehicleMinSpeed)
    , m_speedMax(widgets.vehicleMaxSpeed)
    , m_optionMode(widgets.vehicleOptionMode)
    , m_buttons {{byKind(widgets.out1), byKind(widgets.out2), byKind(widgets.out3)}}
{
    // Write all refuses a case value outside these, so the boxes and the check share them.
    for (QSpinBox *box : {m_steerMin, m_steerMax})
        box->setRange(SteerRange.minimum, SteerRange.maximum);
    for (QSpinBox *box : {m_speedMin, m_speedMax})
        box->setRange(SpeedRange.minimum, SpeedRange.maximum);

    for (const ShapeGroup &group : m_buttons) {
        // The derived kinds of Out 1 are left out; setChecked() has no effect on a button that is
        // not checkable, so shapeClicked() can still run over all kinds of that output.
        for (int shape = Polygon; shape <= Rectangle; ++shape)
            group[shape]->setCheckable(true);
        group[Polygon]->setChecked(true);
    }
    // Out 1 has no previous area to derive from.
    for (int shape = Straight; shape <= Ratio; ++shape)
        m_buttons[0][shape]->setEnabled(false);
    // Ratio arrives only from a loaded project or the sensor; it can show, not be chosen.
    for (int output = 1; output < OutputCount; ++output) {
        for (int shape = Straight; shape <= Ratio; ++shape)
            m_buttons[output][shape]->setCheckable(true);
        m_buttons[output][Ratio]->setEnabled(false);
    }

    // Matches the Polygon buttons checked above. Only the kinds are set; the point lists stay as
    // they are and no change signal is emitted.
    CaseArea &area = m_project->currentCase();
    area.Out1Shape = Polygon;
    area.Out2Shape = Polygon;
    area.Out3Shape = Polygon;

    // activated reports a choice by the user, not setCurrentIndex(), so refilling the boxes does
    // not write back into the case.
    connect(m_openDelay, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::OpenDelayIndexChange);
    connect(m_closeDelay, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::CloseDelayIndexChange);
    connect(m_hysteresis, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::HysteresisIndexChange);
    connect(m_detectionSize, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::DetectionSizeIndexChange);
    // editingFinished comes with Enter or loss of focus, so a half-typed number is not stored, and
    // setValue() does not trigger it. The slot takes no value and reads the widgets itself.
    for (QSpinBox *box : {m_steerMin, m_steerMax, m_speedMin, m_speedMax})
        connect(box, &QSpinBox::editingFinished, this, &EDIT_CONTROL::CaseChannelParameterChange);
    connect(m_optionMode, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::CaseChannelParameterChange);

    // Out 1 cannot depend on an earlier area, so its last three buttons have no slot.
    using ShapeSlot = void (EDIT_CONTROL::*)();
    // Rows are outputs and columns are shape kinds in the order of byKind(): entry [1][Straight]
    // serves the Straight button of Out 2.
    static constexpr ShapeSlot shapeSlots[OutputCount][ShapeKinds] = {
        {&EDIT_CONTROL::PolygonOut1ClickedChange, &EDIT_CONTROL::ArcOut1ClickedChange,
         &EDIT_CONTROL::RectangleOut1ClickedChange, nullptr, nullptr, nullptr},
        {&EDIT_CONTROL::PolygonOut2ClickedChange, &EDIT_CONTROL::ArcOut2ClickedChange,
         &EDIT_CONTROL::RectangleOut2ClickedChange, &EDIT_CONTROL::StraightOut2ClickedChange,
         &EDIT_CONTROL::FanOut2ClickedChange, &EDIT_CONTROL::RatioOut2ClickedChange},
        {&EDIT_CONTROL::PolygonOut3ClickedChange, &EDIT_CONTROL::ArcOut3ClickedChange,
         &EDIT_CONTROL::RectangleOut3ClickedChange, &EDIT_CONTROL::StraightOut3ClickedChange,
         &EDIT_CONTROL::FanOut3ClickedChange, &EDIT_CONTROL::RatioOut3ClickedChange},
    };
    for (int output = 0; output < OutputCount; ++output) {
        for (int shape = 0; shape < ShapeKinds; ++shape) {
            if (shapeSlots[output][shape])
                connect(m_buttons[output][shape], &QAbstractButton::clicked, this,
                        shapeSlots[output][shape]);
        }
    }
    connect(m_outputTabs, &QTabWidget::tabBarClicked, this, &EDIT_CONTROL::AreaEditTabChannel);
    // The tab widget receives LanguageChange when a translator is installed; watching it lets the
    // texts follow without a call from outside.
    m_outputTabs->installEventFilter(this);
    retranslate();
}

void EDIT_CONTROL::retranslate()
{
    showChoiceTexts(m_openDelay, Choice::Delay);
    showChoiceTexts(m_closeDelay, Choice::Delay);
    showChoiceTexts(m_hysteresis, Choice::Hysteresis);
    showChoiceTexts(m_detectionSize, Choice::DetectionSize);
    showChoiceTexts(m_optionMode, Choice::OperationMode);
    const QStringList names = choiceTexts(Choice::Shape);
    const QString uses[ShapeKinds] = {
        tr("Corners placed freely. Drag the handle at the sensor out to add a corner; "
           "right-click a corner, or select it and press Delete, to remove it."),
        tr("A sector of a circle around the sensor: drag either handle on its rim to set the "
           "radius and the angle of that edge."),
        tr("A rectangle with sides along the axes: drag a corner and the others follow."),
        tr("The previous output's area, cut straight across at the distance ahead set by the "
           "bar handle."),
        tr("The previous output's area within the radius around the sensor set by the bar "
           "handle."),
        tr("The previous output's area scaled to the height set by the bar handle."),
    };
    for (int output = 0; output < OutputCount; ++output) {
        for (int shape = 0; shape < ShapeKinds; ++shape) {
            // The Out 1 note takes precedence: Ratio on Out 1 gets only that one, while Ratio on
            // Out 2 and Out 3 gets the note about project files.
            QString tip = names.at(shape) + QLatin1Char('\n') + uses[shape];
            if (output == 0 && shape >= Straight)
                tip += QLatin1Char('\n')
                    + tr("Out 1 has no output before it to derive from; Out 2 and Out 3 offer "
                         "it.");
            else if (shape == Ratio)
                tip += QLatin1Char('\n')
                    + tr("It comes only with a project file or from the sensor and cannot be "
                         "chosen here.");
            m_buttons[output][shape]->setToolTip(tip);
        }
    }
}

bool EDIT_CONTROL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_outputTabs && event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class returns false, so the tab widget still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void EDIT_CONTROL::EditControlUpdateEditData()
{
    const CaseArea &area = m_project->currentCase();
    m_openDelay->setCurrentIndex(area.OpenDelay);
    m_closeDelay->setCurrentIndex(area.CloseDelay);
    m_hysteresis->setCurrentIndex(area.Hysteresis);
    m_detectionSize->setCurrentIndex(area.DetectionSize);
    // setValue() clamps to the range set in the constructor, so a box may show a limit instead of
    // a stored value beyond it; the case is not altered here.
    m_steerMin->setValue(area.SteerMinDgree);
    m_steerMax->setValue(area.SteerMaxDgree);
    m_speedMin->setValue(area.VehicleMinSpeed);
    m_speedMax->setValue(area.VehicleMaxSpeed);
    m_optionMode->setCurrentIndex(area.VehicleOptionMode);
    markReversedRanges();

    // The stored kind equals the slot's kind, so these only set the check marks.
    if (area.Out1Shape >= Polygon && area.Out1Shape <= Rectangle)
        shapeClicked(0, area.Out1Shape);
    // These outputs accept the derived kinds too, so a loaded Ratio shows as checked although its
    // button is disabled. A kind outside the range is passed over and the check marks stay as they
    // were.
    for (int output = 1; output < OutputCount; ++output) {
        const int shape = area.shape(output);
        if (shape >= Polygon && shape <= Ratio)
            shapeClicked(output, shape);
    }
}

// The member is a reference into the current case and is written before the signal. Choosing the
// same entry again emits as well.
void EDIT_CONTROL::storeAreaParameter(int &member, int index)
{
    member = index;
    emit EditControlParaChangeSignal();
}

void EDIT_CONTROL::OpenDelayIndexChange(int Index)
{
    storeAreaParameter(m_project->currentCase().OpenDelay, Index);
}

void EDIT_CONTROL::CloseDelayIndexChange(int Index)
{
    storeAreaParameter(m_project->currentCase().CloseDelay, Index);
}

void EDIT_CONTROL::HysteresisIndexChange(int Index)
{
    storeAreaParameter(m_project->currentCase().Hysteresis, Index);
}

void EDIT_CONTROL::DetectionSizeIndexChange(int Index)
{
    storeAreaParameter(m_project->currentCase().DetectionSize, Index);
}

// Stores all five values whichever widget was edited. The marks are computed from the case, so
// they have to follow the assignments.
void EDIT_CONTROL::CaseChannelParameterChange()
{
    CaseArea &area = m_project->currentCase();
    area.SteerMinDgree = m_steerMin->value();
    area.SteerMaxDgree = m_steerMax->value();
    area.VehicleMinSpeed = m_speedMin->value();
    area.VehicleMaxSpeed = m_speedMax->value();
    area.VehicleOptionMode = m_optionMode->currentIndex();
    markReversedRanges();
    emit EditControlParaChangeSignal();
}

void EDIT_CONTROL::markReversedRanges()
{
    // All four boxes are reset first, so a pair that is in order again does not keep an earlier
    // mark.
    for (QSpinBox *box : {m_steerMin, m_steerMax, m_speedMin, m_speedMax})
        markValue(box, QString());
    for (ReversedRange range : findReversedRanges({m_project->currentCase()})) {
        // The search gets a list of just one case, so its index says nothing about the place in
        // the project; the real one is set before the text is made.
        range.caseIndex = m_project->clampedCurrentCase();
        const bool steering = range.minimum == WireField::SteerMinDgree;
        const QString tip = reversedRangeText(range) + QLatin1Char('\n')
            + tr("Write All asks before sending it.");
        for (QSpinBox *box :
             {steering ? m_steerMin : m_speedMin, steering ? m_steerMax : m_speedMax})
            markValue(box, tip);
    }
}

// Checks the button of the given kind, then converts the area if the kind is new. With Arc stored,
// a call with Arc only sets the marks, while Rectangle also replaces the points and emits.
void EDIT_CONTROL::shapeClicked(int output, int shape)
{
    CaseArea &area = m_project->currentCase();
    // A click toggles a checkable button before the slot runs, so clicking the chosen shape again
    // could leave it unchecked; this restores it.
    for (int kind = 0; kind < ShapeKinds; ++kind)
        m_buttons[output][kind]->setChecked(kind == shape);
    // Without this return every refill would replace the stored points with default ones.
    if (area.shape(output) == shape)
        return;
    // The old points go in as an argument before being overwritten. Points and kind are both
    // stored before the signal, so receivers see a matching pair.
    area.coords(output) = shapeDefaultPoints(shape, area.coords(output), m_project->FieldWidth);
    area.shape(output) = shape;
    emit EditControlShapeChangeSignal();
}

void EDIT_CONTROL::AreaEditTabChannel(int Index)
{
    // Qt passes -1 for a click on the bar beside the tabs; the current output then stays.
    if (Index >= 0 && Index < OutputCount)
        m_project->CurrentOutput = Index;
}
