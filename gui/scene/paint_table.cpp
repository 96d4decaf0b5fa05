/*
 * Paints the thumbnail from the project's current data each time, keeping no drawing of its own. A
 * first pass over the case's points finds the farthest one, which sets the scale; the outlines are
 * then built in field units and shrunk by the painter.
 */
#include "scene/paint_table.h"

#include "geometry/area_outline.h"
#include "geometry/geometry.h"
#include "model/records.h"

#include <QPainter>
#include <algorithm>

PAINT_TABLE::PAINT_TABLE(int caseIndex, AREA_PROJECT *project, QWidget *parent)
    : QWidget(parent)
    , m_case(std::clamp(caseIndex, 0, CaseCount - 1))
    , m_project(project)
{
    setGeometry(0, 0, 40, 100);
}

void PAINT_TABLE::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 128, 128), 1, Qt::DotLine));
    const int w = width();
    const int h = height();
    // The cross on whole pixels.
    const int middleX = w / 2;
    const int middleY = h / 2;
    painter.translate(middleX, middleY);
    painter.drawLine(-w / 2, 0, w / 2, 0);
    painter.drawLine(0, -h / 2, 0, h / 2);
    if (!m_project || m_case >= m_project->Cases.size())
        return;

    const CaseArea &area = m_project->Cases[m_case];
    float reach = 0.0f;
    for (int output = 0; output < OutputCount; ++output) {
        for (const QPoint &p : area.coords(output))
            reach = std::max(reach, CartesianToPolar(p.x(), p.y()).r);
    }
    // Without a point away from the sensor the division below would be by zero, so the cross stays
    // alone.
    if (reach == 0.0f)
        return;

    // A farthest point at 5000 gives 50 / 5000 = 0.01, so a point 2000 away lands 20 pixels out.
    const qreal scale = 50.0f / reach;
    painter.scale(scale, scale);
    const CaseOutlines outlines
        = BuildCaseOutlines(area, m_project->FieldWidth, m_project->FieldHeight);
    for (int output = 0; output < OutputCount; ++output)
        PaintAreaOutline(painter, outlines[output], AreaFillColour(output, CurrentOutputAlpha));
}
