// The window's geometry exchange: the view, the revolution and the areas out, an outline in
// through the import dialog (a real modal dialog, answered while its event loop runs), as one
// undo step.

#include "exchange/area_import_dialog.h"
#include "exchange/view_export_dialog.h"
#include "mainwindow.h"
#include "recording/recording.h"
#include "scene/item_types.h"
#include "scene/view_window.h"
#include "stored_settings.h"
#include "support/fixtures.h"
#include "support/recorded_items.h"
#include "support/recording_prompts.h"
#include "support/test_main.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Answers the next modal dialog of type D once its event loop runs: set(dialog), then accept
// (or reject).
template<typename D> void answerDialog(std::function<void(D *)> set, bool accept = true)
{
    // The timer is set before the action that opens the dialog, because that action returns only
    // once the dialog is closed. With a delay of 0 it fires in the dialog's own event loop. The
    // lambda holds copies of set and accept, as this function has returned by then. If no dialog
    // opens, the timer waits for the next event loop and ends the run there with qFatal.
    QTimer::singleShot(0, [set, accept] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no dialog open");
        set(dialog);
        accept ? dialog->accept() : dialog->reject();
    });
}

// A main window in a known state, with its prompts recorded and a folder for its files. The window
// is declared last so that it is destroyed first, while the prompts and the folder still exist.
struct Rig
{
    Rig()
    {
        // The settings and both global stores outlive a test, so they are reset before the window
        // is built; a window takes its starting language from the settings.
        StoredSettings::open().clear();
        AreaProject = AREA_PROJECT();
        ScanStore = SCAN_STORE();
        window = std::make_unique<MainWindow>();
        // The tests compare English texts, and the range warning in
        // outlineNotStarShapedIsWarnedAbout counts on the 20 m device.
        trigger("English");
        trigger("Laser20");
    }

