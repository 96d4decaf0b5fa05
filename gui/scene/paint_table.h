#pragma once

#include <QWidget>

struct AREA_PROJECT;

// Miniature of one case's three areas for the case table, scaled so the case's farthest point
// lies 50 pixels from the centre, over a dotted cross through the sensor. The project is not
// owned and must outlive the widget; the case table asks for repaints.
class PAINT_TABLE : public QWidget
{
    Q_OBJECT

public:
    PAINT_TABLE(int caseIndex, AREA_PROJECT *project, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_case;
    AREA_PROJECT *m_project;
};
