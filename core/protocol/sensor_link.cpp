/*
 * Puts serial, TCP and UDP behind one interface by turning the events of their Qt devices into the
 * link's own signals. Serial and UDP emit connected() from inside open(), so receivers must be
 * attached before that call; TCP emits it later, from the socket.
 */
#include "protocol/sensor_link.h"

// Called from each subclass constructor, since device() is still pure virtual while the base is
// being built.
void SensorLink::forwardReadyRead()
{
    connect(&device(), &QIODevice::readyRead, this, &SensorLink::readyRead);
}

SerialLink::SerialLink()
{
    forwardReadyRead();
    // Only a device that went away ends the line; line errors are left to the protocol's
    // checks.
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError && m_port.isOpen())
            emit lost();
    });
}

bool SerialLink::open()
{
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    emit connected();
    return true;
}

bool SerialLink::reopen()
{
    close();
    return open();
}

TcpLink::TcpLink()
{
    forwardReadyRead();
    connect(&m_socket, &QTcpSocket::connected, this, &SensorLink::connected);
    // One broken connection can raise both socket signals, so receivers must tolerate a repeated
    // lost().
    const auto ended = [this] {
        if (!m_closing)
            emit lost();
    };
    connect(&m_socket, &QTcpSocket::disconnected, this, ended);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, ended);
}

void TcpLink::open(const QHostAddress &sensor, quint16 port)
{
    m_sensor = sensor;
    m_port = port;
    m_socket.connectToHost(sensor, port, QIODevice::ReadWrite);
}

bool TcpLink::reopen()
{
    close();
    open(m_sensor, m_port);
    // True means only that the attempt has started.
    return isOpen();
}

// A socket whose attempt already failed is unconnected but still counts as open until closed.
void TcpLink::close()
{
    // abort() can emit disconnected() before it returns; the flag keeps that from being reported
    // as a loss.
    m_closing = true;
    m_socket.abort();
    m_socket.close();
    m_closing = false;
}

UdpLink::UdpLink()
{
    forwardReadyRead();
}

void UdpLink::open(const QHostAddress &sensor, quint16 port)
{
    m_sensor = sensor;
    m_port = port;
    m_socket.connectToHost(sensor, port, QIODevice::ReadWrite);
    if (m_socket.isOpen())
        emit connected();
}

void UdpLink::close()
{
    m_socket.abort();
    m_socket.close();
}

bool UdpLink::reopen()
{
    close();
    open(m_sensor, m_port);
    return isOpen();
}

QByteArray UdpLink::takeReceived()
{
    QByteArray received;
    // Reading also consumes an empty datagram, so the loop moves on; empty or failed reads add
    // nothing.
    while (m_socket.hasPendingDatagrams()) {
        QByteArray datagram(int(m_socket.pendingDatagramSize()), '\0');
        const qint64 n = m_socket.readDatagram(datagram.data(), datagram.size());
        if (n > 0)
            received.append(datagram.constData(), int(n));
    }
    return received;
}
