#pragma once

// The import's questions: the drawing's unit, where the sensor sits in the drawing and which
// way it looks, and the tolerance for reducing more corners than an area keeps. What the
// import will give is worked out again at every change and shown below the questions: the
// corners kept, the tolerance used, and a warning when the area rules will draw the outline
// differently.

#include "geometry/area_exchange.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

class AreaImportDialog : public QDialog
{
    Q_OBJECT

public:
    // drawingUnits: the drawing's $INSUNITS, -1 when it does not say (a table's corners are
    // taken as millimetres unless chosen otherwise). fieldWidth: the device's field (mm), for
    // the corners beyond it.
    AreaImportDialog(QWidget *parent, const QString &fileName, const QVector<QPointF> &drawing,
                     int drawingUnits, int caseIndex, int output, double fieldWidth);

    ImportPlacement placement() const;
    double tolerance() const;
    ImportedOutline outline() const { return m_outline; }

    QComboBox *unitBox() const { return m_unit; }
    QDoubleSpinBox *sensorXBox() const { return m_sensorX; }
    QDoubleSpinBox *sensorYBox() const { return m_sensorY; }
    QDoubleSpinBox *forwardBox() const { return m_forward; }
    QDoubleSpinBox *toleranceBox() const { return m_tolerance; }
    QLabel *summaryLabel() const { return m_summary; }

private:
    void refresh();

    QVector<QPointF> m_drawing;
    int m_output;
    double m_fieldWidth;
    QComboBox *m_unit;
    QDoubleSpinBox *m_sensorX;
    QDoubleSpinBox *m_sensorY;
    QDoubleSpinBox *m_forward;
    QDoubleSpinBox *m_tolerance;
    QLabel *m_summary;
    QPushButton *m_ok;
    ImportedOutline m_outline;
};
