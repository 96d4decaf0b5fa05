#pragma once

#include "model/records.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <climits>

struct AreaPoints;
class PAINT_OUT1;
class PAINT_OUT2;
class PAINT_OUT3;
class PAINT_OUTLINE;
class PAINT_STRENGTH;
class QGraphicsItem;
class QGraphicsScene;

// Controller of the field scene: puts the three area items and the two live-scan items into
// the scene, keeps the scene extent in step with the device type, asks for repaints, and keeps
// one point handle per point of the output being edited (plus, for a polygon, a centre handle
// at the sensor from which new corners are dragged out). Handle moves are written back into the
// project at once, with arcs kept circular and rectangles axis-parallel.
//
// The scene, project, scan store and the view's background list are not owned and must outlive
// the controller. The handles and the five whole-scene items are deleted with it (the items
// read its scale). Model changes made elsewhere must be followed by CoordTableUpdatePointItem(),
// which replaces every handle; a handle pointer held across it is stale and is only ever
// compared, never dereferenced.
class OPTION_SCENE : public QObject
{
    Q_OBJECT

public:
    OPTION_SCENE(DEVICETYPE *Type, QGraphicsScene *Scene, AREA_PROJECT *Project, SCAN_STORE *Store,
                 QList<QGraphicsItem *> *BackgroundItems);
    ~OPTION_SCENE() override;

    // Before the view's own SetDeviceType: scene rectangle, the five items' extent and the
    // project's field size. A value outside the known types keeps the current extent.
    void SetDeviceType(DEVICETYPE *Type);

    // Installs the translation of the window's language value (1 English, anything else
    // Chinese) for the messages.
    void SetLanguage(int Language);

    // The live distance and intensity items; hidden while no sensor is connected or while
    // their display is switched off.
    void SetDistanceVisible(bool Visible);
    void SetIntensityVisible(bool Visible);
    // What the area and live items draw: the window's records, or a replay's own. The handles
    // always edit the project given at construction, so they exist only while its areas are
    // drawn.
    void showSources(AREA_PROJECT *Areas, SCAN_STORE *Live);
    const AREA_PROJECT *shownAreas() const { return m_shownAreas; }
    const SCAN_STORE *shownScans() const { return m_shownScans; }
    // Edition mode (the edit dock open) or monitoring; monitoring shows the areas without
    // handles, since nothing there shows what a drag would change.
    void setEditing(bool Editing);
    // Handles exist and write into the project: its areas are drawn and it is being edited.
    bool handlesLive() const { return m_shownAreas == m_project && m_editing; }
    QGraphicsItem *distanceItem() const;
    // The distance cloud draws the samples these place inside an area in its output's colour
    // (LiveScanItem::showAreaPoints); not owned.
    void showAreaPoints(const AreaPoints *Points);
    QGraphicsItem *intensityItem() const;

    const QList<QGraphicsItem *> &handles() const { return m_handles; }

    // A handle drag is one edit: the press on a handle opens it, every move applies to the
    // model (MovePointItemSlots), and the release commits it once: the handle is written back
    // where it was let go (the view reports each move before the move is made) and only then
    // handleDragCommitted() asks for the undo snapshot. A commit with no drag open does
    // nothing.
    void beginHandleDrag();
    void commitHandleDrag();

signals:
    void PointItemChannelSignal();
    void handleDragCommitted();
    // The handles were built again (or removed) for the current output.
    void handlesRebuilt();

public slots:
    // "Updata" reads "update": each only schedules a repaint of its live item's area.
    void UpdataPaintOutline();
    void UpdataPaintIntensity();
    void PaintOutItemSetZValue();
    void AddCenterPointItemSlots();
    void CoordTableUpdatePointItem();
    void PointItemUpdateCoordTable();
    void ChangeScaleSize(qreal scale);
    // Item may be null (the view passes null for a handle deleted since the press).
    void MovePointItemSlots(QGraphicsItem *Item);
    void DeletePointItemSlots(QGraphicsItem *Item);

private:
    bool currentOutputValid() const;
    int currentShape() const;
    void addHandle(QGraphicsItem *handle);
    void setExtent(DEVICETYPE *Type);
    void arcConstraint(int moved);
    void rectangleConstraint(int moved);

    int m_sceneWidth = 0;
    int m_sceneHeight = 0;
    // Pixels per millimetre; the handles and the live items read it through a pointer.
    double m_scale = 1.0;
    AREA_PROJECT *m_project;
    SCAN_STORE *m_store;
    const AREA_PROJECT *m_shownAreas;
    const SCAN_STORE *m_shownScans;
    QGraphicsScene *m_scene;
    QList<QGraphicsItem *> *m_background;
    QList<QGraphicsItem *> m_handles;
    bool m_dragOpen = false;
    bool m_editing = true;
    // The polygon's centre handle while it still waits at the sensor; once dragged away it is
    // a corner like the others. Null when there is none.
    QGraphicsItem *m_centre = nullptr;
    PAINT_OUT1 *m_out1;
    PAINT_OUT2 *m_out2;
    PAINT_OUT3 *m_out3;
    PAINT_OUTLINE *m_outline;
    PAINT_STRENGTH *m_strength;
    // Where the arc constraint last put the unmoved point, and on which angle.
    QPoint m_arcOther {INT_MIN, INT_MIN};
    float m_arcAngle = 0;
};