    void trigger(const char *action) { child<QAction>(window.get(), action)->trigger(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // The file name and the dialog's answer are queued first, since the trigger blocks until the
    // dialog is closed. On return the import is done or dropped, so callers can check the result
    // at once. Use it only for files that get as far as the dialog.
    void import(const QString &path, std::function<void(AreaImportDialog *)> set = {},
                bool accept = true)
    {
        prompts.openNames.enqueue(path);
        answerDialog<AreaImportDialog>(
            [set](AreaImportDialog *d) {
                // Callers may leave set out, and calling an empty std::function throws.
                if (set)
                    set(d);
            },
            accept);
        trigger("ImportArea");
    }
    int coordRows() const
    {
        return child<QTableWidget>(window.get(), "CoordTableWidgetOut1")->rowCount();
    }

    QTemporaryDir dir;
    RecordingPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

// A rectangle 3000 wide and 2300 deep, its corners listed counter-clockwise from the lower left.
// The order matters wherever whole lists are compared.
const QList<QPoint> Vehicle {{-1500, 200}, {1500, 200}, {1500, 2500}, {-1500, 2500}};

} // namespace

// Every test builds its own Rig, so none depends on what another left in the global stores.
class TestGeometryInWindow : public QObject
{
    Q_OBJECT

private slots:
    void actionsSitInTheFileMenuBeforeTheReport();
    void importedDrawingIsOneUndoStep();
    void importPlacesTheSensorAndConvertsTheUnit();
    void cancelledImportChangesNothing();
    void refusedDrawingNamesTheEntityAndKeepsTheArea();
    void outlineNotStarShapedIsWarnedAbout();
    void exportedAreasImportAsTheSameCorners();
    void viewExportsAsSvgAndAsPngOfChosenWidth();
    void scanExportNeedsARevolutionAndWritesItsRows();
    void scanExportOfAReplayIsThePlayersRevolution();
};

void TestGeometryInWindow::actionsSitInTheFileMenuBeforeTheReport()
{
    Rig rig;
    const QList<QAction *> file = child<QMenu>(rig.window.get(), "File")->actions();
    const int report = file.indexOf(child<QAction>(rig.window.get(), "ExportReport"));
    // indexOf gives -1 for an action that is not in the menu. Starting at -1 makes "at > previous"
    // fail for a missing action as well as for one out of order.
    int previous = -1;
    for (const char *name :
         {"ExportView", "ExportScan", "ExportAreas", "ExportAllAreas", "ImportArea"}) {
        auto *action = child<QAction>(rig.window.get(), name);
        const int at = file.indexOf(action);
        QVERIFY2(at > previous && at < report, name);
        QVERIFY2(!action->icon().isNull(), name);
        QVERIFY2(action->text().endsWith(QChar(0x2026)), name);
        previous = at;
    }
    // A text without a translation would still read "Import" after the switch.
    rig.trigger("Chinese");
    QVERIFY(
        !child<QAction>(rig.window.get(), "ImportArea")->text().contains(QLatin1String("Import")));
}

void TestGeometryInWindow::importedDrawingIsOneUndoStep()
{
    Rig rig;
    AreaProject.Cases[0].Out1Coord = {{100, 900}, {-400, 300}};
    rig.trigger("Undo"); // nothing to undo yet; the typed corners are the case as it stands
    rig.import(fixturePath(QStringLiteral("drawings/lwpolyline_mm.dxf")));
    // The failure text may be built even when the check passes. value(0) then gives an empty
    // message, where [0] on an empty list would be out of bounds.
    QVERIFY2(rig.prompts.messages.isEmpty(), qPrintable(rig.prompts.messages.value(0).text));
    QCOMPARE(AreaProject.Cases[0].Out1Shape, int(Polygon));
    QCOMPARE(AreaProject.Cases[0].Out1Coord, Vehicle);
    QVERIFY(AreaProject.Modified);
    QCOMPARE(rig.coordRows(), 4 + 1); // and the row for a new corner

    // One Undo has to bring back both old corners. Had the import recorded a step per corner, part
    // of the outline would still be there.
    rig.trigger("Undo");
    QCOMPARE(AreaProject.Cases[0].Out1Coord, (QList<QPoint> {{100, 900}, {-400, 300}}));
    QCOMPARE(rig.coordRows(), 2 + 1);
    rig.trigger("Redo");
    QCOMPARE(AreaProject.Cases[0].Out1Coord, Vehicle);
}

void TestGeometryInWindow::importPlacesTheSensorAndConvertsTheUnit()
{
    Rig rig;
    // A failed check inside the lambda leaves only the lambda. The dialog is still accepted and
    // the test runs on, but it is recorded as failed.
    rig.import(fixturePath(QStringLiteral("drawings/polyline_metres_rotated.dxf")),
               [](AreaImportDialog *d) {
                   // An R12 drawing says nothing of its unit: millimetres until chosen.
                   QCOMPARE(d->unitBox()->currentData().toInt(), 4);
                   // The unit is found by its data and not by its position, so entries can be
                   // reordered without breaking the test.
                   d->unitBox()->setCurrentIndex(d->unitBox()->findData(6));
                   d->sensorXBox()->setValue(10);
                   d->sensorYBox()->setValue(20);
                   d->forwardBox()->setValue(180);
                   QVERIFY(!d->summaryLabel()->text().contains(QLatin1String("Warning")));
               });
    QCOMPARE(AreaProject.Cases[0].Out1Coord.size(), 4);
    // The turned drawing may start at another corner, so the order is left open. Four corners in
    // all, with each of the four different Vehicle corners among them, means the same set.
    for (const QPoint &corner : Vehicle)
        QVERIFY(AreaProject.Cases[0].Out1Coord.contains(corner));
}

void TestGeometryInWindow::cancelledImportChangesNothing()
{
    Rig rig;
    AreaProject.Cases[0].Out1Coord = {{100, 900}};
    // Here the dialog does open and is then rejected. Writing to Cases directly does not raise
    // Modified, so a raised flag would come from the import.
    rig.import(fixturePath(QStringLiteral("drawings/lwpolyline_mm.dxf")), {}, false);
    QCOMPARE(AreaProject.Cases[0].Out1Coord, (QList<QPoint> {{100, 900}}));
    QVERIFY(!AreaProject.Modified);
}

void TestGeometryInWindow::refusedDrawingNamesTheEntityAndKeepsTheArea()
{
    Rig rig;
    AreaProject.Cases[0].Out1Coord = {{100, 900}};
    // The name is queued by hand instead of through import(): the file must be refused before the
    // dialog opens, and a waiting answerDialog timer would end in qFatal.
    rig.prompts.openNames.enqueue(fixturePath(QStringLiteral("drawings/circle_refused.dxf")));
    rig.trigger("ImportArea");
    QCOMPARE(rig.prompts.messages.size(), 1);
    QVERIFY2(rig.prompts.messages[0].text.contains(QLatin1String("CIRCLE")),
             qPrintable(rig.prompts.messages[0].text));
    QCOMPARE(AreaProject.Cases[0].Out1Coord, (QList<QPoint> {{100, 900}}));
}

void TestGeometryInWindow::outlineNotStarShapedIsWarnedAbout()
{
    Rig rig;
    const QString csv = rig.path(QStringLiteral("u.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A U open towards the origin. Seen from there the corners turn from 135 degrees down to 45,
    // then back up to 116.6, so directions repeat: straight ahead, at x = 0, the outline is met at
    // y = 2500 and again at 3000.
    file.write("x;y\n-1000;1000\n-1000;3000\n1000;3000\n1000;1000\n500;1000\n500;2500\n"
               "-500;2500\n-500;1000\n");
    file.close();
    QString summary;
    // Capturing summary by reference works because import() returns only after the dialog has
    // closed.
    rig.import(csv, [&summary](AreaImportDialog *d) { summary = d->summaryLabel()->text(); });
    QVERIFY2(summary.contains(QLatin1String("Warning")), qPrintable(summary));
    // A warning does not refuse the drawing: all eight corners are taken over.
    QCOMPARE(AreaProject.Cases[0].Out1Coord.size(), 8);

    // Two corners in one direction, and one beyond the 20 m device's field of 24 m.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This file has commas and no header line, where the first had semicolons and a header; both
    // forms must be read. The corners 1000,1000 and 2000,2000 both lie at 45 degrees.
    file.write("1000,1000\n2000,2000\n-1000,100\n0,30000\n");
    file.close();
    rig.import(csv, [&summary](AreaImportDialog *d) { summary = d->summaryLabel()->text(); });
    QVERIFY2(summary.contains(QLatin1String("direction of another corner: 1.")),
             qPrintable(summary));
    QVERIFY2(summary.contains(QLatin1String("range: 1.")), qPrintable(summary));
    // The four corners replace the eight from before, in the file's order, and the one out of
    // range is kept as it is.
    QCOMPARE(AreaProject.Cases[0].Out1Coord,
             (QList<QPoint> {{1000, 1000}, {2000, 2000}, {-1000, 100}, {0, 30000}}));
}

void TestGeometryInWindow::exportedAreasImportAsTheSameCorners()
{
    Rig rig;
    AreaProject.Cases[0].Out1Coord = Vehicle;
    AreaProject.Cases[0].Out2Shape = Fan;
    AreaProject.Cases[0].Out2Coord = {{0, 1000}};
    // The name has no ending on purpose: the export has to add ".dxf" itself.
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("areas")));
    rig.trigger("ExportAreas");
    const QByteArray dxf = fileBytes(rig.path(QStringLiteral("areas.dxf")));
    QVERIFY(dxf.contains("OUT1") && dxf.contains("OUT2"));

    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("all.csv")));
    rig.trigger("ExportAllAreas");
    const QByteArray csv = fileBytes(rig.path(QStringLiteral("all.csv")));
    // Cases count from 0, outputs and corners from 1, so the first row is case 0, output 1, corner
    // 1.
    QVERIFY(csv.startsWith("case,output,shape,corner,x,y\n0,1,Polygon,1,-1500,200\n"));
    QVERIFY(csv.contains("0,2,Fan,1,0,1000\n"));

