/*
 * Runs the sensor engine against a scripted sensor: a test sets the answer function, calls one of
 * the engine's slots and lets the event loop carry the exchange. Recorded requests, prompts,
 * signals, project and parameters are then compared with the expected ones. Other tests hand bytes
 * straight to receiveBytes(), which gives exact control over how replies are cut up and joined. A
 * simulation reply is taken only while a poll is outstanding, so those tests first let a poll go
 * out. The same poll also serves as a probe that no write request is still waiting.
 */
#include "support/test_main.h"

#include "engine_rig.h"
#include "model/language.h"

#include <QSignalSpy>

namespace {

constexpr char Address[] = "127.0.0.31";
constexpr char UdpAddress[] = "127.0.0.33";

// Builds request names such as "WArea 0" to "WArea 37", both ends included; the same number twice
// gives a single name.
QStringList numbered(const QString &tag, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names.append(tag + QLatin1Char(' ') + QString::number(i));
    return names;
}

// Only bytes 0 and 2 of the six are set. They come back as the first and second argument of
// IOPortSignals, so inputs 0x25 and outputs 0x05 are expected there unchanged.
QByteArray simulationReply(int inputs, int outputs)
{
    QByteArray payload(6, '\0');
    payload[0] = static_cast<char>(inputs);
    payload[2] = static_cast<char>(outputs);
    return replyFrame("WSimu", payload);
}

constexpr int SimulationPollMs = 200;

// Lets one IO poll go out, so that the next simulation reply is the one awaited.
void awaitSimulationReply(EngineRig &rig)
{
    const int before = rig.sensor.requests.size();
    rig.comm->OpenSendReadSimulation();
    // Waits until the sensor has the request, not just until polling is switched on. A timeout
    // returns from this helper alone: the test is marked as failed, but the caller carries on.
    QTRY_COMPARE(rig.sensor.requests.size(), before + 1);
    // Polling stops here, so that no further poll goes out and claims a second copy of the reply.
    rig.comm->CloseSendReadSimulation();
}

QByteArray productReply()
{
    // Six words, high byte first: 10, 205, 1234, 2019, 8 and 21. The 205 is shown as firmware
    // 2.05, 4 * 256 + 210 as serial number 1234, and the last three as the production date. The
    // size is passed on because the zero bytes would end a C string.
    const char words[] = {0, 10, 0, char(205), 4, char(210), 7, char(227), 0, 8, 0, 21};
    return replyFrame("RPrda", QByteArray(words, sizeof(words)));
}

} // namespace

// Qt Test runs the slots in this order, and a slot ending in _data supplies the rows for the one
// named like it without the ending. A rig lives for one run of one slot, while the language set
// through useLanguage() outlasts it, so tests that switch to Chinese switch back.
class TestSerialComm : public QObject
{
    Q_OBJECT

private slots:
    void messagesFollowTheLanguage_data();
    void messagesFollowTheLanguage();
    void readAllFillsTheProjectAndTheParameters();
    void rejectedWriteEndsWriteAll_data();
    void rejectedWriteEndsWriteAll();
    void disconnectForgetsWhereWriteAllStood();
    void writeAllRefusesAnOutputTheSensorCannotHold_data();
    void writeAllRefusesAnOutputTheSensorCannotHold();
    void writeAllRefusesAValueTheFramesCannotCarry_data();
    void writeAllRefusesAValueTheFramesCannotCarry();
    void repliesAreFoundInPiecesAfterNoiseAndSecondCopiesDropped();
    void cloudStreamSurvivesPacketsWithoutAPlace();
    void cloudPacketsArrivingTogetherAreAllDecoded();
    void bufferIsClearedOnlyAboveTheLimit_data();
    void bufferIsClearedOnlyAboveTheLimit();
    void udpCarriesRequestsAndReplies();
    void bytesHandedInAreDecodedWithoutATransport();
};

