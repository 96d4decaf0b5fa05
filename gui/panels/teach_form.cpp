/*
 * Runs teaching as a sequence of states held in a few members: m_captureOutput is 0 or more while
 * revolutions are being gathered, and m_taught is non-empty while a result waits to be applied.
 * start() opens a capture, scanArrived() converts each revolution to rays in m_input, and
 * finishCapture() hands them to TeachContour() and builds the preview. applyPreview() then writes
 * the corners into the project, which stays untouched until that point. showIdle() derives the
 * visible controls from these members, so it has to run after they change. The region's spin boxes
 * are the single store of the region; mouse selection writes into them.
 */
#include "teach_form.h"

#include "dialogs/user_prompts.h"
#include "geometry/geometry.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtMath>
#include <cmath>

namespace {
constexpr int DefaultRevolutions = 10;
constexpr int DefaultTolerance = 50;
// Corners may lie from -100000 to 100000 and sizes go up to twice that, so a region can span the
// whole corner range.
constexpr int RegionReach = 100000;
// A point of the cloud is stored in whole millimetres, each coordinate cut toward zero: a sample
// cut to the distance limit comes back up to this much nearer.
constexpr double CloudRounding = 2.0;

// Drawn over the field, but never what the field view finds under the mouse or at the sensor:
// the handles there, the centre handle of an empty polygon among them, stay the scene's.
template<typename Item> class UnhitItem : public Item
{
public:
    // The scene's hit tests go by the shape, so an empty one keeps the item out of them; painting
    // does not use it and still shows the item.
    QPainterPath shape() const override { return QPainterPath(); }
    bool contains(const QPointF &) const override { return false; }
};
} // namespace

// The order matters here. The region item must exist before the signals are connected, because
// showRegion() uses it unconditionally, and the ranges are set before the connections so that a
// clamped value triggers nothing. m_type must already point to a valid type, since resetRegion()
// reads it at the end.
TeachForm::TeachForm(AREA_PROJECT *project, SCAN_STORE *scans, const DEVICETYPE *type,
                     QGraphicsView *view, QTabWidget *outputs,
                     const std::array<Widgets, OutputCount> &widgets)
    : m_project(project)
    , m_scans(scans)
    , m_type(type)
    , m_view(view)
    , m_outputs(outputs)
    , m_widgets(widgets)
{
    // Both items sit under the live distance item, which the view's handle logic expects on top.
    m_regionItem = new UnhitItem<QGraphicsRectItem>;
    m_regionItem->setZValue(5.4);
    QPen regionPen(QColor(255, 120, 0), 2, Qt::DashLine);
    // A cosmetic pen keeps its width of 2 pixels at every zoom of the view.
    regionPen.setCosmetic(true);
    m_regionItem->setPen(regionPen);
    m_regionItem->setVisible(false);
    m_view->scene()->addItem(m_regionItem);
    for (int output = 0; output < OutputCount; ++output) {
        const Widgets &w = m_widgets[output];
        for (QSpinBox *box : {w.cornerX, w.cornerY})
            box->setRange(-RegionReach, RegionReach);
        for (QSpinBox *box : {w.width, w.height})
            box->setRange(0, 2 * RegionReach);
        w.offset->setRange(0, RegionReach);
        w.offset->setValue(100);
        w.simplify->setChecked(true);
        // This calls retranslate() while later outputs still have no controls; m_extra starts
        // zeroed so that those can be recognised and skipped.
        addControls(output);
        connect(w.start, &QPushButton::clicked, this, [this, output] { start(output); });
        w.select->setCheckable(true);
        // Code also unchecks this button, after a drag or when another output's button goes down,
        // so toggled and not clicked is used: each way of ending a selection passes through
        // startSelecting().
        connect(w.select, &QToolButton::toggled, this,
                [this, output](bool on) { startSelecting(output, on); });
        for (QSpinBox *box : {w.cornerX, w.cornerY, w.width, w.height})
            connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &TeachForm::showRegion);
        connect(w.pages, &QTabWidget::currentChanged, this, &TeachForm::showRegion);
    }
    connect(m_outputs, &QTabWidget::currentChanged, this, &TeachForm::showRegion);
    // The check compares the project's CurrentOutput, not the tab index, so it may run before the
    // project has followed the tab. scanArrived() repeats the check before it takes a revolution.
    connect(m_outputs, &QTabWidget::currentChanged, this, &TeachForm::checkCaptureTarget);
    m_teachAction = new QAction(this);
    m_teachAction->setObjectName(QStringLiteral("TeachCurrentOutput"));
    m_teachAction->setIcon(QIcon(QStringLiteral(":images/teachOutput")));
    m_teachAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    connect(m_teachAction, &QAction::triggered, this, &TeachForm::teachCurrentOutput);
    resetRegion();
    retranslate();
    showIdle();
}

