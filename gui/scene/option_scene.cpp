#include "scene/option_scene.h"

#include "dialogs/user_prompts.h"
#include "geometry/geometry.h"
#include "model/language.h"
#include "scene/paint_out1.h"
#include "scene/paint_out2.h"
#include "scene/paint_out3.h"
#include "scene/paint_outline.h"
#include "scene/paint_strength.h"
#include "scene/point_point.h"
#include "scene/point_ratio.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <cmath>

namespace {

// The scene remembers where a dragged item started until that item sees the button go up. A
// handle deleted in mid-drag never does, and a new handle that happens to get its address
// would later be dragged from the old start point; so the drag is ended first.
void discardHandle(QGraphicsScene *scene, QGraphicsItem *handle)
{
    if (scene->mouseGrabberItem() == handle) {
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setScenePos(handle->scenePos());
        release.setButtonDownScenePos(Qt::LeftButton, handle->scenePos());
        scene->sendEvent(handle, &release);
        handle->ungrabMouse();
    }
    delete handle;
}

} // namespace

OPTION_SCENE::OPTION_SCENE(DEVICETYPE *Type, QGraphicsScene *Scene, AREA_PROJECT *Project,
                           SCAN_STORE *Store, QList<QGraphicsItem *> *BackgroundItems)
    : m_project(Project)
    , m_store(Store)
    , m_shownAreas(Project)
    , m_shownScans(Store)
    , m_scene(Scene)
    , m_background(BackgroundItems)
{
    const double fallback = deviceTypeInfo(LASER_05).fieldExtent;
    m_sceneWidth = int(fallback);
    m_sceneHeight = int(fallback);
    setExtent(Type);

    m_out1 = new PAINT_OUT1(m_sceneWidth, m_sceneHeight, m_project);
    m_out2 = new PAINT_OUT2(m_sceneWidth, m_sceneHeight, m_project);
    m_out3 = new PAINT_OUT3(m_sceneWidth, m_sceneHeight, m_project);
    m_outline = new PAINT_OUTLINE(m_sceneWidth, m_sceneHeight, m_store, &m_scale);
    m_strength = new PAINT_STRENGTH(m_sceneWidth, m_sceneHeight, m_store, &m_scale);
    m_out2->shareOutlinesWith(*m_out1);
    m_out3->shareOutlinesWith(*m_out1);
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(m_out1), static_cast<QGraphicsItem *>(m_out2),
          static_cast<QGraphicsItem *>(m_out3), static_cast<QGraphicsItem *>(m_outline),
          static_cast<QGraphicsItem *>(m_strength)}) {
        m_scene->addItem(item);
        item->setPos(0, 0);
        m_background->append(item);
    }
    m_project->FieldWidth = m_sceneWidth;
    m_project->FieldHeight = m_sceneHeight;

    AddCenterPointItemSlots();

    connect(m_out1, &PAINT_OUT1::PaintOut1Path, m_out2, &PAINT_OUT2::PaintOut1Path);
    connect(m_out2, &PAINT_OUT2::PaintOut2Path, m_out3, &PAINT_OUT3::PaintOut2Path);
}

OPTION_SCENE::~OPTION_SCENE()
{
    for (QGraphicsItem *handle : qAsConst(m_handles))
        discardHandle(m_scene, handle);
    const QList<QGraphicsItem *> own {m_out1, m_out2, m_out3, m_outline, m_strength};
    for (QGraphicsItem *item : own) {
        m_background->removeAll(item);
        delete item;
    }
}

void OPTION_SCENE::setExtent(DEVICETYPE *Type)
{
    if (Type && isDeviceType(*Type)) {
        const int extent = int(deviceTypeInfo(*Type).fieldExtent);
        m_sceneWidth = extent;
        m_sceneHeight = extent;
    }
    // The corner on whole millimetres, as the model points are.
    const int left = -m_sceneWidth / 2;
    const int top = -m_sceneHeight / 2;
    m_scene->setSceneRect(left, top, m_sceneWidth, m_sceneHeight);
}

void OPTION_SCENE::SetDeviceType(DEVICETYPE *Type)
{
    setExtent(Type);
    m_out1->SetSceneSize(m_sceneWidth, m_sceneHeight);
    m_out2->SetSceneSize(m_sceneWidth, m_sceneHeight);
    m_out3->SetSceneSize(m_sceneWidth, m_sceneHeight);
    m_outline->SetSceneSize(m_sceneWidth, m_sceneHeight);
    m_strength->SetSceneSize(m_sceneWidth, m_sceneHeight);
    m_project->FieldWidth = m_sceneWidth;
    m_project->FieldHeight = m_sceneHeight;
}