void TestSerialComm::messagesFollowTheLanguage_data()
{
    QTest::addColumn<bool>("reboot");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("reboot english") << true << false << "Message"
                                    << "Sensor Reboot Complete";
    QTest::newRow("reboot chinese") << true << true << "提示"
                                    << "传感器重新启动完成";
    QTest::newRow("information english")
        << false << false << "Product Message"
        << "Product Name:  TV-XXXX\nFirmware:  2.05\nSerialNumber:  1234\n"
           "Production:  2019 - 8 - 21";
    QTest::newRow("information chinese")
        << false << true << "产品信息"
        << "产品型号:  TV-XXXX\n固件版本:  2.05\n串行编号:  1234\n生产日期:  2019年8月21日";
}

void TestSerialComm::messagesFollowTheLanguage()
{
    QFETCH(bool, reboot);
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, text);
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    // The answer depends on the tag alone: a reboot request gets one byte of payload, and whatever
    // else is asked gets the product reply.
    rig.sensor.answer = [](const QByteArray &request) {
        return request.startsWith("RBoot") ? replyFrame("RBoot", QByteArray(1, '\x09'))
                                           : productReply();
    };
    if (chinese) {
        useLanguage(UiLanguage::Chinese);
        rig.comm->UseChinese();
    } else {
        rig.comm->UseEnglish();
    }
    if (reboot)
        rig.comm->SensorRebootSlots();
    else
        rig.comm->SensorInformationSlots();

    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    // A failing QCOMPARE returns from the function at once, so the language goes back to English
    // before the comparisons below rather than after them.
    useLanguage(UiLanguage::English);
    QCOMPARE(rig.sensor.requestNames(), QStringList(reboot ? "RBoot" : "RPrda"));
    QCOMPARE(rig.prompts.messages[0].icon, UserPrompts::Icon::About);
    QCOMPARE(rig.prompts.messages[0].title, title);
    QCOMPARE(rig.prompts.messages[0].text, text);
}