// The guard repeats the action's enabled condition and bounds the output before it is used as an
// index. The tabs are switched before the capture starts, so the user sees the region and the
// progress of the output being taught.
void TeachForm::teachCurrentOutput()
{
    const int output = m_project->CurrentOutput;
    if (!m_live || capturing() || output < 0 || output >= OutputCount)
        return;
    m_outputs->setCurrentIndex(output);
    m_widgets[output].pages->setCurrentWidget(m_widgets[output].tab);
    start(output);
}

// An item in a scene belongs to that scene, so both are taken out before they are deleted. The
// preview may be null or already outside the scene after a discard. The scene must outlive this
// object, because it would otherwise have deleted the region item first.
TeachForm::~TeachForm()
{
    if (m_preview && m_preview->scene())
        m_preview->scene()->removeItem(m_preview);
    delete m_preview;
    if (m_regionItem->scene())
        m_regionItem->scene()->removeItem(m_regionItem);
    delete m_regionItem;
}

void TeachForm::showRegion()
{
    const int output = m_outputs->currentIndex();
    const bool open = output >= 0 && output < OutputCount
        && m_widgets[output].pages->currentWidget() == m_widgets[output].tab;
    m_regionItem->setVisible(open);
    if (!open)
        return;
    // The rectangle is kept in model millimetres (y forward); the scene's y points down.
    const QRectF r = region(output);
    // Flipping y turns the farthest forward edge into the top. A region with corner (-100, -50)
    // and size 200 x 300 reaches y = 250, so the scene rectangle starts at (-100, -250) and ends
    // at y = 50.
    m_regionItem->setRect(QRectF(r.left(), -r.bottom(), r.width(), r.height()));
}

void TeachForm::startSelecting(int output, bool on)
{
    if (!on) {
        // Only the output that holds the selection may take the event filter away; another button
        // going up leaves it in place.
        if (m_selecting == output) {
            m_view->viewport()->removeEventFilter(this);
            m_view->viewport()->unsetCursor();
            m_selecting = -1;
            m_dragging = false;
        }
        return;
    }
    // Unchecking the other button re-enters this function with on = false, which removes the
    // filter and sets m_selecting to -1. That has to finish before the new output is stored, or
    // the filter would stay with the old state.
    if (m_selecting >= 0 && m_selecting != output)
        m_widgets[m_selecting].select->setChecked(false);
    m_selecting = output;
    m_dragging = false;
    m_view->viewport()->installEventFilter(this);
    m_view->viewport()->setCursor(Qt::CrossCursor);
}

// Takes two opposite corners in scene coordinates, in any drag direction. From (100, -300) to
// (-200, -50) the normalized rectangle has left -200 and bottom -50, giving corner (-200, 50),
// width 300 and height 250. The spin boxes clamp to their ranges, and their change signals redraw
// the rectangle.
void TeachForm::setRegion(int output, const QPointF &sceneA, const QPointF &sceneB)
{
    const Widgets &w = m_widgets[output];
    const QRectF r = QRectF(sceneA, sceneB).normalized();
    w.cornerX->setValue(qRound(r.left()));
    w.cornerY->setValue(qRound(-r.bottom()));
    w.width->setValue(qRound(r.width()));
    w.height->setValue(qRound(r.height()));
}