    // Out 1's drawing alone comes back as the same corners.
    AreaProject.Cases[0].Out2Coord.clear();
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("out1.dxf")));
    rig.trigger("ExportAreas");
    // A different corner is put in first, so the old outline cannot pass for an imported one.
    AreaProject.Cases[0].Out1Coord = {{5, 5}};
    rig.import(rig.path(QStringLiteral("out1.dxf")));
    // The same corners, now starting one later. They stand in order of their direction from the x
    // axis: about 7.6, 59, 121 and 172.4 degrees.
    QCOMPARE(AreaProject.Cases[0].Out1Coord,
             (QList<QPoint> {{1500, 200}, {1500, 2500}, {-1500, 2500}, {-1500, 200}}));
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestGeometryInWindow::viewExportsAsSvgAndAsPngOfChosenWidth()
{
    Rig rig;
    rig.window->resize(1000, 700);
    rig.window->show();
    AreaProject.Cases[0].Out1Coord = Vehicle;
    // Both the dialog's answer and the file name have to be waiting before the trigger, which
    // returns only when the export is over.
    answerDialog<ViewExportDialog>([](ViewExportDialog *d) { d->svgButton()->setChecked(true); });
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("view")));
    rig.trigger("ExportView");
    const QByteArray svg = fileBytes(rig.path(QStringLiteral("view.svg")));
    QVERIFY(svg.contains("<path id=\"out1\""));
    // The y axis of SVG points down, so corner 1500,200 is written as 1500 -200. The path starts
    // at the origin and Z closes it there.
    QVERIFY(svg.contains("M0 0 L1500 -200 L1500 -2500 L-1500 -2500 L-1500 -200 Z"));
    QVERIFY(svg.contains("mm\" viewBox="));

    answerDialog<ViewExportDialog>([](ViewExportDialog *d) {
        d->chosenWidthButton()->setChecked(true);
        d->widthBox()->setValue(640);
    });
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("view.png")));
    rig.trigger("ExportView");
    const QImage png(rig.path(QStringLiteral("view.png")));
    QCOMPARE(png.width(), 640);
    // The handles were left out of the picture only.
    const QList<QGraphicsItem *> items
        = child<ViewWindow>(rig.window.get(), "graphicsView")->scene()->items();
    QVERIFY(std::any_of(items.begin(), items.end(), [](const QGraphicsItem *item) {
        return FieldItemType::isHandle(item->type()) && item->isVisible();
    }));
    QVERIFY(rig.prompts.messages.isEmpty());
}