// Follows one read of everything to its end. The scripted sensor puts a few recognisable values
// into otherwise plain replies, and the test looks for them in the project and the parameters. The
// longer time limit covers 67 requests: the stream stop, 64 areas, the case channels and the
// sensor parameters.
void TestSerialComm::readAllFillsTheProjectAndTheParameters()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.sensor.answer = [](const QByteArray &request) -> QByteArray {
        if (request.startsWith("RArea")) {
            // Byte 5, right after the five-letter tag, is the case number, so each reply is built
            // for the case that was asked for.
            QByteArray payload = areaPayload(uchar(request.at(5)));
            if (request.at(5) == 5) {
                payloadWord(payload, 14, Arc);
                payloadWord(payload, 20, 53);
                payloadWord(payload, 22, 5000);
            }
            return replyFrame("RArea", payload);
        }
        if (request.startsWith("RCase")) {
            QByteArray payload(640, '\0');
            // 0xFFA6 is -90 as a signed 16-bit word, high byte first; read as unsigned it would be
            // 65446. It is expected in SteerMinDgree of case 0.
            payload[0] = char(0xFF);
            payload[1] = char(0xA6);
            return replyFrame("RCase", payload);
        }
        if (request.startsWith("RPara")) {
            QByteArray payload(60, '\0');
            // The offsets are counted from the start of the frame, so the five tag bytes are taken
            // off. 0x04B0 is 1200.
            payload[27 - 5] = char(0x04); // motor speed 1200
            payload[28 - 5] = char(0xB0);
            payload[40 - 5] = 5; // fourth octet only
            return replyFrame("RPara", payload);
        }
        // The remaining request, RAuto, gets an empty answer, and the read is still expected to go
        // on to the first area.
        return {};
    };
    QSignalSpy parameters(rig.comm.get(), &SERIAL_COMM::ReceiveParameters);
    rig.comm->ReadSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(parameters.count(), 1, 5000);

    QStringList expected {"RAuto 0"};
    expected += numbered("RArea", 0, 63);
    expected << "RCase"
             << "RPara";
    QCOMPARE(rig.sensor.requestNames(), expected);
    // The length 8 has to be given: the text holds a zero byte after the tag and would otherwise
    // end there.
    QCOMPARE(rig.sensor.requests.first(), QByteArray("RAuto\x00\x46\x40", 8));

    // The arc from 0 to 53 degrees at 5000 mm, as corners sent back as the same words.
    QCOMPARE(rig.project.Cases[5].Out1Shape, int(Arc));
    // 5000 * cos 53 is 3009.08 and 5000 * sin 53 is 3993.18, yet y is expected as 3994. The corner
    // (3009, 3993) lies just under 53 degrees and (3009, 3994) just over it, so an angle cut to
    // whole degrees gives 53 again only with the latter.
    QCOMPARE(rig.project.Cases[5].Out1Coord, QList<QPoint>({{5000, 0}, {3009, 3994}}));
    QCOMPARE(rig.project.Cases[0].SteerMinDgree, -90);
    // Data read from the sensor does not count as an edit, so the project stays unmodified.
    QVERIFY(!rig.project.Modified);
    QCOMPARE(rig.params.ScanfMotorSpeed, 1200);
    // The reply holds zeros where the first three octets would be, so 0xC0A8 and the 0x01 in the
    // low word do not come from it; only the final 5 does.
    QCOMPARE(rig.params.SensorIPAddressHigh, 0xC0A8);
    QCOMPARE(rig.params.SensorIPAddressLow, 0x0105);

    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages[0].title, QString("Parameters"));
    QCOMPARE(rig.prompts.messages[0].text, QString("Parameters Read OK"));
    const RecordingPrompts::Progress &progress = *rig.prompts.progress;
    QVERIFY(progress.hasLabel);
    QCOMPARE(progress.maximum, 64);
    QCOMPARE(progress.shown, 64);
    QCOMPARE(progress.titles, QStringList(QVector<QString>(64, "Upload Data").toList()));
    // One step per area, from 1 to 64; the case-channel and parameter replies add none.
    QCOMPARE(progress.values.size(), 64);
    QCOMPARE(progress.values.first(), 1);
    QCOMPARE(progress.values.last(), 64);
    QVERIFY(!progress.visible);
}