// Returning true keeps an event from the field view, so a selection drag does not also move its
// handles. Other events, including presses of other buttons, go on to the view.
bool TeachForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_selecting < 0 || watched != m_view->viewport())
        return QObject::eventFilter(watched, event);
    // Only mouse events may be taken for what they are; the viewport gets many other kinds.
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        // The anchor is kept in scene coordinates, so it stays on the same spot of the field even
        // if the view scrolls or zooms during the drag.
        m_anchor = m_view->mapToScene(mouse->pos());
        return true;
    case QEvent::MouseMove:
        if (m_dragging)
            setRegion(m_selecting, m_anchor, m_view->mapToScene(mouse->pos()));
        return m_dragging;
    case QEvent::MouseButtonRelease:
        if (!m_dragging || mouse->button() != Qt::LeftButton)
            return false;
        setRegion(m_selecting, m_anchor, m_view->mapToScene(mouse->pos()));
        // Unchecking ends the selection through startSelecting(), which sets m_selecting to -1 and
        // clears m_dragging. The final region must therefore be set before this line.
        m_widgets[m_selecting].select->setChecked(false);
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void TeachForm::addControls(int output)
{
    QWidget *tab = m_widgets[output].tab;
    Extra &e = m_extra[output];
    // Object names count from 1: output 0 gets "SpinRevolutionsOut1".
    const QString n = QString::number(output + 1);
    auto *box = new QWidget(tab);
    auto *grid = new QVBoxLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    e.revolutionsLabel = new QLabel(box);
    e.revolutions = new QSpinBox(box);
    e.revolutions->setObjectName(QStringLiteral("SpinRevolutionsOut") + n);
    e.revolutions->setRange(1, 100);
    e.revolutions->setValue(DefaultRevolutions);
    row->addWidget(e.revolutionsLabel);
    row->addWidget(e.revolutions);
    grid->addLayout(row);
    row = new QHBoxLayout;
    e.toleranceLabel = new QLabel(box);
    e.tolerance = new QSpinBox(box);
    e.tolerance->setObjectName(QStringLiteral("SpinToleranceOut") + n);
    // The lower bound is the tolerance finishCapture() uses when simplifying is off, so the box
    // cannot ask for a finer one.
    e.tolerance->setRange(static_cast<int>(TeachFinestTolerance), 5000);
    e.tolerance->setValue(DefaultTolerance);
    row->addWidget(e.toleranceLabel);
    row->addWidget(e.tolerance);
    grid->addLayout(row);
    row = new QHBoxLayout;
    e.progress = new QProgressBar(box);
    e.progress->setObjectName(QStringLiteral("TeachProgressOut") + n);
    e.cancel = new QPushButton(box);
    e.cancel->setObjectName(QStringLiteral("ButtonTeachCancelOut") + n);
    row->addWidget(e.progress);
    row->addWidget(e.cancel);
    grid->addLayout(row);
    row = new QHBoxLayout;
    e.apply = new QPushButton(box);
    e.apply->setObjectName(QStringLiteral("ButtonTeachApplyOut") + n);
    e.discard = new QPushButton(box);
    e.discard->setObjectName(QStringLiteral("ButtonTeachDiscardOut") + n);
    row->addWidget(e.apply);
    row->addWidget(e.discard);
    grid->addLayout(row);
    e.status = new QLabel(box);
    e.status->setObjectName(QStringLiteral("TeachStatusOut") + n);
    e.status->setWordWrap(true);
    grid->addWidget(e.status);
    // The box goes in front of the layout's last item: with four items it is inserted at index 3
    // and the former last one moves to index 4.
    if (auto *layout = qobject_cast<QBoxLayout *>(tab->layout()))
        layout->insertWidget(layout->count() - 1, box);
    connect(e.cancel, &QPushButton::clicked, this, &TeachForm::cancelCapture);
    connect(e.apply, &QPushButton::clicked, this, &TeachForm::applyPreview);
    connect(e.discard, &QPushButton::clicked, this, &TeachForm::discardPreview);
    // This passes on later changes only. The starting states agree because the constructor checks
    // the box before calling here and a new spin box is enabled.
    connect(m_widgets[output].simplify, &QCheckBox::toggled, e.tolerance, &QSpinBox::setEnabled);
    retranslate();
}

// Stores the function and not its result, so retranslate() can call it again. Functions passed
// here must carry copies of the values they need, since the capture state is gone by then.
void TeachForm::showStatus(int output, std::function<QString()> text)
{
    Extra &e = m_extra[output];
    e.statusText = std::move(text);
    e.status->setText(e.statusText ? e.statusText() : QString());
}

void TeachForm::retranslate()
{
    for (Extra &e : m_extra) {
        if (!e.status)
            continue;
        // A result or a stop already shown is worded again in the new language.
        e.status->setText(e.statusText ? e.statusText() : QString());
        e.revolutionsLabel->setText(tr("Revolutions"));
        e.toleranceLabel->setText(tr("Tolerance [mm]"));
        e.cancel->setText(tr("Cancel"));
        e.apply->setText(tr("Apply"));
        e.discard->setText(tr("Discard"));
    }
    if (m_teachAction)
        m_teachAction->setText(tr("Teach Current Output"));
    // The state is unchanged; the call rewrites the start buttons' tooltips in the new language.
    setLiveData(m_live);
}

