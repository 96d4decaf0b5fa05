/*
 * Lays a project's settings, cases and area drawings out on a paged device and can save the result
 * as a PDF. The constructor settles which checksum is shown and what it is of; paint() and
 * writePdf() then both go through paintReport(), which runs one Composer to count pages and a
 * second to paint them. A Composer carries a page number and a vertical position: each block asks
 * for room, draws there and moves the position down. These moves must not depend on the painter,
 * or the page total would no longer match the painted pages.
 */
#include "report/config_report.h"

#include "geometry/area_outline.h"
#include "geometry/coord_math.h"
#include "geometry/geometry.h"
#include "model/parameter_choices.h"
#include "model/project_file.h"
#include "model/whole_file.h"
#include "protocol/comm_messages.h"
#include "protocol/wire_range.h"
#include "report/pdf_outline.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Sizes in points; the composer scales the painter from points to device pixels.
constexpr qreal TitleSize = 16;
constexpr qreal HeadingSize = 12;
constexpr qreal BodySize = 8.5;
constexpr qreal SmallSize = 7;
// One fixed height for every table row: drawRow() does not wrap text, so page breaks can be worked
// out without measuring the cells.
constexpr qreal RowHeight = 12;
constexpr qreal HeaderBand = 22; // page header above the content
constexpr qreal FooterBand = 18; // page number below it
constexpr qreal Gap = 8;
// The square drawing of a case; its parameter table gets the rest of the page's width, less twice
// Gap.
constexpr qreal DrawingSide = 330;
constexpr qreal CellPadding = 3;
const QColor RuleColour(150, 150, 150);
const QColor HeaderFill(230, 230, 230);
const QColor MarkFill(255, 215, 215);
const QColor GridColour(205, 205, 205);
const QColor AxisColour(120, 120, 120);

// The dock's and the editing panel's own texts, so the report names each value as the window
// does and shares its translations.
const char *const SettingLabels[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Control Mode"),
    QT_TRANSLATE_NOOP("MainWindow", "RS232 BaudRate"),
    QT_TRANSLATE_NOOP("MainWindow", "RS232 Verify"),
    QT_TRANSLATE_NOOP("MainWindow", "RS232 StopBit"),
    QT_TRANSLATE_NOOP("MainWindow", "RS485 ID(1-127)"),
    QT_TRANSLATE_NOOP("MainWindow", "RS485 BaudRate"),
    QT_TRANSLATE_NOOP("MainWindow", "RS485 Verify"),
    QT_TRANSLATE_NOOP("MainWindow", "RS485 StopBit"),
    QT_TRANSLATE_NOOP("MainWindow", "CAN ID(1-127)"),
    QT_TRANSLATE_NOOP("MainWindow", "CAN BaudRate"),
    QT_TRANSLATE_NOOP("MainWindow", "Output Logic"),
    QT_TRANSLATE_NOOP("MainWindow", "Motor SpeedRatio"),
    QT_TRANSLATE_NOOP("MainWindow", "MotorSync Mode"),
    QT_TRANSLATE_NOOP("MainWindow", "MotorSync Angle"),
    QT_TRANSLATE_NOOP("MainWindow", "Install Direction"),
    QT_TRANSLATE_NOOP("MainWindow", "Sensor Zero Value"),
    QT_TRANSLATE_NOOP("MainWindow", "Ethernet Mode"),
    QT_TRANSLATE_NOOP("MainWindow", "Sensor Scan frequency"),
    QT_TRANSLATE_NOOP("MainWindow", "Sensor Scan Degree"),
    QT_TRANSLATE_NOOP("MainWindow", "Scan Filter Level"),
};
// SettingLabels[i] names setting i, so the labels must keep the order of the project's settings.
// The values from this index on have no label here; settingRows() joins them into the IP address.
constexpr int IndexedSettingCount = 20;
static_assert(std::size(SettingLabels) == IndexedSettingCount, "one label per setting");

// The labels are only marked for translation where they are defined and looked up here, so they
// follow the language in use when the report is laid out. The context must be the one they were
// marked with; otherwise the source text comes back untranslated.
QString windowText(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// One point in one output is enough. overview() and compose() both ask here, so the cases it lists
// are the ones that get pages.
bool hasArea(const CaseArea &area)
{
    for (int o = 0; o < OutputCount; ++o) {
        if (!area.coords(o).isEmpty())
            return true;
    }
    return false;
}

// 1, 2 or 5 times a power of ten, the smallest at least `wanted`.
double niceStep(double wanted)
{
    // The largest power of ten not above the wanted value, so one of the factors below reaches it.
    // For 431.25 the power is 100, and 100 and 200 are too small, which gives 500. Values below 1
    // are raised to 1 first, as the logarithm of 0 or less is of no use; the result is then 1.
    const double power = std::pow(10.0, std::floor(std::log10(std::max(wanted, 1.0))));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= wanted)
            return factor * power;
    }
    return 10.0 * power;
}