void TestSerialComm::rejectedWriteEndsWriteAll_data()
{
    QTest::addColumn<QString>("rejected");
    // Matters for WArea only; the rows for the other tags carry -1.
    QTest::addColumn<int>("rejectedCase");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("chinese");
    // The writes expected on the wire, ending with the refused one.
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QStringList allAreas = numbered("WArea", 0, 63);
    // Result 1 is reported as a setting error and 2 as a flash error. Either one ends the run at
    // the first refusal, without sending that write again.
    QTest::newRow("areas of case 0, setting error")
        << "WArea" << 0 << 1 << false << numbered("WArea", 0, 0) << "Message"
        << "Parameters Setting Error\nThe sensor refused the areas of case 0. Write all stopped "
           "there: the areas of case 0 onwards, the case-channel parameters and the sensor "
           "parameters were not written.";
    QTest::newRow("areas of case 37, flash error")
        << "WArea" << 37 << 2 << false << numbered("WArea", 0, 37) << "Message"
        << "FLASH Write Error\nThe sensor refused the areas of case 37. Write all stopped there: "
           "the areas of case 37 onwards, the case-channel parameters and the sensor parameters "
           "were not written.";
    QTest::newRow("areas of case 5, chinese")
        << "WArea" << 5 << 1 << true << numbered("WArea", 0, 5) << "错误"
        << "参数设置异常\n传感器拒绝了通道 5 的区域。全部写入已在此停止：从通道 5 "
           "起的区域、通道参数和传感器参数均未写入。";
    QTest::newRow("case channels, setting error")
        << "WCase" << -1 << 1 << false << allAreas + QStringList("WCase") << "Message"
        << "Parameters Setting Error\nThe sensor refused the case-channel parameters. Write all "
           "stopped there: the sensor parameters were not written.";
    QTest::newRow("sensor parameters, flash error")
        << "WPara" << -1 << 2 << false << allAreas + QStringList({"WCase", "WPara"}) << "Message"
        << "FLASH Write Error\nThe sensor refused the sensor parameters. Write all stopped there.";
    // A result the program does not know: areas are sent three times more, the rest once.
    QTest::newRow("areas of case 3, unknown result")
        << "WArea" << 3 << 7 << false
        << numbered("WArea", 0, 2) + QVector<QString>(4, QStringLiteral("WArea 3")).toList()
        << "Message"
        << "Unknown Write Result 7\nThe sensor refused the areas of case 3. Write all stopped "
           "there: the areas of case 3 onwards, the case-channel parameters and the sensor "
           "parameters were not written.";
    QTest::newRow("case channels, unknown result")
        << "WCase" << -1 << 9 << true << allAreas + QStringList("WCase") << "错误"
        << "未知的写入结果 9\n传感器拒绝了通道参数。全部写入已在此停止：传感器参数未写入。";
    QTest::newRow("sensor parameters, unknown result")
        << "WPara" << -1 << 3 << false << allAreas + QStringList({"WCase", "WPara"}) << "Message"
        << "Unknown Write Result 3\nThe sensor refused the sensor parameters. Write all stopped "
           "there.";
}

void TestSerialComm::rejectedWriteEndsWriteAll()
{
    QFETCH(QString, rejected);
    QFETCH(int, rejectedCase);
    QFETCH(int, result);
    QFETCH(bool, chinese);
    QFETCH(QStringList, writes);
    QFETCH(QString, title);
    QFETCH(QString, text);
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    if (chinese) {
        useLanguage(UiLanguage::Chinese);
        rig.comm->UseChinese();
    }
    rig.sensor.answer = [&](const QByteArray &request) -> QByteArray {
        const QByteArray tag = request.left(5);
        // The poll sent at the end needs a proper simulation reply rather than a result byte.
        if (tag == "WSimu")
            return simulationReply(0, 0);
        // Other requests get a one-byte result under their own tag, 0 unless it is the write to
        // refuse. The case number counts for WArea alone: in the row for case 37, areas 0 to 36
        // get 0 and area 37 gets 2.
        const bool reject
            = tag == rejected.toLatin1() && (tag != "WArea" || request.at(5) == rejectedCase);
        return replyFrame(tag.constData(), QByteArray(1, char(reject ? result : 0)));
    };
    rig.comm->WriteSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 5000);
    useLanguage(UiLanguage::English);

    QCOMPARE(rig.prompts.messages[0].icon, UserPrompts::Icon::About);
    QCOMPARE(rig.prompts.messages[0].title, title);
    QCOMPARE(rig.prompts.messages[0].text, text);
    QVERIFY(!rig.prompts.progress->visible);

    // No write request is left: the simulation poll, below them all in priority, is the next
    // thing on the wire.
    rig.comm->OpenSendReadSimulation();
    QTRY_COMPARE(rig.sensor.requestNames().last(), QString("WSimu"));
    QCOMPARE(rig.sensor.requestNames(), QStringList("RAuto 0") + writes + QStringList("WSimu"));
    QCOMPARE(rig.prompts.messages.size(), 1);
}

