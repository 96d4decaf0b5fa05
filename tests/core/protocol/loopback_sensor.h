#pragma once

// A stand-in for the sensor on a loopback TCP port: it splits what the program sends into
// request frames by their tags, records them and answers each with whatever the test's
// answer function returns (nothing: silence). It can also push any bytes on its own.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

class LoopbackSensor : public QObject
{
    Q_OBJECT

public:
    explicit LoopbackSensor(const QHostAddress &address);

    // Connects client to this sensor; waits at most two seconds.
    bool connectClient(QTcpSocket &client);

    // Writes bytes to the program and waits until they have left.
    void send(const QByteArray &bytes);

    QList<QByteArray> requests;
    std::function<QByteArray(const QByteArray &request)> answer;

    // Tags of the recorded requests, with the case byte of area reads: "RArea 5".
    QStringList requestNames() const;

private:
    void receive();

    QTcpServer server;
    QTcpSocket *link = nullptr;
    QByteArray pending;
};

// Request length by tag, as the sensor knows it; 0 for an unknown tag.
int requestLength(const QByteArray &tag);

// A reply frame: tag, payload, CRC.
QByteArray replyFrame(const char *tag, const QByteArray &payload);

// A point-cloud packet written out by hand: big-endian header, samples (distance, intensity)
// low byte first.
QByteArray cloudPacket(int start, int end, const QList<QPair<int, int>> &samples);
QList<QPair<int, int>> flatSamples(int count, int distance, int intensity);
