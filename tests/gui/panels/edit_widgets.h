#pragma once

// The editing dock's widgets as the window form builds them (names, item counts, ranges),
// without the rest of the window, plus a project of their own so tests never share state.

#include "model/records.h"
#include "panels/edit_control.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

struct EditWidgets
{
    EditWidgets();

    QPoint cellCentre(QTableWidget *table, int row, int column) const;
    // The widgets an EDIT_CONTROL over this dock is handed.
    EDIT_CONTROL::Widgets controlWidgets() const;

    std::unique_ptr<AREA_PROJECT> project;
    QWidget window;
    QTabWidget *areaEditTab;
    QComboBox *openDelay;
    QComboBox *closeDelay;
    QComboBox *hysteresis;
    QComboBox *detectionSize;
    QSpinBox *steerMin;
    QSpinBox *steerMax;
    QSpinBox *speedMin;
    QSpinBox *speedMax;
    QComboBox *optionMode;
    // Per output: Polygon, Arc, Rectangle, Straight, Fan, Ratio.
    std::array<std::array<QToolButton *, 6>, 3> shapeButtons;
    std::array<QTableWidget *, 3> xyTables;
    std::array<QTableWidget *, 3> polarTables;
    QTableWidget *areaTable;
    QAction *copy;
    QAction *cut;
    QAction *paste;
    QAction *remove;
};
