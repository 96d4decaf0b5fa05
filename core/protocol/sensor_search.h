#pragma once

// The sensor search of the connection dialogs and the command line: one datagram out, every
// reply listed by sender.

#include <QList>
#include <QString>

class QUdpSocket;

struct SensorReply
{
    QString address;
    QString mode; // "MODE: TCP", "MODE: UDP" or empty
};

// Sends the search datagram once to each discovery target from the socket's own port.
// Returns why nothing was sent (discoveryPlan()), or an empty string.
QString sendSensorSearch(QUdpSocket *socket);

// The senders of all pending replies, in arrival order, with the modes they named.
QList<SensorReply> readSensorSearchReplies(QUdpSocket *socket);
