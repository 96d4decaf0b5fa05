#pragma once

// Payloads of the area and case transfer: one case's three areas ("RArea"/"WArea"), the
// case-channel values of all 64 cases ("RCase"/"WCase") and the simulation exchange
// ("WSimu"). Cases are read and written in place; nothing here marks the project modified.

#include "model/records.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QVector>

int buildReadArea(char *out, int caseIndex);

// The angle word an arc's corner at angle theta (radians) is sent with: whole degrees,
// truncated toward zero.
int arcAngleWord(float theta);

// The two integer corners of an arc received as the angle words and radius word of its block.
// Each is the point of the 5 x 5 square around the polar point nearest to it that is sent back
// as the same words: the first with its angle and the radius, the second with its angle and
// the radius or, failing that, its angle alone. Where no point of the square qualifies, the
// polar point is kept and the flag says so.
struct ArcPoints
{
    QPoint first;
    QPoint second;
    bool firstFound = false;
    bool secondFound = false;
};
ArcPoints arcPointsOf(int firstAngle, int secondAngle, int radius);

// For each entry of a polygon's or rectangle's point table, in table order, the index in
// points of the corner it carries: sorted by angle from the sensor, one entry per angle (the
// later corner wins). Entries past MaxPolygonPoints are not sent.
QVector<int> tableRows(const QList<QPoint> &points);

// One output block and its point table, as the words on the wire read.
struct WireOutput
{
    int shape = 0; // the block's low byte
    int count = 0;
    int arcMin = 0; // degrees, signed
    int arcMax = 0;
    int arcRadius = 0;
    int straight = 0;
    int fan = 0;
    int ratio = 0;
    QVector<QPoint> table; // all MaxPolygonPoints entries, signed
};

// Every field of an area frame ("WArea" or "RArea", 1264 bytes), without interpreting it.
struct WireArea
{
    int caseIndex = 0;
    int openDelay = 0;
    int closeDelay = 0;
    int hysteresis = 0;
    int detectionSize = 0;
    WireOutput outputs[OutputCount];
};
WireArea readAreaFrame(const QByteArray &frame);

// 1264 bytes. Polygon and rectangle corners go into the table sorted by their angle from the
// sensor, one entry per angle (the later corner wins), at most MaxPolygonPoints entries; the
// point count in the block is the number of entries written.
int buildWriteArea(char *out, int caseIndex, const CaseArea &area);

// Stores a checked "RArea" reply into the case it names and returns that index; a case above
// 63 changes nothing.
int decodeArea(const QByteArray &frame, QList<CaseArea> &cases);

// Case i's five case-channel words start at CaseRecordAt + CaseRecordSize * i: steering
// minimum and maximum, speed minimum and maximum, operation mode.
constexpr int CaseRecordAt = 5;
constexpr int CaseRecordSize = 10;
int buildWriteCases(char *out, const QList<CaseArea> &cases);
void decodeCases(const QByteArray &frame, QList<CaseArea> &cases);

int buildSimulation(char *out, const AREA_PROJECT &project);

struct IoStates
{
    uint inputs = 0; // bit i = input i + 1
    uint outputs = 0; // bit i = output i + 1
};
IoStates decodeSimulationReply(const QByteArray &frame);

// The first output (in case order, then Out 1..3) whose list the sensor cannot hold.
struct OversizeOutput
{
    int caseIndex = -1; // -1: every output fits
    int output = 0; // 0..2
    int points = 0;
};
OversizeOutput findOversizeOutput(const QList<CaseArea> &cases);
