/*
 * Builds the form for exporting the view and turns the state of its buttons into a
 * ViewExportChoice. Signals between the controls keep the width box and the resolution group
 * enabled only while they matter; the caller reads choice() after the dialog was accepted.
 */
#include "exchange/view_export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

ViewExportDialog::ViewExportDialog(QWidget *parent, const QSize &screen)
    : QDialog(parent)
    , m_png(new QRadioButton(tr("PNG picture"), this))
    , m_svg(new QRadioButton(tr("SVG drawing, in millimetres"), this))
    , m_screen(new QRadioButton(
          tr("As on the screen (%1 × %2 pixels)").arg(screen.width()).arg(screen.height()), this))
    , m_chosen(new QRadioButton(tr("Width in pixels:"), this))
    , m_width(new QSpinBox(this))
    , m_live(new QCheckBox(tr("With the live points"), this))
{
    setObjectName(QStringLiteral("ViewExportDialog"));
    setWindowTitle(tr("Export View"));
    m_svg->setObjectName(QStringLiteral("ExportSvg"));
    m_chosen->setObjectName(QStringLiteral("ExportChosenWidth"));
    m_width->setObjectName(QStringLiteral("ExportWidth"));
    m_live->setObjectName(QStringLiteral("ExportLivePoints"));
    m_png->setChecked(true);
    m_screen->setChecked(true);
    // The range comes before the value, since a spin box clamps to its default range of 0 to 99
    // otherwise. The suggestion is twice the screen's width: 1200 gives 2400, while 10000 is held
    // at 16384.
    m_width->setRange(16, 16384);
    m_width->setValue(std::max(16, screen.width() * 2));
    m_width->setSuffix(QStringLiteral(" px"));
    // toggled() fires only on a change, so the state that goes with an unchosen width is set by
    // hand.
    m_width->setEnabled(false);

    auto *format = new QGroupBox(tr("Format"), this);
    auto *formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(m_png);
    formatLayout->addWidget(m_svg);
    auto *formats = new QButtonGroup(this);
    formats->addButton(m_png);
    formats->addButton(m_svg);

    auto *resolution = new QGroupBox(tr("Resolution of the picture"), this);
    auto *resolutionLayout = new QGridLayout(resolution);
    resolutionLayout->addWidget(m_screen, 0, 0, 1, 2);
    resolutionLayout->addWidget(m_chosen, 1, 0);
    resolutionLayout->addWidget(m_width, 1, 1);
    // A second group of its own, so that picking a size leaves the format alone.
    auto *sizes = new QButtonGroup(this);
    sizes->addButton(m_screen);
    sizes->addButton(m_chosen);
    connect(m_chosen, &QRadioButton::toggled, m_width, &QSpinBox::setEnabled);
    connect(m_png, &QRadioButton::toggled, resolution, &QGroupBox::setEnabled);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(format);
    layout->addWidget(resolution);
    layout->addWidget(m_live);
    layout->addWidget(buttons);
}

ViewExportChoice ViewExportDialog::choice() const
{
    // A width of 0 stands for the screen's resolution. The width may be set along with SVG, so the
    // caller has to test svg first.
    return {m_svg->isChecked(), m_chosen->isChecked() ? m_width->value() : 0, m_live->isChecked()};
}
