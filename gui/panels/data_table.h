#pragma once

// The live data table: one row per sample of the last scan, with the step number, the
// distance and the intensity, and over Ethernet the direction of the sample. A serial scan
// has its 540 rows of 0.5 degree steps; a point-cloud revolution as many rows as it holds.
// Refreshed whenever a scan's distances or intensities arrive; the time stamp above it
// tells when.
//
// Owns nothing: the scan record, the table widget and the time stamp label outlive this
// object.

#include "model/records.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QTableWidget;

class DATA_TABLE : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // Lays the table out for the record's connection type (columns, widths, rows, read-only
    // row selection), without values.
    DATA_TABLE(SCAN_STORE *Store, QTableWidget *Table, QLabel *Timestamp = nullptr);

public slots:
    // Shows the scan of the record's connection type as it is stored, without scaling, and
    // stamps the time. Every cell shows its new value at once, but only the cells in view
    // whose value changed are repainted, in one viewport update; a cell's text is made only
    // when it is painted or asked for.
    void DataTableWidgetDisplay();
    // Shows no scan, laid out for the record's connection type: the link or its type changed
    // and what was shown no longer comes from the sensor.
    void clearValues();

public:
    // The record shown from the next refresh on (a replay shows its own); not owned.
    void setStore(SCAN_STORE *Store) { m_store = Store; }
    // What stamps a refresh; the wall clock unless set (a replay stamps the recorded time).
    void setClock(Clock clock);
    // The headers and the time stamp in the current language.
    void retranslate();

private:
    struct Shown;
    class ValueCell;

    void layOut(bool ethernet, int rows);
    void fitEthernetColumns();
    void showTimestamp();

    SCAN_STORE *m_store;
    QTableWidget *m_table;
    QLabel *m_timestamp;
    Clock m_clock;
    QDateTime m_stamp;
    // The values the cells show, shared with them.
    std::shared_ptr<Shown> m_shown;
};
