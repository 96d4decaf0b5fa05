/*
 * Carries geometry between the program and files. An export gathers what the scene shows or the
 * project holds, turns it into bytes and hands them to writeFile(); an import runs a file through
 * a reader and a dialog and then overwrites one output of one case. The view and scan exports
 * follow the scene, which may be showing a replay, while the area exports and the import work on
 * the project itself. An empty file name ends an export or import without a message.
 */
#include "exchange/geometry_exchange.h"

#include "dialogs/user_prompts.h"
#include "exchange/area_import_dialog.h"
#include "exchange/view_export_dialog.h"
#include "geometry/area_exchange.h"
#include "geometry/dxf_file.h"
#include "geometry/field_scale.h"
#include "geometry/view_export.h"
#include "recording/recording_player.h"
#include "recording/replay_controller.h"
#include "scene/option_scene.h"
#include "scene/view_window.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QToolBar>
#include <algorithm>

namespace {

// An Ethernet store counts as filled by its number of points. For another connection one non-zero
// distance is enough, so an array of zeros is taken as no revolution.
bool hasRevolution(const SCAN_STORE &store)
{
    if (store.ConnectType == Link::Ethernet)
        return store.PointCount > 0;
    return std::any_of(store.Distance.begin(), store.Distance.end(),
                       [](uint16_t d) { return d != 0; });
}

QString transportName(int connectType, int ethernetMode)
{
    if (connectType != Link::Ethernet)
        return QStringLiteral("serial");
    return ethernetMode == Link::Udp ? QStringLiteral("UDP") : QStringLiteral("TCP");
}

} // namespace

// The actions are children of the window, while this object itself has no parent. places is used
// only during construction; sources is copied, and its pointers are followed again at each export
// or import.
GeometryExchange::GeometryExchange(QWidget *window, const Sources &sources, const Places &places)
    : QObject(nullptr)
    , m_window(window)
    , m_sources(sources)
    , m_exportView(new QAction(window))
    , m_exportScan(new QAction(window))
    , m_exportAreas(new QAction(window))
    , m_exportAllAreas(new QAction(window))
    , m_importArea(new QAction(window))
{
    // One row ties an action to its object name, icon and slot. The visible texts are not here
    // because retranslate() sets them.
    const std::tuple<QAction *, const char *, const char *, void (GeometryExchange::*)()> actions[]
        = {
            {m_exportView, "ExportView", ":/images/exportView.png", &GeometryExchange::exportView},
            {m_exportScan, "ExportScan", ":/images/exportScan.png", &GeometryExchange::exportScan},
            {m_exportAreas, "ExportAreas", ":/images/exportAreas.png",
             &GeometryExchange::exportAreas},
            {m_exportAllAreas, "ExportAllAreas", ":/images/exportAreas.png",
             &GeometryExchange::exportAllAreas},
            {m_importArea, "ImportArea", ":/images/importArea.png", &GeometryExchange::importArea},
        };
    for (const auto &[action, name, icon, slot] : actions) {
        action->setObjectName(QLatin1String(name));
        action->setIcon(QIcon(QLatin1String(icon)));
        // Each action goes directly in front of the same entry, so the menu keeps the order of the
        // table above.
        places.file->insertAction(places.before, action);
        connect(action, &QAction::triggered, this, slot);
    }
    // Inserted after the loop, the separator falls between the last new action and places.before.
    places.file->insertSeparator(places.before);
    places.fileBar->addAction(m_importArea);
    places.fileBar->addAction(m_exportView);
    retranslate();
}

GeometryExchange::~GeometryExchange() = default;

void GeometryExchange::retranslate()
{
    m_exportView->setText(tr("Export View…"));
    m_exportView->setToolTip(tr("Save the field view as a PNG picture or an SVG drawing"));
    m_exportScan->setText(tr("Export Scan…"));
    m_exportScan->setToolTip(tr("Save the revolution on the screen as a CSV table"));
    m_exportAreas->setText(tr("Export Areas…"));
    m_exportAreas->setToolTip(tr("Save the current case's three areas as a DXF drawing or a "
                                 "CSV table"));
    m_exportAllAreas->setText(tr("Export All Areas…"));
    m_exportAllAreas->setToolTip(tr("Save the areas of all 64 cases as a DXF drawing or a CSV "
                                    "table"));
    m_importArea->setText(tr("Import Area…"));
    m_importArea->setToolTip(tr("Replace the current output's area with an outline from a DXF "
                                "drawing or a CSV table"));
}

