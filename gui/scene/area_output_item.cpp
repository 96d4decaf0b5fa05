/*
 * Paints one output area over the whole scene. Each paint asks the outline cache for the project's
 * current case at the present scene size, fills the result, and hands its passedOn path to
 * outlinePainted(), which subclasses may override.
 */
#include "scene/area_output_item.h"

#include "geometry/area_outline.h"
#include "model/records.h"
#include "scene/item_types.h"

AreaOutputItem::AreaOutputItem(int output, double sceneWidth, double sceneHeight,
                               AREA_PROJECT *project, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_output(output)
    , m_width(sceneWidth)
    , m_height(sceneHeight)
    , m_project(project)
    , m_outlines(std::make_shared<CaseOutlineCache>())
{
    setPos(0, 0);
    // Higher outputs lie on top: output 2 gets z 3 and covers output 1 at z 2.
    setZValue(output + 1);
}

QPainterPath AreaOutputItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QRectF AreaOutputItem::boundingRect() const
{
    return QRectF(-m_width / 2, -m_height / 2, m_width, m_height);
}

void AreaOutputItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_project)
        return;
    const AreaOutline &outline
        = m_outlines->outline(m_project->currentCase(), m_output, m_width, m_height);
    // Without a valid outline nothing is handed on either.
    if (!outline.isValid())
        return;
    const int alpha = m_project->CurrentOutput == m_output ? CurrentOutputAlpha : OtherOutputAlpha;
    PaintAreaOutline(*painter, outline, AreaFillColour(m_output, alpha));
    outlinePainted(outline.passedOn);
}

int AreaOutputItem::type() const
{
    return FieldItemType::AreaOutput;
}

void AreaOutputItem::SetSceneSize(double sceneWidth, double sceneHeight)
{
    // Must precede the new size, because the scene still indexes the item by its old
    // boundingRect().
    prepareGeometryChange();
    m_width = sceneWidth;
    m_height = sceneHeight;
}

void AreaOutputItem::shareOutlinesWith(const AreaOutputItem &other)
{
    m_outlines = other.m_outlines;
}

void AreaOutputItem::outlinePainted(const QPainterPath &) { }
