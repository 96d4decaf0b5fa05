/*
 * Switches the window's displays between the live records and those of a recording being replayed.
 * Opening a file checks its contents, ends any replay still running, creates a player and wires
 * its signals to the scene, data table and IO indicators, then points the displays at the player's
 * store and steps it once. Closing points the displays back at the live records before the player
 * is destroyed, because they work on the player's store by pointer. A non-null m_player marks a
 * replay as running; closing, the choice of areas and the status text depend on it.
 */
#include "recording/replay_controller.h"

#include "connection/connection_manager.h"
#include "dialogs/user_prompts.h"
#include "model/language.h"
#include "panels/data_table.h"
#include "panels/io_display.h"
#include "recording/player_bar.h"
#include "recording/recording_player.h"
#include "scene/option_scene.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>

ReplayController::ReplayController(QMainWindow *window, const ReplayTargets &targets)
    : m_window(window)
    , m_targets(targets)
    , m_bar(new PlayerBar(window))
{
    window->addToolBar(Qt::BottomToolBarArea, m_bar);
    // The bar belongs to a replay: the tool-bar menu must not bring it back without one.
    m_bar->toggleViewAction()->setVisible(false);
    m_bar->hide();
    m_targets.statusLabel->hide();
    // Language changes reach the label, not this object, so eventFilter() watches for them there.
    m_targets.statusLabel->installEventFilter(this);
    connect(m_bar, &PlayerBar::closeRequested, this, &ReplayController::closeRecording);
    connect(m_bar, &PlayerBar::areasChoiceChanged, this, &ReplayController::showAreas);
    // A sensor's own data takes the displays back.
    connect(m_targets.connection, &ConnectionManager::liveDataDue, this,
            &ReplayController::closeRecording);
}

ReplayController::~ReplayController()
{
    // The displays must leave the player's store before m_player is destroyed along with this
    // object.
    closeRecording();
}

void ReplayController::openRecording()
{
    if (m_targets.connection->linkOpen()) {
        showWarning(m_window, tr("Open Recording"),
                    tr("Disconnect from the sensor before opening a recording."));
        return;
    }
    const QString path = UserPrompts::current().openFileName(
        m_window, tr("Open Recording"), QDir::homePath(), tr("Fieldmark recording (*.fmrec)"));
    if (!path.isEmpty())
        openFile(path);
}

bool ReplayController::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showWarning(m_window, tr("Open Recording"),
                    tr("%1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(path), systemErrorText(file.errorString())));
        return false;
    }
    // A recording can be usable and still have a verdict: an unusable one stops here, a usable one
    // shows its verdict as a warning and plays on.
    Recording::Contents contents = Recording::readRecording(file.readAll());
    const QString verdict = Recording::statusMessage(contents);
    if (!contents.usable()) {
        showWarning(m_window, tr("Open Recording"), verdict);
        return false;
    }
    if (!verdict.isEmpty())
        showWarning(m_window, tr("Open Recording"), verdict);

    // Only now is a running replay ended, so a file that failed above leaves it untouched. It also
    // has to happen before m_player is replaced, while the displays can still be taken off the old
    // store.
    closeRecording();
    m_fileName = QFileInfo(path).fileName();
    m_player = std::make_unique<RecordingPlayer>(std::move(contents));
    RecordingPlayer *player = m_player.get();
    connect(player, &RecordingPlayer::distancesShown, this, &ReplayController::showDistances);
    connect(player, &RecordingPlayer::intensitiesShown, m_targets.scene,
            &OPTION_SCENE::UpdataPaintIntensity);
    connect(player, &RecordingPlayer::intensitiesShown, m_targets.dataTable,
            &DATA_TABLE::DataTableWidgetDisplay);
    connect(player, &RecordingPlayer::ioShown, m_targets.ioDisplay, &IO_DISPLAY::IOPortDisplayer);
    connect(player, &RecordingPlayer::caseShown, m_targets.scene,
            &OPTION_SCENE::UpdataPaintOutline);
    player->store()->DispMode = m_targets.liveStore->DispMode;
    m_targets.dataTable->setStore(player->store());
    // A replayed scan carries the time it was received at.
    const QDateTime start = player->header().startTime;
    // The lambda keeps a bare pointer to the player, so closeRecording() clears the clock before
    // the player goes. Positions are microseconds: 2500000 becomes 2500 ms after the recording's
    // start, shown in local time.
    m_targets.dataTable->setClock(
        [player, start] { return start.addMSecs(player->positionUs() / 1000).toLocalTime(); });
    // Needs m_player to be set already; without it showAreas() does nothing.
    showAreas(m_bar->projectAreasChosen());
    m_targets.scene->SetDistanceVisible(true);
    m_targets.scene->SetIntensityVisible(true);
    m_bar->setPlayer(player);
    m_bar->show();
    showStatus();
    m_targets.statusLabel->show();
    // Comes last, so that what the first step emits finds the signals connected and the displays
    // already on the player's store.
    player->stepRevolution();
    return true;
}

void ReplayController::closeRecording()
{
    // Also without a replay: a restored window layout may have shown the bar.
    m_bar->hide();
    m_targets.statusLabel->hide();
    // Without a replay the displays are already on the live records, and the resets below would
    // wipe live output.
    if (!m_player)
        return;
    // From here to the reset, everything that was given the player or its records lets go of them;
    // the order matters only in that the reset stays last.
    m_bar->setPlayer(nullptr);
    m_targets.dataTable->setStore(m_targets.liveStore);
    m_targets.dataTable->setClock({});
    m_targets.scene->showSources(m_targets.project, m_targets.liveStore);
    m_targets.scene->SetDistanceVisible(false);
    m_targets.scene->SetIntensityVisible(false);
    m_targets.ioDisplay->IOPortDisplayer(0, 0);
    // Redraws the table from the live store set above, replacing the rows of the recording.
    m_targets.dataTable->DataTableWidgetDisplay();
    m_player.reset();
}

void ReplayController::showStatus()
{
    m_targets.statusLabel->setText(tr("Replaying %1 (not connected to a sensor)").arg(m_fileName));
}

bool ReplayController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_targets.statusLabel && event->type() == QEvent::LanguageChange && m_player)
        showStatus();
    return QObject::eventFilter(watched, event);
}

void ReplayController::showAreas(bool projectAreas)
{
    // The choice affects only whose areas are drawn; the samples come from the player's store
    // either way. The bar may signal a choice while nothing is replayed, hence the test.
    if (m_player)
        m_targets.scene->showSources(projectAreas ? m_targets.project : m_player->recordedProject(),
                                     m_player->store());
}

void ReplayController::showDistances()
{
    // The display mode stays the window's choice during a replay.
    m_player->store()->DispMode = m_targets.liveStore->DispMode;
    m_targets.scene->UpdataPaintOutline();
    m_targets.dataTable->DataTableWidgetDisplay();
}
