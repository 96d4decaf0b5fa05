/*
 * Records live bytes and case changes into one open file at a time; whether a recording runs is
 * read from the writer itself. openFile writes the header for the current link and resets what is
 * counted per file, so it serves the first file, a restart and a continuation alike. Both kinds of
 * item pass through append, which stamps them with the time since the file was opened and ends the
 * recording on a write error.
 */
#include "recording/live_recorder.h"

#include "dialogs/user_prompts.h"
#include "recording/replay_decoder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

constexpr int FiguresRefreshMs = 500;

QString elapsedText(qint64 ms)
{
    // Whole seconds, with hours unpadded: 3725000 ms gives 3725 s and the text "1:02:05".
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

LiveRecorder::LiveRecorder(QWidget *window, const SCAN_STORE *store, const AREA_PROJECT *project,
                           const DEVICETYPE *type, QAction *action, QLabel *statusLabel)
    : m_window(window)
    , m_store(store)
    , m_project(project)
    , m_type(type)
    , m_action(action)
    , m_label(statusLabel)
{
    m_figures.setInterval(FiguresRefreshMs);
    connect(&m_figures, &QTimer::timeout, this, &LiveRecorder::showFigures);
    m_label->hide();
}

LiveRecorder::~LiveRecorder() = default;

void LiveRecorder::setRecording(bool on)
{
    // Also ends the echo when the code below unchecks the action: the toggle comes back here with
    // recording() already false.
    if (on == recording())
        return;
    if (!on) {
        stop();
        return;
    }
    const QString path = askSaveFileName(
        m_window, tr("Record live data"), QDir::homePath(), tr("Fieldmark recording (*.fmrec)"),
        [](const QString &typed) {
            return QFileInfo(typed).suffix().isEmpty() ? typed + QStringLiteral(".fmrec") : typed;
        });
    if (path.isEmpty() || !start(path))
        m_action->setChecked(false);
}

bool LiveRecorder::start(const QString &path)
{
    if (!openFile(path))
        return false;
    // Set here and not in openFile, so later parts are named after the user's choice and not after
    // the part before them.
    m_firstPath = path;
    m_figures.start();
    m_label->show();
    // The timer first fires after 500 ms; this fills the label until then.
    showFigures();
    return true;
}

bool LiveRecorder::openFile(const QString &path)
{
    Recording::Header header;
    header.deviceType = *m_type;
    header.connectType = m_store->ConnectType;
    header.ethernetMode = m_store->EthernetMode;
    header.startTime = QDateTime::currentDateTimeUtc();
    header.programVersion = QStringLiteral(FIELDMARK_VERSION);
    header.cases = m_project->Cases;
    if (!m_writer.open(path, header)) {
        showWarning(m_window, tr("Record"), m_writer.errorText());
        return false;
    }
    m_path = path;
    m_connectType = m_store->ConnectType;
    m_ethernetMode = m_store->EthernetMode;
    m_liveItems = 0;
    m_revolutions = 0;
    m_paused = false;
    // -1 matches no valid case, so recordCurrentCase below marks the starting case. The clock must
    // be running by then, because append reads it.
    m_lastCase = -1;
    m_clock.start();
    recordCurrentCase();
    return true;
}

bool LiveRecorder::sameLinkAsFile() const
{
    if (m_store->ConnectType != m_connectType)
        return false;
    // The Ethernet mode counts only on Ethernet; a changed mode does not make a serial link a
    // different one.
    return m_connectType != Link::Ethernet || m_store->EthernetMode == m_ethernetMode;
}

QString LiveRecorder::nextFileName() const
{
    const QFileInfo first(m_firstPath);
    const QString suffix = first.suffix().isEmpty() ? QString() : QLatin1Char('.') + first.suffix();
    // Numbering starts at 2, the chosen file being the first part. With "site-2.fmrec" already
    // there, "site.fmrec" continues in "site-3.fmrec".
    for (int part = 2;; ++part) {
        const QString name = first.dir().filePath(
            QStringLiteral("%1-%2%3").arg(first.completeBaseName()).arg(part).arg(suffix));
        // Never over a file that is already there, a recording of an earlier day included.
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString LiveRecorder::linkName() const
{
    if (m_store->ConnectType != Link::Ethernet)
        return tr("a serial line");
    return m_store->EthernetMode == Link::Udp ? tr("Ethernet over UDP") : tr("Ethernet over TCP");
}

void LiveRecorder::stop()
{
    // Closed before the action is unchecked, so that recording() is already false when the toggle
    // arrives.
    m_writer.close();
    m_figures.stop();
    m_label->hide();
    m_action->setChecked(false);
}

void LiveRecorder::recordLiveData(const QByteArray &bytes)
{
    if (!recording() || m_paused)
        return;
    // A case switched by a click since the last item is marked before the item.
    recordCurrentCase();
    append(Recording::ItemKind::WireBytes, bytes);
    // Counts live data but not case markers, so 0 still means that the file holds nothing received
    // over its link.
    ++m_liveItems;
    if (ReplayDecoder::endsRevolution(bytes, m_connectType))
        ++m_revolutions;
}

void LiveRecorder::recordCurrentCase()
{
    if (!recording() || m_paused || m_project->CurrentCase == m_lastCase)
        return;
    m_lastCase = m_project->CurrentCase;
    // The case is stored in one byte, so 300 would be written as 255 and -1 as 0. m_lastCase keeps
    // the unclamped value for the comparison above.
    append(Recording::ItemKind::CaseChange, QByteArray(1, char(qBound(0, m_lastCase, 255))));
}

void LiveRecorder::pauseForLostLink()
{
    if (!recording())
        return;
    // The clock runs on, so the gap remains in the time stamps and in the elapsed time shown.
    m_paused = true;
    showFigures();
}

void LiveRecorder::continueAfterReconnect()
{
    if (!recording())
        return;
    // Checked before the pause, since a changed link needs a new header even if no loss was
    // reported. openFile clears m_paused itself.
    if (!sameLinkAsFile()) {
        // A file without live data yet describes no link: it is started again for this one.
        if (m_liveItems == 0) {
            if (!openFile(m_path))
                stop();
            showFigures();
            return;
        }
        // Copied first, because openFile overwrites m_path and the message names both files.
        const QString previous = m_path;
        if (!openFile(nextFileName())) {
            stop();
            return;
        }
        showFigures();
        emit continuedInNewFile(
            tr("The new link is %1: the recording continues in %2 (up to now: %3)")
                .arg(linkName(), QFileInfo(m_path).fileName(), QFileInfo(previous).fileName()));
        return;
    }
    if (!m_paused)
        return;
    m_paused = false;
    // The sensor may have switched cases while the link was down.
    m_lastCase = -1;
    recordCurrentCase();
    showFigures();
}

void LiveRecorder::append(Recording::ItemKind kind, const QByteArray &payload)
{
    // Time stamps are microseconds: 1500000 ns is stored as 1500.
    if (m_writer.append(kind, quint64(m_clock.nsecsElapsed() / 1000), payload))
        return;
    // Fetched before stop closes the writer, so that closing cannot change the text shown.
    const QString why = m_writer.errorText();
    stop();
    showWarning(m_window, tr("Record"), why);
}

void LiveRecorder::showFigures()
{
    // Megabytes are decimal: 2500000 bytes show as 2.5 MB.
    const QString figures = tr("%1, %2 revolutions, %3 MB")
                                .arg(elapsedText(m_clock.elapsed()))
                                .arg(m_revolutions)
                                .arg(double(m_writer.size()) / 1e6, 0, 'f', 1);
    m_label->setText(m_paused ? tr("Recording paused (no link): %1").arg(figures)
                              : tr("Recording: %1").arg(figures));
}
