#pragma once

// The list of the 64 cases in the editing dock: number, edited mark and thumbnail per row.
// A click makes a case current; copy, cut, paste and delete work on whole cases through the
// project's clipboard; every recorded change can be undone and redone per case (at most 100
// snapshots each). Owns neither the table, the actions nor the project; all must outlive it.
// Derives from QTableWidget only to serve as a QObject beside the real table; never shown.

#include <QPointer>
#include <QTableWidget>
#include <QVector>

struct AREA_PROJECT;
class PAINT_TABLE;
class QAction;
class QMenu;

class AREA_TABLE : public QTableWidget
{
    Q_OBJECT

public:
    // The thumbnails go into the table's third column, which takes them over.
    AREA_TABLE(AREA_PROJECT *Project, QTableWidget *AreaTable, QAction *Copy, QAction *Cut,
               QAction *Paste, QAction *Delete);

signals:
    // The data of the current case or of all cases was replaced.
    void EditAreaDataSignal();
    // Another case became current.
    void AreaTableIndexChange();

public slots:
    void SetEditAreaTableDisplay();
    void ResetEditAreaTableDisplay();
    void AreaTableWidgetAllDisplay();
    void AreaTableWidgetCurDisplay();
    void CopyAreaTableData();
    void CutAreaTableData();
    void PasteAreaTableData();
    void DeleteAreaTableData();
    void DeleteAllAreaTableData();
    void UndoAreaTableData();
    void RedoAreaTableData();
    // Records the current case as the newest snapshot of its history.
    void SaveUndoAreaTableData();
    // Records every case, as after a project was opened.
    void SaveAllUndoAreaTableData();
    // The same without counting as a change: after the cases were read from the sensor.
    void recordAllCases();

private slots:
    void AreaTableMenuEvent(QPoint pos);
    void AreaTableClickChangeSlots(int Row, int Column);

private:
    void recordSnapshot(int caseIndex);
    // Empties a case so that undo brings it back: what it held is recorded first unless it is
    // its current snapshot already, and the empty case after.
    void deleteCase(int caseIndex);
    void showThumbnail(int caseIndex);
    void markEdited(const QColor &colour);

    AREA_PROJECT *m_project;
    QTableWidget *m_table;
    QVector<QPointer<PAINT_TABLE>> m_thumbnails;
    QMenu *m_menu;
    QList<QAction *> m_menuActions;
};
