#pragma once

// Keeps the six coordinate tables of the editing dock (Cartesian and polar, per output) in
// step with the point lists of the current case. Typed values are rounded and constrained by
// the rules of geometry/coord_math.h, written into the project and announced with
// CoordTableEditSignal(). Refilling a table cuts its itemChanged connection first, so it never
// re-enters the edit slots. Cells whose value the sensor's frames cannot carry (see
// protocol/wire_range.h), corners the sensor does not get because another one lies in their
// direction and corners outside the device's field (protocol/send_marks.h) are shown red with
// the reason as their tip; the project keeps the value.
// Owns neither the tables nor the project; both must outlive it.
// Derives from QTableWidget only to act as the tables' event filter; it is never shown.

#include <QTableWidget>
#include <array>

struct AREA_PROJECT;

class COORD_TABLE : public QTableWidget
{
    Q_OBJECT

public:
    COORD_TABLE(AREA_PROJECT *Project, QTableWidget *CoordTableOut1, QTableWidget *CoordTableOut2,
                QTableWidget *CoordTableOut3, QTableWidget *PolarTableOut1,
                QTableWidget *PolarTableOut2, QTableWidget *PolarTableOut3);

    // Installs the translation of the window's language value (1 English, anything else
    // Chinese), then writes the headers again and refills the tables so the tips of marked
    // cells follow. The main window's language slots call it.
    void SetLanguage(int Language);

    // Delete removes the current corner of a polygon; every other key is swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void CoordTableEditSignal();

public slots:
    // "Widge" reads "widget": refills all six tables from the current case.
    void CoordTableWidgeUpdate();
    // The same once the events already waiting are handled, however often it is called until
    // then: a dragged corner reports many moves per frame, the tables need to show the last.
    // A refill in between makes the waiting one unnecessary.
    void CoordTableWidgeUpdateSoon();

private slots:
    // One slot per table; each only says which table it stands for.
    void CoordTable1EditSlots(QTableWidgetItem *Item) { editCell(0, false, Item); }
    void CoordTable2EditSlots(QTableWidgetItem *Item) { editCell(1, false, Item); }
    void CoordTable3EditSlots(QTableWidgetItem *Item) { editCell(2, false, Item); }
    void PolarTable1EditSlots(QTableWidgetItem *Item) { editCell(0, true, Item); }
    void PolarTable2EditSlots(QTableWidgetItem *Item) { editCell(1, true, Item); }
    void PolarTable3EditSlots(QTableWidgetItem *Item) { editCell(2, true, Item); }

private:
    QTableWidget *tableOf(int output, bool polar) const;
    void editCell(int output, bool polar, QTableWidgetItem *item);
    // Appends a corner to a polygon unless the sensor could not carry it; false (and the user
    // told why) when refused.
    bool appendCorner(int output, const QPoint &corner, QTableWidget *table);
    void deleteCorner(int output, QTableWidget *table);
    void refreshOutput(int output);
    void refreshTable(int output, bool polar);
    void connectTable(int output, bool polar);
    void setHeaders();

    AREA_PROJECT *m_project;
    std::array<QTableWidget *, 3> m_xyTables;
    std::array<QTableWidget *, 3> m_polarTables;
    std::array<QMetaObject::Connection, 3> m_xyConnections;
    std::array<QMetaObject::Connection, 3> m_polarConnections;
    bool m_updatePending = false;
};
