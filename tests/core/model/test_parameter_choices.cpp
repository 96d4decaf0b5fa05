/*
 * Pins down the texts offered for each parameter choice in English and Chinese, and which settings
 * use which list. The table test switches the program's language and reads every list in both; the
 * other two tests check single items, including indexes outside a list, and the mapping from
 * setting number to choice. The language is shared state, so the table test leaves it at English
 * for whatever runs next.
 */
#include "support/test_main.h"

#include "model/language.h"
#include "model/parameter_choices.h"

#include <QtTest>

// Needed before Choice can serve as a column type in the data table.
Q_DECLARE_METATYPE(Choice)

namespace {

// Items are decoded as UTF-8, so the Chinese literals depend on this source being stored in that
// encoding. Empty parts are kept: a stray bar at the end would add an empty item and fail the
// comparison.
QStringList split(const char *items)
{
    return QString::fromUtf8(items).split(QLatin1Char('|'));
}

// Fills the pattern with each number from first to last, both included. In "%1%" only the %1 is a
// placeholder; the final percent sign stays, giving "1%" up to "10%".
QStringList numbered(const char *pattern, int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QString::fromUtf8(pattern).arg(i);
    return items;
}

} // namespace

class TestParameterChoices : public QObject
{
    Q_OBJECT

private slots:
    void itemsInBothLanguages_data();
    void itemsInBothLanguages();
    void anIndexBeyondTheItemsShowsAsItsNumber();
    void theSettingsBlockNamesTheListOfEveryCombo();
};

void TestParameterChoices::itemsInBothLanguages_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("chinese");

    QStringList delayItems;
    // Yields 26 items, 0ms to 500ms, at indexes 0 to 25. The index test below relies on this
    // length.
    for (int ms = 0; ms <= 500; ms += 20)
        delayItems << QStringLiteral("%1ms").arg(ms);
    const QStringList percents = numbered("%1%", 1, 10);
    const QStringList sizes = split("0.5°|1.0°|1.5°|2.0°|2.5°|3.0°|3.5°|4.0°|4.5°|5.0°");

    QTest::newRow("control mode")
        << Choice::ControlMode
        << split("IO Interface|RS232 Interface|RS485 Interface|CAN Interface|Modbus Interface")
        << split("IO接口控制|RS232通信控制|RS485通信控制|CAN总线控制|Modbus协议控制");
    QTest::newRow("baud rate") << Choice::BaudRate << split("9600|19200|38400|57600|115200")
                               << split("9600|19200|38400|57600|115200");
    QTest::newRow("parity") << Choice::Parity << split("None|Odd|Even")
                            << split("无校验|奇校验|偶校验");
    QTest::newRow("stop bits") << Choice::StopBit << split("Stop 1Bit|Stop 1.5Bit|Stop 2Bit")
                               << split("停止位1Bit|停止位1.5Bit|停止位2Bit");
    QTest::newRow("CAN baud rate")
        << Choice::CanBaudRate << split("125K|250K|500K|1000K") << split("125K|250K|500K|1000K");
    // The columns are matched by position, not by literal wording: here the Chinese items speak of
    // normally closed and normally open. Reordering one column alone would make the same stored
    // index mean different things.
    QTest::newRow("output logic") << Choice::OutputLogic << split("Active High|Active Low")
                                  << split("常闭方式|常开方式");
    QTest::newRow("sync mode") << Choice::SyncMode << split("Independent|Master|Slave")
                               << split("独立模式|主机模式|从机模式");
    QTest::newRow("sync angle") << Choice::SyncAngle << split("0 deg|90 deg|180 deg|270 deg")
                                << split("0度|90度|180度|270度");
    QTest::newRow("install direction")
        << Choice::InstallDirection << split("Forward Install|Inverted Install")
        << split("正向安装|倒立安装");
    QTest::newRow("Ethernet mode")
        << Choice::EtherMode << split("TCP Server|UDP Mode") << split("TCP服务器|UDP模式");
    QTest::newRow("scan frequency")
        << Choice::ScanFrequency << split("72KHz|144KHz") << split("72KHz|144KHz");
    QTest::newRow("angular resolution")
        << Choice::ScanAngle << split("0.1 degree|0.2 degree") << split("0.1度|0.2度");
    QTest::newRow("filter level") << Choice::FilterLevel << split("Close|Easy|Middle|Strict")
                                  << split("关闭|简单|中等|严格");
    QTest::newRow("delay") << Choice::Delay << delayItems << delayItems;
    // "Close" takes index 0, so in this list the index equals the percentage: 11 items, with index
    // 10 showing "10%".
    QTest::newRow("hysteresis") << Choice::Hysteresis << QStringList("Close") + percents
                                << QStringList("关闭") + percents;
    QTest::newRow("detection size") << Choice::DetectionSize << sizes << sizes;
    QTest::newRow("operation") << Choice::OperationMode
                               << split("Type 0|Type 1|Type 2|Type 3|Type 4")
                               << split("通道组0|通道组1|通道组2|通道组3|通道组4");
}

void TestParameterChoices::itemsInBothLanguages()
{
    QFETCH(Choice, choice);
    QFETCH(QStringList, english);
    QFETCH(QStringList, chinese);
    // The language is set before each read, so the row also shows that choiceTexts follows a
    // switch made while the program runs.
    useLanguage(UiLanguage::English);
    QCOMPARE(choiceTexts(choice), english);
    useLanguage(UiLanguage::Chinese);
    QCOMPARE(choiceTexts(choice), chinese);
    // Back to English, because the index test expects "Close" without choosing a language itself.
    useLanguage(UiLanguage::English);
}

void TestParameterChoices::anIndexBeyondTheItemsShowsAsItsNumber()
{
    // Index 5 is 5 * 20 = 100ms. The last valid index is 25, so 26 is the first one past the end
    // and comes back as plain digits; a negative index is treated the same way.
    QCOMPARE(choiceText(Choice::Delay, 5), QStringLiteral("100ms"));
    QCOMPARE(choiceText(Choice::Delay, 26), QStringLiteral("26"));
    QCOMPARE(choiceText(Choice::FilterLevel, -1), QStringLiteral("-1"));
    QCOMPARE(choiceText(Choice::Hysteresis, 0), QStringLiteral("Close"));
}

void TestParameterChoices::theSettingsBlockNamesTheListOfEveryCombo()
{
    // The position in this array is the setting number, so an entry inserted or removed shifts all
    // later ones. std::nullopt marks a setting without a list. Baud rate, parity and stop bits
    // occur twice, at 1 to 3 and again at 5 to 7, sharing the same choices.
    const std::optional<Choice> expected[] = {
        Choice::ControlMode, Choice::BaudRate,    Choice::Parity,
        Choice::StopBit,     std::nullopt,        Choice::BaudRate,
        Choice::Parity,      Choice::StopBit,     std::nullopt,
        Choice::CanBaudRate, Choice::OutputLogic, std::nullopt,
        Choice::SyncMode,    Choice::SyncAngle,   Choice::InstallDirection,
        std::nullopt,        Choice::EtherMode,   Choice::ScanFrequency,
        Choice::ScanAngle,   Choice::FilterLevel, std::nullopt,
        std::nullopt,        std::nullopt,        std::nullopt,
    };
    // Covers settings 0 to 23, the length of the table; a setting added to the program is checked
    // only once it has an entry here.
    for (int setting = 0; setting < int(std::size(expected)); ++setting)
        QCOMPARE(settingChoice(setting), expected[setting]);
}

FIELDMARK_TEST_MAIN(TestParameterChoices)
#include "test_parameter_choices.moc"
