#pragma once

// What the protocol engine tells the person at the screen: its messages and the progress of
// read all and write all. The engine owns one and calls it from the event loop's thread only;
// the program shows message boxes and a progress dialog, a test records the calls, and an
// engine nobody watches (fuzzing, replays) uses the silent one.

#include <QString>

class EngineReporter
{
public:
    // About: an information box carrying the application's icon.
    enum class Kind { Information, About, Warning, Critical };

    virtual ~EngineReporter() = default;

    // title and text are already in the language the engine speaks. The engine calls this and
    // the progress calls below from the event loop once its own handlers have returned, never
    // from inside one, one message at a time: a call may run a nested event loop until the
    // user has read the message, and the engine goes on receiving meanwhile.
    virtual void message(Kind kind, const QString &title, const QString &text) = 0;

    // The progress window over minimum..maximum. The engine sets the range once, from its
    // constructor, before any other progress call; the window is closed until shown. Setting
    // the maximum as value resets the window and hides it.
    virtual void setProgressRange(int minimum, int maximum) = 0;
    virtual void showProgress() = 0;
    virtual void closeProgress() = 0;
    virtual void setProgressTitle(const QString &title) = 0;
    virtual void setProgressValue(int value) = 0;
};

// Shows nothing.
class SilentEngineReporter : public EngineReporter
{
public:
    void message(Kind, const QString &, const QString &) override { }
    void setProgressRange(int, int) override { }
    void showProgress() override { }
    void closeProgress() override { }
    void setProgressTitle(const QString &) override { }
    void setProgressValue(int) override { }
};
