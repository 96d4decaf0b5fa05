#pragma once

// Payloads of the area and case transfer: one case's three areas ("RArea"/"WArea"), the
// case-channel values of all 64 cases ("RCase"/"WCase") and the simulation exchange
// ("WSimu"). Cases are read and written in place; nothing here marks the project modified.

#include "model/records.h"

#include <QByteArray>
#include <QList>

int buildReadArea(char *out, int caseIndex);

// 1264 bytes. Polygon and rectangle corners go into the table sorted by their angle from the
// sensor, one entry per angle (the later corner wins), at most MaxPolygonPoints entries; the
// point count in the block still counts the whole list.
int buildWriteArea(char *out, int caseIndex, const CaseArea &area);

// Stores a checked "RArea" reply into the case it names and returns that index; a case above
// 63 changes nothing.
int decodeArea(const QByteArray &frame, QList<CaseArea> &cases);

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
