#include "scene/view_window.h"

#include "geometry/field_scale.h"
#include "scene/item_types.h"
#include "scene/software_renderer.h"

#include <QGraphicsObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QWheelEvent>
#include <QtMath>
#include <cstdlib>

namespace {

// OpenGL only where a context can really be made (the offscreen platform and some remote
// displays cannot, and a failed GL viewport shows nothing at all) and a graphics card draws
// it: a driver emulating one on the processor spent a whole core on a 40 Hz point cloud and
// fell behind the sensor, where the raster engine needs a tenth of one.
bool openGlViewportUsable()
{
    if (qgetenv("FIELDMARK_VIEWPORT") == "raster")
        return false;
    QOpenGLContext trial;
    if (!trial.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(trial.format());
    surface.create();
    if (!trial.makeCurrent(&surface))
        return false;
    const auto *renderer
        = reinterpret_cast<const char *>(trial.functions()->glGetString(GL_RENDERER));
    const bool hardware = !isSoftwareRenderer(QByteArray(renderer));
    trial.doneCurrent();
    return hardware;
}

} // namespace

ViewWindow::ViewWindow(QWidget *parent)
    : QGraphicsView(parent)
    , m_zoomLevel(InitialZoomLevel)
{
    qRegisterMetaType<QGraphicsItem *>();
    setSceneExtent(deviceTypeInfo(LASER_05).fieldExtent);
    ApplyZoomLevel();

    setFrameStyle(QFrame::Sunken | QFrame::StyledPanel);
    setRenderHint(QPainter::Antialiasing, false);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);

    if (openGlViewportUsable()) {
        auto *gl = new QOpenGLWidget;
        QSurfaceFormat format;
        format.setSamples(4);
        gl->setFormat(format);
        setViewport(gl);
    } else {
        // The grid, the rings and the grey zone change only with the zoom and the device
        // type, but stroking the large rings again in software under every dragged handle cost
        // more than the rest of the repaint: they are drawn once into a picture the view keeps
        // and blits. The graphics processor draws them itself, multisampled, as before.
        setCacheMode(QGraphicsView::CacheBackground);
        // The background's painter is then the picture's, so the antialiasing it switches on
        // no longer reaches the items; the view's own painter starts with it instead.
        setRenderHint(QPainter::Antialiasing, true);
    }
}

void ViewWindow::SetDeviceType(DEVICETYPE *type)
{
    m_deviceType = type;
    if (type && isDeviceType(*type)) {
        const DeviceTypeInfo &info = deviceTypeInfo(*type);
        setSceneExtent(info.fieldExtent);
        m_zoomLevel = info.minZoom;
    }
    ApplyZoomLevel();
    // Another range starts as the first one did, with the sensor in the middle: the zoom's
    // anchor under a pointer resting over the view would otherwise push it aside.
    centerOn(QPointF(0, 0));
    emitScalePositions();
}

void ViewWindow::setSceneExtent(double extent)
{
    m_sceneWidth = static_cast<int>(extent);
    m_sceneHeight = static_cast<int>(extent);
    // The grey zone outside the field of view only changes with the extent.
    const int left = -m_sceneWidth / 2;
    const int top = -m_sceneHeight / 2;
    const QRectF whole(left, top, m_sceneWidth, m_sceneHeight);
    QPainterPath field;
    field.moveTo(0, 0);
    field.arcTo(whole, -45, 270);
    field.closeSubpath();
    QPainterPath all;
    all.addRect(whole);
    m_blindZone = all.subtracted(field);
    // A new transform alone makes the view draw its background again; a new extent does not.
    resetCachedContent();
}

void ViewWindow::ApplyZoomLevel()
{
    m_zoomLevel = ClampZoomLevel(m_zoomLevel, m_deviceType);
    m_scale = ZoomScale(m_zoomLevel);
    setTransform(QTransform::fromScale(m_scale, m_scale));
    emit ChangeSetupMatrix(m_scale);
}

void ViewWindow::ZoomInButtonSlots()
{
    ++m_zoomLevel;
    ApplyZoomLevel();
    emit ChangeMatrixSignal(m_zoomLevel);
}

void ViewWindow::ZoomOutButtonSlots()
{
    --m_zoomLevel;
    ApplyZoomLevel();
    emit ChangeMatrixSignal(m_zoomLevel);
}

void ViewWindow::ChangeSetupMatrix(int level)
{
    m_zoomLevel = level;
    ApplyZoomLevel();
    emitScalePositions();
}

void ViewWindow::emitScalePositions()
{
    const QPointF sensor = mapToScene(mapFromScene(QPointF(0, 0)));
    emit ChangePaintScalePos(QPointF(sensor.x(), mapToScene(0, height() - 18).y()),
                             QPointF(mapToScene(0, 0).x(), sensor.y()));
}

QGraphicsItem *ViewWindow::selectedHandle() const
{
    return m_handle.data();
}

