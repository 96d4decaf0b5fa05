#pragma once

// The live data table: one row per 0.5 degree step of a scan, with the step number, the
// distance and the intensity. Refreshed whenever a scan's distances or intensities arrive.
//
// Owns nothing: the scan record and the table widget outlive this object.

#include "model/records.h"

#include <QObject>

#include <memory>
#include <vector>

class QTableWidget;

class DATA_TABLE : public QObject
{
    Q_OBJECT

public:
    // Lays the table out (columns, widths, 540 rows, read-only row selection) and fills the
    // step column once.
    DATA_TABLE(SCAN_STORE *Store, QTableWidget *Table);

public slots:
    // Shows the stored distances and intensities as they are, without scaling. Every cell
    // takes its new value at once (item texts are always current), but only the visible
    // cells whose value changed are repainted, in one viewport update; the texts of rows out
    // of view are made when they are scrolled into view.
    void DataTableWidgetDisplay();

public:
    // The record shown from the next refresh on (a replay shows its own); not owned.
    void setStore(SCAN_STORE *Store) { m_store = Store; }

private:
    class ValueCell;

    SCAN_STORE *m_store;
    QTableWidget *m_table;
    // The distance and intensity cells, row by row; a deleted cell leaves a null.
    std::shared_ptr<std::vector<ValueCell *>> m_cells;
};
