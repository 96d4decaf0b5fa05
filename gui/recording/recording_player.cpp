/*
 * Replays recorded items into a private scan record and project. Playing, stepping and seeking all
 * go through one routine that applies items in order up to a given time, and m_next marks the
 * first item not yet applied. Item indices that end a revolution are collected once at
 * construction and serve stepping, seeking and the revolution count. Seeking goes back to an
 * earlier revolution boundary and decodes forward again. The items are expected in ascending time.
 */
#include "recording/recording_player.h"

#include "protocol/frames.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int FrameMs = 20;

// The length is tested first, so a payload shorter than a tag is never read past its end.
bool tagged(const QByteArray &bytes, const char *tag)
{
    return bytes.size() >= TagLength && std::memcmp(bytes.constData(), tag, TagLength) == 0;
}

// The timer is held by a shared pointer, so copies of the returned function share one starting
// point and keep it alive.
RecordingPlayer::Clock monotonicClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] {
        return timer->nsecsElapsed() / 1000;
    };
}

} // namespace

// The decoder is set up from m_contents and not from the parameter, which has been moved from by
// then. This relies on m_contents being declared before m_decoder in the class.
RecordingPlayer::RecordingPlayer(Recording::Contents contents, Clock clock)
    : m_contents(std::move(contents))
    , m_clock(clock ? std::move(clock) : monotonicClock())
    , m_decoder(m_contents.header.deviceType, m_contents.header.connectType)
{
    m_decoder.store().EthernetMode = m_contents.header.ethernetMode;
    m_project.Cases = m_contents.header.cases;
    const int connectType = m_contents.header.connectType;
    for (int i = 0; i < m_contents.items.size(); ++i) {
        const Recording::Item &item = m_contents.items.at(i);
        if (item.kind == Recording::ItemKind::WireBytes
            && ReplayDecoder::endsRevolution(m_contents.payload(item), connectType))
            m_revolutionEnds.append(i);
    }
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, &RecordingPlayer::advance);
}

RecordingPlayer::~RecordingPlayer() = default;

qint64 RecordingPlayer::durationUs() const
{
    return m_contents.items.isEmpty() ? 0 : qint64(m_contents.items.last().timeUs);
}

int RecordingPlayer::revolutionShown() const
{
    // Finds the first revolution end not yet applied; the one before it is shown. With ends at
    // items 4, 9 and 14 and m_next at 10, the search gives position 2, so revolution 1 is shown.
    // With m_next at 0 the result is -1.
    const auto it = std::lower_bound(m_revolutionEnds.begin(), m_revolutionEnds.end(), m_next);
    return int(it - m_revolutionEnds.begin()) - 1;
}

void RecordingPlayer::play()
{
    if (m_playing)
        return;
    // Play after the last item starts over from the beginning.
    if (m_next >= m_contents.items.size())
        seek(0);
    m_playing = true;
    // The clock is read afresh, so the time spent paused is not counted as played.
    m_lastClockUs = m_clock();
    m_timer.start();
    emit playingChanged(true);
}

void RecordingPlayer::pause()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.stop();
    emit playingChanged(false);
}

void RecordingPlayer::togglePlay()
{
    if (m_playing)
        pause();
    else
        play();
}

void RecordingPlayer::stepRevolution()
{
    pause();
    const auto it = std::lower_bound(m_revolutionEnds.begin(), m_revolutionEnds.end(), m_next);
    if (it == m_revolutionEnds.end())
        return;
    // Items after the revolution end that carry the same time are applied too. The maximum keeps
    // the position from moving backwards.
    decodeThrough(qMax(m_positionUs, qint64(m_contents.items.at(*it).timeUs)));
}

void RecordingPlayer::setSpeed(double speed)
{
    // The time played so far counts at the old speed.
    advance();
    m_speed = qBound(MinSpeed, speed, MaxSpeed);
}

