#pragma once

// A host for tests: talks to a simulated sensor in the same process over TCP or UDP while
// the event loop keeps running, so the sensor can answer.

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

class SimTestClient : public QObject
{
public:
    // Each readyRead's bytes, in order, to see how a reply was cut up.
    QList<QByteArray> chunks;
    QByteArray received;

    bool connectTcp(const QHostAddress &host, quint16 port)
    {
        m_tcp = new QTcpSocket(this);
        connect(m_tcp, &QTcpSocket::readyRead, this, [this] { take(m_tcp->readAll()); });
        m_tcp->connectToHost(host, port);
        return QTest::qWaitFor([this] { return m_tcp->state() == QAbstractSocket::ConnectedState; },
                               3000);
    }

    bool bindUdp(const QHostAddress &local, const QHostAddress &sensor, quint16 port)
    {
        m_udp = new QUdpSocket(this);
        m_udpTarget = sensor;
        m_udpPort = port;
        connect(m_udp, &QUdpSocket::readyRead, this, [this] {
            while (m_udp->hasPendingDatagrams())
                take(m_udp->receiveDatagram().data());
        });
        return m_udp->bind(local, 0);
    }

    void send(const QByteArray &bytes)
    {
        if (m_tcp)
            m_tcp->write(bytes);
        else
            m_udp->writeDatagram(bytes, m_udpTarget, m_udpPort);
    }

    // Waits until at least count bytes are there (bounded), then hands over and forgets them.
    QByteArray await(int count, int timeoutMs = 3000)
    {
        // Callers compare what arrived; a short answer shows up there.
        static_cast<void>(QTest::qWaitFor([&] { return received.size() >= count; }, timeoutMs));
        const QByteArray out = received;
        received.clear();
        chunks.clear();
        return out;
    }

    QByteArray exchange(const QByteArray &request, int replyLength, int timeoutMs = 3000)
    {
        received.clear();
        chunks.clear();
        send(request);
        return await(replyLength, timeoutMs);
    }

    bool tcpConnected() const { return m_tcp && m_tcp->state() == QAbstractSocket::ConnectedState; }

private:
    void take(const QByteArray &bytes)
    {
        received.append(bytes);
        chunks.append(bytes);
    }

    QTcpSocket *m_tcp = nullptr;
    QUdpSocket *m_udp = nullptr;
    QHostAddress m_udpTarget;
    quint16 m_udpPort = 0;
};