bool GeometryExchange::writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A failed
    // open, a short write or a failed commit therefore leaves an existing file as it was, and the
    // unfinished copy is dropped with the object.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    showCritical(m_window, tr("Error"),
                 tr("The file could not be written:\n%1\n\n%2")
                     .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void GeometryExchange::exportView()
{
    ViewWindow *view = m_sources.view;
    QWidget *viewport = view->viewport();
    // Turns logical pixels into device pixels: a viewport of 800 × 600 at a ratio of 1.5 gives
    // 1200 × 900.
    const QSize screen = viewport->size() * viewport->devicePixelRatioF();
    ViewExportDialog dialog(m_window, screen);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ViewExportChoice choice = dialog.choice();
    // The format has to be chosen before the name, because the filter and the extension depend on
    // it.
    const QString name = askSaveFileName(
        m_window, tr("Export View"), QString(),
        choice.svg ? tr("SVG drawings (*.svg)") : tr("PNG pictures (*.png)"),
        withExtension({choice.svg ? QStringLiteral("svg") : QStringLiteral("png")}));
    if (name.isEmpty())
        return;

    // The part of the scene inside the viewport now. The SVG's visible range is derived from it,
    // so zoom and scroll position decide what the drawing covers.
    const QRectF scene = view->mapToScene(viewport->rect()).boundingRect();
    if (choice.svg) {
        SvgView svg;
        const AREA_PROJECT *areas = m_sources.scene->shownAreas();
        svg.area = areas->Cases.value(std::clamp(areas->CurrentCase, 0, CaseCount - 1));
        svg.currentOutput = areas->CurrentOutput;
        svg.fieldExtent = deviceTypeInfo(*m_sources.deviceType).fieldExtent;
        // The scene's y runs opposite to the drawing's, where +y is forward, so the range is
        // negated and its ends swap. A scene range from -4000 to 1000 becomes -1000 to 4000: the
        // new rectangle starts at -bottom and keeps the height.
        svg.visible = QRectF(scene.left(), -scene.bottom(), scene.width(), scene.height());
        svg.gridStep = GridStep(view->zoomScale());
        // The points are read from the store the scene shows, so a replayed revolution is exported
        // when one is on the screen.
        if (choice.livePoints)
            svg.cloud = revolutionPoints(*m_sources.scene->shownScans());
        svg.scaleNote = tr("Scale 1:%1 · millimetres · grid %2 mm · sensor at (0, 0), +y forward")
                            .arg(svgScaleDenominator(svg.visible))
                            .arg(svg.gridStep);
        writeFile(name, viewSvg(svg));
        return;
    }

    // A chosen width keeps the viewport's proportions: 1600 pixels for a viewport of 800 × 600
    // give 1600 × 1200. The inner max() avoids dividing by a width of zero, the outer one keeps
    // the picture at least one pixel high.
    const QSize size = choice.pngWidth > 0
        ? QSize(choice.pngWidth,
                std::max(1,
                         qRound(double(choice.pngWidth) * viewport->height()
                                / std::max(1, viewport->width()))))
        : screen;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it needs a ground before the view is drawn on it.
    image.fill(Qt::white);
    // The picture shows what the view shows, without what only helps to edit it.
    QList<QGraphicsItem *> hidden;
    // The handles are left out of every picture; the two scan items join them only when the live
    // points are not wanted.
    QList<QGraphicsItem *> candidates = m_sources.scene->handles();
    if (!choice.livePoints)
        candidates << m_sources.scene->distanceItem() << m_sources.scene->intensityItem();
    for (QGraphicsItem *item : candidates) {
        // Only items visible now are hidden and remembered. One that was hidden already must not
        // be in the list, or the loop after rendering would switch it on.
        if (item && item->isVisible()) {
            item->setVisible(false);
            hidden.append(item);
        }
    }
    {
        // The block ends the painter before the image is encoded below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view->render(&painter, QRectF(QPointF(0, 0), size), viewport->rect());
    }
    // Has to be reached once items were hidden: a return added between the two loops would leave
    // them missing from the view.
    for (QGraphicsItem *item : hidden)
        item->setVisible(true);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    writeFile(name, bytes);
}

// Returns the store to export and fills transport and time to match it, so that the table's
// description belongs to the same source as its points.
const SCAN_STORE *GeometryExchange::shownScans(QString &transport, QDateTime &time) const
{
    const SCAN_STORE *shown = m_sources.scene->shownScans();
    const RecordingPlayer *player = m_sources.replay ? m_sources.replay->player() : nullptr;
    // An open player is not enough, since the scene may be showing the live store beside it. The
    // recording's details apply only when the scene shows another store.
    if (player && shown != m_sources.live) {
        const Recording::Header &header = player->header();
        transport = QStringLiteral("recording, %1")
                        .arg(transportName(header.connectType, header.ethernetMode));
        // The position is in microseconds and addMSecs() takes milliseconds: 2500000 µs puts the
        // time 2.5 s after the start of the recording.
        time = header.startTime.addMSecs(player->positionUs() / 1000);
        return shown;
    }
    transport = transportName(m_sources.live->ConnectType, m_sources.live->EthernetMode);
    time = QDateTime::currentDateTime();
    return m_sources.live;
}

