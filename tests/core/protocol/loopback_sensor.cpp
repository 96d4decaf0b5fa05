/*
 * Turns the TCP byte stream from the program back into separate requests, records them and sends
 * back what the answer function returns; it also builds the reply and cloud bytes that tests feed
 * in. connectClient has to succeed first, because it sets the link that send and receive use.
 * Incoming bytes gather in pending until the length belonging to their tag is there, so requests
 * split or joined by TCP come out the same.
 */
#include "loopback_sensor.h"

#include "protocol/crc16.h"

#include <QTcpSocket>

int requestLength(const QByteArray &tag)
{
    static const QList<QPair<QByteArray, int>> lengths = {
        {"RPrda", 7}, {"RBoot", 7},   {"RPara", 7},  {"WPara", 67}, {"RArea", 8}, {"WArea", 1264},
        {"RCase", 7}, {"WCase", 647}, {"WSimu", 18}, {"RScan", 7},  {"RStre", 7}, {"RAuto", 8},
    };
    for (const auto &entry : lengths) {
        if (entry.first == tag)
            return entry.second;
    }
    return 0;
}

QByteArray replyFrame(const char *tag, const QByteArray &payload)
{
    QByteArray frame = QByteArray(tag, 5) + payload;
    appendCrc16(frame);
    return frame;
}

QByteArray cloudPacket(int start, int end, const QList<QPair<int, int>> &samples)
{
    QByteArray p("Cloud");
    // The zero makes the tag six bytes, so start, end and count sit at offsets 6, 8 and 10 and the
    // first sample at 12.
    p.append('\0');
    for (int v : {start, end, int(samples.size())}) {
        p.append(static_cast<char>(v >> 8));
        p.append(static_cast<char>(v & 0xFF));
    }
    for (const auto &s : samples) {
        p.append(static_cast<char>(s.first & 0xFF));
        p.append(static_cast<char>(s.first >> 8));
        p.append(static_cast<char>(s.second & 0xFF));
        p.append(static_cast<char>(s.second >> 8));
    }
    return p;
}

QList<QPair<int, int>> flatSamples(int count, int distance, int intensity)
{
    QList<QPair<int, int>> samples;
    for (int i = 0; i < count; ++i)
        samples.append({distance, intensity});
    return samples;
}

LoopbackSensor::LoopbackSensor(const QHostAddress &address)
{
    server.listen(address, 0);
}

bool LoopbackSensor::connectClient(QTcpSocket &client)
{
    client.connectToHost(server.serverAddress(), server.serverPort());
    if (!client.waitForConnected(2000) || !server.waitForNewConnection(2000))
        return false;
    link = server.nextPendingConnection();
    connect(link, &QTcpSocket::readyRead, this, &LoopbackSensor::receive);
    return true;
}

void LoopbackSensor::send(const QByteArray &bytes)
{
    link->write(bytes);
    link->waitForBytesWritten(2000);
}

QStringList LoopbackSensor::requestNames() const
{
    QStringList names;
    for (const QByteArray &r : requests) {
        QString name = QString::fromLatin1(r.left(5));
        // The length table gives these tags at least eight bytes, so byte 5 exists. The uchar cast
        // keeps a value above 127 from printing as negative.
        if (r.startsWith("RArea") || r.startsWith("WArea") || r.startsWith("RAuto"))
            name += QLatin1Char(' ') + QString::number(uchar(r.at(5)));
        names.append(name);
    }
    return names;
}

void LoopbackSensor::receive()
{
    pending += link->readAll();
    while (pending.size() >= 5) {
        int length = requestLength(pending.left(5));
        // The whole of pending goes into this record, including a valid request that arrived
        // behind the unknown bytes.
        if (length == 0)
            length = pending.size(); // garbage: keep it as one record
        if (pending.size() < length)
            return;
        const QByteArray request = pending.left(length);
        pending.remove(0, length);
        requests.append(request);
        if (answer) {
            const QByteArray reply = answer(request);
            if (!reply.isEmpty())
                send(reply);
        }
    }
}
