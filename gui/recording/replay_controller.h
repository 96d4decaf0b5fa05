#pragma once

// "Open Recording…": loads a recording and plays it into the live items, the data table and
// the IO indicators through a player of its own, while the program is not connected. The
// window's records are never written: the displays are pointed at the player's records for
// the replay and back at the window's when it ends.
//
// Owns the player and its bar (the bar is a child of the window); everything else it is given
// outlives it.

#include "model/records.h"

#include <QObject>
#include <memory>

class ConnectionManager;
class DATA_TABLE;
class IO_DISPLAY;
class OPTION_SCENE;
class PlayerBar;
class QLabel;
class QMainWindow;
class RecordingPlayer;

struct ReplayTargets
{
    OPTION_SCENE *scene;
    DATA_TABLE *dataTable;
    IO_DISPLAY *ioDisplay;
    ConnectionManager *connection;
    SCAN_STORE *liveStore;
    AREA_PROJECT *project;
    QLabel *statusLabel;
};

class ReplayController : public QObject
{
    Q_OBJECT

public:
    ReplayController(QMainWindow *window, const ReplayTargets &targets);
    ~ReplayController() override;

    RecordingPlayer *player() const { return m_player.get(); }
    PlayerBar *bar() const { return m_bar; }

public slots:
    // Asks for a file and starts replaying it, paused at its beginning.
    void openRecording();
    // Plays the file; false (with a message) when it cannot be replayed.
    bool openFile(const QString &path);
    void closeRecording();

protected:
    // The status label's language change: its text is made here, so it is translated here.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStatus();
    void showAreas(bool projectAreas);
    void showDistances();

    QMainWindow *m_window;
    ReplayTargets m_targets;
    PlayerBar *m_bar;
    std::unique_ptr<RecordingPlayer> m_player;
    QString m_fileName;
};