void OPTION_SCENE::SetLanguage(int Language)
{
    useLanguage(windowLanguage(Language));
}

void OPTION_SCENE::SetDistanceVisible(bool Visible)
{
    m_outline->setVisible(Visible);
}

void OPTION_SCENE::SetIntensityVisible(bool Visible)
{
    m_strength->setVisible(Visible);
}

void OPTION_SCENE::showSources(AREA_PROJECT *Areas, SCAN_STORE *Live)
{
    for (AreaOutputItem *item :
         {static_cast<AreaOutputItem *>(m_out1), static_cast<AreaOutputItem *>(m_out2),
          static_cast<AreaOutputItem *>(m_out3)})
        item->setProject(Areas);
    m_outline->setStore(Live);
    m_strength->setStore(Live);
    m_scene->update();
    m_shownAreas = Areas;
    m_shownScans = Live;
    CoordTableUpdatePointItem();
}

void OPTION_SCENE::setEditing(bool Editing)
{
    m_editing = Editing;
    CoordTableUpdatePointItem();
}

QGraphicsItem *OPTION_SCENE::distanceItem() const
{
    return m_outline;
}

void OPTION_SCENE::showAreaPoints(const AreaPoints *Points)
{
    m_outline->showAreaPoints(Points);
}

QGraphicsItem *OPTION_SCENE::intensityItem() const
{
    return m_strength;
}

// The scene is asked directly rather than the item: a hidden item drops its update requests,
// and the areas below must still repaint while the live display is off.
void OPTION_SCENE::UpdataPaintOutline()
{
    m_scene->update(m_outline->sceneBoundingRect());
}

void OPTION_SCENE::UpdataPaintIntensity()
{
    m_scene->update(m_strength->sceneBoundingRect());
}

void OPTION_SCENE::PaintOutItemSetZValue()
{
    switch (m_project->CurrentOutput) {
    case 0:
        m_out1->setZValue(3);
        m_out2->setZValue(2);
        m_out3->setZValue(1);
        break;
    case 1:
        m_out1->setZValue(2);
        m_out2->setZValue(3);
        m_out3->setZValue(1);
        break;
    case 2:
        m_out1->setZValue(1);
        m_out2->setZValue(2);
        m_out3->setZValue(3);
        break;
    default:
        break;
    }
}

bool OPTION_SCENE::currentOutputValid() const
{
    return m_project->CurrentOutput >= 0 && m_project->CurrentOutput < OutputCount;
}

int OPTION_SCENE::currentShape() const
{
    return m_project->currentCase().shape(m_project->CurrentOutput);
}

void OPTION_SCENE::addHandle(QGraphicsItem *handle)
{
    m_scene->addItem(handle);
    m_handles.append(handle);
}

void OPTION_SCENE::AddCenterPointItemSlots()
{
    if (!handlesLive() || !currentOutputValid() || currentShape() != Polygon)
        return;
    // Handles lie above every whole-scene item, so this finds one only where no handle is.
    QGraphicsItem *top = m_scene->itemAt(QPointF(0, 0), QTransform());
    if (top && m_background->contains(top)) {
        m_centre = new POINT_POINT(Qt::blue, 0, 0, &m_scale);
        addHandle(m_centre);
    }
}

void OPTION_SCENE::CoordTableUpdatePointItem()
{
    for (QGraphicsItem *handle : qAsConst(m_handles))
        discardHandle(m_scene, handle);
    m_handles.clear();
    m_centre = nullptr;
    if (handlesLive() && currentOutputValid()) {
        const int output = m_project->CurrentOutput;
        const CaseArea &area = m_project->currentCase();
        const int shape = area.shape(output);
        const bool bar = output > 0 && shape != Polygon && shape != Arc && shape != Rectangle;
        for (const QPoint &p : area.coords(output)) {
            const QPointF at = ScenePosition(p);
            if (bar)
                addHandle(new POINT_RATIO(Qt::blue, at.x(), at.y(), &m_scale));
            else
                addHandle(new POINT_POINT(Qt::blue, at.x(), at.y(), &m_scale));
        }
    }
    PaintOutItemSetZValue();
    AddCenterPointItemSlots();
    emit handlesRebuilt();
}