// The link is closed in the middle of writing everything, and a second run has to start again at
// case 0 instead of taking up at case 10.
void TestSerialComm::disconnectForgetsWhereWriteAllStood()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    bool cut = false;
    rig.sensor.answer = [&](const QByteArray &request) -> QByteArray {
        // The link goes while case 10 is on its way.
        if (!cut && request.startsWith("WArea") && request.at(5) == 10) {
            // Set before the slot is called, so that the link is cut only once and case 10 gets
            // its normal answer in the second run.
            cut = true;
            rig.comm->CloseSerialPortSlots();
            return {};
        }
        return replyFrame(request.left(5).constData(), QByteArray(1, '\0'));
    };
    rig.comm->WriteSensorAllDataSlots();
    QTRY_VERIFY_WITH_TIMEOUT(cut, 5000);
    // The progress window closes from the event loop, after the receive handler.
    QTRY_VERIFY(!rig.prompts.progress->visible);

    // Drops the requests of the broken run, so that the list compared below belongs to the second
    // run alone.
    rig.sensor.requests.clear();
    rig.comm->WriteSensorAllDataSlots();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.messages.size(), 1, 5000);
    QCOMPARE(rig.prompts.messages[0].text, QString("Parameters Write Complete"));
    QCOMPARE(rig.sensor.requestNames(),
             QStringList("RAuto 0") + numbered("WArea", 0, 63) + QStringList({"WCase", "WPara"}));
}

void TestSerialComm::writeAllRefusesAnOutputTheSensorCannotHold_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::newRow("english") << false
                             << "Case 7, Out 2 has 101 points; the sensor holds at most 100 "
                                "points per output.\nNothing was written to the sensor.";
    QTest::newRow("chinese") << true
                             << "通道 7 的输出 2 有 101 个点，传感器每个输出最多保存 100 "
                                "个点。\n没有向传感器写入任何数据。";
}

void TestSerialComm::writeAllRefusesAnOutputTheSensorCannotHold()
{
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.sensor.answer = [](const QByteArray &) {
        return simulationReply(0, 0);
    };
    if (chinese) {
        useLanguage(UiLanguage::Chinese);
        rig.comm->UseChinese();
    }
    // One point more than the limit of 100 named in the message, which makes 101 the smallest
    // count that must be refused.
    for (int i = 0; i < 101; ++i)
        rig.project.Cases[7].Out2Coord.append(QPoint(1000 + i, i));
    // Kept to show that a refused write leaves the project as it was.
    const QList<CaseArea> before = rig.project.Cases;

    rig.comm->WriteSensorAllDataSlots();
    useLanguage(UiLanguage::English);
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QCOMPARE(rig.prompts.messages[0].text, text);

    // None of the write requests is left set: the simulation poll goes first, and nothing
    // (not even the stream stop) went before it.
    rig.comm->OpenSendReadSimulation();
    QTRY_COMPARE(rig.sensor.requests.size(), 1);
    QCOMPARE(rig.sensor.requestNames(), QStringList("WSimu"));
    QCOMPARE(rig.project.Cases, before);
    // The check comes before the run begins, so no progress is shown.
    QCOMPARE(rig.prompts.progress->shown, 0);
}

void TestSerialComm::writeAllRefusesAValueTheFramesCannotCarry_data()
{
    QTest::addColumn<bool>("corner");
    QTest::addColumn<QString>("text");
    QTest::newRow("corner")
        << true
        << "Case 5, Out 1, point 2: y = 40000 cannot be sent: the sensor carries -32768 to "
           "32767.\nNothing was written to the sensor.";
    QTest::newRow("detection size")
        << false
        << "Case 63: Detection Size index = 12 is outside 0 to 9, the range its control "
           "offers.\nNothing was written to the sensor.";
}

