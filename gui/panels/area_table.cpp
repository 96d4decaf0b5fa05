/*
 * Keeps the list of cases in step with the project and runs the editing steps that act on a whole
 * case. Each step changes the project first and then emits EditAreaDataSignal, which is also
 * connected to the repaint of the thumbnails here. Undo works on one list of snapshots and one
 * position per case: recordSnapshot() adds to the list, while undo and redo only move the position
 * and copy the snapshot found there back into the case.
 */
#include "panels/area_table.h"

#include "dialogs/user_prompts.h"
#include "model/records.h"
#include "scene/paint_table.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

AREA_TABLE::AREA_TABLE(AREA_PROJECT *Project, QTableWidget *AreaTable, QAction *Copy, QAction *Cut,
                       QAction *Paste, QAction *Delete)
    : m_project(Project)
    , m_table(AreaTable)
    , m_menu(new QMenu(this))
    , m_menuActions {Copy, Cut, Paste, Delete}
{
    m_table->setColumnCount(3);
    m_table->setRowCount(CaseCount);
    m_table->horizontalHeader()->setVisible(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy the table would not emit customContextMenuRequested, which opens the
    // menu.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The edited mark is a thin strip, narrower than the style's default minimum.
    m_table->horizontalHeader()->setMinimumSectionSize(10);
    m_table->setColumnWidth(0, 40);
    m_table->setColumnWidth(1, 10);
    const QFont numberFont(QStringLiteral("times"), 18, 10);
    for (int row = 0; row < CaseCount; ++row) {
        m_table->setRowHeight(row, 100);
        // Cases are numbered from 0, so the text equals the row and the case index.
        auto *number = new QTableWidgetItem(QString::number(row));
        number->setForeground(QBrush(Qt::blue));
        number->setFont(numberFont);
        m_table->setItem(row, 0, number);
    }

    connect(m_table, &QTableWidget::cellClicked, this, &AREA_TABLE::AreaTableClickChangeSlots);
    connect(m_table, &QWidget::customContextMenuRequested, this, &AREA_TABLE::AreaTableMenuEvent);
    for (int i = 0; i < CaseCount; ++i)
        m_thumbnails.append(new PAINT_TABLE(i, m_project));
    // Connected before anything can emit it, so each replacement of case data repaints the
    // thumbnails without a call of its own.
    connect(this, &AREA_TABLE::EditAreaDataSignal, this, &AREA_TABLE::AreaTableWidgetAllDisplay);
    AreaTableWidgetAllDisplay();
}

void AREA_TABLE::showThumbnail(int caseIndex)
{
    // The table owns the thumbnails once they are in its cells and may delete them first; the
    // QPointer is then null and the case is skipped.
    PAINT_TABLE *thumbnail = m_thumbnails[caseIndex];
    if (!thumbnail)
        return;
    // Set only once, because giving a cell a widget makes the table delete the one already there,
    // which would be this thumbnail.
    if (m_table->cellWidget(caseIndex, 2) != thumbnail)
        m_table->setCellWidget(caseIndex, 2, thumbnail);
    thumbnail->update();
}

void AREA_TABLE::AreaTableWidgetAllDisplay()
{
    for (int i = 0; i < CaseCount; ++i)
        showThumbnail(i);
}

void AREA_TABLE::AreaTableWidgetCurDisplay()
{
    showThumbnail(m_project->clampedCurrentCase());
}

void AREA_TABLE::markEdited(const QColor &colour)
{
    // setItem() takes ownership and deletes the cell's former item, so a new mark each time leaves
    // nothing behind.
    auto *mark = new QTableWidgetItem;
    mark->setBackground(QBrush(colour));
    m_table->setItem(m_project->clampedCurrentCase(), 1, mark);
}

void AREA_TABLE::SetEditAreaTableDisplay()
{
    markEdited(Qt::green);
}

void AREA_TABLE::ResetEditAreaTableDisplay()
{
    markEdited(Qt::white);
}

void AREA_TABLE::AreaTableClickChangeSlots(int Row, int Column)
{
    Q_UNUSED(Column)
    if (Row == m_project->CurrentCase)
        return;
    // The new case is stored before the signal, so that slots already find it as the current one.
    // A click on the current row ends above and emits nothing.
    m_project->CurrentCase = qMin(Row, CaseCount - 1);
    AreaTableWidgetAllDisplay();
    emit AreaTableIndexChange();
}

// Adding an action that the menu already holds moves it instead of doubling it, so filling the
// menu at each opening keeps four entries.
void AREA_TABLE::AreaTableMenuEvent(QPoint pos)
{
    Q_UNUSED(pos)
    m_menu->addActions(m_menuActions);
    // popup() rather than exec(): the actions do the work, nothing waits for the choice.
    m_menu->popup(QCursor::pos());
}

void AREA_TABLE::CopyAreaTableData()
{
    m_project->Clipboard = m_project->currentCase();
}

void AREA_TABLE::CutAreaTableData()
{
    m_project->Modified = true;
    // A reference into the project: the clipboard has to take its copy before the default case
    // overwrites it.
    CaseArea &current = m_project->currentCase();
    m_project->Clipboard = current;
    current = m_project->DefaultCase;
    emit EditAreaDataSignal();
}

void AREA_TABLE::PasteAreaTableData()
{
    m_project->Modified = true;
    m_project->currentCase() = m_project->Clipboard;
    emit EditAreaDataSignal();
}

void AREA_TABLE::deleteCase(int caseIndex)
{
    // Edits not yet recorded would be lost to undo, so they get a snapshot first. If the newest
    // state is already in the history, only the empty case is added and one undo brings the
    // content back.
    if (m_project->undoSnapshotBehind(caseIndex))
        recordSnapshot(caseIndex);
    m_project->Cases[caseIndex] = m_project->DefaultCase;
    recordSnapshot(caseIndex);
}

void AREA_TABLE::DeleteAreaTableData()
{
    m_project->Modified = true;
    deleteCase(m_project->clampedCurrentCase());
    emit EditAreaDataSignal();
}

void AREA_TABLE::DeleteAllAreaTableData()
{
    const int answer = UserPrompts::current().message(
        m_table, UserPrompts::Icon::Warning, tr("Delete All"),
        tr("Delete the areas and parameters of all 64 cases?\nUndo brings back each case on its "
           "own."),
        {tr("Delete All"), tr("Cancel")}, 1);
    if (answer != 0)
        return;
    m_project->Modified = true;
    m_project->clampedCurrentCase();
    // Each case gets its own snapshots, which is why one undo restores one case only.
    for (int c = 0; c < CaseCount; ++c)
        deleteCase(c);
    emit EditAreaDataSignal();
}

void AREA_TABLE::UndoAreaTableData()
{
    m_project->Modified = true;
    const int c = m_project->clampedCurrentCase();
    // The position names the snapshot that the case matches. At 0 there is no older one, and the
    // case stays as it is.
    int &position = m_project->UndoIndex[c];
    if (position > 0) {
        --position;
        m_project->Cases[c] = m_project->UndoHistory[c][position];
    }
    emit EditAreaDataSignal();
}

void AREA_TABLE::RedoAreaTableData()
{
    m_project->Modified = true;
    const int c = m_project->clampedCurrentCase();
    int &position = m_project->UndoIndex[c];
    // A newer snapshot exists only after an undo: with 4 snapshots, position 2 can go on to 3, but
    // position 3 is the end.
    if (position + 1 < m_project->UndoHistory[c].size()) {
        ++position;
        m_project->Cases[c] = m_project->UndoHistory[c][position];
    }
    emit EditAreaDataSignal();
}

// Appends the case as it is now and makes it the current position. With 5 snapshots and position 2
// the last two go, the new one becomes the fourth and the position 3.
void AREA_TABLE::recordSnapshot(int caseIndex)
{
    QList<CaseArea> &history = m_project->UndoHistory[caseIndex];
    int &position = m_project->UndoIndex[caseIndex];
    // A new change after undo discards the steps that could have been redone.
    while (position < history.size() - 1)
        history.removeLast();
    // At the limit the oldest snapshot makes room, so the length stays the same and the earliest
    // state can no longer be reached by undo.
    if (history.size() >= MaxUndoSnapshots)
        history.removeFirst();
    history.append(m_project->Cases[caseIndex]);
    position = history.size() - 1;
}

void AREA_TABLE::SaveUndoAreaTableData()
{
    m_project->Modified = true;
    recordSnapshot(m_project->clampedCurrentCase());
}

void AREA_TABLE::SaveAllUndoAreaTableData()
{
    m_project->Modified = true;
    recordAllCases();
}

void AREA_TABLE::recordAllCases()
{
    for (int c = 0; c < CaseCount; ++c)
        recordSnapshot(c);
}
