#pragma once

// The transfer the engine runs (read all, write all, a verification) as a state of its own:
// which sequence it is, where a write all stands, the step whose reply is awaited and when
// that reply is due. The request flags, the case indices, PendingCommand and RetryCount stay
// the engine's; this holds only what they cannot say.

#include <QMetaType>
#include <QString>
#include <QVector>

enum class TransferKind {
    None,
    ReadAll,
    // The parameters alone (learning a sensor's own address and mode).
    ReadParameters,
    WriteAll,
    Verify,
};

// A write all writes, and reads back only when it cannot be sure what the sensor took: a step
// went out again after a time-out, or a write reply came that nobody awaited (a write reply
// names no case, so such a copy may have been taken for the next case's answer). What the
// read-back finds different is written once more and read back again.
enum class WritePhase { Writing, Confirming, Rewriting, Reconfirming };

struct TransferState
{
    TransferKind kind = TransferKind::None;
    WritePhase phase = WritePhase::Writing;
    // The command and case of the step whose sends RetryCount counts; the case is that of an
    // area read or write, -1 for the other commands. Kept across a time-out, so that the
    // step that timed out is the one sent again.
    int stepCommand = 0;
    int stepCase = -1;
    // On the engine's clock: when the awaited reply times out; -1 while nothing is awaited.
    qint64 deadline = -1;
    // The writes of this write all have to be read back before it may say "Complete".
    bool unsure = false;
    // What a rewrite sends: the cases whose areas differed, then the case channels and the
    // parameters if they did.
    QVector<int> rewriteCases;

    bool running() const { return kind != TransferKind::None; }
    bool writing() const { return kind == TransferKind::WriteAll; }
    // Replies of the read requests go to the verification's readback, not to the records.
    bool readingBack() const
    {
        return kind == TransferKind::Verify
            || (kind == TransferKind::WriteAll
                && (phase == WritePhase::Confirming || phase == WritePhase::Reconfirming));
    }
};

// Why a read all, write all or verification ended without "Complete".
struct TransferFailure
{
    enum class Cause {
        // The sensor refused a write (result 1, 2 or one the program does not know).
        Refused,
        // The awaited reply did not come after the last resend.
        NoReply,
        // Read back after writing once more, the sensor still differs from the project.
        Differs,
        // The requests were dropped from outside: the link closed or the caller stopped.
        Stopped,
    };
    Cause cause = Cause::Stopped;
    // What was and was not written or read, one sentence in the current language.
    QString done;
    // Everything the engine says about it (shown unless its messages are off or, for
    // NoReply, its give-up is quiet); done is part of it.
    QString message;
};
Q_DECLARE_METATYPE(TransferFailure)
