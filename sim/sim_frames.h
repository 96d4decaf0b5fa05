#pragma once

// The sensor's side of the wire format: requests it understands and the replies it builds.
// Tag, fixed-length payload, CRC-16/MODBUS low byte first; words high byte first except the
// samples of point-cloud packets. Pure functions, no state.

#include "sensor_state.h"

#include <QByteArray>
#include <QVector>

namespace fmsim {

constexpr int TagLength = 5;
constexpr int ScanSampleCount = 540;

// Length of the whole request frame for a tag the sensor understands, -1 for any other.
int requestLength(const char *tag);

// What the host asks for with the simulation request.
struct SimulationRequest
{
    int mode = 0; // 0 none, 1 inputs, 2 vehicle case
    int inputs = 0; // bit i = input i+1
    int steer = 0;
    int speed = 0;
    int optionMode = 0;
    bool outputEnable = false;
    int outputBits = 0; // bit i = output i+1
    int fault = 0;
};

struct CloudSample
{
    quint16 distance = 0;
    quint16 intensity = 0;
};

// Replies with a CRC.
QByteArray encodeProductInfo(const ProductInfo &info);
QByteArray encodeBootReply();
QByteArray encodeParameters(const char *tag, const std::array<int, SimParamCount> &params);
QByteArray encodeWriteResult(const char *tag, int result);
QByteArray encodeArea(const char *tag, int caseIndex, const SimCase &c);
QByteArray encodeCaseChannels(const char *tag, const std::array<SimCase, SimCaseCount> &cases);
QByteArray encodeSimulationReply(int inputs, int activeCase, int outputs, int fault);
QByteArray encodeSimulationRequest(const SimulationRequest &request);

// Replies without a CRC.
QByteArray encodeScan(const char *tag, const QVector<quint16> &samples);
QByteArray encodeCloud(int startAngle, int endAngle, const QVector<CloudSample> &samples);

// Decoders take a whole frame whose length and CRC were already checked.
std::array<int, SimParamCount> decodeParameters(const QByteArray &frame);
// Area parameters and the three outputs go into c; the case channels stay as they are.
int decodeArea(const QByteArray &frame, SimCase &c);
void decodeCaseChannels(const QByteArray &frame, std::array<SimCase, SimCaseCount> &cases);
SimulationRequest decodeSimulationRequest(const QByteArray &frame);

// A request frame with its CRC, for tests and tools that talk to the sensor.
QByteArray makeRequest(const char *tag, const QByteArray &payload = QByteArray());

} // namespace fmsim
