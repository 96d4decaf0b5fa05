#include "protocol/comm_messages.h"

#include <QCoreApplication>

namespace {

constexpr int English = 0;
constexpr int Chinese = 1;

std::optional<CommMessage> pick(int language, const CommMessage &english,
                                const CommMessage &chinese)
{
    if (language == English)
        return english;
    if (language == Chinese)
        return chinese;
    return std::nullopt;
}

std::optional<QString> pick(int language, const QString &english, const QString &chinese)
{
    if (language == English)
        return english;
    if (language == Chinese)
        return chinese;
    return std::nullopt;
}

} // namespace

std::optional<CommMessage> commMessage(CommText which, int language)
{
    switch (which) {
    case CommText::ParametersRead:
        return pick(language, {QStringLiteral("Parameters"), QStringLiteral("Parameters Read OK")},
                    {QStringLiteral("参数"), QStringLiteral("参数读取完成")});
    case CommText::ParametersWritten:
        return pick(language,
                    {QStringLiteral("Message"), QStringLiteral("Parameters Write Complete")},
                    {QStringLiteral("提示"), QStringLiteral("参数写入完成")});
    case CommText::SettingError:
        return pick(language,
                    {QStringLiteral("Message"), QStringLiteral("Parameters Setting Error")},
                    {QStringLiteral("错误"), QStringLiteral("参数设置异常")});
    case CommText::FlashError:
        return pick(language, {QStringLiteral("Message"), QStringLiteral("FLASH Write Error")},
                    {QStringLiteral("错误"), QStringLiteral("内存写入错误")});
    case CommText::RebootComplete:
        return pick(language, {QStringLiteral("Message"), QStringLiteral("Sensor Reboot Complete")},
                    {QStringLiteral("提示"), QStringLiteral("传感器重新启动完成")});
    case CommText::ReplyTimeOut:
        return pick(language,
                    {QStringLiteral("Warning"), QStringLiteral("Connect OverTimer, Check Connect")},
                    {QStringLiteral("警告"), QStringLiteral("读写参数超时,请检查连接")});
    }
    return std::nullopt;
}

std::optional<CommMessage> productInfoMessage(const ProductInfo &info, int language)
{
    const QString model = info.modelCode == 10 ? QStringLiteral("TV-XXXX") : QString();
    const QString firmware = QString::number(info.firmware / 100.0, 'f', 2);
    const QString serial = QString::number(info.serial);
    const QString year = QString::number(info.year);
    const QString month = QString::number(info.month);
    const QString day = QString::number(info.day);
    const CommMessage english {
        QStringLiteral("Product Message"),
        QStringLiteral("Product Name:  ") + model + QStringLiteral("\nFirmware:  ") + firmware
            + QStringLiteral("\nSerialNumber:  ") + serial + QStringLiteral("\nProduction:  ")
            + year + QStringLiteral(" - ") + month + QStringLiteral(" - ") + day};
    const CommMessage chinese {
        QStringLiteral("产品信息"),
        QStringLiteral("产品型号:  ") + model + QStringLiteral("\n固件版本:  ") + firmware
            + QStringLiteral("\n串行编号:  ") + serial + QStringLiteral("\n生产日期:  ") + year
            + QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日")};
    return pick(language, english, chinese);
}

std::optional<CommMessage> oversizeMessage(const OversizeOutput &oversize, int language)
{
    const QString c = QString::number(oversize.caseIndex);
    const QString out = QString::number(oversize.output + 1);
    const QString n = QString::number(oversize.points);
    const QString limit = QString::number(MaxPolygonPoints);
    return pick(language,
                {QStringLiteral("Warning"),
                 QStringLiteral("Case %1, Out %2 has %3 points; the sensor holds at most %4 "
                                "points per output.\nNothing was written to the sensor.")
                     .arg(c, out, n, limit)},
                {QStringLiteral("警告"),
                 QStringLiteral("通道 %1 的输出 %2 有 %3 个点，传感器每个输出最多保存 %4 个点。"
                                "\n没有向传感器写入任何数据。")
                     .arg(c, out, n, limit)});
}

std::optional<CommMessage> writeRejectedMessage(int result, RejectedWrite what, int caseIndex,
                                                int language)
{
    std::optional<CommMessage> message
        = commMessage(result == 1 ? CommText::SettingError : CommText::FlashError, language);
    if (!message)
        return message;
    QString stopped;
    switch (what) {
    case RejectedWrite::Areas:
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
            "The sensor refused the case-channel parameters. Write all stopped there: the "
            "sensor parameters were not written.");
        break;
    case RejectedWrite::Parameters:
        stopped = QCoreApplication::translate(
            "SERIAL_COMM", "The sensor refused the sensor parameters. Write all stopped there.");
        break;
    }
    message->text += QLatin1Char('\n') + stopped;
    return message;
}

std::optional<QString> uploadTitle(int language)
{
    return pick(language, QStringLiteral("Upload Data"), QStringLiteral("上传数据"));
}

std::optional<QString> downloadTitle(int language)
{
    return pick(language, QStringLiteral("Download Data"), QStringLiteral("下载数据"));
}
