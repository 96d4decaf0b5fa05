#pragma once

// Proof of what a sensor holds: the frames it answered to the read requests, compared field by
// field with what write all would send for the project. Both sides are compared as words on
// the wire, so what the wire cannot tell apart (an arc's polar round trip, a value's cut to
// 16 bits) is no difference, and reserved bytes are not looked at. Pure: no widgets, no sensor.

#include "model/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

// The checked replies a verification collected, as they came; an empty frame where no reply
// arrived (yet).
struct SensorReadback
{
    QVector<QByteArray> areas = QVector<QByteArray>(CaseCount); // "RArea" of case i
    QByteArray cases; // "RCase"
    QByteArray parameters; // "RPara"

    bool complete() const;
};

// One difference as data, made beside its line: the code and the field are fixed English
// words a script can rely on whatever the language; message is the line itself.
struct VerificationDifference
{
    // "shape", "corner_count", "corner", "output_value", "area_parameter", "channel",
    // "parameter", "cannot_send" (write all would not send it as the project holds it) or
    // "beyond_wire" (the value does not fit the frame).
    QString code;
    int caseIndex = -1; // -1: not a case's value
    int output = -1; // 0..2; -1: a value of the case itself or a parameter
    int point = -1; // the corner's row in the coordinate table or the point's index; -1: none
    QString field; // e.g. "open_delay", "arc_radius", "corner", "point_count", "ip_address"
    // A number, a corner as [x, y], a shape's or an address's name; null where there is none
    // (what cannot be sent has no value on the sensor).
    QVariant project;
    QVariant sensor;
    QString message;
};

// What a verification found, kept by the window as its last one.
struct Verification
{
    QDateTime time; // when the comparison was made
    bool complete = false; // every area, the case channels and the parameters came back
    // One line per difference, in the language current when it was made: "Case 12, Out 2:
    // corner 7 is (1200, 3400) in the project, (1200, 3100) on the sensor". Values the wire
    // cannot carry are listed too: they are never equal.
    QStringList differences;
    // The same differences as data, one per line and in the same order.
    QVector<VerificationDifference> differenceRecords;
    // The project's cases as they were compared.
    QList<CaseArea> comparedCases;
    // Per case, whether its areas came back and were compared.
    QVector<bool> areasCompared = QVector<bool>(CaseCount, false);
    // How far the comparison got: all 64, true and true when complete.
    int casesCompared = 0;
    bool channelsCompared = false;
    bool parametersCompared = false;
    // The sensor compared with: its link ("192.168.1.10:8080 (TCP)", "/dev/ttyUSB0") and,
    // once its product information has answered, its serial number. Empty where no one named it.
    QString sensorAddress;
    std::optional<int> sensorSerial;

    bool matched() const { return complete && differences.isEmpty(); }
};
Q_DECLARE_METATYPE(Verification)

// What a complete readback says the sensor holds, decoded as read all stores it, the address
// words as the sensor sent them; nothing while any part is missing.
struct SensorContents
{
    QList<CaseArea> cases;
    SensorParams params;
};
std::optional<SensorContents> decodeReadback(const SensorReadback &readback);

// Compares whatever the readback holds; parts that did not come back are left out and make
// the result incomplete.
Verification compareWithSensor(const QList<CaseArea> &cases, const SensorParams &params,
                               const SensorReadback &readback, const QDateTime &time);

// The case's areas and channels came back and equal the project's.
bool caseMatches(const Verification &verification, int caseIndex);
// The case matched and the project still holds it as it was compared: an edit since is not
// on the sensor.
bool caseStillMatches(const Verification &verification, int caseIndex, const CaseArea &now);
// The differences that name the case, in the result's order.
QStringList caseDifferences(const Verification &verification, int caseIndex);

// One line of the per-case summary; a detail belongs to the line above it that is none.
struct VerificationLine
{
    QString text;
    bool detail = false;

    bool operator==(const VerificationLine &o) const
    {
        return text == o.text && detail == o.detail;
    }
};

// Every case, whether it matches, and a mismatching case's differences below it, then the
// sensor's parameters the same way; runs of cases alike ("Cases 0 to 11: match") share a line,
// so a whole sensor fits one page.
QList<VerificationLine> verificationByCase(const Verification &verification);

// One line that sums the result up: match, the number of differences, or incomplete.
QString verificationSummary(const Verification &verification);
// "Sensor: ADDRESS, serial number N" (or that the number was not read); empty when no sensor
// was named.
QString verificationSensorText(const Verification &verification);
// The summary, the sensor, the time and every difference, one per line: what is copied and
// saved.
QString verificationText(const Verification &verification);
