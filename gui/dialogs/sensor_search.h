#pragma once

// The search both connection dialogs run: one datagram out, every reply listed by sender.

#include <QStringList>

class QComboBox;
class QUdpSocket;

// Sends the search datagram once to each discovery target from the socket's own port.
void sendSensorSearch(QUdpSocket *socket);

// Replaces the box's entries with the senders of all pending replies, in arrival order, and
// returns the mode texts ("MODE: TCP" / "MODE: UDP") the replies carried, in the same order.
QStringList readSensorSearchReplies(QUdpSocket *socket, QComboBox *box);
