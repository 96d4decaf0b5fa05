#pragma once

// Plays a loaded recording into records of its own: a scan record the live items and the data
// table can show, and a project holding the recording's cases whose current case follows the
// recorded case changes. Nothing of the program's own records is ever touched.
//
// Time comes from a clock that tests replace; a timer calls advance() while playing.

#include "model/records.h"
#include "recording/recording.h"
#include "recording/replay_decoder.h"

#include <QObject>
#include <QTimer>
#include <QVector>
#include <functional>

class RecordingPlayer : public QObject
{
    Q_OBJECT

public:
    // Microseconds from any fixed point; the default is a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit RecordingPlayer(Recording::Contents contents, Clock clock = {});
    ~RecordingPlayer() override;

    SCAN_STORE *store() { return &m_decoder.store(); }
    AREA_PROJECT *recordedProject() { return &m_project; }
    const Recording::Header &header() const { return m_contents.header; }

    qint64 durationUs() const;
    qint64 positionUs() const { return m_positionUs; }
    bool playing() const { return m_playing; }
    double speed() const { return m_speed; }
    int revolutionCount() const { return m_revolutionEnds.size(); }
    // The revolution whose distances are shown, 0-based; -1 before the first is complete.
    int revolutionShown() const;

    static constexpr double MinSpeed = 0.25;
    static constexpr double MaxSpeed = 8.0;

public slots:
    void play();
    void pause();
    void togglePlay();
    // Pauses, then shows the next whole revolution.
    void stepRevolution();
    // Clamped to 0.25 .. 8.
    void setSpeed(double speed);
    // Shows the recording as it was at this time.
    void seek(qint64 us);
    // Plays on by the time the clock moved since the last call.
    void advance();

signals:
    void distancesShown();
    void intensitiesShown();
    void ioShown(uint Inport, uint Outport);
    void caseShown();
    void positionChanged(qint64 us);
    void playingChanged(bool playing);

private:
    void apply(const Recording::Item &item);
    void decodeThrough(qint64 us);
    // The last item before index of which keep says yes, applied again.
    void reapplyLast(int before, const std::function<bool(const QByteArray &)> &keep,
                     Recording::ItemKind kind);

    Recording::Contents m_contents;
    Clock m_clock;
    ReplayDecoder m_decoder;
    AREA_PROJECT m_project;
    QVector<int> m_revolutionEnds; // item indices
    QTimer m_timer;
    int m_next = 0;
    qint64 m_positionUs = 0;
    qint64 m_lastClockUs = 0;
    double m_speed = 1.0;
    bool m_playing = false;
};