void TestSerialComm::writeAllRefusesAValueTheFramesCannotCarry()
{
    QFETCH(bool, corner);
    QFETCH(QString, text);
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.sensor.answer = [](const QByteArray &) {
        return simulationReply(0, 0);
    };
    // Point 1 has y = 32767, the highest value of a signed 16-bit word, and passes; the message
    // names point 2 with 40000. The text counts outputs and points from 1 but cases from 0, so
    // Cases[5] is "Case 5".
    if (corner)
        rig.project.Cases[5].Out1Coord = {{0, 32767}, {0, 40000}};
    else
        rig.project.Cases[63].DetectionSize = 12;
    const QList<CaseArea> before = rig.project.Cases;

    rig.comm->WriteSensorAllDataSlots();
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages[0].icon, UserPrompts::Icon::Warning);
    QCOMPARE(rig.prompts.messages[0].title, QString("Warning"));
    QCOMPARE(rig.prompts.messages[0].text, text);

    // Not even the stream stop went out: the simulation poll is the first request.
    rig.comm->OpenSendReadSimulation();
    QTRY_COMPARE(rig.sensor.requests.size(), 1);
    QCOMPARE(rig.sensor.requestNames(), QStringList("WSimu"));
    QCOMPARE(rig.project.Cases, before);
    QCOMPARE(rig.prompts.progress->shown, 0);
}

void TestSerialComm::repliesAreFoundInPiecesAfterNoiseAndSecondCopiesDropped()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    rig.comm->SensorInformationSlots();
    QTRY_COMPARE(rig.sensor.requests.size(), 1);
    const QByteArray product = productReply();
    // Noise with the start of a tag, "RPr", comes first, then only seven bytes of the true reply.
    // The broken tag must not hide the real one behind it, and an unfinished frame gives no
    // message.
    rig.comm->receiveBytes(QByteArray("\x01\x02RPr\xFF", 6) + product.left(7));
    QCoreApplication::processEvents();
    QVERIFY(rig.prompts.messages.isEmpty());
    // Completes the first reply and brings a whole second copy in the same delivery.
    rig.comm->receiveBytes(product.mid(7) + product);
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages[0].title, QString("Product Message"));
    // Each decoder takes one answer per delivery; the copy goes at the next.
    QCOMPARE(rig.comm->droppedReplies(), 0);
    // An empty delivery adds no bytes but still runs the decoders over what is left, here the
    // second copy, which no request awaits any more.
    rig.comm->receiveBytes({});
    QCOMPARE(rig.comm->droppedReplies(), 1);

    // Two replies of the same tag in one delivery: the first answers, the second is a copy
    // nobody awaits any more.
    QSignalSpy io(rig.comm.get(), &SERIAL_COMM::IOPortSignals);
    awaitSimulationReply(rig);
    rig.comm->receiveBytes(simulationReply(0x25, 0x05) + simulationReply(0x01, 0x02));
    QCOMPARE(io.count(), 1);
    QCOMPARE(io.at(0).at(0).toUInt(), 0x25u);
    QCOMPARE(io.at(0).at(1).toUInt(), 0x05u);
    // The lone zero byte serves as the next delivery: the waiting reply with 0x01 and 0x02 is
    // dropped, which raises the count from 1 to 2 without a signal.
    rig.comm->receiveBytes(QByteArray(1, '\0'));
    QCOMPARE(io.count(), 1);
    QCOMPARE(rig.comm->droppedReplies(), 2);
    QCOMPARE(rig.prompts.messages.size(), 1);
}