void GeometryExchange::exportScan()
{
    QString transport;
    QDateTime time;
    const SCAN_STORE *store = shownScans(transport, time);
    // Tested before the name is asked for, so that nobody picks a file for an empty table.
    if (!hasRevolution(*store)) {
        showWarning(m_window, tr("Export Scan"),
                    tr("There is no revolution to export yet: connect to a sensor and switch "
                       "on the distance display, or open a recording."));
        return;
    }
    // The revolution as it is now: the next one may arrive while the name is asked for.
    const QString csv = revolutionCsv(*store, time, transport);
    const QString name
        = askSaveFileName(m_window, tr("Export Scan"), QString(), tr("CSV tables (*.csv)"),
                          withExtension({QStringLiteral("csv")}));
    if (!name.isEmpty())
        writeFile(name, csv.toUtf8());
}

void GeometryExchange::exportAreas()
{
    writeAreas(false);
}

void GeometryExchange::exportAllAreas()
{
    writeAreas(true);
}

void GeometryExchange::writeAreas(bool allCases)
{
    const AREA_PROJECT *project = m_sources.project;
    // The stored case number is clamped because it indexes Cases directly below.
    const int current = std::clamp(project->CurrentCase, 0, CaseCount - 1);
    const QString name
        = askSaveFileName(m_window, allCases ? tr("Export All Areas") : tr("Export Areas"),
                          QString(), tr("DXF drawings (*.dxf);;CSV tables (*.csv)"),
                          withExtension({QStringLiteral("dxf"), QStringLiteral("csv")}));
    if (name.isEmpty())
        return;
    // first is the case number of the list's first element, which the list alone no longer tells.
    // For case 12 on its own the list has one element at index 0, and first + 0 still gives 12.
    const int first = allCases ? 0 : current;
    const QList<CaseArea> cases
        = allCases ? project->Cases : QList<CaseArea> {project->Cases[current]};
    // The extension of the name decides the format, in upper or lower case; a name that does not
    // end in .csv is written as DXF.
    if (name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        writeFile(name, areaCornersCsv(cases, first).toUtf8());
        return;
    }
    const double extent = deviceTypeInfo(*m_sources.deviceType).fieldExtent;
    QList<DxfPolyline> polylines;
    for (int c = 0; c < cases.size(); ++c)
        polylines << caseAreaPolylines(cases[c], first + c, extent, allCases);
    writeFile(name, writeDxf(polylines));
}

void GeometryExchange::importArea()
{
    const QString name = UserPrompts::current().openFileName(
        m_window, tr("Import Area"), QString(),
        tr("Drawings and tables (*.dxf *.csv);;DXF drawings (*.dxf);;CSV tables (*.csv)"));
    if (!name.isEmpty())
        importFile(name);
}

bool GeometryExchange::importFile(const QString &path)
{
    AREA_PROJECT *project = m_sources.project;
    // Case and output are settled before the dialog opens and used again after it, so the outline
    // goes where the dialog was told, even if another case has become current meanwhile.
    const int caseIndex = project->clampedCurrentCase();
    const int output = std::clamp(project->CurrentOutput, 0, OutputCount - 1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showCritical(m_window, tr("Import Area"),
                     tr("The file could not be opened:\n%1\n\n%2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QVector<QPointF> drawing;
    // Stays in force for a CSV table; a DXF drawing replaces it with the unit from its own header.
    int units = DxfMillimetres;
    QString failure;
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        CornerCsvReader reader;
        if (reader.read(QString::fromUtf8(bytes), caseIndex, output))
            drawing = reader.points();
        else
            failure = reader.error();
    } else {
        DxfReader reader;
        if (reader.read(bytes)) {
            QList<DxfPolyline> closed;
            // Open polylines are passed over rather than refused: a drawing with one closed
            // outline and three open lines can be imported, one with two closed outlines cannot.
            for (const DxfPolyline &p : reader.drawing().polylines)
                if (p.closed)
                    closed.append(p);
            if (closed.size() == 1) {
                drawing = closed.first().points;
                units = reader.drawing().insUnits;
            } else if (closed.isEmpty()) {
                failure = tr("The drawing holds no closed outline: close the polyline, or "
                             "draw the lines end to end back to the start.");
            } else {
                failure = tr("The drawing holds %1 closed outlines; keep only the one to "
                             "import.")
                              .arg(closed.size());
            }
        } else {
            failure = reader.error();
        }
    }
    // Both readers report through failure, and an empty text means that drawing was filled. A new
    // error path has to set a text, or the dialog would open without corners.
    if (!failure.isEmpty()) {
        showWarning(
            m_window, tr("Import Area"),
            tr("%1 cannot be imported.\n\n%2").arg(QDir::toNativeSeparators(path), failure));
        return false;
    }

    AreaImportDialog dialog(m_window, path, drawing, units, caseIndex, output, project->FieldWidth);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ImportedOutline outline = dialog.outline();
    // The case may have changed while the dialog was open (a read from the sensor).
    if (project->undoSnapshotBehind(caseIndex))
        emit snapshotDue();
    // Taken only after snapshotDue() has gone out, because a connected slot may work on the
    // project and the snapshot must still hold the old area.
    CaseArea &area = project->Cases[caseIndex];
    area.shape(output) = Polygon;
    area.coords(output) = outline.corners;
    project->Modified = true;
    // Emitted last, when shape, corners and the modified flag agree, so that a slot can read the
    // finished case.
    emit applied();
    return true;
}
