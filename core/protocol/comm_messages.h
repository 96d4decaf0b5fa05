#pragma once

// Every text the protocol engine shows. The texts go through the application's translator, so
// they come out in the language installed there; the engine's language value only decides
// whether it speaks: 0 (English) and 1 (Chinese) do, any other value keeps it silent, and
// these return nothing for it.

#include "protocol/area_frames.h"
#include "protocol/parameter_frames.h"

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