// Two cloud packets that cannot be stored come ahead of a full revolution, and the engine has to
// find its way back into the stream after both of them.
void TestSerialComm::cloudStreamSurvivesPacketsWithoutAPlace()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    QSignalSpy scans(rig.comm.get(), &SERIAL_COMM::ReceiveScanfData);
    QSignalSpy intensities(rig.comm.get(), &SERIAL_COMM::ReceiveIntensityData);
    QSignalSpy io(rig.comm.get(), &SERIAL_COMM::IOPortSignals);

    // Starts left of the field of view: it would land before the first point.
    rig.comm->receiveBytes(cloudPacket(30, 40, flatSamples(10, 1000, 0)));
    // Announces 20000 samples (80012 bytes), more than the receive buffer ever keeps.
    rig.comm->receiveBytes(cloudPacket(45, 315, {}).left(10) + QByteArray("\x4E\x20", 2)
                           + QByteArray(100, 'x'));
    // The two packets cover 45 to 315 degrees with one sample per degree: 90 + 180 = 270 points,
    // which make one scan. The 100 filler bytes ahead of them must be skipped and not taken for
    // samples.
    rig.comm->receiveBytes(cloudPacket(45, 135, flatSamples(90, 1000, 0)));
    rig.comm->receiveBytes(cloudPacket(135, 315, flatSamples(180, 2000, 0)));
    QCOMPARE(scans.count(), 1);
    QCOMPARE(intensities.count(), 1);
    QCOMPARE(rig.store.PointCount, 270);
    // PointIndex is back at 0 once the scan is complete. The points fill entries 0 to 269, so
    // entry 270 still holds 0.
    QCOMPARE(rig.store.PointIndex, 0);
    QVERIFY(rig.store.DistanceX[0] > 0);
    QCOMPARE(rig.store.DistanceX[270], 0);

    // Replies to requests arrive in the same byte stream as the cloud, so one must still be found
    // after the broken packets.
    awaitSimulationReply(rig);
    rig.comm->receiveBytes(simulationReply(0x03, 0x01));
    QCOMPARE(io.count(), 1);

    rig.comm->CloseSerialPortSlots();
    // Closing the port empties the store, so that no points of the old connection stay behind.
    QCOMPARE(rig.store.PointCount, 0);
    QCOMPARE(rig.store.DistanceX, QVector<int>(CloudPointCapacity, 0));
}

void TestSerialComm::cloudPacketsArrivingTogetherAreAllDecoded()
{
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    QSignalSpy scans(rig.comm.get(), &SERIAL_COMM::ReceiveScanfData);

    // Three revolutions in one piece, the last one nearer than the others.
    const QByteArray far = cloudPacket(45, 135, flatSamples(90, 1000, 0))
        + cloudPacket(135, 315, flatSamples(180, 1000, 0));
    rig.sensor.send(far + far + cloudPacket(45, 135, flatSamples(90, 500, 0))
                    + cloudPacket(135, 315, flatSamples(180, 500, 0)));
    // Each revolution has to raise its own signal, even when the next ones are already waiting
    // behind it.
    QTRY_COMPARE(scans.count(), 3);
    QCOMPARE(rig.store.PointCount, 270);
    const int x = rig.store.DistanceX[0];
    const int y = rig.store.DistanceY[0];
    // Comparing squares avoids a root: a point at 500 gives about 250000, under the limit of
    // 360000, while one at 1000 gives about 1000000. The store therefore has to hold the last
    // revolution.
    QVERIFY(x * x + y * y < 600 * 600);
}

void TestSerialComm::bufferIsClearedOnlyAboveTheLimit_data()
{
    QTest::addColumn<int>("noise");
    QTest::addColumn<int>("replies");
    // Ten bytes of a reply follow the noise in the first delivery: 49990 + 10 = 50000 stays within
    // the limit, and 49991 + 10 = 50001 is one byte over it.
    QTest::newRow("exactly 50000 bytes are kept") << 49990 << 1;
    QTest::newRow("50001 bytes are dropped") << 49991 << 0;
}

void TestSerialComm::bufferIsClearedOnlyAboveTheLimit()
{
    QFETCH(int, noise);
    QFETCH(int, replies);
    EngineRig rig(Address);
    QVERIFY(rig.connected);
    QSignalSpy io(rig.comm.get(), &SERIAL_COMM::IOPortSignals);
    awaitSimulationReply(rig);
    const QByteArray reply = simulationReply(1, 1);
    // The delivery ends inside the reply. If the buffer is kept, the remaining bytes complete the
    // reply and one signal follows; if it is cleared, the start is lost and the rest alone gives
    // none.
    rig.comm->receiveBytes(QByteArray(noise, 'x') + reply.left(10));
    rig.comm->receiveBytes(reply.mid(10));
    QCOMPARE(io.count(), replies);
}

