/*
 * Connects a row of controls to a replaceable player. Clicks, speed choices and slider moves call
 * the player directly, while its position and playing signals come back to update the slider, the
 * time and the play button. Slider updates made by code are kept silent, because the slider's own
 * signal means a seek. The choice of areas and the close button only emit signals, leaving the
 * action to the owner.
 */
#include "recording/player_bar.h"

#include "recording/recording_player.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr double Speeds[] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
// Index into Speeds, where entry 2 is 1.0; it must move along if entries are added before it.
constexpr int NormalSpeedIndex = 2;

// Shows minutes, seconds and tenths, cutting off the rest. 754300000 us gives 7543 tenths, shown
// as 12:34.3. Minutes run past 59 because there is no hour field.
QString timeText(qint64 us)
{
    const qint64 tenths = us / 100000;
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600)
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

} // namespace

PlayerBar::PlayerBar(QWidget *parent)
    : QToolBar(parent)
    , m_play(new QToolButton(this))
    , m_step(new QToolButton(this))
    , m_speed(new QComboBox(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_time(new QLabel(this))
    , m_projectAreas(new QCheckBox(this))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("PlayerToolBar"));
    m_play->setObjectName(QStringLiteral("PlayerPlay"));
    m_step->setObjectName(QStringLiteral("PlayerStep"));
    m_speed->setObjectName(QStringLiteral("PlayerSpeed"));
    m_slider->setObjectName(QStringLiteral("PlayerPosition"));
    m_projectAreas->setObjectName(QStringLiteral("PlayerProjectAreas"));
    m_close->setObjectName(QStringLiteral("PlayerClose"));
    // The number travels as item data, so the speed is never parsed back from the label.
    for (double speed : Speeds)
        m_speed->addItem(QStringLiteral("%1\u00d7").arg(speed), speed);
    m_speed->setCurrentIndex(NormalSpeedIndex);
    m_slider->setMinimumWidth(200);
    for (QWidget *w : std::initializer_list<QWidget *> {m_play, m_step, m_speed, m_slider, m_time,
                                                        m_projectAreas, m_close})
        addWidget(w);
    retranslate();

    connect(m_play, &QToolButton::clicked, this, [this] {
        // The controls exist without a player too, so the handlers test the pointer before using
        // it.
        if (m_player)
            m_player->togglePlay();
    });
    connect(m_step, &QToolButton::clicked, this, [this] {
        if (m_player)
            m_player->stepRevolution();
    });
    connect(m_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        // A combo box reports index -1 when nothing is selected, and that has no speed to read.
        if (m_player && i >= 0)
            m_player->setSpeed(m_speed->itemData(i).toDouble());
    });
    // The slider counts milliseconds.
    connect(m_slider, &QSlider::valueChanged, this, [this](int ms) {
        if (m_player)
            m_player->seek(qint64(ms) * 1000);
    });
    connect(m_projectAreas, &QCheckBox::toggled, this, &PlayerBar::areasChoiceChanged);
    connect(m_close, &QToolButton::clicked, this, &PlayerBar::closeRequested);
}

void PlayerBar::setPlayer(RecordingPlayer *player)
{
    // Without this the previous player would go on moving the slider. It is called on the old
    // pointer, so that player must still exist when another one, or null, is set.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (!player)
        return;
    {
        // Changing the range can also move the value, and either change would otherwise reach the
        // new player as a seek.
        const QSignalBlocker block(m_slider);
        // The slider holds an int, so a duration beyond INT_MAX milliseconds is cut to that limit
        // instead of overflowing.
        m_slider->setRange(0, int(qMin<qint64>(player->durationUs() / 1000, INT_MAX)));
        m_slider->setValue(0);
    }
    // The speed left in the box carries over to the new player, which would otherwise start at its
    // own default.
    player->setSpeed(m_speed->currentData().toDouble());
    connect(player, &RecordingPlayer::positionChanged, this, &PlayerBar::showPosition);
    connect(player, &RecordingPlayer::playingChanged, this, &PlayerBar::showPlaying);
    // The signals report later changes only, so the present state is shown once by hand.
    showPosition(player->positionUs());
    showPlaying(player->playing());
}

bool PlayerBar::projectAreasChosen() const
{
    return m_projectAreas->isChecked();
}

void PlayerBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QToolBar::changeEvent(event);
}

void PlayerBar::retranslate()
{
    setWindowTitle(tr("Player"));
    // The play button's text depends on the state, so it is set again from the player; without one
    // it reads as paused. The constructor comes through here before a player is set.
    showPlaying(m_player && m_player->playing());
    m_step->setText(tr("Step"));
    m_step->setToolTip(tr("Show the next revolution"));
    m_speed->setToolTip(tr("Speed"));
    m_projectAreas->setText(tr("Project's areas"));
    m_projectAreas->setToolTip(tr("Draw the areas of the project instead of the recorded ones"));
    m_close->setText(tr("Close recording"));
}

void PlayerBar::showPosition(qint64 us)
{
    // The position comes from the player; unblocked, each update would return as a seek, rounded
    // to whole milliseconds, and disturb playback.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(int(us / 1000));
    m_time->setText(QStringLiteral("%1 / %2").arg(timeText(us),
                                                  timeText(m_player ? m_player->durationUs() : 0)));
}

void PlayerBar::showPlaying(bool playing)
{
    m_play->setText(playing ? tr("Pause") : tr("Play"));
}
