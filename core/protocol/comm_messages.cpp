/*
 * Builds the wording shown to the user for transfers with the sensor: titles, result boxes and
 * clauses on how far a transfer got. Functions returning an optional first pass the language value
 * through one gate and return nullopt when it fails. The ones returning a plain QString have no
 * such gate, so a caller that must stay silent has to decide that itself. The English literals
 * double as lookup keys in the "SERIAL_COMM" translation context, so rewording one detaches it
 * from its translation and the English text appears instead. No state is kept between calls.
 */
#include "protocol/comm_messages.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int English = 0;
constexpr int Chinese = 1;

// Both accepted values lead to the same code path. The number does not select the wording, which
// comes from the translator installed in the application.
bool speaks(int language)
{
    return language == English || language == Chinese;
}

CommMessage translated(CommText which)
{
    // There is no default label, so a compiler that checks enum switches can point out a CommText
    // value added without a text here.
    switch (which) {
    case CommText::ParametersRead:
        return {QCoreApplication::translate("SERIAL_COMM", "Parameters"),
                QCoreApplication::translate("SERIAL_COMM", "Parameters Read OK")};
    case CommText::ParametersWritten:
        return {QCoreApplication::translate("SERIAL_COMM", "Message"),
                QCoreApplication::translate("SERIAL_COMM", "Parameters Write Complete")};
    // The two refusals say "Message" in English but are titled as errors in Chinese.
    case CommText::SettingError:
        // The third argument is Qt's disambiguation string. It makes this "Message" a separate
        // catalogue entry from the plain one used for ParametersWritten, which is what lets the
        // refusals carry a different title in one language. Dropping it would merge the two
        // entries.
        return {QCoreApplication::translate("SERIAL_COMM", "Message", "write refused"),
                QCoreApplication::translate("SERIAL_COMM", "Parameters Setting Error")};
    case CommText::FlashError:
        return {QCoreApplication::translate("SERIAL_COMM", "Message", "write refused"),
                QCoreApplication::translate("SERIAL_COMM", "FLASH Write Error")};
    case CommText::RebootComplete:
        return {QCoreApplication::translate("SERIAL_COMM", "Message"),
                QCoreApplication::translate("SERIAL_COMM", "Sensor Reboot Complete")};
    case CommText::ReplyTimeOut:
        return {QCoreApplication::translate("SERIAL_COMM", "Warning"),
                QCoreApplication::translate("SERIAL_COMM", "Connect OverTimer, Check Connect")};
    case CommText::VerifyBusy:
        return {QCoreApplication::translate("SERIAL_COMM", "Verify"),
                QCoreApplication::translate("SERIAL_COMM",
                                            "The sensor is still busy with a transfer. Verify "
                                            "again when it has finished.")};
    case CommText::TransferBusy:
        return {QCoreApplication::translate("SERIAL_COMM", "Message"),
                QCoreApplication::translate("SERIAL_COMM",
                                            "A read or write of the sensor is still running. Try "
                                            "again when it has finished.")};
    case CommText::VerifyRunning:
        return {QCoreApplication::translate("SERIAL_COMM", "Verify"),
                QCoreApplication::translate("SERIAL_COMM",
                                            "The sensor is being verified. Try again when the "
                                            "verification has finished.")};
    }
    // Reached only for a value outside the enumerators; the caller then gets a message with an
    // empty title and an empty text.
    return {};
}

} // namespace

std::optional<CommMessage> commMessage(CommText which, int language)
{
    if (!speaks(language))
        return std::nullopt;
    return translated(which);
}

QString productName(const ProductInfo &info)
{
    // Code 10 is the one code with a name. For another code the information box still has its
    // product name line, with nothing after the label.
    return info.modelCode == 10 ? QStringLiteral("TV-XXXX") : QString();
}

std::optional<CommMessage> productInfoMessage(const ProductInfo &info, int language)
{
    if (!speaks(language))
        return std::nullopt;
    // The firmware number is in hundredths: 205 is divided by 100.0 and printed with two decimals
    // as "2.05". Dividing by an integer 100 would lose the decimals. Date parts are not padded, so
    // March shows as 3. The single arg() call with several strings fills the places in one pass,
    // so text inserted for one place is not searched for further % markers.
    return CommMessage {
        QCoreApplication::translate("SERIAL_COMM", "Product Message"),
        QCoreApplication::translate(
            "SERIAL_COMM",
            "Product Name:  %1\nFirmware:  %2\nSerialNumber:  %3\nProduction:  %4 - %5 - %6")
            .arg(productName(info), QString::number(info.firmware / 100.0, 'f', 2),
                 QString::number(info.serial), QString::number(info.year),
                 QString::number(info.month), QString::number(info.day))};
}