QWidget *TeachForm::window() const
{
    return m_widgets[0].tab->window();
}

// Centres a square on the sensor: an extent of 1000 gives corner (-500, -500) and size 1000 x
// 1000. The explicit showRegion() is needed because spin boxes emit nothing when their value stays
// the same.
void TeachForm::resetRegion()
{
    const double extent = deviceTypeInfo(*m_type).fieldExtent;
    for (const Widgets &w : m_widgets) {
        w.cornerX->setValue(static_cast<int>(-extent / 2));
        w.cornerY->setValue(static_cast<int>(-extent / 2));
        w.width->setValue(static_cast<int>(extent));
        w.height->setValue(static_cast<int>(extent));
    }
    showRegion();
}

// In model millimetres with y forward, so top() is the lowest y and bottom() the farthest forward,
// the reverse of how it looks on screen.
QRectF TeachForm::region(int output) const
{
    const Widgets &w = m_widgets[output];
    return QRectF(w.cornerX->value(), w.cornerY->value(), w.width->value(), w.height->value());
}

// Also called with the unchanged m_live to refresh the buttons after a capture began or ended,
// since both conditions decide whether they are enabled.
void TeachForm::setLiveData(bool live)
{
    m_live = live;
    if (m_teachAction)
        m_teachAction->setEnabled(live && !capturing());
    for (const Widgets &w : m_widgets) {
        w.start->setEnabled(live && !capturing());
        w.start->setToolTip(live ? QString()
                                 : tr("Teaching needs live scan data: connect to the sensor "
                                      "and switch the distance display on."));
    }
}

// Serves every state, not just the idle one: with m_captureOutput and m_taughtOutput at -1 all
// these controls are hidden, otherwise those of the one output concerned appear.
void TeachForm::showIdle()
{
    for (int output = 0; output < OutputCount; ++output) {
        Extra &e = m_extra[output];
        const bool mine = m_captureOutput == output;
        e.progress->setVisible(mine);
        e.cancel->setVisible(mine);
        const bool preview = previewing() && m_taughtOutput == output;
        e.apply->setVisible(preview);
        e.discard->setVisible(preview);
    }
    setLiveData(m_live);
}

// Dropping the old preview first means a capture and a preview do not exist together. The case and
// output are remembered here so that checkCaptureTarget() can tell when the user has moved
// elsewhere.
void TeachForm::start(int output)
{
    discardPreview();
    m_captureOutput = output;
    m_captureCase = m_project->clampedCurrentCase();
    m_input = TeachInput();
    m_extra[output].progress->setRange(0, m_extra[output].revolutions->value());
    m_extra[output].progress->setValue(0);
    showStatus(output, {});
    showIdle();
}

void TeachForm::scanArrived()
{
    if (!m_live)
        setLiveData(true);
    // Must come before the revolution is taken, so that none is added for a case or output that is
    // no longer current.
    checkCaptureTarget();
    if (!capturing())
        return;
    QVector<double> revolution;
    if (m_scans->ConnectType == Link::Serial) {
        // The samples are stored from the left edge of the field clockwise; rays run the other way.
        m_input.firstAngle = qDegreesToRadians(-44.5);
        // Ray k lies at -44.5 + 0.5 k degrees, so ray 89 is at 0. The loop below runs backwards to
        // make the last stored sample ray 0.
        m_input.angleStep = qDegreesToRadians(0.5);
        for (int k = m_scans->Distance.size() - 1; k >= 0; --k)
            revolution.append(m_scans->Distance[k]);
    } else {
        const int count = qMin(m_scans->PointCount, m_scans->DistanceX.size());
        // Too few points to form neighbouring rays, and a count of 0 would divide by zero below.
        // The revolution is skipped without advancing the progress.
        if (count < 2)
            return;
        m_input.firstAngle = qDegreesToRadians(-45.0);
        // The points share 270 degrees evenly: 540 points give steps of 0.5 degrees, with the last
        // ray at 224.5, one step short of 225.
        m_input.angleStep = qDegreesToRadians(270.0 / count);
        // A sample cut to the limit is no echo, as it is over the serial line.
        const double capped = deviceTypeInfo(*m_type).distanceLimit - CloudRounding;
        for (int i = 0; i < count; ++i) {
            const double d = std::hypot(m_scans->DistanceX[i], m_scans->DistanceY[i]);
            revolution.append(d >= capped ? 0.0 : d);
        }
    }
    // A revolution of another size than the ones before belongs to another stream: start over.
    if (!m_input.revolutions.isEmpty() && m_input.revolutions.first().size() != revolution.size())
        m_input.revolutions.clear();
    m_input.revolutions.append(revolution);
    Extra &e = m_extra[m_captureOutput];
    // After a restart the bar falls back to 1, as it shows the revolutions held and not those
    // received.
    e.progress->setValue(m_input.revolutions.size());
    // The box is read each time, so a change during the capture takes effect. With >=, lowering it
    // below the number already held ends the capture at the next revolution.
    if (m_input.revolutions.size() >= e.revolutions->value())
        finishCapture();
}

