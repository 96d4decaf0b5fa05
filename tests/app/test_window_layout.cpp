#include "mainwindow.h"
#include "stored_settings.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"
#include "window/screen_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolTip>

namespace {

const char *const CheckedDocks[]
    = {"SensorSettingDock", "IOSimulationDock", "DataTableDock", "EditionControlDock"};

// The part of the dock a widget can be seen through: the viewport of the innermost scroll area
// holding it inside the dock, or the dock itself.
QWidget *viewportOf(QWidget *widget, QDockWidget *dock)
{
    for (QWidget *parent = widget->parentWidget(); parent && parent != dock;
         parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent))
            return area->viewport();
    }
    return dock;
}

// What a user cannot read in full: a text widget narrower than it asks to be, or one lying
// beyond the left or right edge of what its dock shows without horizontal scrolling.
QStringList clippedIn(QDockWidget *dock)
{
    QStringList clipped;
    QList<QWidget *> widgets;
    for (QWidget *w : dock->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
            || qobject_cast<QComboBox *>(w))
            widgets.append(w);
    }
    for (QWidget *w : qAsConst(widgets)) {
        // A tab bar's own scroll arrows come and go with its width, and a dock's title buttons
        // are drawn by the style at its size; what they lead to stays reachable.
        if (!w->isVisibleTo(dock) || qobject_cast<QTabBar *>(w->parentWidget())
            || w->objectName().startsWith(QLatin1String("qt_dockwidget_")))
            continue;
        const int wanted = qMin(w->sizeHint().width(), w->maximumWidth());
        if (w->width() < wanted)
            clipped << QStringLiteral("%1 is %2 px wide of %3")
                           .arg(w->objectName())
                           .arg(w->width())
                           .arg(wanted);
        QWidget *viewport = viewportOf(w, dock);
        const QRect inViewport(w->mapTo(viewport, QPoint(0, 0)), w->size());
        if (inViewport.left() < 0 || inViewport.right() >= viewport->width())
            clipped << QStringLiteral("%1 spans x %2..%3 of %4")
                           .arg(w->objectName())
                           .arg(inViewport.left())
                           .arg(inViewport.right())
                           .arg(viewport->width());
    }
    for (QTableWidget *table : dock->findChildren<QTableWidget *>()) {
        if (!table->isVisibleTo(dock) || table->columnCount() == 0)
            continue;
        const int columns = table->horizontalHeader()->length();
        if (columns > table->viewport()->width())
            clipped << QStringLiteral("%1 shows %2 px of its %3 px of columns")
                           .arg(table->objectName())
                           .arg(table->viewport()->width())
                           .arg(columns);
    }
    return clipped;
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placement_data();
    void placement();
    void docksShowWhatTheyHold_data();
    void docksShowWhatTheyHold();
    void firstStartFitsTheScreen();
    void storedGeometryOffEveryScreenComesBack();
    void cutTextShowsWholeAsToolTip_data();
    void cutTextShowsWholeAsToolTip();
};

void TestWindowLayout::init()
{
    StoredSettings::open().clear();
}

void TestWindowLayout::placement_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximised");

    const QRect none;
    const QRect laptop(0, 0, 1366, 728);
    const QRect fullHd(0, 0, 1920, 1040);
    QTest::newRow("first start, laptop: maximised")
        << QList<QRect> {laptop} << none << laptop << true;
    QTest::newRow("first start, below the roomy height: maximised")
        << QList<QRect> {QRect(0, 0, 1680, 990)} << none << QRect(0, 0, 1680, 990) << true;
    QTest::newRow("first start, smaller than the built window: maximised")
        << QList<QRect> {QRect(0, 0, 1024, 600)} << none << QRect(0, 0, 1024, 600) << true;
    QTest::newRow("first start, full HD: built size centred")
        << QList<QRect> {fullHd} << none << QRect(358, 144, 1203, 752) << false;
    QTest::newRow("first start, primary screen right of another")
        << QList<QRect> {QRect(1920, 0, 1600, 1000), fullHd} << none << QRect(2118, 124, 1203, 752)
        << false;
    QTest::newRow("stored, still fits: kept")
        << QList<QRect> {fullHd} << QRect(100, 50, 1300, 900) << QRect(100, 50, 1300, 900) << false;
    QTest::newRow("stored on a removed monitor: back on the primary screen")
        << QList<QRect> {laptop} << QRect(2000, 100, 1203, 752) << QRect(163, 0, 1203, 728)
        << false;
    QTest::newRow("stored larger than the screen: shrunk into it")
        << QList<QRect> {laptop} << QRect(-50, -20, 1900, 1000) << laptop << false;
    QTest::newRow("stored partly off the second screen: moved inside it")
        << QList<QRect> {laptop, QRect(1366, 0, 1920, 1040)} << QRect(2500, 500, 1203, 752)
        << QRect(2083, 288, 1203, 752) << false;
}

