#pragma once

// Every text the protocol engine shows. The texts go through the application's translator, so
// they come out in the language installed there; the engine's language value only decides
// whether it speaks: 0 (English) and 1 (Chinese) do, any other value keeps it silent, and
// these return nothing for it.

#include "protocol/area_frames.h"
#include "protocol/parameter_frames.h"
#include "protocol/transfer_state.h"

#include <QString>
#include <optional>

struct CommMessage
{
    QString title;
    QString text;
};

enum class CommText {
    ParametersRead,
    ParametersWritten,
    SettingError,
    FlashError,
    RebootComplete,
    ReplyTimeOut,
    VerifyBusy,
    VerifyRunning,
    TransferBusy,
};

std::optional<CommMessage> commMessage(CommText which, int language);

// The product name the product information box gives the sensor's model code; empty for a code
// it does not know.
QString productName(const ProductInfo &info);

// The four lines of the product information box.
std::optional<CommMessage> productInfoMessage(const ProductInfo &info, int language);

// Why write all sent nothing: an output the sensor cannot hold.
std::optional<CommMessage> oversizeMessage(const OversizeOutput &oversize, int language);

// The part of write all the sensor refused.
enum class RejectedWrite { Areas, Cases, Parameters };

// Why write all stopped: the sensor answered a write with result 1 (setting error), 2 (flash
// write error) or one the program does not know. caseIndex names the case whose areas were
// refused.
std::optional<CommMessage> writeRejectedMessage(int result, RejectedWrite what, int caseIndex,
                                                int language);

// Titles of the progress window while areas travel: upload is sensor to program.
std::optional<QString> uploadTitle(int language);
std::optional<QString> downloadTitle(int language);

// Title of the progress window while a verification reads the sensor.
std::optional<QString> verifyTitle(int language);

// What a write all stopped in its writing phase has written, as a clause in lower case: "the
// areas of cases 0 to 28 were written; the other cases, the case channels and the parameters
// were not". areas: how many cases from case 0 on; channels: the case channels too.
QString writtenSoFar(int areas, bool channels);

// One sentence on how far a transfer had got when it stopped: what was and was not written or
// read. areas and channels say how far the step in progress (the writes or the reads) got.
QString transferStoppedText(TransferKind kind, WritePhase phase, int areas, bool channels);

// The parts of a write all that still differ after they were written once more.
struct DifferingParts
{
    QVector<int> cases; // whose areas differ
    bool channels = false;
    bool parameters = false;

    bool any() const { return !cases.isEmpty() || channels || parameters; }
};

// Write all ends without "Complete": the sensor kept what differs.
std::optional<CommMessage> stillDifferentMessage(const DifferingParts &parts,
                                                 const QStringList &differences, int language);