void ViewWindow::mousePressEvent(QMouseEvent *event)
{
    QGraphicsItem *hit = itemAt(event->pos());
    if (hit && m_background.contains(hit)) {
        setInteractive(false);
        m_handleSelected = false;
        m_handle.clear();
    } else if (hit && FieldItemType::isHandle(hit->type()) && hit->toGraphicsObject()) {
        m_handleSelected = true;
        m_handle = hit->toGraphicsObject();
    } else {
        m_handleSelected = false;
        m_handle.clear();
    }
    if (m_handleSelected)
        emit PressPointItem();
    if (event->button() == Qt::RightButton && selectedHandle())
        emit DeletePointItem(selectedHandle());
    QGraphicsView::mousePressEvent(event);
}

void ViewWindow::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && selectedHandle())
        emit MovePointItem(selectedHandle());
    emitScalePositions();
    const QPointF at = mapToScene(event->pos());
    emit CurrentCoordSignal(QPoint(qFloor(at.x() + 0.5), qFloor(at.y() + 0.5)));
    QGraphicsView::mouseMoveEvent(event);
}

void ViewWindow::mouseReleaseEvent(QMouseEvent *event)
{
    setInteractive(true);
    QGraphicsItem *atSensor = itemAt(mapFromScene(QPointF(0, 0)));
    if (atSensor && m_background.contains(atSensor))
        emit AddCenterPointItem();
    if (m_handleSelected) {
        emit ReleasePointItem();
        emit MovePointItem(selectedHandle());
    }
    emit MouseReleaseSignal();
    QGraphicsView::mouseReleaseEvent(event);
}

void ViewWindow::wheelEvent(QWheelEvent *event)
{
    // A tilted wheel or a sideways swipe turns mostly about the other axis; a touchpad's start
    // and end of a gesture carry no turn at all and must not zoom.
    const QPoint turn = event->angleDelta();
    const int delta = std::abs(turn.x()) > std::abs(turn.y()) ? turn.x() : turn.y();
    event->accept();
    if (delta == 0)
        return;
    m_zoomLevel += delta > 0 ? 10 : -10;
    ApplyZoomLevel();
    emitScalePositions();
    emit ChangeMatrixSignal(m_zoomLevel);
}

void ViewWindow::keyPressEvent(QKeyEvent *event)
{
    // Other keys stay away from the base class so the keyboard never scrolls the field.
    if (event->key() == Qt::Key_Delete && selectedHandle())
        emit DeletePointItem(selectedHandle());
}

void ViewWindow::drawBackground(QPainter *painter, const QRectF &rect)
{
    // A kept background is scrolled and only the strip it uncovers is drawn again, over what
    // the strip showed before: the ground goes first, and every line runs well past the part
    // drawn, so the strip and the scrolled picture meet as one drawing of the whole view.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);

    const double margin = 4 / m_scale + AxisPenWidth(m_scale);
    const QRectF lines = rect.adjusted(-margin, -margin, margin, margin);
    const int step = GridStep(m_scale);

    painter->setPen(QPen(Qt::gray, GridPenWidth(m_scale)));
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (int x = StepStart(lines.left(), step); x <= lines.right(); x += step)
        painter->drawLine(QLineF(x, lines.top(), x, lines.bottom()));
    for (int y = StepStart(lines.top(), step); y <= lines.bottom(); y += step)
        painter->drawLine(QLineF(lines.left(), y, lines.right(), y));

    const RingRange rings = VisibleRingRange(lines, step);
    painter->setBrush(Qt::NoBrush);
    for (int r = rings.outermost; r >= rings.innermost && r > 0; r -= step)
        painter->drawEllipse(QRect(QPoint(-r, -r), QPoint(r - 1, r - 1)));

    painter->setPen(QPen(Qt::black, AxisPenWidth(m_scale)));
    painter->drawLine(QLineF(0, lines.top(), 0, lines.bottom()));
    painter->drawLine(QLineF(lines.left(), 0, lines.right(), 0));

    painter->fillPath(m_blindZone, QColor(125, 125, 125, 125));
}

void ViewWindow::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The view moves what it showed along and paints only the part uncovered, but the rulers
    // stay at the window's edges with new numbers: everything is painted again. The kept
    // background still spares drawing its grid and rings anew.
    if (dx != 0 || dy != 0)
        viewport()->update();
}

void ViewWindow::drawForeground(QPainter *painter, const QRectF &)
{
    const QPointF topLeft = mapToScene(0, 0);
    const QPointF topRight = mapToScene(width(), 0);
    const QPointF bottomLeft = mapToScene(0, height());
    const int step = LabelStep(m_scale);

    painter->setPen(Qt::black);
    QFont font(QStringLiteral("Times"), RulerFontPointSize(m_scale), QFont::Black, false);
    painter->setFont(font);

    const int baseline = static_cast<int>(mapToScene(0, height() - 25).y());
    for (int x = StepStart(topLeft.x(), step); x <= topRight.x(); x += step)
        painter->drawText(QPoint(x, baseline), QString::number(x / 1000.0, 'g', 6));
    const int left = static_cast<int>(topLeft.x());
    for (int y = StepStart(topLeft.y(), step); y <= bottomLeft.y(); y += step)
        painter->drawText(QPoint(left, y), QString::number(y / 1000.0, 'g', 6));
}