void TestWindowLayout::placement()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, stored);
    QFETCH(QRect, geometry);
    QFETCH(bool, maximised);

    const WindowPlacement placed = fitWindowToScreens(
        screens, stored.isNull() ? std::nullopt : std::optional<QRect>(stored));
    QCOMPARE(placed.geometry, geometry);
    QCOMPARE(placed.maximised, maximised);
    QVERIFY(screens.contains(placed.screen));
    QVERIFY(placed.screen.intersects(placed.geometry));
}

namespace {

// The offscreen screen has a fixed size, so the window is given the area of the screen under
// test, less a task bar, and placed as on a first start there. That platform maximises onto its
// own screen; a window manager would use the area given.
void placeAsOnFirstStart(MainWindow &window, QSize screen)
{
    const QList<QRect> area = {QRect(QPoint(0, 0), screen - QSize(0, 40))};
    window.setWindowState(Qt::WindowNoState);
    window.placeOnScreens(area);
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(fitWindowToScreens(area, std::nullopt).geometry);
}

} // namespace

void TestWindowLayout::docksShowWhatTheyHold_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("english");
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const bool english : {false, true}) {
            const QByteArray name = QByteArray::number(screen.width()) + "x"
                + QByteArray::number(screen.height()) + (english ? " English" : " Chinese");
            QTest::newRow(name.constData()) << screen << english;
        }
    }
}

void TestWindowLayout::docksShowWhatTheyHold()
{
    QFETCH(QSize, screen);
    QFETCH(bool, english);

    MainWindow window;
    // The language first, as at a start with English stored: the layout must also follow a
    // switch made after the docks were laid out once.
    child<QAction>(&window, english ? "English" : "Chinese")->trigger();
    QAction *simulation = child<QAction>(&window, "IOSimulation");
    simulation->setEnabled(true);
    simulation->trigger();
    placeAsOnFirstStart(window, screen);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QVERIFY2(window.width() <= screen.width(),
             qPrintable(QStringLiteral("the window needs %1 px").arg(window.width())));

    QStringList clipped;
    for (const char *name : CheckedDocks) {
        auto *dock = child<QDockWidget>(&window, name);
        QVERIFY2(dock->isVisible(), name);
        for (const QString &problem : clippedIn(dock))
            clipped << QStringLiteral("%1: %2").arg(name, problem);
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestWindowLayout::firstStartFitsTheScreen()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The offscreen screen, 800 x 600, is smaller than any laptop's: the docks give way.
    QVERIFY(window.isMaximized());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("the window needs %1 x %2")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
}

void TestWindowLayout::storedGeometryOffEveryScreenComesBack()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // Stored while the window stood on a monitor right of this screen.
        QWidget elsewhere;
        elsewhere.setGeometry(screen.right() + 400, screen.top() + 50, screen.width() / 2,
                              screen.height() / 2);
        StoredSettings::open().setValue(StoredSettings::Geometry, elsewhere.saveGeometry());
    }
    MainWindow window;
    QVERIFY(!window.isMaximized());
    QVERIFY2(screen.contains(window.geometry()),
             qPrintable(QStringLiteral("opened at %1,%2")
                            .arg(window.geometry().left())
                            .arg(window.geometry().top())));
    QCOMPARE(window.geometry().size(), QSize(screen.width() / 2, screen.height() / 2));
}

void TestWindowLayout::cutTextShowsWholeAsToolTip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("label") << "label_SensorInstallDir"
                           << "Install Direction";
    QTest::newRow("combo") << "Para_ControlMode"
                           << "IO Interface";
}

void TestWindowLayout::cutTextShowsWholeAsToolTip()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    MainWindow window;
    child<QAction>(&window, "English")->trigger();
    placeAsOnFirstStart(window, QSize(1366, 768));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *widget = child<QWidget>(&window, name);
    // A tip of an earlier row fades out on its own time.
    QTRY_VERIFY(!QToolTip::isVisible());
    QHelpEvent whole(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &whole);
    QVERIFY2(!QToolTip::isVisible(), "a text shown in full needs no tool tip");

    widget->setFixedWidth(widget->sizeHint().width() / 3);
    QHelpEvent cut(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &cut);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), text);
    QToolTip::hideText();
}

FIELDMARK_TEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
