// The main window's part in recording and replaying live data.

#include "mainwindow.h"

#include "panels/io_display.h"
#include "protocol/serial_comm.h"
#include "recording/live_recorder.h"
#include "recording/replay_controller.h"
#include "ui_mainwindow.h"

#include <QLabel>
#include <QStatusBar>

// Builds the recorder and the replay controller and connects them to the window's actions and
// live-data signals; the serial, display and connection objects must already exist, since their
// raw pointers are taken here.
void MainWindow::wireRecording()
{
    // The status bar is the parent of both labels and deletes them; the recorder and replay
    // controller get plain pointers.
    auto *recordLabel = new QLabel(statusBar());
    recordLabel->setObjectName(QStringLiteral("RecordStatus"));
    statusBar()->addPermanentWidget(recordLabel);
    auto *replayLabel = new QLabel(statusBar());
    replayLabel->setObjectName(QStringLiteral("ReplayStatus"));
    statusBar()->addPermanentWidget(replayLabel);

    // Created before the connections below, which need its address as receiver.
    Recorder = std::make_unique<LiveRecorder>(this, &ScanStore, &AreaProject, &DeviceType,
                                              ui->Record, recordLabel);
    // toggled also fires when code changes the check state, so setRecording is reached without a
    // click too.
    connect(ui->Record, &QAction::toggled, Recorder.get(), &LiveRecorder::setRecording);
    connect(SerialComm.get(), &SERIAL_COMM::liveDataReceived, Recorder.get(),
            &LiveRecorder::recordLiveData);
    connect(IoDisplay.get(), &IO_DISPLAY::MonitorCaseChanged, Recorder.get(),
            &LiveRecorder::recordCurrentCase);
    // Whatever ends a link pauses the recording; the next link continues it.
    connect(Connection.get(), &ConnectionManager::linkClosing, Recorder.get(),
            &LiveRecorder::pauseForLostLink);
    connect(Connection.get(), &ConnectionManager::liveDataDue, Recorder.get(),
            &LiveRecorder::continueAfterReconnect);
    // With no timeout given, the text stays until another message replaces or clears it.
    connect(Recorder.get(), &LiveRecorder::continuedInNewFile, this,
            [this](const QString &text) { statusBar()->showMessage(text); });

    Replay = std::make_unique<ReplayController>(
        this,
        ReplayTargets {SceneControl.get(), DataTable.get(), IoDisplay.get(), Connection.get(),
                       &ScanStore, &AreaProject, replayLabel});
    connect(ui->OpenRecording, &QAction::triggered, Replay.get(), &ReplayController::openRecording);
}
