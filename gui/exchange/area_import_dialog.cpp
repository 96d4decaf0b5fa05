/*
 * Asks how a drawing lies relative to the sensor and shows at once what importing it would give.
 * Each change of unit, sensor position, direction or tolerance runs refresh(), which computes the
 * outline anew from the untouched drawing, rewrites the summary and decides whether Import can be
 * pressed. The outline stays in m_outline, so the one held on acceptance is the one last
 * described. No stored case is changed here.
 */
#include "exchange/area_import_dialog.h"

#include "protocol/send_marks.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every code without a case of its own reads as feet, so a unit added to DxfUnits needs a case
// here too.
QString unitName(int code)
{
    switch (code) {
    case 4:
        return AreaImportDialog::tr("Millimetres");
    case 5:
        return AreaImportDialog::tr("Centimetres");
    case 6:
        return AreaImportDialog::tr("Metres");
    case 1:
        return AreaImportDialog::tr("Inches");
    default:
        return AreaImportDialog::tr("Feet");
    }
}

// Range and decimals are set before the value, because setValue() clamps and rounds to those in
// force; a new spin box stops at 99.99 with two decimals.
QDoubleSpinBox *numberBox(QWidget *parent, double minimum, double maximum, double value,
                          int decimals, const QString &objectName)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    box->setValue(value);
    return box;
}

} // namespace

AreaImportDialog::AreaImportDialog(QWidget *parent, const QString &fileName,
                                   const QVector<QPointF> &drawing, int drawingUnits, int caseIndex,
                                   int output, double fieldWidth)
    : QDialog(parent)
    , m_drawing(drawing)
    , m_output(output)
    , m_fieldWidth(fieldWidth)
    , m_unit(new QComboBox(this))
    , m_sensorX(numberBox(this, -1e9, 1e9, 0, 3, QStringLiteral("ImportSensorX")))
    , m_sensorY(numberBox(this, -1e9, 1e9, 0, 3, QStringLiteral("ImportSensorY")))
    , m_forward(numberBox(this, -360, 360, 90, 2, QStringLiteral("ImportForward")))
    , m_tolerance(numberBox(this, 0.5, 10000, 10, 1, QStringLiteral("ImportTolerance")))
    , m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("AreaImportDialog"));
    setWindowTitle(tr("Import Area"));
    m_unit->setObjectName(QStringLiteral("ImportUnit"));
    // The code travels as item data, and placement() turns it into millimetres, so the order of
    // the entries is free.
    for (const DxfUnit &unit : DxfUnits)
        m_unit->addItem(unitName(unit.code), unit.code);
    // findData() gives -1 when the drawing's unit is not in the list. The first unit is then
    // preselected, and the row label below asks for the unit instead of saying that it came from
    // the drawing.
    const int given = m_unit->findData(drawingUnits);
    m_unit->setCurrentIndex(given >= 0 ? given : 0);
    m_summary->setObjectName(QStringLiteral("ImportSummary"));
    m_summary->setWordWrap(true);
    m_tolerance->setSuffix(QStringLiteral(" mm"));
    m_forward->setSuffix(QStringLiteral(" °"));

    // The output is counted from 0 inside and from 1 on screen: 0 reads "Out 1". The case number
    // is shown as passed in.
    auto *intro = new QLabel(
        tr("%1, corners read: %2. They replace the area of case %3, Out %4 as a polygon. An arc "
           "or a derived area exported by Fieldmark is written as its outline and comes back as "
           "a polygon.")
            .arg(QFileInfo(fileName).fileName())
            .arg(drawing.size())
            .arg(caseIndex)
            .arg(output + 1),
        this);
    intro->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(given >= 0 ? tr("Unit (from the drawing):") : tr("Unit of the drawing:"), m_unit);
    form->addRow(tr("Sensor at x:"), m_sensorX);
    form->addRow(tr("Sensor at y:"), m_sensorY);
    form->addRow(tr("Sensor looks towards (counter-clockwise from +x):"), m_forward);
    form->addRow(tr("Tolerance when reducing corners:"), m_tolerance);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("Import"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);

    connect(m_unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AreaImportDialog::refresh);
    for (QDoubleSpinBox *box : {m_sensorX, m_sensorY, m_forward, m_tolerance})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &AreaImportDialog::refresh);
    // The values set above changed nothing through the connections, which were made later, so the
    // first summary comes from this call. It needs m_ok and m_summary to be in place.
    refresh();
}

// Read from the widgets at each call, so after acceptance it still matches the last refresh().
ImportPlacement AreaImportDialog::placement() const
{
    return {dxfUnitMillimetres(m_unit->currentData().toInt()),
            QPointF(m_sensorX->value(), m_sensorY->value()), m_forward->value()};
}

double AreaImportDialog::tolerance() const
{
    return m_tolerance->value();
}

void AreaImportDialog::refresh()
{
    // Starts from m_drawing each time, never from the previous outline, so trying a large
    // tolerance and going back loses no corners.
    m_outline = importOutline(m_drawing, placement(), tolerance());
    QStringList lines;
    if (m_outline.corners.size() < 3) {
        lines << tr("Placed like this, fewer than 3 corners stay apart from the sensor and from "
                    "each other: there is no area to import.");
    } else if (m_outline.reduced) {
        lines << tr("%1 corners reduced to %2, none moved farther than %3 mm.")
                     .arg(m_outline.drawnCorners)
                     .arg(m_outline.corners.size())
                     .arg(m_outline.toleranceUsed, 0, 'f', 1);
        // The tolerance used can exceed the one entered. With 10 mm entered and 14.5 mm used, the
        // line above names 14.5 mm as the farthest move and this one says that the tolerance was
        // raised to it.
        if (m_outline.toleranceUsed > tolerance())
            lines << tr("The tolerance was raised to %1 mm to keep at most %2 corners.")
                         .arg(m_outline.toleranceUsed, 0, 'f', 1)
                         .arg(MaxPolygonPoints);
    } else {
        lines << tr("Corners kept: %1, in whole millimetres.").arg(m_outline.corners.size());
    }
    // Left out below three corners, where the first message already says that there is no area. It
    // only informs: Import stays enabled.
    if (m_outline.corners.size() >= 3 && !m_outline.starShaped)
        lines << tr("Warning: seen from the sensor the outline does not go round in one "
                    "direction. An area joins its corners in the order of their directions "
                    "from the sensor, so this outline will change shape.");
    CaseArea placed;
    // findCornerMarks() works on a CaseArea, so the corners go into a temporary one under the same
    // output, and the case to be replaced is not touched.
    placed.coords(m_output) = m_outline.corners;
    int sameDirection = 0;
    int outside = 0;
    // Any kind other than SameDirection is counted as outside, so a further kind of mark would be
    // reported as beyond the range unless it is told apart here.
    for (const CornerMark &mark : findCornerMarks(placed, m_fieldWidth))
        ++(mark.kind == CornerMarkKind::SameDirection ? sameDirection : outside);
    if (sameDirection > 0)
        lines << tr("Corners in the direction of another corner: %1. The sensor keeps one "
                    "corner per direction; they are marked in the coordinate table.")
                     .arg(sameDirection);
    if (outside > 0)
        lines << tr("Corners beyond the field of the device's range: %1. They are marked in the "
                    "coordinate table.")
                     .arg(outside);
    m_summary->setText(lines.join(QLatin1Char('\n')));
    // Three corners are the least that enclose an area: with 2 the button is disabled, with 3
    // enabled. Marked corners do not block the import.
    m_ok->setEnabled(m_outline.corners.size() >= 3);
}
