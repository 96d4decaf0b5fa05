#include "panels/data_table.h"

#include <QApplication>
#include <QGlyphRun>
#include <QHeaderView>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {
enum Column : int { StepColumn = 0, DistanceColumn = 1, IntensityColumn = 2, ColumnCount = 3 };
constexpr int RowHeight = 22;
constexpr int StepColumnWidth = 40;
constexpr int DistanceColumnWidth = 90;
constexpr Qt::ItemFlags ValueFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
} // namespace

// A distance or intensity cell. It keeps the number and makes its text only when asked, so
// a scan costs one integer store per cell and text only for the cells the view paints. It
// keeps its place in the table's list of cells up to date, so a refresh reaches the cells
// without asking the table for each and never reaches one the table has deleted.
class DATA_TABLE::ValueCell : public QTableWidgetItem
{
public:
    using Cells = std::vector<ValueCell *>;

    ValueCell(std::shared_ptr<Cells> cells, size_t index)
        : m_cells(std::move(cells))
        , m_index(index)
    {
        setFlags(ValueFlags);
        (*m_cells)[m_index] = this;
    }

    // A copy shows the same value but is not one of the table's cells.
    ValueCell(const ValueCell &other)
        : QTableWidgetItem(other)
        , m_shown(other.m_shown)
        , m_value(other.m_value)
    {
    }

    ValueCell &operator=(const ValueCell &) = delete;

    ~ValueCell() override
    {
        if (m_cells)
            (*m_cells)[m_index] = nullptr;
    }

    // False when the cell already shows this value.
    bool show(uint16_t value)
    {
        if (m_shown && m_value == value)
            return false;
        m_shown = true;
        m_value = value;
        return true;
    }

    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_shown ? QString::number(m_value) : QString();
        return QTableWidgetItem::data(role);
    }

    QTableWidgetItem *clone() const override { return new ValueCell(*this); }

private:
    std::shared_ptr<Cells> m_cells;
    size_t m_index = 0;
    bool m_shown = false;
    uint16_t m_value = 0;
};

namespace {
// Index of a value cell in the list of cells.
size_t cellIndex(int row, int column)
{
    return size_t(row) * 2 + size_t(column - DistanceColumn);
}

// Paints every cell with its grid lines. A scan repaints all visible value cells, and laying
// each number out as general text was most of a refresh; digits need no shaping, so their
// glyphs are placed directly. The table's own grid is off because it strokes its lines
// through every repainted area, which cost as much again; each cell draws its right and
// bottom line instead, where and in the colour the table would. Panel, selection and focus
// come from the style as for any cell.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QRect rect = option.rect.adjusted(0, 0, -1, -1);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (prepareDigits(option.font, text)) {
            paintDigits(painter, option, rect, text, style);
        } else {
            QStyleOptionViewItem cell = option;
            cell.rect = rect;
            QStyledItemDelegate::paint(painter, cell, index);
        }

        if (option.palette.cacheKey() != m_paletteKey) {
            m_paletteKey = option.palette.cacheKey();
            m_grid = QColor::fromRgba(
                QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
        }
        const QRect &r = option.rect;
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), m_grid);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), m_grid);
    }