void RecordingPlayer::advance()
{
    if (!m_playing)
        return;
    const qint64 now = m_clock();
    // Clock time is scaled by the speed: 20000 us at speed 0.5 moves the position on by 10000 us.
    // Measuring the clock, not counting ticks, keeps late timer ticks from slowing the replay.
    const qint64 played = qint64(double(now - m_lastClockUs) * m_speed);
    m_lastClockUs = now;
    decodeThrough(m_positionUs + played);
    if (m_next >= m_contents.items.size())
        pause();
}

void RecordingPlayer::seek(qint64 us)
{
    us = qBound<qint64>(0, us, durationUs());
    // A revolution is rebuilt from its first packet: start after the revolution end that lies
    // before the last end at or before the target.
    const auto byTime = [this](int index, qint64 t) {
        return qint64(m_contents.items.at(index).timeUs) <= t;
    };
    // Finds the first revolution end later than the target. With ends at items 4, 9 and 14, timed
    // 100, 200 and 300 ms, a seek to 250 ms finds item 14; two ends back is item 4, so decoding
    // starts at item 5. That rebuilds the whole revolution ending at item 9. With fewer than two
    // ends up to the target, decoding starts at item 0.
    auto end = std::lower_bound(m_revolutionEnds.begin(), m_revolutionEnds.end(), us, byTime);
    int start = 0;
    if (end - m_revolutionEnds.begin() >= 2)
        start = *(end - 2) + 1;
    SCAN_STORE &store = m_decoder.store();
    // Points gathered before the jump must not run into the revolution that is decoded next.
    store.PointIndex = 0;
    const auto isIo = [](const QByteArray &b) {
        return tagged(b, Tag::Simulation);
    };
    const auto isIntensity = [](const QByteArray &b) {
        return tagged(b, Tag::Intensity);
    };
    // Items before start are not decoded again, so the latest inputs and outputs, intensities and
    // case from before it are restored one by one. Otherwise a jump would keep showing those of
    // the old position until new ones came along.
    reapplyLast(start, isIo, Recording::ItemKind::WireBytes);
    reapplyLast(start, isIntensity, Recording::ItemKind::WireBytes);
    reapplyLast(start, {}, Recording::ItemKind::CaseChange);
    m_next = start;
    decodeThrough(us);
}

void RecordingPlayer::reapplyLast(int before, const std::function<bool(const QByteArray &)> &keep,
                                  Recording::ItemKind kind)
{
    for (int i = before - 1; i >= 0; --i) {
        const Recording::Item &item = m_contents.items.at(i);
        // An empty keep function accepts the first item of the right kind; case changes are looked
        // up that way.
        if (item.kind == kind && (!keep || keep(m_contents.payload(item)))) {
            apply(item);
            return;
        }
    }
}

void RecordingPlayer::decodeThrough(qint64 us)
{
    // The index moves on before the item is applied, so a listener that asks for revolutionShown()
    // during a signal already gets the revolution just completed.
    while (m_next < m_contents.items.size() && qint64(m_contents.items.at(m_next).timeUs) <= us)
        apply(m_contents.items.at(m_next++));
    m_positionUs = us;
    emit positionChanged(m_positionUs);
}

void RecordingPlayer::apply(const Recording::Item &item)
{
    const QByteArray payload = m_contents.payload(item);
    if (item.kind == Recording::ItemKind::CaseChange) {
        // Read as unsigned, because case numbers from 128 to 255 would turn negative in a signed
        // char.
        m_project.CurrentCase = quint8(payload.at(0));
        emit caseShown();
        return;
    }
    // The three results are tested separately, so a payload that yields more than one emits a
    // signal for each.
    const ReplayDecoder::Result result = m_decoder.decode(payload);
    if (result.distances)
        emit distancesShown();
    if (result.intensities)
        emit intensitiesShown();
    if (result.io)
        emit ioShown(result.inputs, result.outputs);
}
