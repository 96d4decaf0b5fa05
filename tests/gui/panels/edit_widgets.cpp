/*
 * Builds a window of named widgets for the panel tests to work on: the parameter boxes, one tab
 * page per output with its shape buttons and two coordinate tables, then the area table and the
 * clipboard actions. The tables get no rows or columns here. The members are plain pointers to
 * objects owned by the window, so they are valid only as long as the EditWidgets lives.
 * controlWidgets hands the same pointers on, so a test and the control it drives see the same
 * widgets.
 */
#include "edit_widgets.h"

#include <QVBoxLayout>

namespace {

// The entries are the numbers from 0 to items - 1, so an index equals its text: 26 items give 0 to
// 25.
QComboBox *combo(QWidget *parent, const char *name, int items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (int i = 0; i < items; ++i)
        box->addItem(QString::number(i));
    return box;
}

QSpinBox *spin(QWidget *parent, const char *name, int limit)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range is symmetric: a limit of 180 allows -180 to 180.
    box->setRange(-limit, limit);
    return box;
}

} // namespace

// The project is declared before the window, so on destruction the widgets go first, while the
// project still exists.
EditWidgets::EditWidgets()
    : project(std::make_unique<AREA_PROJECT>())
{
    auto *layout = new QVBoxLayout(&window);
    areaEditTab = new QTabWidget(&window);
    areaEditTab->setObjectName(QStringLiteral("AreaEditTab"));
    layout->addWidget(areaEditTab);
    openDelay = combo(&window, "Area_OpenDelay", 26);
    closeDelay = combo(&window, "Area_CloseDelay", 26);
    hysteresis = combo(&window, "Area_Hysteresis", 11);
    detectionSize = combo(&window, "Area_DetectionSize", 10);
    steerMin = spin(&window, "SteerMinDgree", 180);
    steerMax = spin(&window, "SteerMaxDgree", 180);
    speedMin = spin(&window, "VehicleMinSpeed", 300);
    speedMax = spin(&window, "VehicleMaxSpeed", 300);
    optionMode = combo(&window, "VehicleOptionMode", 5);
    for (QWidget *w :
         std::initializer_list<QWidget *> {openDelay, closeDelay, hysteresis, detectionSize,
                                           steerMin, steerMax, speedMin, speedMax, optionMode})
        layout->addWidget(w);

    // The order must match the shape constants, because controlWidgets indexes the buttons by
    // them. The text also forms the object name: output 0 with kind 1 gives "ButtonArcOut1".
    static const char *const kinds[6] = {"Polygon", "Arc", "Rectangle", "Straight", "Fan", "Ratio"};
    for (int output = 0; output < OutputCount; ++output) {
        const QString suffix = QStringLiteral("Out%1").arg(output + 1);
        // Created without a parent; addTab below hands the page to the tab widget.
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        for (int kind = 0; kind < 6; ++kind) {
            auto *button = new QToolButton(page);
            button->setObjectName(QStringLiteral("Button%1%2").arg(kinds[kind], suffix));
            pageLayout->addWidget(button);
            shapeButtons[output][kind] = button;
        }
        xyTables[output] = new QTableWidget(page);
        xyTables[output]->setObjectName(QStringLiteral("CoordTableWidget") + suffix);
        polarTables[output] = new QTableWidget(page);
        polarTables[output]->setObjectName(QStringLiteral("PolarTableWidge") + suffix);
        pageLayout->addWidget(xyTables[output]);
        pageLayout->addWidget(polarTables[output]);
        areaEditTab->addTab(page, QStringLiteral("TableArea") + suffix);
    }

    areaTable = new QTableWidget(&window);
    areaTable->setObjectName(QStringLiteral("AreaTableWidget"));
    layout->addWidget(areaTable);
    copy = new QAction(QStringLiteral("Copy"), &window);
    cut = new QAction(QStringLiteral("Cut"), &window);
    paste = new QAction(QStringLiteral("Paste"), &window);
    remove = new QAction(QStringLiteral("Delete"), &window);
    window.resize(600, 900);
}

QPoint EditWidgets::cellCentre(QTableWidget *table, int row, int column) const
{
    // The point is in viewport coordinates and moves with scrolling, so scroll first and send the
    // click to the viewport, not to the table.
    return table->visualRect(table->model()->index(row, column)).center();
}

EDIT_CONTROL::Widgets EditWidgets::controlWidgets() const
{
    // Picks the buttons by constant, so the order of ShapeButtons need not be the order of the
    // array.
    const auto shapes = [this](int output) {
        const auto &b = shapeButtons[output];
        return EDIT_CONTROL::ShapeButtons {b[Polygon],  b[Arc], b[Rectangle],
                                           b[Straight], b[Fan], b[Ratio]};
    };
    // Filled by position: neighbours of one type, such as steerMin and steerMax, could be swapped
    // without the compiler noticing.
    return {areaEditTab, openDelay, closeDelay, hysteresis, detectionSize, steerMin, steerMax,
            speedMin,    speedMax,  optionMode, shapes(0),  shapes(1),     shapes(2)};
}