QRectF outlineBounds(const AreaOutline &outline)
{
    // The box comes in the outline's own units and is multiplied about the origin, where drawing()
    // puts the sensor. With a scale of 10, a box from (-2, -3) to (4, 5) becomes one from (-20,
    // -30) to (40, 50).
    QRectF r = outline.style == AreaOutline::Style::Corners ? outline.corners.boundingRect()
                                                            : outline.path.boundingRect();
    if (outline.scale != 1.0)
        r = QRectF(r.topLeft() * outline.scale, r.bottomRight() * outline.scale);
    return r;
}

struct TableRow
{
    QStringList cells;
    bool marked = false;
};

struct Column
{
    // In points, with CellPadding taken off on both sides for the text.
    qreal width;
    Qt::Alignment alignment;
};

// Mixes each channel with white by the colour's alpha and returns an opaque colour. At an alpha of
// one half, a channel of 0 becomes 128 and one of 255 stays 255.
QColor overWhite(const QColor &colour)
{
    const qreal a = colour.alphaF();
    auto blend = [a](int channel) {
        return qRound(channel * a + 255 * (1 - a));
    };
    return QColor(blend(colour.red()), blend(colour.green()), blend(colour.blue()));
}

// Lays the document out page by page. Run once without a painter to count the pages, then
// again with one to paint them, so every footer can say "of n".
class Composer
{
public:
    // Without a painter the instance only counts, and pageTotal does not matter because just the
    // painted footer shows it. Width and height are the device's, converted to points with the
    // horizontal resolution for both.
    Composer(const ConfigReportInput &input, const QString &checksum,
             ConfigReport::ChecksumOf checksumOf, QPagedPaintDevice &device, QPainter *painter,
             int pageTotal)
        : m_input(input)
        , m_checksum(checksum)
        , m_checksumOf(checksumOf)
        , m_device(device)
        , m_painter(painter)
        , m_pageTotal(pageTotal)
        , m_pixelsPerPoint(device.logicalDpiX() / 72.0)
        , m_width(device.width() / m_pixelsPerPoint)
        , m_height(device.height() / m_pixelsPerPoint)
        , m_family(input.language == UiLanguage::Chinese ? QStringLiteral("WenQuanYi Micro Hei")
                                                         : QStringLiteral("DejaVu Sans"))
    {
        // From here on all drawing is in points; at 300 dots per inch one point is 300 / 72, about
        // 4.17 pixels. The scale is not taken back, so a painter should serve one Composer only.
        if (m_painter)
            m_painter->scale(m_pixelsPerPoint, m_pixelsPerPoint);
    }

    // Returns the number of pages. The page number and the outline are not reset here, so each
    // pass needs a Composer of its own.
    int compose()
    {
        newPage();
        overview();
        for (int i = 0; i < m_input.cases.size(); ++i) {
            if (hasArea(m_input.cases.at(i)))
                casePages(i, m_input.cases.at(i));
        }
        return m_page;
    }

