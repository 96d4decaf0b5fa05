#pragma once

// "Record": writes the live data the engine receives into a recording, item by item, with a
// marker whenever the current case changes. A lost link pauses the recording and the next
// link continues it in the same file, as long as it is a link of the same type: the header
// says how the items were received, so a link of another type (serial, TCP, UDP) continues
// in a new file beside the first ("site-2.fmrec", "site-3.fmrec", ...), announced through
// continuedInNewFile. The figures (elapsed time, revolutions, size) of the file being written
// go to a status-bar label.
//
// Owns nothing it is given: the window, the records, the action and the label outlive it.

#include "model/records.h"
#include "recording/recording.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QAction;
class QLabel;
class QWidget;

class LiveRecorder : public QObject
{
    Q_OBJECT

public:
    LiveRecorder(QWidget *window, const SCAN_STORE *store, const AREA_PROJECT *project,
                 const DEVICETYPE *type, QAction *action, QLabel *statusLabel);
    ~LiveRecorder() override;

    bool recording() const { return m_writer.isOpen(); }
    bool paused() const { return m_paused; }
    qint64 revolutions() const { return m_revolutions; }
    qint64 size() const { return m_writer.size(); }

public slots:
    // The action's toggle: asks for a file and starts, or ends the recording.
    void setRecording(bool on);
    // Wired to the engine's live-data tap.
    void recordLiveData(const QByteArray &bytes);
    // Wired to every switch of the current case that happens outside the live data.
    void recordCurrentCase();
    // The window calls these when the link is lost and whenever a link is open.
    void pauseForLostLink();
    void continueAfterReconnect();

signals:
    // The recording goes on in another file, for a link of another type; the text says so.
    void continuedInNewFile(const QString &text);

private:
    bool start(const QString &path);
    // Opens path with a header describing the current link and the current cases.
    bool openFile(const QString &path);
    bool sameLinkAsFile() const;
    QString nextFileName() const;
    // The current link as the status bar names it.
    QString linkName() const;
    void stop();
    void append(Recording::ItemKind kind, const QByteArray &payload);
    void showFigures();

    QWidget *m_window;
    const SCAN_STORE *m_store;
    const AREA_PROJECT *m_project;
    const DEVICETYPE *m_type;
    QAction *m_action;
    QLabel *m_label;
    Recording::Writer m_writer;
    QElapsedTimer m_clock;
    QTimer m_figures;
    // The first file's name, the one the user chose, and the file being written.
    QString m_firstPath;
    QString m_path;
    // The link the header of the file being written describes.
    int m_connectType = Link::Serial;
    int m_ethernetMode = Link::Tcp;
    qint64 m_liveItems = 0; // in the file being written
    int m_lastCase = -1;
    qint64 m_revolutions = 0;
    bool m_paused = false;
};
