#pragma once

// The choices of "Export View…": a PNG picture (at the screen's resolution or a chosen width)
// or an SVG drawing in millimetres, with or without the live points. The handles are never
// exported.

#include <QDialog>
#include <QSize>

class QCheckBox;
class QRadioButton;
class QSpinBox;

struct ViewExportChoice
{
    bool svg = false;
    int pngWidth = 0; // pixels; 0 for the screen's resolution
    bool livePoints = false;
};

class ViewExportDialog : public QDialog
{
    Q_OBJECT

public:
    // screen: the view's size in device pixels, the picture's size at the screen's resolution.
    ViewExportDialog(QWidget *parent, const QSize &screen);

    ViewExportChoice choice() const;

    QRadioButton *svgButton() const { return m_svg; }
    QRadioButton *chosenWidthButton() const { return m_chosen; }
    QSpinBox *widthBox() const { return m_width; }
    QCheckBox *livePointsBox() const { return m_live; }

private:
    QRadioButton *m_png;
    QRadioButton *m_svg;
    QRadioButton *m_screen;
    QRadioButton *m_chosen;
    QSpinBox *m_width;
    QCheckBox *m_live;
};
