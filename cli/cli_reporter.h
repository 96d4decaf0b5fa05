#pragma once

// The engine's messages and progress for a program without a screen: messages go to the
// sensor's job, and read all / write all progress becomes a line with a bar.

#include "protocol/engine_reporter.h"

#include <QString>
#include <functional>

class CliReporter : public EngineReporter
{
public:
    // sensorName labels the progress line, which goes to showProgressLine each time it changes;
    // onMessage sees every message as it arrives.
    CliReporter(const QString &sensorName, std::function<void(const QString &)> showProgressLine,
                std::function<void(Kind, const QString &, const QString &)> onMessage);

    void message(Kind kind, const QString &title, const QString &text) override;
    void setProgressRange(int minimum, int maximum) override;
    void showProgress() override;
    void closeProgress() override;
    void setProgressTitle(const QString &title) override;
    void setProgressValue(int value) override;

private:
    void drawBar() const;

    QString m_name;
    std::function<void(const QString &)> m_showProgressLine;
    std::function<void(Kind, const QString &, const QString &)> m_onMessage;
    QString m_title;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
    bool m_shown = false;
};
