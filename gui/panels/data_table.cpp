#include "panels/data_table.h"

#include <QApplication>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {
enum Column : int {
    StepColumn = 0,
    DistanceColumn = 1,
    IntensityColumn = 2,
    AngleColumn = 3, // Ethernet only
};
constexpr int SerialColumns = 3;
constexpr int EthernetColumns = 4;
constexpr int RowHeight = 22;
constexpr int StepColumnWidth = 40;
constexpr int ValueColumnWidth = 90;
constexpr Qt::ItemFlags ValueFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
} // namespace

// The scan the table shows, row by row. A refresh copies the record's scan in here at once;
// the cells make their texts from it when asked.
struct DATA_TABLE::Shown
{
    bool valid = false;
    int rows = 0;
    std::vector<uint16_t> distance = std::vector<uint16_t>(CloudPointCapacity);
    std::vector<uint16_t> intensity = std::vector<uint16_t>(CloudPointCapacity);
    std::vector<float> angle = std::vector<float>(CloudPointCapacity);
};

// A cell of the table. It keeps no value of its own: its text is made from the shown scan
// only when asked, so a scan costs one copy of its samples and text only for the cells the
// view paints.
class DATA_TABLE::ValueCell : public QTableWidgetItem
{
public:
    ValueCell(std::shared_ptr<const Shown> shown, int row, int column)
        : m_shown(std::move(shown))
        , m_row(row)
        , m_column(column)
    {
        setFlags(ValueFlags);
    }

    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return shownText();
        return QTableWidgetItem::data(role);
    }

    QTableWidgetItem *clone() const override { return new ValueCell(*this); }

private:
    QString shownText() const
    {
        if (m_column == StepColumn)
            return QString::number(m_row + 1);
        const Shown &shown = *m_shown;
        if (!shown.valid || m_row >= shown.rows)
            return QString();
        const auto row = static_cast<size_t>(m_row);
        switch (m_column) {
        case DistanceColumn:
            return QString::number(shown.distance[row]);
        case IntensityColumn:
            return QString::number(shown.intensity[row]);
        case AngleColumn:
            return QString::number(double(shown.angle[row]), 'f', 3);
        default:
            return QString();
        }
    }

    std::shared_ptr<const Shown> m_shown;
    int m_row;
    int m_column;
};

namespace {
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
        // The standard cell's text starts a focus margin in from either side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        if (prepareDigits(option.font, text, rect.width() - 2 * margin)) {
            paintDigits(painter, option, rect, text, style, margin);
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
                     const QString &text, QStyle *style, int margin) const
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

    // Fills m_run with the glyphs of text; false when the text is not all digits or is wider
    // than room, where the standard cell shortens it.
    bool prepareDigits(const QFont &font, const QString &text, int room) const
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
        if (x > room)
            return false;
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

DATA_TABLE::DATA_TABLE(SCAN_STORE *Store, QTableWidget *Table, QLabel *Timestamp)
    : m_store(Store)
    , m_table(Table)
    , m_timestamp(Timestamp)
    , m_clock(&QDateTime::currentDateTime)
    , m_shown(std::make_shared<Shown>())
{
    m_table->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setItemDelegate(new CellDelegate(m_table));
    clearValues();
}

void DATA_TABLE::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTime);
}

void DATA_TABLE::clearValues()
{
    m_shown->valid = false;
    m_stamp = QDateTime();
    const bool ethernet = m_store->ConnectType == Link::Ethernet;
    // A revolution's size is known only once one arrives.
    layOut(ethernet, ethernet ? 0 : ScanSamples);
    showTimestamp();
}

void DATA_TABLE::layOut(bool ethernet, int rows)
{
    const int columns = ethernet ? EthernetColumns : SerialColumns;
    const int oldRows = m_table->rowCount();
    const int oldColumns = m_table->columnCount();
    m_table->setColumnCount(columns);
    m_table->setRowCount(rows);
    if (!ethernet) {
        m_table->setColumnWidth(StepColumn, StepColumnWidth);
        m_table->setColumnWidth(DistanceColumn, ValueColumnWidth);
    }
    // Over Ethernet some widths follow the headers, which retranslate() sets.
    retranslate();
    {
        // A revolution may bring tens of thousands of new cells; the view learns of them in
        // one repaint below rather than one change per cell.
        const QSignalBlocker quiet(m_table->model());
        for (int row = 0; row < rows; ++row) {
            for (int column = row < oldRows ? oldColumns : 0; column < columns; ++column)
                m_table->setItem(row, column, new ValueCell(m_shown, row, column));
        }
    }
    m_table->viewport()->update();
}

