#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QVector>

struct SCAN_STORE;

// Whole-scene item drawing one live quantity of the latest scan (distances or intensities) as
// a filled graph, a point cloud or a closed line, by the store's connection kind and display
// mode. Reads the store at every paint. The store and the scale (pixels per mm, kept by the
// scene controller) are not owned and must outlive the item.
class LiveScanItem : public QGraphicsItem
{
public:
    enum class Quantity { Distance, Intensity };

    struct Look
    {
        QColor graphFill;
        QColor cloudPen;
    };

    LiveScanItem(Quantity quantity, const Look &look, double sceneWidth, double sceneHeight,
                 SCAN_STORE *store, const double *scale, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

    // Called by the scene controller when the device type changes.
    void SetSceneSize(double sceneWidth, double sceneHeight);
    // The record drawn from the next paint on (a replay shows its own).
    void setStore(SCAN_STORE *store) { m_store = store; }

private:
    Quantity m_quantity;
    Look m_look;
    double m_width;
    double m_height;
    SCAN_STORE *m_store;
    const double *m_scale;
    void buildPoints();
    void paintCloud(QPainter *painter, double penWidth);
    void paintLine(QPainter *painter, const QStyleOptionGraphicsItem *option, QPen pen);

    // Kept between paints so a 30000-point frame does not allocate each time.
    QPolygonF m_points;
    QVector<QPoint> m_corners;
    QVector<QRect> m_squares;
    QPolygonF m_line;
    QVector<QLineF> m_segments;
};
