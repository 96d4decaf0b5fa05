#pragma once

// The live data table: one row per 0.5 degree step of a scan, with the step number, the
// distance and the intensity. Refreshed whenever a scan's distances or intensities arrive.
//
// Owns nothing: the scan record and the table widget outlive this object.

#include "model/records.h"

#include <QObject>

class QTableWidget;

class DATA_TABLE : public QObject
{
    Q_OBJECT

public:
    // Lays the table out (columns, widths, 540 rows, read-only row selection) and fills the
    // step column once.
    DATA_TABLE(SCAN_STORE *Store, QTableWidget *Table);

public slots:
    // Shows the stored distances and intensities as they are, without scaling.
    void DataTableWidgetDisplay();

public:
    // The record shown from the next refresh on (a replay shows its own); not owned.
    void setStore(SCAN_STORE *Store) { m_store = Store; }

private:
    SCAN_STORE *m_store;
    QTableWidget *m_table;
};