void DATA_TABLE::DataTableWidgetDisplay()
{
    const bool ethernet = m_store->ConnectType == Link::Ethernet;
    const int rows
        = ethernet ? std::clamp(m_store->PointCount, 0, CloudPointCapacity) : ScanSamples;
    const uint16_t *distance
        = ethernet ? m_store->CloudDistance.constData() : m_store->Distance.constData();
    const uint16_t *intensity
        = ethernet ? m_store->CloudIntensity.constData() : m_store->Intensity.constData();
    const float *angle = m_store->CloudAngle.constData();
    Shown &shown = *m_shown;
    const bool sameLayout = m_table->rowCount() == rows
        && m_table->columnCount() == (ethernet ? EthernetColumns : SerialColumns);

    // The changed cells in view, found while the old values are still there; they are
    // repainted in one update of the rectangle around them.
    QWidget *viewport = m_table->viewport();
    int firstChanged = rows;
    int lastChanged = -1;
    int firstColumn = AngleColumn;
    int lastColumn = StepColumn;
    const int firstVisible = m_table->rowAt(0);
    if (sameLayout && shown.valid && firstVisible >= 0) {
        int lastVisible = m_table->rowAt(viewport->height() - 1);
        if (lastVisible < 0)
            lastVisible = rows - 1;
        for (int row = firstVisible; row <= lastVisible; ++row) {
            const auto i = static_cast<size_t>(row);
            const bool changed[]
                = {false, shown.distance[i] != distance[row], shown.intensity[i] != intensity[row],
                   ethernet && shown.angle[i] != angle[row]};
            for (int column = DistanceColumn; column <= AngleColumn; ++column) {
                if (!changed[column])
                    continue;
                firstChanged = std::min(firstChanged, row);
                lastChanged = row;
                firstColumn = std::min(firstColumn, column);
                lastColumn = std::max(lastColumn, column);
            }
        }
    }
    const bool wasValid = shown.valid;
    std::copy_n(distance, rows, shown.distance.begin());
    std::copy_n(intensity, rows, shown.intensity.begin());
    if (ethernet)
        std::copy_n(angle, rows, shown.angle.begin());
    shown.rows = rows;
    shown.valid = true;
    m_stamp = m_clock();
    showTimestamp();

    if (!sameLayout) {
        layOut(ethernet, rows);
    } else if (!wasValid) {
        viewport->update();
    } else if (lastChanged >= 0) {
        const QAbstractItemModel *model = m_table->model();
        viewport->update(m_table->visualRect(model->index(firstChanged, firstColumn))
                             .united(m_table->visualRect(model->index(lastChanged, lastColumn))));
    }
}

void DATA_TABLE::retranslate()
{
    QStringList headers {tr("Step"), tr("Distance[mm]"), tr("Intensity")};
    if (m_table->columnCount() == EthernetColumns)
        headers << tr("Angle [°]");
    m_table->setHorizontalHeaderLabels(headers);
    if (m_table->columnCount() == EthernetColumns)
        fitEthernetColumns();
    showTimestamp();
}

void DATA_TABLE::fitEthernetColumns()
{
    // Four columns share the room three have over the serial line. The distance keeps its
    // width, the step is as wide as its widest number (five digits, to 30000), the intensity
    // as its header or its widest value (to 65535) asks, and the angle takes the rest.
    const int margin
        = m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table);
    const int widest
        = m_table->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 2 * (margin + 1) + 1;
    m_table->setColumnWidth(StepColumn, widest);
    m_table->setColumnWidth(DistanceColumn, ValueColumnWidth);
    m_table->setColumnWidth(
        IntensityColumn,
        std::max(widest, m_table->horizontalHeader()->sectionSizeHint(IntensityColumn)));
}

void DATA_TABLE::showTimestamp()
{
    if (!m_timestamp)
        return;
    QString text = tr("Timestamp:");
    if (m_stamp.isValid())
        text += QLatin1Char(' ') + m_stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    m_timestamp->setText(text);
}