void TeachForm::checkCaptureTarget()
{
    if (!capturing()
        || (m_project->clampedCurrentCase() == m_captureCase
            && m_project->CurrentOutput == m_captureOutput))
        return;
    // endCapture() resets m_captureOutput, so the output is saved for the message.
    const int output = m_captureOutput;
    endCapture();
    showStatus(output, [] {
        return tr("Teaching stopped: the case or the output changed. Nothing was changed.");
    });
}

// Region, method, offset and tolerance are read here and not in start(), so changes made while
// revolutions arrive still count. Ends the capture on success and on failure alike.
void TeachForm::finishCapture()
{
    const int output = m_captureOutput;
    const Widgets &w = m_widgets[output];
    Extra &e = m_extra[output];
    m_input.echoLimit = deviceTypeInfo(*m_type).distanceLimit;
    m_input.maxCorners = MaxPolygonPoints;
    m_input.region = region(output);
    // Index 1 selects the minimum; any other index, including -1 for no selection, gives the
    // average.
    m_input.method = w.method->currentIndex() == 1 ? TeachMethod::Minimum : TeachMethod::Average;
    m_input.offset = w.offset->value();
    m_input.tolerance = w.simplify->isChecked() ? e.tolerance->value() : TeachFinestTolerance;
    const TeachResult result = TeachContour(m_input);
    // These copies are needed because endCapture() clears m_captureCase and replaces m_input,
    // while the preview and the status texts still use the values.
    const int taughtCase = m_captureCase;
    const double offset = m_input.offset;
    const double asked = m_input.tolerance;
    endCapture();
    if (result.corners.isEmpty()) {
        showStatus(output, [result, offset] { return failureText(result, offset); });
        // The warning reuses the status text just made, so both read the same. The capture has
        // already ended, so a revolution arriving meanwhile is not added to it.
        showWarning(window(), tr("Teaching"), e.status->text());
        return;
    }
    m_taught = result.corners;
    m_taughtCase = taughtCase;
    m_taughtOutput = output;
    // The corner limit takes precedence: when it applies, the raised tolerance is not reported
    // separately. In that second text %2 stands before %1, but arg() fills the lowest number
    // first, so the asked tolerance is passed before the used one.
    showStatus(output, [corners = m_taught.size(), result, asked] {
        QString text = tr("Corners taught: %1, from %2 rays.").arg(corners).arg(result.rayCount);
        if (result.noEchoRays > 0)
            text += QLatin1Char(' ')
                + tr("Rays without echo: %1; they claim nothing.").arg(result.noEchoRays);
        if (result.cornerLimited)
            text += QLatin1Char(' ')
                + tr("Simplified to %1 mm to stay within %2 corners.")
                      .arg(qRound(result.toleranceUsed))
                      .arg(MaxPolygonPoints);
        else if (result.toleranceRaised)
            text += QLatin1Char(' ')
                + tr("The area follows the contour within %2 mm on 95 % of the rays, not %1 mm: "
                     "it keeps the offset from every measured point, and points that scatter or "
                     "stand in front of the contour take it farther.")
                      .arg(qRound(asked))
                      .arg(qRound(result.toleranceUsed));
        return text;
    });

    QPainterPath path;
    QPolygonF outline;
    // The corners do not include the sensor itself, so the outline starts and ends at the origin
    // to show the area closed there.
    outline.append(QPointF(0, 0));
    for (const QPoint &p : m_taught)
        outline.append(ScenePosition(p));
    outline.append(QPointF(0, 0));
    path.addPolygon(outline);
    // The item is created with the first result and reused afterwards; discardPreview() takes it
    // out of the scene without deleting it.
    if (!m_preview) {
        m_preview = new UnhitItem<QGraphicsPathItem>;
        m_preview->setZValue(5.5);
        m_preview->setBrush(QColor(200, 0, 160, 70));
        QPen pen(QColor(200, 0, 160));
        pen.setCosmetic(true);
        pen.setWidth(2);
        m_preview->setPen(pen);
    }
    m_preview->setPath(path);
    if (!m_preview->scene())
        m_view->scene()->addItem(m_preview);
    // Needs m_taught and m_taughtOutput set, as above, to reveal Apply and Discard. It precedes
    // setFocus() because the Apply button was hidden until now.
    showIdle();
    // So that Space or Return applies it, as for a dialog's default button.
    e.apply->setFocus();
}