void TestSerialComm::udpCarriesRequestsAndReplies()
{
    EngineRig rig(Address);
    QUdpSocket sensor;
    QVERIFY(sensor.bind(QHostAddress(QString::fromLatin1(UdpAddress)), 0));
    // Port 0 lets the system choose on both sides. The sensor learns the engine's port from the
    // datagram it receives and answers there.
    QVERIFY(rig.udp.socket().bind(QHostAddress(QString::fromLatin1(UdpAddress)), 0));
    rig.udp.open(sensor.localAddress(), sensor.localPort());
    rig.store.EthernetMode = 1;
    // From here on requests leave through the UDP link; the check at the end confirms that the
    // rig's own sensor saw none.
    rig.comm->setLink(&rig.udp);
    QByteArrayList received;
    connect(&sensor, &QUdpSocket::readyRead, &sensor, [&] {
        // One readyRead can stand for several datagrams, so the loop empties the socket.
        while (sensor.hasPendingDatagrams()) {
            QByteArray datagram(int(sensor.pendingDatagramSize()), '\0');
            QHostAddress from;
            quint16 port = 0;
            sensor.readDatagram(datagram.data(), datagram.size(), &from, &port);
            received.append(datagram);
            const QByteArray reply = productReply();
            // The reply is cut after eight bytes, so the engine has to join two datagrams before
            // it can decode it.
            sensor.writeDatagram(reply.left(8), from, port);
            sensor.writeDatagram(reply.mid(8), from, port);
        }
    });
    rig.comm->SensorInformationSlots();
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(received, QByteArrayList({QByteArray("RPrda\xC7\xFF", 7)}));
    QVERIFY(rig.sensor.requests.isEmpty());
}

// With no link and a clock moved by hand, the engine sees only the bytes passed to receiveBytes(),
// and the test decides when a poll falls due.
void TestSerialComm::bytesHandedInAreDecodedWithoutATransport()
{
    RecordingPrompts prompts;
    SCAN_STORE store;
    AREA_PROJECT project;
    SensorParams params;
    // Declared after the objects it is given pointers to, so it is destroyed before them.
    SERIAL_COMM comm(nullptr, &store, &project, &params, std::make_unique<EnginePrompts>());
    comm.useManualClock();
    comm.OpenSendReadSimulation();
    // One full interval makes the poll due, so a simulation reply is awaited although no link
    // carries the request.
    comm.advance(SimulationPollMs);
    QSignalSpy io(&comm, &SERIAL_COMM::IOPortSignals);
    const QByteArray two = simulationReply(0x25, 0x05) + simulationReply(0x01, 0x02);

    // Four bytes of noise with a broken tag, then nine bytes of the first reply: not enough for a
    // signal.
    comm.receiveBytes(QByteArray("\x01RPr", 4) + two.left(9));
    QCOMPARE(io.count(), 0);
    comm.receiveBytes(two.mid(9));
    QCOMPARE(io.count(), 1);
    QCOMPARE(io.at(0).at(0).toUInt(), 0x25u);
    // The second reply answers the next poll only if it comes after that poll went out.
    comm.receiveBytes({});
    QCOMPARE(io.count(), 1);
    QCOMPARE(comm.droppedReplies(), 1);
    // The next interval starts a new poll, so a reply with the same content as the one just
    // dropped is now taken as its answer.
    comm.advance(SimulationPollMs);
    comm.receiveBytes(simulationReply(0x01, 0x02));
    QCOMPARE(io.count(), 2);
    QCOMPARE(io.at(1).at(1).toUInt(), 0x02u);
}

// A Q_OBJECT class defined in a .cpp file needs its moc file included after it, or its meta-object
// code is left out of the build.
FIELDMARK_TEST_MAIN(TestSerialComm)
#include "test_serial_comm.moc"