private:
    // Most cells are neither selected nor focused and need no style option of their own.
    void paintDigits(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text, QStyle *style) const
    {
        const QWidget *widget = option.widget;
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = option.state & QStyle::State_HasFocus;
        QStyleOptionViewItem cell;
        if (selected || focused) {
            cell = option;
            cell.rect = rect;
            cell.features |= QStyleOptionViewItem::HasDisplay;
            cell.text = text;
        }
        // Without a background of its own, only a selected cell has a panel to draw.
        if (selected)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled)
            ? QPalette::Disabled
            : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                    : QPalette::Inactive;
        const QColor &colour
            = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        if (m_pen.color() != colour)
            m_pen = QPen(colour);
        painter->setPen(m_pen);
        // The standard cell's text: a focus margin in from the left, centred in height.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const qreal baseline = rect.top() + (rect.height() - m_lineHeight) / 2.0 + m_ascent;
        painter->drawGlyphRun(QPointF(rect.left() + margin, baseline), m_run);

        if (focused) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(cell);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor
                = cell.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    // Fills m_run with the glyphs of text; false when the text is not all digits.
    bool prepareDigits(const QFont &font, const QString &text) const
    {
        if (!m_raw.isValid() || font != m_font) {
            m_font = font;
            m_raw = QRawFont::fromFont(font);
            m_glyphs = m_raw.glyphIndexesForString(QStringLiteral("0123456789"));
            m_advances = m_raw.advancesForGlyphIndexes(m_glyphs);
            const QFontMetricsF metrics(font);
            m_lineHeight = metrics.height();
            m_ascent = metrics.ascent();
        }
        if (text.isEmpty() || text.size() > MaxDigits || m_glyphs.size() != 10)
            return false;
        qreal x = 0;
        for (int i = 0; i < text.size(); ++i) {
            const int digit = text.at(i).unicode() - '0';
            if (digit < 0 || digit > 9)
                return false;
            m_indexes[i] = m_glyphs[digit];
            m_positions[i] = QPointF(x, 0);
            x += m_advances[digit].x();
        }
        m_run.setRawFont(m_raw);
        m_run.setRawData(m_indexes.data(), m_positions.data(), text.size());
        return true;
    }

    // The grid colour of the palette last painted with.
    mutable qint64 m_paletteKey = 0;
    mutable QColor m_grid;
    // The glyphs of the digits in the font last painted with.
    mutable QFont m_font;
    mutable QRawFont m_raw;
    mutable QVector<quint32> m_glyphs;
    mutable QVector<QPointF> m_advances;
    mutable qreal m_lineHeight = 0;
    mutable qreal m_ascent = 0;
    // The run of the cell being painted, over arrays of its own: no allocation per cell.
    static constexpr int MaxDigits = 16;
    mutable std::array<quint32, MaxDigits> m_indexes {};
    mutable std::array<QPointF, MaxDigits> m_positions {};
    mutable QGlyphRun m_run;
    // The text pen last painted with.
    mutable QPen m_pen;
};
} // namespace

DATA_TABLE::DATA_TABLE(SCAN_STORE *Store, QTableWidget *Table)
    : m_store(Store)
    , m_table(Table)
    , m_cells(std::make_shared<std::vector<ValueCell *>>(size_t(ScanSamples) * 2))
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
    m_table->setShowGrid(false);
    m_table->setItemDelegate(new CellDelegate(m_table));

    // Every cell gets its item once; a refresh only changes values, which keeps the selection.
    for (int row = 0; row < ScanSamples; ++row) {
        auto *step = new QTableWidgetItem(QString::number(row + 1));
        step->setFlags(ValueFlags);
        m_table->setItem(row, StepColumn, step);
        for (int column : {DistanceColumn, IntensityColumn})
            m_table->setItem(row, column, new ValueCell(m_cells, cellIndex(row, column)));
    }
}

void DATA_TABLE::DataTableWidgetDisplay()
{
    // The cells change behind the model's back (a dataChanged per cell has Qt look up and
    // invalidate each cell on its own), and the changed cells in view are repainted in one
    // update of the rectangle around them.
    QWidget *viewport = m_table->viewport();
    const int firstVisible = m_table->rowAt(0);
    int lastVisible = m_table->rowAt(viewport->height() - 1);
    if (lastVisible < 0)
        lastVisible = ScanSamples - 1;
    const uint16_t *values[ColumnCount]
        = {nullptr, m_store->Distance.constData(), m_store->Intensity.constData()};
    int firstChanged = ScanSamples;
    int lastChanged = -1;
    int firstColumn = ColumnCount;
    int lastColumn = -1;
    for (int row = 0; row < ScanSamples; ++row) {
        for (int column : {DistanceColumn, IntensityColumn}) {
            // A cleared table has no cells until it is laid out again.
            ValueCell *cell = (*m_cells)[cellIndex(row, column)];
            if (!cell || !cell->show(values[column][row]))
                continue;
            if (firstVisible >= 0 && row >= firstVisible && row <= lastVisible) {
                firstChanged = std::min(firstChanged, row);
                lastChanged = row;
                firstColumn = std::min(firstColumn, column);
                lastColumn = std::max(lastColumn, column);
            }
        }
    }
    if (lastChanged < 0)
        return;
    const QAbstractItemModel *model = m_table->model();
    viewport->update(m_table->visualRect(model->index(firstChanged, firstColumn))
                         .united(m_table->visualRect(model->index(lastChanged, lastColumn))));
}
