#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

class QDockWidget;
class QScrollArea;
class QTableWidget;

// Keeps what the docks hold readable in every language: combo boxes follow their longest item
// (after a language switch too), every scroll area of a dock is as wide as its contents ask, so
// only vertical scrolling remains, every table shows all its columns, and a text that still
// lacks room shows in full as a tool tip. The docks widen and the field view takes what is left.
// Built once by the main window after the panels have set up their widgets; the docks must
// outlive it.
class DockFit : public QObject
{
    Q_OBJECT

public:
    explicit DockFit(const QList<QDockWidget *> &docks, QObject *parent = nullptr);

    // On a screen too narrow for every dock at its contents' width, no scroll area or table
    // claims more than a third of the screen's width; it scrolls sideways instead, so the
    // window still fits the screen and everything stays reachable.
    void setScreenWidth(int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitAll();
    void fitScrollArea(QScrollArea *area);
    void fitTable(QTableWidget *table);

    QList<QScrollArea *> m_areas;
    QList<QTableWidget *> m_tables;
    int m_widest = QWIDGETSIZE_MAX;
};
