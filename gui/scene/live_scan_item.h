#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QVector>
#include <array>

class QImage;
class QRegion;
class QTransform;

struct AreaPoints;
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
    // In the cloud display, the samples these place inside an output are drawn over in that
    // output's colour; only while they describe as many samples as the store holds. Not owned;
    // null draws every point alike.
    void showAreaPoints(const AreaPoints *points) { m_areaPoints = points; }

private:
    Quantity m_quantity;
    Look m_look;
    double m_width;
    double m_height;
    SCAN_STORE *m_store;
    const double *m_scale;
    const AreaPoints *m_areaPoints = nullptr;
    void buildPoints();
    // The cloud's coordinates of this item's quantity.
    const QVector<int> &cloudX() const;
    const QVector<int> &cloudY() const;
    void paintCloud(QPainter *painter, double penWidth);
    // Fills count squares of side device pixels at the corners, with the painter's transform,
    // pen and antialiasing as the cloud set them.
    void drawSquares(QPainter *painter, const QVector<QPoint> &corners, int count, int side,
                     const QColor &colour);
    // The sample's scene point, in the order the area points count them.
    QPointF samplePoint(int i) const;
    int sampleCount() const;
    // The area points describe the samples the store holds now.
    bool areaPointsApply() const;
    // Each output's samples over the plain cloud, drawn like it.
    void paintAreaPoints(QPainter *painter, QImage *raster, const QTransform &toDevice, int side,
                         const QRegion &clip);
    void paintLine(QPainter *painter, const QStyleOptionGraphicsItem *option, QPen pen);

    // Kept between paints so a 30000-point frame does not allocate each time.
    QPolygonF m_points;
    QVector<QPoint> m_corners;
    QVector<QRect> m_squares;
    QPolygonF m_inside;
    std::array<QVector<QPoint>, 3> m_areaCorners; // one per output
    QPolygonF m_line;
    QVector<QLineF> m_segments;
};