// The switch has no default, so compilers can warn when a new failure kind is not handled. Kinds
// without a text of their own end at the last message, so the result is not empty.
QString TeachForm::failureText(const TeachResult &result, double offset)
{
    switch (result.failure) {
    case TeachFailure::NoEchoInRegion:
        return tr("No echo inside the region: nothing was taught.");
    case TeachFailure::OffsetBeyondEchoes:
        return tr("The distance offset of %1 mm reaches beyond every echo inside the region: "
                  "nothing was taught.")
            .arg(qRound(offset));
    case TeachFailure::SingleRay:
        return tr("No two neighbouring rays have an echo inside the region: nothing was taught.");
    case TeachFailure::NoRoom:
        return tr("Kept %1 mm clear of every measured point, the area would reach less than %2 mm "
                  "from the sensor: nothing was taught.")
            .arg(qRound(offset))
            .arg(qRound(TeachShortestReach));
    case TeachFailure::None:
    case TeachFailure::TooRagged:
        break;
    }
    return tr("The contour is too ragged for %1 corners: nothing was taught.")
        .arg(MaxPolygonPoints);
}

// Resets the capture whatever its outcome. It leaves the status text alone, so callers may set
// that before or after, but must save the output, case and input they still need.
void TeachForm::endCapture()
{
    m_captureOutput = -1;
    m_captureCase = -1;
    m_input = TeachInput();
    showIdle();
}

void TeachForm::cancelCapture()
{
    if (capturing()) {
        showStatus(m_captureOutput, [] { return tr("Teaching cancelled. Nothing was changed."); });
        endCapture();
    }
}

void TeachForm::linkLost()
{
    const int output = m_captureOutput;
    // Comes before endCapture(), whose refresh reuses m_live: the start buttons then stay
    // disabled. A waiting preview is kept and can still be applied without a link.
    setLiveData(false);
    if (output < 0)
        return;
    endCapture();
    showStatus(output,
               [] { return tr("The link was lost during teaching. Nothing was changed."); });
    showWarning(window(), tr("Teaching"), m_extra[output].status->text());
}

// The taught case must be current, and on a mismatch the preview is kept so the user can switch
// back and try again. The output need not be current, since the polygon goes to m_taughtOutput.
void TeachForm::applyPreview()
{
    if (!previewing())
        return;
    if (m_project->clampedCurrentCase() != m_taughtCase) {
        showWarning(window(), tr("Teaching"),
                    tr("The taught area belongs to case %1: choose that case to apply it.")
                        .arg(m_taughtCase));
        return;
    }
    // The snapshot has to hold the old shape, so a receiver must act before emit returns, as a
    // direct connection does; a queued one would run after the polygon is written.
    if (m_project->undoSnapshotBehind(m_taughtCase))
        emit snapshotDue();
    CaseArea &area = m_project->Cases[m_taughtCase];
    area.shape(m_taughtOutput) = Polygon;
    area.coords(m_taughtOutput) = m_taught;
    m_project->Modified = true;
    // Only after the corners are copied, because this clears m_taught and m_taughtOutput.
    // applied() follows last, so its receivers find the project updated and the preview gone.
    discardPreview();
    emit applied();
}

// Harmless without a preview, which lets start() call it unconditionally. Removing the item from
// the scene hands ownership back to this object, which keeps it for the next result.
void TeachForm::discardPreview()
{
    m_taught.clear();
    m_taughtCase = -1;
    m_taughtOutput = -1;
    if (m_preview && m_preview->scene())
        m_preview->scene()->removeItem(m_preview);
    showIdle();
}
