/*
 * Keeps the range, title and value the engine reports and redraws a one-line text bar through a
 * callback while progress is shown; messages are passed straight on to a second callback.
 */
#include "cli_reporter.h"

#include <QStringList>
#include <utility>

namespace {

constexpr int BarWidth = 32;

} // namespace

CliReporter::CliReporter(const QString &sensorName,
                         std::function<void(const QString &)> showProgressLine,
                         std::function<void(Kind, const QString &, const QString &)> onMessage)
    : m_name(sensorName)
    , m_showProgressLine(std::move(showProgressLine))
    , m_onMessage(std::move(onMessage))
{
}

void CliReporter::message(Kind kind, const QString &title, const QString &text)
{
    m_onMessage(kind, title, text);
}

void CliReporter::setProgressRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CliReporter::showProgress()
{
    m_shown = true;
    drawBar();
}

void CliReporter::closeProgress()
{
    m_shown = false;
}

void CliReporter::setProgressTitle(const QString &title)
{
    m_title = title;
    if (m_shown)
        drawBar();
}

// The value is stored even while the bar is hidden, so a later showProgress starts from it.
// Reaching the maximum draws the full bar once and then hides it.
void CliReporter::setProgressValue(int value)
{
    m_value = value;
    if (m_shown)
        drawBar();
    if (value >= m_maximum)
        m_shown = false;
}

void CliReporter::drawBar() const
{
    // An empty range, as before the first setProgressRange, would divide by zero below. With a
    // range of 0 to 66, value 33 gives 32 * 33 / 66 = 16 filled places and 16 dots.
    if (m_maximum <= m_minimum)
        return;
    const int filled = BarWidth * (m_value - m_minimum) / (m_maximum - m_minimum);
    const QString bar
        = QString(filled, QLatin1Char('#')) + QString(BarWidth - filled, QLatin1Char('.'));
    QStringList parts {m_name};
    if (!m_title.isEmpty())
        parts.append(m_title);
    parts.append(
        QStringLiteral("[%1] %2/%3").arg(bar).arg(m_value - m_minimum).arg(m_maximum - m_minimum));
    m_showProgressLine(parts.join(QLatin1Char(' ')));
}