void OPTION_SCENE::PointItemUpdateCoordTable()
{
    // Without handles there is nothing to write back, and an empty list would erase the output.
    if (!handlesLive() || !currentOutputValid())
        return;
    QList<QPoint> written;
    written.reserve(m_handles.size());
    for (const QGraphicsItem *handle : qAsConst(m_handles)) {
        const QPointF at = handle->pos();
        if (handle == m_centre) {
            if (at.x() == 0 && at.y() == 0)
                continue;
            m_centre = nullptr;
        }
        written.append(ModelPosition(at));
    }
    QList<QPoint> &points = m_project->currentCase().coords(m_project->CurrentOutput);
    // A corner dragged out of the centre handle beyond what the sensor can store is refused:
    // the handles go back to the model, which still holds every corner the user had.
    if (currentShape() == Polygon && written.size() > MaxPolygonPoints
        && written.size() > points.size()) {
        CoordTableUpdatePointItem();
        UpdataPaintOutline();
        const QList<QGraphicsView *> views = m_scene->views();
        warnCornerLimit(views.isEmpty() ? nullptr : views.first());
        return;
    }
    points = written;
    UpdataPaintOutline();
    emit PointItemChannelSignal();
}

void OPTION_SCENE::ChangeScaleSize(qreal scale)
{
    for (QGraphicsItem *handle : qAsConst(m_handles))
        static_cast<HandleItem *>(handle)->prepareScaleChange();
    m_scale = scale;
}

void OPTION_SCENE::MovePointItemSlots(QGraphicsItem *Item)
{
    if (!handlesLive() || !currentOutputValid())
        return;
    switch (currentShape()) {
    case Arc:
        arcConstraint(m_handles.indexOf(Item));
        break;
    case Rectangle:
        rectangleConstraint(m_handles.indexOf(Item));
        break;
    default:
        PointItemUpdateCoordTable();
        break;
    }
}

void OPTION_SCENE::beginHandleDrag()
{
    m_dragOpen = true;
}

void OPTION_SCENE::commitHandleDrag()
{
    if (!m_dragOpen)
        return;
    m_dragOpen = false;
    QGraphicsItem *dragged = m_scene->mouseGrabberItem();
    if (dragged && m_handles.contains(dragged))
        MovePointItemSlots(dragged);
    emit handleDragCommitted();
}

void OPTION_SCENE::arcConstraint(int moved)
{
    QList<QPoint> &points = m_project->currentCase().coords(m_project->CurrentOutput);
    const bool valid = points.size() == 2 && (moved == 0 || moved == 1) && m_handles.size() >= 2;
    // A click or a repeated report without movement must not touch the arc: recomputing the
    // other point from its own truncated coordinates would shave a millimetre off each time.
    if (valid && ModelPosition(m_handles[moved]->pos()) != points[moved]) {
        const int other = 1 - moved;
        // The angle the other point was last placed on, while it is still where it was put;
        // its truncated coordinates alone would let the angle creep along a long drag.
        const float theta = points[other] == m_arcOther
            ? m_arcAngle
            : CartesianToPolar(points[other].x(), points[other].y()).theta;
        points[moved] = ModelPosition(m_handles[moved]->pos());
        const float r = CartesianToPolar(points[moved].x(), points[moved].y()).r;
        points[other]
            = QPoint(truncatedToInt(r * std::cos(theta)), truncatedToInt(r * std::sin(theta)));
        m_arcOther = points[other];
        m_arcAngle = theta;
        m_handles[other]->setPos(ScenePosition(points[other]));
        UpdataPaintOutline();
    }
    emit PointItemChannelSignal();
}

void OPTION_SCENE::rectangleConstraint(int moved)
{
    // Corners 0 (xa, ya), 1 (xa, yb), 2 (xb, yb), 3 (xb, ya): each shares x with one
    // neighbour and y with the other.
    static const int sharesX[4] = {1, 0, 3, 2};
    static const int sharesY[4] = {3, 2, 1, 0};
    QList<QPoint> &points = m_project->currentCase().coords(m_project->CurrentOutput);
    if (points.size() == 4 && moved >= 0 && moved < 4 && m_handles.size() >= 4) {
        const QPoint p = ModelPosition(m_handles[moved]->pos());
        points[moved] = p;
        points[sharesX[moved]].setX(p.x());
        m_handles[sharesX[moved]]->setX(p.x());
        points[sharesY[moved]].setY(p.y());
        m_handles[sharesY[moved]]->setY(ScenePosition(p).y());
        UpdataPaintOutline();
    }
    emit PointItemChannelSignal();
}

void OPTION_SCENE::DeletePointItemSlots(QGraphicsItem *Item)
{
    if (!currentOutputValid() || currentShape() != Polygon)
        return;
    const int index = m_handles.indexOf(Item);
    if (index < 0)
        return;
    if (Item == m_centre)
        m_centre = nullptr;
    discardHandle(m_scene, m_handles.takeAt(index));
    PointItemUpdateCoordTable();
}
