#pragma once

// The protocol engine's messages as message boxes and its progress as a progress dialog
// showing the connect-sensor picture, both made by the UserPrompts object in use when the
// engine starts (tests install theirs first and so record what the user would have seen).

#include "dialogs/user_prompts.h"
#include "protocol/engine_reporter.h"

#include <memory>

class EnginePrompts : public EngineReporter
{
public:
    void message(Kind kind, const QString &title, const QString &text) override;
    void setProgressRange(int minimum, int maximum) override;
    void showProgress() override;
    void closeProgress() override;
    void setProgressTitle(const QString &title) override;
    void setProgressValue(int value) override;

private:
    std::unique_ptr<ProgressDisplay> progress;
};