void TestGeometryInWindow::scanExportNeedsARevolutionAndWritesItsRows()
{
    Rig rig;
    // One name serves both exports. The first is turned down before it asks for a file, so the
    // name is still queued for the second.
    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("scan.csv")));
    rig.trigger("ExportScan");
    QCOMPARE(rig.prompts.messages.size(), 1);
    QVERIFY(!QFile::exists(rig.path(QStringLiteral("scan.csv"))));

    ScanStore.Distance[270] = 2000;
    ScanStore.Intensity[270] = 5;
    rig.trigger("ExportScan");
    const QList<QByteArray> rows = fileBytes(rig.path(QStringLiteral("scan.csv"))).split('\n');
    // Two heading lines, one row per sample, and the empty piece that split() leaves after the
    // last line feed.
    QCOMPARE(rows.size(), 2 + ScanSamples + 1);
    QVERIFY(rows[0].startsWith("# time ") && rows[0].endsWith(", transport serial"));
    // Rows start at 225 degrees and go down by 0.5, so sample 270 is at 225 - 270 * 0.5 = 90
    // degrees. That is straight along y, hence x = 0.
    QCOMPARE(rows[2 + 270], QByteArray("90,2000,5,0,1999"));
}

void TestGeometryInWindow::scanExportOfAReplayIsThePlayersRevolution()
{
    Rig rig;
    Recording::Header header;
    header.deviceType = LASER_20;
    header.connectType = Link::Serial;
    header.startTime = QDateTime(QDate(2027, 1, 2), QTime(6, 0), Qt::UTC);
    header.cases = AREA_PROJECT().Cases;
    // The item's time counts in microseconds from the header's start: 2000000 after 06:00:00 is
    // the 06:00:02.000Z expected in the export.
    const QByteArray bytes = Recording::encodeHeader(header)
        + Recording::encodeItem(Recording::ItemKind::WireBytes, 2000000,
                                recorded::scan("RScan", 100));
    const QString path = rig.path(QStringLiteral("site.fmrec"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    rig.prompts.openNames.enqueue(path);
    rig.trigger("OpenRecording");
    auto *slider = child<QSlider>(rig.window.get(), "PlayerPosition");
    slider->setValue(slider->maximum());
    // The live record stays empty: the export takes the revolution the player shows.
    ScanStore.Distance.fill(0);

    rig.prompts.saveNames.enqueue(rig.path(QStringLiteral("replayed.csv")));
    rig.trigger("ExportScan");
    QVERIFY2(rig.prompts.messages.isEmpty(), qPrintable(rig.prompts.messages.value(0).text));
    const QList<QByteArray> rows = fileBytes(rig.path(QStringLiteral("replayed.csv"))).split('\n');
    // The time comes from the recording and not from the clock, and the transport names the
    // recording before the link it was made on.
    QCOMPARE(rows[0], QByteArray("# time 2027-01-02T06:00:02.000Z, transport recording, serial"));
    QCOMPARE(rows.size(), 2 + ScanSamples + 1);
    // The first sample on the wire is the last step.
    QVERIFY2(rows[2].startsWith("225,639,"), rows[2].constData());
    // The wire's first value, 100, lands on the last row at 225 - 539 * 0.5 = -44.5 degrees. The
    // values rise by one, so the first row holds 100 + 539 = 639.
    QVERIFY2(rows[2 + 539].startsWith("-44.5,100,"), rows[2 + 539].constData());
}

FIELDMARK_TEST_MAIN(TestGeometryInWindow)
#include "test_geometry_in_window.moc"
