#pragma once

// The player's controls: play/pause, one revolution on, speed, a position slider with the
// time, the choice of areas (the recording's cases or the project's) and closing the replay.
// Drives the player it is given, which must outlive the bar's use of it (setPlayer).

#include <QToolBar>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QToolButton;
class RecordingPlayer;

class PlayerBar : public QToolBar
{
    Q_OBJECT

public:
    explicit PlayerBar(QWidget *parent = nullptr);

    // Null detaches the bar.
    void setPlayer(RecordingPlayer *player);
    bool projectAreasChosen() const;

signals:
    void areasChoiceChanged(bool projectAreas);
    void closeRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showPosition(qint64 us);
    void showPlaying(bool playing);

    RecordingPlayer *m_player = nullptr;
    QToolButton *m_play;
    QToolButton *m_step;
    QComboBox *m_speed;
    QSlider *m_slider;
    QLabel *m_time;
    QCheckBox *m_projectAreas;
    QToolButton *m_close;
};