std::optional<CommMessage> oversizeMessage(const OversizeOutput &oversize, int language)
{
    if (!speaks(language))
        return std::nullopt;
    // The case number is shown as stored, counting from 0, while the output index 0..2 is shifted
    // to Out 1..3: caseIndex 3 with output 0 reads "Case 3, Out 1". Call this only for a result
    // whose caseIndex is not -1, since the "every output fits" value is not tested here.
    return CommMessage {
        QCoreApplication::translate("SERIAL_COMM", "Warning"),
        QCoreApplication::translate(
            "SERIAL_COMM",
            "Case %1, Out %2 has %3 points; the sensor holds at most %4 points "
            "per output.\nNothing was written to the sensor.")
            .arg(QString::number(oversize.caseIndex), QString::number(oversize.output + 1),
                 QString::number(oversize.points), QString::number(MaxPolygonPoints))};
}

std::optional<CommMessage> writeRejectedMessage(int result, RejectedWrite what, int caseIndex,
                                                int language)
{
    if (!speaks(language))
        return std::nullopt;
    // Both branches below fill this optional. commMessage applies the same language test that has
    // just passed, so it cannot return nullopt here, and the dereference near the end relies on
    // that.
    std::optional<CommMessage> message;
    if (result == 1 || result == 2) {
        message
            = commMessage(result == 1 ? CommText::SettingError : CommText::FlashError, language);
    } else {
        // A result other than 1 or 2 keeps its number in the text, so an unexpected answer can
        // still be told apart. It shares the title entry of the two known refusals.
        message = CommMessage {
            QCoreApplication::translate("SERIAL_COMM", "Message", "write refused"),
            QCoreApplication::translate("SERIAL_COMM", "Unknown Write Result %1").arg(result)};
    }
    QString stopped;
    // The second half of the message depends on the order in which write all proceeds: areas, then
    // case channels, then parameters. Each text names what comes after the refused part as not
    // written, so a change in that order has to be carried over here.
    switch (what) {
    case RejectedWrite::Areas:
        // The marker %1 stands twice in this text, and a single arg() replaces both. caseIndex is
        // used for this kind of refusal alone.
        stopped = QCoreApplication::translate(
                      "SERIAL_COMM",
                      "The sensor refused the areas of case %1. Write all stopped there: the "
                      "areas of case %1 onwards, the case-channel parameters and the sensor "
                      "parameters were not written.")
                      .arg(caseIndex);
        break;
    case RejectedWrite::Cases:
        stopped = QCoreApplication::translate(
            "SERIAL_COMM",
            "The sensor refused the case-channel parameters. Write all stopped there: "
            "the sensor parameters were not written.");
        break;
    case RejectedWrite::Parameters:
        stopped = QCoreApplication::translate(
            "SERIAL_COMM", "The sensor refused the sensor parameters. Write all stopped there.");
        break;
    }
    // The reason comes first and the consequence follows on a new line, in the same text field.
    message->text += QLatin1Char('\n') + stopped;
    return message;
}

std::optional<QString> uploadTitle(int language)
{
    if (!speaks(language))
        return std::nullopt;
    return QCoreApplication::translate("SERIAL_COMM", "Upload Data");
}

std::optional<QString> downloadTitle(int language)
{
    if (!speaks(language))
        return std::nullopt;
    return QCoreApplication::translate("SERIAL_COMM", "Download Data");
}

std::optional<QString> verifyTitle(int language)
{
    if (!speaks(language))
        return std::nullopt;
    return QCoreApplication::translate("SERIAL_COMM", "Verify");
}

QString writtenSoFar(int areas, bool channels)
{
    // Zero has to be handled before the next branch, which prints areas - 1 as the last case and
    // would otherwise give "0 to -1".
    if (areas == 0)
        return QCoreApplication::translate("SERIAL_COMM", "nothing was written");
    // areas is a count and the text names the last index: 29 areas give "cases 0 to 28". channels
    // is ignored here, because the case channels follow the areas and cannot be done while some
    // are outstanding.
    if (areas < CaseCount)
        return QCoreApplication::translate("SERIAL_COMM",
                                           "the areas of cases 0 to %1 were written; the other "
                                           "cases, the case channels and the parameters were not")
            .arg(areas - 1);
    // The 64 in the text is a literal, whereas the test above uses CaseCount; the two have to be
    // kept in step.
    if (!channels)
        return QCoreApplication::translate("SERIAL_COMM",
                                           "the areas of all 64 cases were written; the case "
                                           "channels and the parameters were not");
    return QCoreApplication::translate(
        "SERIAL_COMM", "the areas and case channels were written; the parameters were not");
}

