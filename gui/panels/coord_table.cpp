/*
 * Shows the corners of the current case in two tables per output, one in x and y and one in
 * distance and angle, and takes edits from either. An edit changes the point in the project, and
 * both tables of that output are then rebuilt from it, so the tables never hold data of their own.
 * While a table is rebuilt its itemChanged connection is cut, since filling cells would otherwise
 * look like typing. Cells whose values cannot be sent are marked at the end of each rebuild.
 */
#include "panels/coord_table.h"

#include "dialogs/user_prompts.h"
#include "geometry/coord_math.h"
#include "model/language.h"
#include "model/records.h"
#include "panels/value_mark.h"
#include "protocol/send_marks.h"
#include "protocol/wire_range.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

using EditSlot = void (COORD_TABLE::*)(QTableWidgetItem *);

// The roles a cell marked as unsendable carries beyond its text.
constexpr int MarkRoles[] = {Qt::ForegroundRole, Qt::BackgroundRole, Qt::ToolTipRole};

// Gives a row its texts, unmarked. Cells that exist are changed in place and only where they
// differ: while a corner is dragged one row of a hundred changes, and replacing every item
// had the view look up and repaint each of them.
void setRow(QTableWidget *table, int row, const QString &number, const QString &first,
            const QString &second)
{
    const QString *texts[] = {&number, &first, &second};
    for (int column = 0; column < 3; ++column) {
        QTableWidgetItem *item = table->item(row, column);
        if (!item) {
            table->setItem(row, column, new QTableWidgetItem(*texts[column]));
            continue;
        }
        // Setting a text makes the table report a change even if it is the same, so equal texts
        // are left alone.
        if (item->text() != *texts[column])
            item->setText(*texts[column]);
        // Takes off a mark from an earlier fill. markUnsendable() only adds marks, so without this
        // a corrected corner would stay red.
        for (int role : MarkRoles) {
            if (item->data(role).isValid())
                item->setData(role, QVariant());
        }
    }
}

void setUpTable(QTableWidget *table)
{
    table->setColumnCount(3);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setColumnWidth(0, 40);
    table->setColumnWidth(1, 80);
    table->setRowCount(1);
    setRow(table, 0, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
}

// The cells that show the value a problem is about. A corner out of range is always too far
// from the sensor; a negative dependent value shows as a distance pointing backwards.
QVector<int> markedColumns(WireField field, bool polar)
{
    // Column 1 is x in one table and the distance in the other, column 2 is y or the angle. A
    // CornerY problem therefore marks column 2 in the x/y table but column 1 in the polar one. A
    // field not listed marks no cell.
    switch (field) {
    case WireField::CornerX:
        return {1};
    case WireField::CornerY:
        return {polar ? 1 : 2};
    case WireField::ArcRadius:
        return polar ? QVector<int> {1} : QVector<int> {1, 2};
    case WireField::StraightValue:
    case WireField::FanValue:
    case WireField::RatioValue:
        return polar ? QVector<int> {1, 2} : QVector<int> {2};
    default:
        return {};
    }
}

// Red, with the reason as the tip: the project keeps the value; write all refuses what the
// wire cannot carry and leaves out a corner in the direction of another.
void markUnsendable(QTableWidget *table, int output, bool polar,
                    const QList<WireRangeProblem> &problems, const QList<CornerMark> &marks)
{
    // Reasons are gathered per cell before anything is painted. A corner can have several
    // problems, and setting the tip for each in turn would keep only the last.
    QHash<QTableWidgetItem *, QStringList> reasons;
    const auto mark = [&](int row, const QVector<int> &columns, const QString &reason) {
        for (int column : columns) {
            // A problem may name a point for which the table has no cell; it is passed over.
            if (QTableWidgetItem *item = table->item(row, column))
                reasons[item].append(reason);
        }
    };
    // Both lists cover the whole case, so the entries of other outputs are filtered out here and
    // in the next loop.
    for (const WireRangeProblem &problem : problems) {
        if (problem.output == output)
            mark(problem.point, markedColumns(problem.field, polar), wireRangeProblemText(problem));
    }
    for (const CornerMark &corner : marks) {
        if (corner.output != output)
            continue;
        // Beyond the field a corner is too far from the sensor, which the distance shows.
        const bool distanceOnly = corner.kind == CornerMarkKind::OutsideField && polar;
        mark(corner.point, distanceOnly ? QVector<int> {1} : QVector<int> {1, 2},
             cornerMarkText(corner));
    }
    // A cell with two reasons gets them as two lines of one tip.
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it) {
        it.key()->setForeground(QColor(Qt::red));
        it.key()->setBackground(markedValueGround());
        it.key()->setToolTip(it.value().join(QLatin1Char('\n')));
    }
}

} // namespace

