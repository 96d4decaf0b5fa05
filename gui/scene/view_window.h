#pragma once

#include "model/records.h"

#include <QGraphicsView>
#include <QList>
#include <QPainterPath>
#include <QPointer>

class QGraphicsObject;

// The field view: shows the scene of the sensor field with its grid, range rings, axes, blind
// zone and metre rulers, owns the zoom, and turns mouse and key input into handle signals.
// Keeps no area data. The device type and the background items are not owned.
class ViewWindow : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ViewWindow(QWidget *parent = nullptr);

    // Called after construction and on every device-type change: sets the scene extent and
    // resets the zoom to the type's lowest level.
    void SetDeviceType(DEVICETYPE *type);

    // The whole-scene items (three areas, then the two live-scan items), appended by the scene
    // controller. A press on one of them pans the view instead of reaching the scene.
    QList<QGraphicsItem *> &backgroundItems() { return m_background; }

    int zoomLevel() const { return m_zoomLevel; }
    double zoomScale() const { return m_scale; }

signals:
    // A press on a handle, with either button; ReleasePointItem() follows at its release.
    void PressPointItem();
    void ReleasePointItem();
    void MouseReleaseSignal();
    void AddCenterPointItem();
    void ChangeSetupMatrix(qreal scale);
    void CurrentCoordSignal(QPoint scenePos);
    void DeletePointItem(QGraphicsItem *item);
    // Carries null when the handle under the last press has been deleted since.
    void MovePointItem(QGraphicsItem *item);
    // Named for the rulers ("scales"): the scene points where the bottom and the left ruler
    // cross the sensor's axes after a zoom or scroll.
    void ChangePaintScalePos(QPointF bottom, QPointF left);
    void ChangeMatrixSignal(int level);

public slots:
    void ZoomInButtonSlots();
    void ZoomOutButtonSlots();
    // From the zoom slider; does not report the level back.
    void ChangeSetupMatrix(int level);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ApplyZoomLevel();
    void emitScalePositions();
    void setSceneExtent(double extent);
    QGraphicsItem *selectedHandle() const;

    int m_zoomLevel = 0;
    double m_scale = 1.0;
    int m_sceneWidth = 0;
    int m_sceneHeight = 0;
    DEVICETYPE *m_deviceType = nullptr;
    QList<QGraphicsItem *> m_background;
    // The handle under the last press. The flag stays set after the handle is deleted (a
    // right-click deletion is still followed by the release signals); the guarded pointer
    // then reads null.
    bool m_handleSelected = false;
    QPointer<QGraphicsObject> m_handle;
    QPainterPath m_blindZone;
};
