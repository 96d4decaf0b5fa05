#include "support/fixtures.h"
#include "support/test_main.h"

#include "geometry/scan_polygon.h"
#include "model/records.h"
#include "scene/live_scan_item.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <functional>

namespace {

// A field view of 1200 x 750 pixels at 1/32 pixel per mm, the sensor in the middle.
const double Scale = 1.0 / 32;
const QSize View(1200, 750);
const QRgb Background = qRgb(250, 240, 200);

// A full store of points along a wavy room contour with objects in front and a little noise;
// a few points lie far outside the view.
void fillStore(SCAN_STORE &store, int mode)
{
    store.ConnectType = Link::Ethernet;
    store.DispMode = mode;
    QRandomGenerator random(11);
    for (int i = 0; i < CloudPointCapacity; ++i) {
        const double angle = (-45 + 270.0 * i / CloudPointCapacity) * M_PI / 180;
        double r = 9000 + 3000 * std::cos(5 * angle) + random.bounded(40);
        if (i % 4000 < 250)
            r -= 4000;
        if (i % 9973 == 0)
            r = 400000;
        store.DistanceX[i] = static_cast<int>(r * std::cos(angle));
        store.DistanceY[i] = static_cast<int>(-r * std::sin(angle));
    }
    store.PointCount = CloudPointCapacity;
}

// One view's paint pass: antialiasing on, as the view leaves it, and the scene transform.
QImage render(QImage::Format format, const std::function<void(QPainter &)> &paint)
{
    QImage image(View, format);
    image.fill(Background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(View.width() / 2.0, View.height() / 2.0);
    painter.scale(Scale, Scale);
    paint(painter);
    return image;
}

// The distances of the store drawn by the live item with the given pen colour.
QImage renderItem(SCAN_STORE &store, const QColor &colour, QImage::Format format,
                  bool clipped = false)
{
    double scale = Scale;
    LiveScanItem item(LiveScanItem::Quantity::Distance, {QColor(0, 255, 0, 80), colour}, 48000,
                      48000, &store, &scale);
    return render(format, [&](QPainter &p) {
        if (clipped)
            p.setClipRect(QRectF(-24000, -24000, 48000, 48000));
        item.paint(&p, nullptr, nullptr);
    });
}

// The share of the pixels either picture changed from the background that differ by more than
// tolerance in some channel.
double differingShare(const QImage &a, const QImage &b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = QColor(Background).rgba();
    int painted = 0;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (p[col] == background && q[col] == background)
                continue;
            ++painted;
            const int channel = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                          std::abs(qGreen(p[col]) - qGreen(q[col])),
                                          std::abs(qBlue(p[col]) - qBlue(q[col])),
                                          std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            if (channel > tolerance)
                ++differing;
        }
    }
    return painted ? double(differing) / painted : 0;
}

// A child widget away from its window's corner, painting the scene transform's middle part.
class Canvas : public QWidget
{
public:
    std::function<void(QPainter &)> draw;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(Scale, Scale);
        draw(p);
    }
};

} // namespace

class TestLiveScanPaint : public QObject
{
    Q_OBJECT

private slots:
    void cloudIsThePlainPoints_data();
    void cloudIsThePlainPoints();
    void translucentCloudBlendsAsTheRasterEngine_data();
    void translucentCloudBlendsAsTheRasterEngine();
    void lineLooksAsBefore();
    void onAWidgetTheDisplaysLandWhereTheEngineDrawsThem_data();
    void onAWidgetTheDisplaysLandWhereTheEngineDrawsThem();
};

void TestLiveScanPaint::onAWidgetTheDisplaysLandWhereTheEngineDrawsThem_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("cloud") << 1;
    QTest::newRow("line") << 2;
}

// In a window's backing store, offset and cut to the widget; a clip on the painter leaves the
// drawing to the engine.
void TestLiveScanPaint::onAWidgetTheDisplaysLandWhereTheEngineDrawsThem()
{
    QFETCH(int, mode);
    SCAN_STORE store;
    fillStore(store, mode);
    double scale = Scale;
    LiveScanItem item(LiveScanItem::Quantity::Distance, {QColor(0, 255, 0, 80), Qt::green}, 48000,
                      48000, &store, &scale);
    QImage shots[2];
    for (int k = 0; k < 2; ++k) {
        QWidget window;
        window.resize(700, 500);
        auto *canvas = new Canvas;
        canvas->setParent(&window);
        canvas->setGeometry(57, 33, 600, 400);
        canvas->draw = [&](QPainter &p) {
            if (k == 1)
                p.setClipRect(QRectF(-48000, -48000, 96000, 96000));
            item.paint(&p, nullptr, nullptr);
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        shots[k] = window.screen()->grabWindow(window.winId()).toImage();
    }
    const double share = differingShare(shots[0], shots[1], mode == 1 ? 0 : 32);
    QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
}

void TestLiveScanPaint::cloudIsThePlainPoints_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("opaque") << int(QImage::Format_RGB32);
    QTest::newRow("filled by the engine") << int(QImage::Format_ARGB32);
}

// The squares match drawPoints with the item's pen, crisp as the cloud is drawn.
void TestLiveScanPaint::cloudIsThePlainPoints()
{
    QFETCH(int, format);
    SCAN_STORE store;
    fillStore(store, 1);
    QPolygonF points;
    BuildCloudPolygon(store.DistanceX, store.DistanceY, store.PointCount, points);
    const QImage plain = render(QImage::Format(format), [&](QPainter &p) {
        p.setPen(
            QPen(Qt::green, LiveScanPenWidth(Scale), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawPoints(points);
    });
    const double share
        = differingShare(renderItem(store, Qt::green, QImage::Format(format)), plain, 0);
    QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
}

void TestLiveScanPaint::translucentCloudBlendsAsTheRasterEngine_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("opaque") << int(QImage::Format_RGB32);
}

// A clip on the painter leaves the filling to the engine; the pixels are the same.
void TestLiveScanPaint::translucentCloudBlendsAsTheRasterEngine()
{
    QFETCH(int, format);
    SCAN_STORE store;
    fillStore(store, 1);
    const QColor colour(20, 90, 255, 110);
    const QImage direct = renderItem(store, colour, QImage::Format(format));
    QCOMPARE(direct, renderItem(store, colour, QImage::Format(format), true));
    QVERIFY(direct != renderItem(store, Qt::green, QImage::Format(format)));
}

// The picture the line display gave before it was made faster, stored.
void TestLiveScanPaint::lineLooksAsBefore()
{
    SCAN_STORE store;
    fillStore(store, 2);
    const QImage before(fixturePath("pictures/line_display.png"));
    QCOMPARE(before.size(), View);
    const double share = differingShare(
        renderItem(store, Qt::green, QImage::Format_ARGB32_Premultiplied), before, 32);
    QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
}

FIELDMARK_TEST_MAIN(TestLiveScanPaint)
#include "test_live_scan_paint.moc"