COORD_TABLE::COORD_TABLE(AREA_PROJECT *Project, QTableWidget *CoordTableOut1,
                         QTableWidget *CoordTableOut2, QTableWidget *CoordTableOut3,
                         QTableWidget *PolarTableOut1, QTableWidget *PolarTableOut2,
                         QTableWidget *PolarTableOut3)
    : m_project(Project)
    , m_xyTables {{CoordTableOut1, CoordTableOut2, CoordTableOut3}}
    , m_polarTables {{PolarTableOut1, PolarTableOut2, PolarTableOut3}}
{
    for (int output = 0; output < OutputCount; ++output) {
        setUpTable(m_xyTables[output]);
        setUpTable(m_polarTables[output]);
        // Lets eventFilter() see the Delete key while one of the tables has the focus.
        m_xyTables[output]->installEventFilter(this);
        m_polarTables[output]->installEventFilter(this);
        // Makes the first connections; from then on refreshTable() cuts and renews them in pairs.
        connectTable(output, false);
        connectTable(output, true);
    }
    setHeaders();
}

void COORD_TABLE::SetLanguage(int Language)
{
    // The language is installed first, because the headers and the tips below are fetched in
    // whatever language is in force.
    useLanguage(windowLanguage(Language));
    setHeaders();
    // Only the tips of marked cells speak; the cells themselves stay as they are.
    const CaseArea &area = m_project->currentCase();
    const QList<WireRangeProblem> problems
        = findWireRangeProblems(m_project->clampedCurrentCase(), area);
    const QList<CornerMark> marks = findCornerMarks(area, m_project->FieldWidth);
    for (int output = 0; output < OutputCount; ++output) {
        markUnsendable(m_xyTables[output], output, false, problems, marks);
        markUnsendable(m_polarTables[output], output, true, problems, marks);
    }
}

void COORD_TABLE::setHeaders()
{
    const QStringList xyHeaders {tr("Point"), tr("X [mm]"), tr("Y [mm]")};
    const QStringList polarHeaders {tr("Point"), tr("R [mm]"), tr("Th [deg]")};
    for (int output = 0; output < OutputCount; ++output) {
        m_xyTables[output]->setHorizontalHeaderLabels(xyHeaders);
        m_polarTables[output]->setHorizontalHeaderLabels(polarHeaders);
    }
}

QTableWidget *COORD_TABLE::tableOf(int output, bool polar) const
{
    return polar ? m_polarTables[output] : m_xyTables[output];
}

// Joins a table to the slot of its output and keeps the handle, which refreshTable() needs to cut
// exactly this connection. Calling it twice without a disconnect between would run the slot twice
// per edit and lose the first handle.
void COORD_TABLE::connectTable(int output, bool polar)
{
    // The slots are indexed by output, so their order must follow that of the tables.
    static const EditSlot xySlots[3]
        = {&COORD_TABLE::CoordTable1EditSlots, &COORD_TABLE::CoordTable2EditSlots,
           &COORD_TABLE::CoordTable3EditSlots};
    static const EditSlot polarSlots[3]
        = {&COORD_TABLE::PolarTable1EditSlots, &COORD_TABLE::PolarTable2EditSlots,
           &COORD_TABLE::PolarTable3EditSlots};
    if (polar)
        m_polarConnections[output]
            = connect(m_polarTables[output], &QTableWidget::itemChanged, this, polarSlots[output]);
    else
        m_xyConnections[output]
            = connect(m_xyTables[output], &QTableWidget::itemChanged, this, xySlots[output]);
}

void COORD_TABLE::refreshTable(int output, bool polar)
{
    QTableWidget *table = tableOf(output, polar);
    // From here to connectTable() at the end the table is silent. Otherwise each cell filled below
    // would call the edit slot, which refreshes the table again.
    disconnect(polar ? m_polarConnections[output] : m_xyConnections[output]);

    const CaseArea &area = m_project->currentCase();
    const QList<QPoint> &points = area.coords(output);
    const int count = points.size();
    // Surplus rows and their cells go; rows that remain keep their items, which setRow() then
    // updates in place.
    table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const QPoint &p = points[row];
        if (polar)
            setRow(table, row, QString::number(row + 1), polarDistanceText(p), polarAngleText(p));
        else
            setRow(table, row, QString::number(row + 1), QString::number(p.x()),
                   QString::number(p.y()));
    }
    // A polygon gets one more row of zeros for typing a new corner: with 4 corners there are 5
    // rows, the last numbered 5. Other shapes have a fixed set of points and no such row.
    if (area.shape(output) == Polygon) {
        table->setRowCount(count + 1);
        setRow(table, count, QString::number(count + 1), QStringLiteral("0"), QStringLiteral("0"));
    }
    // Runs after all rows are filled, because setRow() removes marks, and before the table is
    // connected again, because marking also changes items.
    markUnsendable(table, output, polar,
                   findWireRangeProblems(m_project->clampedCurrentCase(), area),
                   findCornerMarks(area, m_project->FieldWidth));

    connectTable(output, polar);
}

