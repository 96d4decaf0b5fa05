#include "panels/data_table.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace {
enum Column : int { StepColumn = 0, DistanceColumn = 1, IntensityColumn = 2, ColumnCount = 3 };
constexpr int RowHeight = 22;
constexpr int StepColumnWidth = 40;
constexpr int DistanceColumnWidth = 90;

QTableWidgetItem *valueItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
} // namespace

DATA_TABLE::DATA_TABLE(SCAN_STORE *Store, QTableWidget *Table)
    : m_store(Store)
    , m_table(Table)
{
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({tr("Step"), tr("Distance[mm]"), tr("Intensity")});
    m_table->setRowCount(ScanSamples);
    m_table->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(StepColumn, StepColumnWidth);
    m_table->setColumnWidth(DistanceColumn, DistanceColumnWidth);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Every cell gets its item once; a refresh only changes texts, which keeps the selection
    // and is far cheaper than replacing 1080 items per scan.
    for (int row = 0; row < ScanSamples; ++row) {
        m_table->setItem(row, StepColumn, valueItem(QString::number(row + 1)));
        m_table->setItem(row, DistanceColumn, valueItem(QString()));
        m_table->setItem(row, IntensityColumn, valueItem(QString()));
    }
}

void DATA_TABLE::DataTableWidgetDisplay()
{
    // Qt merges the cell updates into one repaint of the visible rows; blocking the model and
    // repainting the whole viewport instead measured slower.
    for (int row = 0; row < ScanSamples; ++row) {
        m_table->item(row, DistanceColumn)->setText(QString::number(m_store->Distance[row]));
        m_table->item(row, IntensityColumn)->setText(QString::number(m_store->Intensity[row]));
    }
}