namespace {

// Mirrors writtenSoFar branch by branch for reading. The sentences are written out in full, not
// assembled from a shared pattern with a swapped verb, so that each can be translated as a whole.
QString readSoFar(int areas, bool channels)
{
    if (areas == 0)
        return QCoreApplication::translate("SERIAL_COMM", "nothing was read");
    if (areas < CaseCount)
        return QCoreApplication::translate("SERIAL_COMM",
                                           "the areas of cases 0 to %1 were read; the other "
                                           "cases, the case channels and the parameters were not")
            .arg(areas - 1);
    if (!channels)
        return QCoreApplication::translate("SERIAL_COMM",
                                           "the areas of all 64 cases were read; the case "
                                           "channels and the parameters were not");
    return QCoreApplication::translate(
        "SERIAL_COMM", "the areas and case channels were read; the parameters were not");
}

QString writeStoppedText(WritePhase phase, int areas, bool channels)
{
    // Only the Writing phase leaves the switch and reports areas and channels. In the later phases
    // everything has been written once already, so the counts would describe a read back or a
    // second write, and quoting them as "written" would mislead.
    switch (phase) {
    case WritePhase::Writing:
        break;
    case WritePhase::Confirming:
        return QCoreApplication::translate("SERIAL_COMM",
                                           "Write all stopped: everything was written, but "
                                           "reading it back to confirm it did not finish.");
    case WritePhase::Rewriting:
        return QCoreApplication::translate("SERIAL_COMM",
                                           "Write all stopped: everything was written once, but "
                                           "writing again what the sensor did not take did not "
                                           "finish.");
    case WritePhase::Reconfirming:
        return QCoreApplication::translate("SERIAL_COMM",
                                           "Write all stopped: everything was written, but "
                                           "reading it back after writing again did not finish.");
    }
    return QCoreApplication::translate("SERIAL_COMM", "Write all stopped: %1.")
        .arg(writtenSoFar(areas, channels));
}

} // namespace

QString transferStoppedText(TransferKind kind, WritePhase phase, int areas, bool channels)
{
    // phase matters for WriteAll alone, and areas and channels for ReadAll and the writing phase
    // of WriteAll. None falls through to the empty string at the end, so a caller can get no
    // sentence at all.
    switch (kind) {
    case TransferKind::None:
        break;
    case TransferKind::ReadAll:
        return QCoreApplication::translate("SERIAL_COMM", "Read all stopped: %1.")
            .arg(readSoFar(areas, channels));
    case TransferKind::ReadParameters:
        return QCoreApplication::translate("SERIAL_COMM",
                                           "Reading the parameters stopped: they were not read.");
    case TransferKind::WriteAll:
        return writeStoppedText(phase, areas, channels);
    case TransferKind::Verify:
        return QCoreApplication::translate("SERIAL_COMM",
                                           "The verification stopped before the end; nothing on "
                                           "the sensor or in the project was changed.");
    }
    return {};
}

std::optional<CommMessage> stillDifferentMessage(const DifferingParts &parts,
                                                 const QStringList &differences, int language)
{
    if (!speaks(language))
        return std::nullopt;
    // Collects one phrase per differing part. Cases 3 and 7 plus the parameters give "the areas of
    // cases 3, 7; the parameters": commas separate case numbers, so the parts are joined with
    // semicolons.
    QStringList names;
    if (!parts.cases.isEmpty()) {
        QStringList numbers;
        for (int c : parts.cases)
            numbers.append(QString::number(c));
        names.append(QCoreApplication::translate("SERIAL_COMM", "the areas of cases %1")
                         .arg(numbers.join(QStringLiteral(", "))));
    }
    if (parts.channels)
        names.append(QCoreApplication::translate("SERIAL_COMM", "the case channels"));
    if (parts.parameters)
        names.append(QCoreApplication::translate("SERIAL_COMM", "the parameters"));
    // With no part set the sentence would name nothing, so call this only when parts.any() holds.
    // Both values go in through one arg() call, which keeps a % inside a difference line from
    // being taken for a marker.
    return CommMessage {
        QCoreApplication::translate("SERIAL_COMM", "Warning"),
        QCoreApplication::translate("SERIAL_COMM",
                                    "Write all is not complete: read back after "
                                    "writing them once more, the sensor still "
                                    "differs from the project in %1.\n%2")
            .arg(names.join(QStringLiteral("; ")), differences.join(QLatin1Char('\n')))};
}