void COORD_TABLE::refreshOutput(int output)
{
    refreshTable(output, false);
    refreshTable(output, true);
}

void COORD_TABLE::CoordTableWidgeUpdateSoon()
{
    if (m_updatePending)
        return;
    // Several requests before the event loop runs again share one rebuild: ten calls during a drag
    // step queue a single update. The queued call is dropped by Qt if this object is destroyed
    // first.
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_updatePending)
                CoordTableWidgeUpdate();
        },
        Qt::QueuedConnection);
}

void COORD_TABLE::CoordTableWidgeUpdate()
{
    // Cleared here rather than in the queued call, so that a direct update also settles a waiting
    // one, which then finds the flag down and does nothing.
    m_updatePending = false;
    for (int output = 0; output < OutputCount; ++output)
        refreshTable(output, false);
    for (int output = 0; output < OutputCount; ++output)
        refreshTable(output, true);
}

// Adds a corner to the current case, or warns and returns false when the polygon is full. The
// project is unchanged in that case, and the caller has to restore the table.
bool COORD_TABLE::appendCorner(int output, const QPoint &corner, QTableWidget *table)
{
    QList<QPoint> &points = m_project->currentCase().coords(output);
    if (points.size() >= MaxPolygonPoints) {
        warnCornerLimit(table);
        return false;
    }
    points.append(corner);
    return true;
}

// Handles a change in either kind of table. A row below the number of points edits that corner;
// the row after them adds one when the number typed is not zero.
void COORD_TABLE::editCell(int output, bool polar, QTableWidgetItem *item)
{
    CaseArea &area = m_project->currentCase();
    QList<QPoint> &points = area.coords(output);
    // Everything needed is read from the item now, since the refresh at the end may delete it
    // together with the row for new corners.
    const int row = item->row();
    const int column = item->column();
    const float typed = typedValue(item->text());
    if (row < points.size()) {
        points[row] = polar ? polarEditedPoint(points[row], column, typed)
                            : xyEditedPoint(points[row], column, typed);
        // Moving one point may break the rule of the shape, so the others are adjusted around the
        // edited row before anything is shown.
        applyShapeConstraint(points, area.shape(output), row);
        if (output > 0)
            applyDependentConstraint(area);
    } else if (typed != 0.0f) {
        QPoint corner;
        bool appends = true;
        if (polar)
            appends = polarAppendedPoint(column, typed, corner);
        else
            corner = xyAppendedPoint(column, typed);
        // At the limit the typed number is still in the cell although no corner exists for it; the
        // refresh sets the row back to zeros. No signal follows, as the area did not change.
        if (appends && !appendCorner(output, corner, tableOf(output, polar))) {
            refreshOutput(output);
            return;
        }
    }
    // Both tables are rebuilt, not just the edited one, because the other shows the same corner in
    // its own terms.
    refreshOutput(output);
    emit CoordTableEditSignal();
}

void COORD_TABLE::deleteCorner(int output, QTableWidget *table)
{
    CaseArea &area = m_project->currentCase();
    // Only a polygon can lose a corner; the remaining shapes rely on their number of points.
    if (area.shape(output) != Polygon)
        return;
    QList<QPoint> &points = area.coords(output);
    const int row = table->currentRow();
    // The row for new corners has no point behind it: with 4 corners row 4 ends here.
    if (row >= points.size())
        return;
    if (row >= 0)
        points.removeAt(row);
    refreshOutput(output);
    emit CoordTableEditSignal();
}

bool COORD_TABLE::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QTableWidget::eventFilter(watched, event);
    if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The watched object tells which output is meant. Both tables of an output delete from the
        // same list, where a row has the same index in either.
        for (int output = 0; output < OutputCount; ++output) {
            if (watched == m_xyTables[output] || watched == m_polarTables[output])
                deleteCorner(output, static_cast<QTableWidget *>(watched));
        }
    }
    return true;
}