    // Where the overview, the settings and each case begin, in points within the page's
    // printable area (from its top).
    const QList<PdfOutline::Entry> &outline() const { return m_outline; }

private:
    QFont font(qreal size, bool bold = false) const
    {
        QFont f(m_family);
        // A pixel size, because the painter's scale already makes one unit a point. It has to be a
        // whole number of at least 1, so BodySize of 8.5 is set as 9.
        f.setPixelSize(std::max(1, qRound(size)));
        f.setBold(bold);
        // Without ligatures, so a checksum or "file" copied out of the PDF is the plain text.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }

    qreal top() const { return HeaderBand; }
    qreal bottom() const { return m_height - FooterBand; }

    void newPage()
    {
        // The device begins with its first page open, so only the later ones have to be asked for.
        // The counter below moves in both passes.
        if (m_painter && m_page > 0)
            m_device.newPage();
        ++m_page;
        m_y = top();
        if (!m_painter)
            return;
        QPainter &p = *m_painter;
        p.setFont(font(SmallSize));
        p.setPen(Qt::black);
        const QString title = m_input.projectFileName.isEmpty()
            ? ConfigReport::tr("Configuration report")
            : ConfigReport::tr("Configuration report: %1")
                  .arg(QFileInfo(m_input.projectFileName).fileName());
        const QRectF band(0, 0, m_width, HeaderBand - Gap);
        p.drawText(band, Qt::AlignLeft | Qt::AlignBottom, title);
        p.drawText(band, Qt::AlignRight | Qt::AlignBottom,
                   m_input.createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        p.setPen(QPen(RuleColour, 0.5));
        p.drawLine(QPointF(0, HeaderBand - Gap / 2), QPointF(m_width, HeaderBand - Gap / 2));
        p.setPen(Qt::black);
        // The total comes from the counting pass, which must therefore have run to its end before
        // this is painted.
        p.drawText(QRectF(0, bottom(), m_width, FooterBand), Qt::AlignHCenter | Qt::AlignBottom,
                   ConfigReport::tr("Page %1 of %2").arg(m_page).arg(m_pageTotal));
    }

    void ensure(qreal height)
    {
        // At the top of a page no further page is opened, since it would offer no more room: a
        // block taller than the content area is placed there as it is.
        if (m_y + height > bottom() && m_y > top())
            newPage();
    }

    void heading(const QString &text, qreal size, bool bookmark = false)
    {
        const QFont f = font(size, true);
        const qreal h = QFontMetricsF(f).height() + Gap / 2;
        ensure(h + 3 * RowHeight); // never a heading alone at the foot of a page
        // Noted after ensure(), which may have moved the heading to the next page. Pages count
        // from 0 in the outline, so the first page is entered as 0.
        if (bookmark)
            m_outline.append({text, 0, m_page - 1, m_y});
        if (m_painter) {
            m_painter->setFont(f);
            m_painter->setPen(Qt::black);
            m_painter->drawText(QRectF(0, m_y, m_width, h), Qt::AlignLeft | Qt::AlignTop, text);
        }
        m_y += h;
    }

    void paragraph(const QString &text, qreal indent = 0)
    {
        const QFont f = font(BodySize);
        // The height is practically unlimited, so only the width decides where lines break. The
        // same font and width are used for drawing below, and the measuring needs no painter, so
        // both passes arrive at the same height.
        const QRectF area(indent, 0, m_width - indent, 1e6);
        const qreal h
            = QFontMetricsF(f).boundingRect(area, Qt::TextWordWrap, text).height() + Gap / 4;
        ensure(h);
        if (m_painter) {
            m_painter->setFont(f);
            m_painter->setPen(Qt::black);
            m_painter->drawText(QRectF(indent, m_y, m_width - indent, h),
                                int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextWordWrap, text);
        }
        m_y += h;
    }

    void drawRow(qreal x, const QVector<Column> &columns, const QStringList &cells, bool header,
                 bool marked)
    {
        // The position is moved by table(), not here, so leaving early does not change the layout
        // of the counting pass.
        if (!m_painter)
            return;
        QPainter &p = *m_painter;
        qreal width = 0;
        for (const Column &c : columns)
            width += c.width;
        const QRectF rowRect(x, m_y, width, RowHeight);
        if (header || marked)
            p.fillRect(rowRect, header ? HeaderFill : MarkFill);
        p.setPen(QPen(RuleColour, 0.3));
        p.drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
        p.setPen(Qt::black);
        qreal cx = x;
        // Stops at the shorter of the two lists: a row with fewer cells than columns leaves the
        // rest blank, and surplus cells are not drawn.
        for (int i = 0; i < columns.size() && i < cells.size(); ++i) {
            const QRectF cell(cx + CellPadding, m_y, columns[i].width - 2 * CellPadding, RowHeight);
            p.drawText(cell, columns[i].alignment | Qt::AlignVCenter, cells[i]);
            cx += columns[i].width;
        }
    }

    // The header row opens the table and every page it continues on.
    void table(qreal x, const QVector<Column> &columns, const QStringList &header,
               const QList<TableRow> &rows)
    {
        if (m_painter)
            m_painter->setFont(font(BodySize, true));
        // Room for the header and one row, so that a header does not stand alone at the foot of a
        // page.
        ensure(2 * RowHeight);
        drawRow(x, columns, header, true, false);
        m_y += RowHeight;
        for (const TableRow &row : rows) {
            // Tested here instead of through ensure(), because a new page must also get the header
            // row before the next row follows.
            if (m_y + RowHeight > bottom()) {
                newPage();
                // newPage() leaves the painter with the small font of the page header and footer.
                if (m_painter)
                    m_painter->setFont(font(BodySize, true));
                drawRow(x, columns, header, true, false);
                m_y += RowHeight;
            }
            if (m_painter)
                m_painter->setFont(font(BodySize));
            // Takes the position as it stands after a possible page break, so a row is never split
            // between two pages.
            drawRow(x, columns, row.cells, false, row.marked);
            m_y += RowHeight;
        }
        m_y += Gap;
    }

    QVector<Column> keyValueColumns(qreal keyWidth, qreal totalWidth) const
    {
        return {{keyWidth, Qt::AlignLeft}, {totalWidth - keyWidth, Qt::AlignLeft}};
    }

    QString checksumSubject() const
    {
        const QString file = QFileInfo(m_input.projectFileName).fileName();
        switch (m_checksumOf) {
        case ConfigReport::ChecksumOf::SavedFile:
            return ConfigReport::tr("SHA-256 of the file %1, of its bytes as saved (what "
                                    "sha256sum prints for it):")
                .arg(file);
        case ConfigReport::ChecksumOf::UnsavedChanges:
            return ConfigReport::tr("The project has changes that are not saved in %1. "
                                    "SHA-256 of the project as it would be saved:")
                .arg(file);
        case ConfigReport::ChecksumOf::UnreadableFile:
            return ConfigReport::tr("The file %1 cannot be read. SHA-256 of the project as "
                                    "it would be saved:")
                .arg(file);
        // Goes on to the text after the switch, the only one that names no file.
        case ConfigReport::ChecksumOf::NeverSaved:
            break;
        }
        return ConfigReport::tr("The project has not been saved. SHA-256 of the project as it "
                                "would be saved:");
    }

    // The checksum whole, in a monospace font on a line of its own, under what it is of.
    void checksum()
    {
        paragraph(checksumSubject());
        // 64 digits of 0.6 em at 10 points take 385 points: one line on any page.
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPixelSize(10);
        mono.setStyleStrategy(QFont::PreferNoShaping);
        const qreal h = QFontMetricsF(mono).height() + Gap;
        ensure(h);
        if (m_painter) {
            m_painter->setFont(mono);
            m_painter->setPen(Qt::black);
            m_painter->drawText(QRectF(12, m_y, m_width - 12, h), Qt::AlignLeft | Qt::AlignTop,
                                m_checksum);
        }
        m_y += h;
    }

    void overview()
    {
        heading(ConfigReport::tr("Configuration Report"), TitleSize, true);
        const QString fileName = m_input.projectFileName.isEmpty()
            ? ConfigReport::tr("(not saved)")
            : QDir::toNativeSeparators(m_input.projectFileName);
        // Only a known device type has a range to show; any other appears with its bare number.
        const QString device = isDeviceType(m_input.deviceType)
            ? ConfigReport::tr("%1 m").arg(deviceTypeInfo(m_input.deviceType).rangeMetres)
            : ConfigReport::tr("unknown (%1)").arg(m_input.deviceType);
        QList<TableRow> project {
            {{ConfigReport::tr("Project file"), fileName}},
            {{ConfigReport::tr("Device type"), device}},
            {{ConfigReport::tr("Created"),
              m_input.createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}},
        };
        table(0, keyValueColumns(150, m_width), {ConfigReport::tr("Project"), QString()}, project);
        checksum();

        heading(ConfigReport::tr("Sensor"), HeadingSize);
        if (const auto product = m_input.product) {
            if (const auto message = productInfoMessage(*product, 0)) {
                for (const QString &line : message->text.split(QLatin1Char('\n')))
                    paragraph(line.simplified());
            }
        } else {
            paragraph(ConfigReport::tr("No sensor was connected."));
        }

        heading(ConfigReport::tr("Last verification"), HeadingSize);
        if (const auto &verification = m_input.verification) {
            paragraph(ConfigReport::tr("%1: %2").arg(
                verification->time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                verification->outcome));
            if (!verification->sensor.isEmpty())
                paragraph(verification->sensor);
            // The flat list of differences is printed only when there are no lines by case.
            // Otherwise those lines, with their details indented by 12 points, take its place.
            if (verification->byCase.isEmpty()) {
                for (const QString &line : verification->differences)
                    paragraph(line, 12);
            }
            for (const VerificationLine &line : verification->byCase)
                paragraph(line.text, line.detail ? 12 : 0);
        } else {
            paragraph(ConfigReport::tr("None since the program started."));
        }

        heading(windowText("Sensor Setting"), HeadingSize, true);
        table(0, keyValueColumns(170, 340),
              {ConfigReport::tr("Setting"), ConfigReport::tr("Value")}, settingRows());

        heading(ConfigReport::tr("Cases"), HeadingSize);
        QStringList withArea;
        // Cases are numbered from 0, as in the headings casePages() writes.
        for (int i = 0; i < m_input.cases.size(); ++i) {
            if (hasArea(m_input.cases.at(i)))
                withArea << QString::number(i);
        }
        if (withArea.isEmpty()) {
            paragraph(ConfigReport::tr("This project is empty: no case has an area."));
            return;
        }
        paragraph(
            ConfigReport::tr("Cases with areas: %1").arg(withArea.join(QStringLiteral(", "))));
        if (!findWireRangeProblems(m_input.cases).isEmpty())
            paragraph(ConfigReport::tr("Rows marked * hold values that cannot be sent to the "
                                       "sensor as shown; each case lists them under its "
                                       "tables."));
    }

    QList<TableRow> settingRows() const
    {
        QList<TableRow> rows;
        const QVector<int> &values = m_input.settings;
        // Positions past the end of a short settings list read as 0, so the table has all its rows
        // whatever the length of the list.
        auto value = [&values](int i) {
            return i < values.size() ? values.at(i) : 0;
        };
        for (int i = 0; i < IndexedSettingCount; ++i) {
            // A setting with a list of choices is shown by the text of its choice, any other by
            // its plain number.
            const auto choice = settingChoice(i);
            rows.append({{windowText(SettingLabels[i]),
                          choice ? choiceText(*choice, value(i)) : QString::number(value(i))}});
        }
        // The values after the labelled settings, in their stored order and joined with dots,
        // become one row.
        QStringList octets;
        for (int i = IndexedSettingCount; i < ProjectSettingCount; ++i)
            octets << QString::number(value(i));
        rows.append({{ConfigReport::tr("IP address"), octets.join(QLatin1Char('.'))}});
        return rows;
    }

    static QString markIf(const QString &text, bool marked)
    {
        return marked ? text + QStringLiteral(" *") : text;
    }

    QList<TableRow> parameterRows(const CaseArea &area,
                                  const QList<WireRangeProblem> &problems) const
    {
        // A problem with a negative output concerns the case as a whole, and only such a problem
        // can mark a parameter row. Rows that show a range pass both of their fields, so one bad
        // end marks the row.
        auto marked = [&problems](std::initializer_list<WireField> fields) {
            return std::any_of(problems.begin(), problems.end(), [&](const WireRangeProblem &p) {
                return p.output < 0
                    && std::find(fields.begin(), fields.end(), p.field) != fields.end();
            });
        };
        const QString range = QStringLiteral("%1 … %2");
        auto row = [](const QString &label, const QString &value, bool mark) {
            return TableRow {{markIf(label, mark), value}, mark};
        };
        // The labels are look-up keys for windowText(): changing a spelling here alone would lose
        // its translation.
        return {
            row(windowText("On Delay"), choiceText(Choice::Delay, area.OpenDelay),
                marked({WireField::OpenDelay})),
            row(windowText("Off Delay"), choiceText(Choice::Delay, area.CloseDelay),
                marked({WireField::CloseDelay})),
            row(windowText("Hysteresis"), choiceText(Choice::Hysteresis, area.Hysteresis),
                marked({WireField::Hysteresis})),
            row(windowText("Detection Size"), choiceText(Choice::DetectionSize, area.DetectionSize),
                marked({WireField::DetectionSize})),
            row(windowText("Dgree Range"), range.arg(area.SteerMinDgree).arg(area.SteerMaxDgree),
                marked({WireField::SteerMinDgree, WireField::SteerMaxDgree})),
            row(windowText("Speed Range"),
                range.arg(area.VehicleMinSpeed).arg(area.VehicleMaxSpeed),
                marked({WireField::VehicleMinSpeed, WireField::VehicleMaxSpeed})),
            row(windowText("Operation"), choiceText(Choice::OperationMode, area.VehicleOptionMode),
                marked({WireField::VehicleOptionMode})),
        };
    }

    void casePages(int index, const CaseArea &area)
    {
        // Each case starts on a page of its own, which also gives the drawing its full height; a
        // page that is still empty is used as it is.
        if (m_y > top())
            newPage();
        heading(ConfigReport::tr("Case %1").arg(index), HeadingSize, true);
        const QList<WireRangeProblem> problems = findWireRangeProblems(index, area);

        // The drawing and the parameter table share one stretch of the page. drawing() moves the
        // position below its legend, then the position goes back to drawingTop for the table, and
        // what follows starts below the lower of the two. The table's header and seven rows take 8
        // × 12 + 8 = 104 points against the drawing's 330 + 24 + 8 = 362, so the drawing decides.
        const qreal drawingTop = m_y;
        drawing(QRectF(0, drawingTop, DrawingSide, DrawingSide), area);
        const qreal drawingBottom = m_y;

        m_y = drawingTop;
        const qreal sideX = DrawingSide + 2 * Gap;
        const qreal sideWidth = m_width - sideX;
        table(sideX, keyValueColumns(sideWidth * 0.55, sideWidth),
              {ConfigReport::tr("Parameter"), ConfigReport::tr("Value")},
              parameterRows(area, problems));
        m_y = std::max(m_y, drawingBottom);

        // The widths add up to the page's width: 40 + 4 × (m_width / 4 - 10) = m_width. A change
        // to one column has to be made up for in the others.
        const QVector<Column> columns {{40, Qt::AlignRight},
                                       {m_width / 4 - 10, Qt::AlignRight},
                                       {m_width / 4 - 10, Qt::AlignRight},
                                       {m_width / 4 - 10, Qt::AlignRight},
                                       {m_width / 4 - 10, Qt::AlignRight}};
        const QStringList header {windowText("Point"), windowText("X [mm]"), windowText("Y [mm]"),
                                  windowText("R [mm]"), windowText("Th [deg]")};
        const QStringList shapes = choiceTexts(Choice::Shape);
        for (int o = 0; o < OutputCount; ++o) {
            const QList<QPoint> &points = area.coords(o);
            const int shape = area.shape(o);
            // value() gives the fallback for a number outside the list of shapes, so an unknown
            // shape is printed as its number and nothing is read out of range.
            const QString title
                = ConfigReport::tr("Out %1: %2")
                      .arg(o + 1)
                      .arg(shapes.value(shape, ConfigReport::tr("Shape %1").arg(shape)));
            if (points.isEmpty()) {
                paragraph(ConfigReport::tr("%1, no points").arg(title));
                continue;
            }
            heading(title, BodySize + 1);
            QList<TableRow> rows;
            rows.reserve(points.size());
            for (int k = 0; k < points.size(); ++k) {
                const QPoint &pt = points.at(k);
                // Problems count outputs and points from 0, as o and k do, while the printed
                // numbers start at 1: a problem with output 1 and point 4 marks row 5 of the table
                // for Out 2.
                const bool mark
                    = std::any_of(problems.begin(), problems.end(), [&](const WireRangeProblem &p) {
                          return p.output == o && p.point == k;
                      });
                rows.append({{markIf(QString::number(k + 1), mark), QString::number(pt.x()),
                              QString::number(pt.y()), polarDistanceText(pt), polarAngleText(pt)},
                             mark});
            }
            table(0, columns, header, rows);
        }
        // The notes the stars refer to, in one list after all three outputs. A problem of the case
        // itself has no point, so its text stands without a place.
        for (const WireRangeProblem &p : problems) {
            const QString text = p.output < 0 ? wireRangeProblemText(p)
                                              : ConfigReport::tr("Out %1, point %2: %3")
                                                    .arg(p.output + 1)
                                                    .arg(p.point + 1)
                                                    .arg(wireRangeProblemText(p));
            paragraph(QStringLiteral("* ") + text);
        }
    }

    // The three areas as the field view shows them, framed to fit with the sensor, over a grid
    // whose step the bar below names.
    void drawing(const QRectF &box, const CaseArea &area)
    {
        const qreal legendHeight = 2 * RowHeight;
        // Moved before the painter is looked at, so the counting pass leaves exactly the room the
        // painted drawing takes.
        m_y = box.bottom() + legendHeight + Gap;
        if (!m_painter)
            return;
        const double extent = deviceTypeInfo(m_input.deviceType).fieldExtent;
        const CaseOutlines outlines = BuildCaseOutlines(area, extent, extent);

        double left = 0, right = 0, top = 0, bottom = 0; // the sensor is always in the frame
        // Compares edge by edge instead of using QRectF::united(), which ignores a rectangle
        // without size and would so lose the single points added below.
        auto include = [&](const QRectF &r) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        };
        bool anyOutline = false;
        for (const AreaOutline &outline : outlines) {
            if (outline.isValid()) {
                include(outlineBounds(outline));
                anyOutline = true;
            }
        }
        // Without a valid outline the points themselves set the frame, each as a rectangle of no
        // size.
        if (!anyOutline) {
            for (int o = 0; o < OutputCount; ++o) {
                for (const QPoint &pt : area.coords(o)) {
                    const QPointF s = ScenePosition(pt);
                    include(QRectF(s, s));
                }
            }
        }
        // The frame is a square around the longer side, at least 1000 mm, with 15 % added so that
        // no boundary touches the edge. An extent of 3000 by 2000 gives a side of 3450; the wanted
        // step is then 3450 / 8 = 431.25, which niceStep() raises to 500, and k is 330 / 3450,
        // about 0.096 points per mm.
        const double side = std::max({right - left, bottom - top, 1000.0}) * 1.15;
        const QPointF centre((left + right) / 2, (top + bottom) / 2);
        const double step = niceStep(side / 8);
        const double k = box.width() / side;
        const QRectF view(centre.x() - side / 2, centre.y() - side / 2, side, side);

        QPainter &p = *m_painter;
        // Coordinates pass through these steps from the last to the first: the frame's centre goes
        // to the origin, is scaled, and lands in the middle of the box. The clip keeps lines and
        // fills inside the box until restore() ends it.
        p.save();
        p.setClipRect(box);
        p.translate(box.center());
        p.scale(k, k);
        p.translate(-centre);
        QPen grid(GridColour, 0.3 * m_pixelsPerPoint);
        // A cosmetic pen ignores the painter's scale, so lines do not grow or shrink with the size
        // of the area. Its width counts in device pixels for that reason, hence the factor: 0.3
        // points at 300 dots per inch are 1.25 pixels.
        grid.setCosmetic(true);
        p.setPen(grid);
        // Starts at the first multiple of the step inside the frame, so the lines fall on round
        // coordinates and one runs through the sensor. With a left edge of -1725 and a step of
        // 500, ceil(-3.45) is -3 and the first line is at -1500.
        for (double x = std::ceil(view.left() / step) * step; x <= view.right(); x += step)
            p.drawLine(QPointF(x, view.top()), QPointF(x, view.bottom()));
        for (double y = std::ceil(view.top() / step) * step; y <= view.bottom(); y += step)
            p.drawLine(QPointF(view.left(), y), QPointF(view.right(), y));
        QPen axis(AxisColour, 0.6 * m_pixelsPerPoint);
        axis.setCosmetic(true);
        p.setPen(axis);
        p.drawLine(QPointF(0, view.top()), QPointF(0, view.bottom()));
        p.drawLine(QPointF(view.left(), 0), QPointF(view.right(), 0));
        // An archival PDF has no transparency: each area is filled with the colour its
        // translucent fill gives over white, and every boundary is drawn over all fills, so an
        // area under another still shows where it runs.
        std::array<QPainterPath, OutputCount> boundaries;
        for (int o = 0; o < OutputCount; ++o) {
            boundaries[o] = AreaOutlinePath(outlines[o]);
            p.fillPath(boundaries[o], overWhite(AreaFillColour(o, OtherOutputAlpha)));
        }
        for (int o = 0; o < OutputCount; ++o) {
            QPen edge(AreaFillColour(o, 255).darker(130), 1.2 * m_pixelsPerPoint);
            edge.setCosmetic(true);
            p.strokePath(boundaries[o], edge);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Divided by k to undo the scaling: the sensor's dot has a radius of 2.5 points at any
        // scale.
        p.drawEllipse(QPointF(0, 0), 2.5 / k, 2.5 / k);
        p.restore();

        // After restore() the units are points again and the clip is gone, so the frame and the
        // legend below the box can be drawn.
        p.setPen(QPen(Qt::black, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);

        // Scale bar of one grid step, then the colour of each output.
        const qreal barY = box.bottom() + RowHeight / 2;
        // One grid step in points on paper: 500 mm at a k of about 0.096 make a bar of 48 points.
        const qreal barLength = step * k;
        p.drawLine(QPointF(0, barY), QPointF(barLength, barY));
        p.drawLine(QPointF(0, barY - 3), QPointF(0, barY + 3));
        p.drawLine(QPointF(barLength, barY - 3), QPointF(barLength, barY + 3));
        p.setFont(font(SmallSize));
        p.drawText(QRectF(barLength + Gap, box.bottom(), box.width(), RowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   ConfigReport::tr("%1 mm (grid step)").arg(QString::number(step, 'f', 0)));
        qreal x = 0;
        for (int o = 0; o < OutputCount; ++o) {
            const QRectF swatch(x, box.bottom() + RowHeight + 3, 10, 7);
            // The same blended colour as the fill in the drawing, so that swatch and area match.
            p.fillRect(swatch, overWhite(AreaFillColour(o, OtherOutputAlpha)));
            p.drawText(QRectF(x + 14, box.bottom() + RowHeight, 80, RowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, windowText(OutNames[o]));
            x += 70;
        }
    }

    static constexpr const char *OutNames[OutputCount] = {
        QT_TRANSLATE_NOOP("MainWindow", "Out 1"),
        QT_TRANSLATE_NOOP("MainWindow", "Out 2"),
        QT_TRANSLATE_NOOP("MainWindow", "Out 3"),
    };

    // The input, the checksum and the device are held by reference and must outlive the Composer.
    const ConfigReportInput &m_input;
    const QString &m_checksum;
    const ConfigReport::ChecksumOf m_checksumOf;
    QPagedPaintDevice &m_device;
    QPainter *m_painter;
    const int m_pageTotal;
    const qreal m_pixelsPerPoint;
    const qreal m_width;
    const qreal m_height;
    const QString m_family;
    // The current page, counted from 1; 0 until compose() opens the first.
    int m_page = 0;
    // The upper edge of the next block, in points from the top of the printable area. Every block
    // draws here and then moves it on.
    qreal m_y = 0;
    QList<PdfOutline::Entry> m_outline;
};

// Paints the report onto the device; the outline of what was painted goes to *outline.
int paintReport(const ConfigReportInput &input, const QString &checksum,
                ConfigReport::ChecksumOf checksumOf, QPagedPaintDevice &device,
                QList<PdfOutline::Entry> *outline)
{
    // Uses the same device as the painting pass, so both work with the same page size and
    // resolution. Without a painter nothing is drawn and no page is added.
    const int pages = Composer(input, checksum, checksumOf, device, nullptr, 0).compose();
    QPainter painter;
    // 0 stands for failure. It cannot be mistaken for a page count, because compose() always opens
    // at least one page.
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    Composer composer(input, checksum, checksumOf, device, &painter, pages);
    composer.compose();
    if (outline)
        *outline = composer.outline();
    // Ending the painter completes the output, so a failure at this point also turns the result
    // into 0.
    return painter.end() ? pages : 0;
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

ConfigReport::ConfigReport(ConfigReportInput input)
    : m_input(std::move(input))
{
    const QByteArray wouldSave
        = projectFileBytes(m_input.deviceType, m_input.settings, m_input.cases);
    // Without bytes there is nothing to take a checksum of, and m_checksum keeps its initial
    // value.
    if (wouldSave.isEmpty())
        return;
    // The checksum of the project as it would be saved is set first. It stands for a project
    // without a file, an unreadable file and unsaved changes, and is replaced only at the end,
    // when the file's own bytes count.
    m_checksum = sha256(wouldSave);
    if (m_input.projectFileName.isEmpty())
        return;
    QFile file(m_input.projectFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_checksumOf = ChecksumOf::UnreadableFile;
        return;
    }
    const QByteArray onDisk = file.readAll();
    // Both conditions are needed. Changes that lead back to the saved content leave the bytes
    // equal, so the file still counts as saved; and a file that differs although nothing was
    // changed since, say in its formatting, is described by its own bytes.
    if (m_input.unsavedChanges && onDisk != wouldSave) {
        m_checksumOf = ChecksumOf::UnsavedChanges;
        return;
    }
    m_checksum = sha256(onDisk);
    m_checksumOf = ChecksumOf::SavedFile;
}

QString ConfigReport::checksum() const
{
    return m_checksum;
}

int ConfigReport::paint(QPagedPaintDevice &device) const
{
    // Returns the number of pages, or 0 when painting failed; the bookmarks are of use only to
    // writePdf().
    return paintReport(m_input, m_checksum, m_checksumOf, device, nullptr);
}

QString ConfigReport::writePdf(const QString &fileName) const
{
    // The whole document is made in memory first: the file is touched only when there is a
    // complete PDF to put in it.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QList<PdfOutline::Entry> outline;
    QPageLayout layout;
    {
        // The writer has a block of its own, so it is gone and the document finished before the
        // buffer is read. The page layout is copied out of it for the bookmarks.
        QPdfWriter writer(&pdf);
        // The archival form: fonts embedded whole, metadata, no transparency.
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(pageMarginsMm(), QPageLayout::Millimeter);
        // Composer reads this resolution to convert points to pixels, so it has to be set before
        // painting begins.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Fieldmark"));
        writer.setTitle(tr("Configuration Report"));
        layout = writer.pageLayout();
        if (paintReport(m_input, m_checksum, m_checksumOf, writer, &outline) == 0)
            return tr("The report could not be drawn.");
    }
    const QRectF page = layout.fullRectPoints();
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    // The composer measures down from the top of the printable area, PDF up from the bottom of the
    // sheet. On A4, 842 points high, with a top margin of 40, an entry at 22 ends up at 842 - 40 -
    // 22 = 780.
    for (PdfOutline::Entry &entry : outline)
        entry.top = page.height() - printable.top() - entry.top;
    QByteArray bytes = pdf.data();
    // Without the outline the report is still whole; only the bookmarks are missing.
    PdfOutline::append(bytes, outline);
    return writeWholeFile(fileName, bytes);
}
