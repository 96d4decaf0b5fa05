#pragma once

// "Export View…", "Export Scan…", "Export Areas…", "Export All Areas…" and "Import Area…" of
// the "File" menu: the field view as a picture or a drawing, the revolution on the screen as
// CSV (live or replayed), the areas as DXF or CSV, and an outline from a drawing or a table
// into the current output. The actions are made here and placed before a given action of the
// menu, so the window only constructs this and wires its two signals.

#include "model/records.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class OPTION_SCENE;
class QAction;
class QMenu;
class QToolBar;
class QWidget;
class ReplayController;
class ViewWindow;

class GeometryExchange : public QObject
{
    Q_OBJECT

public:
    // None of these is owned; all outlive this object. window: parent of the dialogs.
    struct Sources
    {
        AREA_PROJECT *project;
        const DEVICETYPE *deviceType;
        ViewWindow *view;
        OPTION_SCENE *scene;
        const SCAN_STORE *live;
        const ReplayController *replay;
    };
    struct Places
    {
        QMenu *file;
        QAction *before; // the new entries come before it, after a separator
        QToolBar *fileBar;
    };

    GeometryExchange(QWidget *window, const Sources &sources, const Places &places);
    ~GeometryExchange() override;

    void retranslate();

public slots:
    void exportView();
    void exportScan();
    void exportAreas();
    void exportAllAreas();
    void importArea();
    // The import dialog for this drawing or table; false when the file cannot be imported
    // (with a message) or the dialog is cancelled.
    bool importFile(const QString &path);

signals:
    // The current case differs from its last undo snapshot: take one first, so that undoing
    // the import brings back exactly what was there.
    void snapshotDue();
    // The current case's current output now holds the imported polygon.
    void applied();

private:
    void writeAreas(bool allCases);
    bool writeFile(const QString &path, const QByteArray &bytes);
    // The revolution on the screen: a replay's when one is shown, else the live one.
    const SCAN_STORE *shownScans(QString &transport, QDateTime &time) const;

    QWidget *m_window;
    Sources m_sources;
    QAction *m_exportView;
    QAction *m_exportScan;
    QAction *m_exportAreas;
    QAction *m_exportAllAreas;
    QAction *m_importArea;
};
