#pragma once

// The line to one sensor, whichever transport carries it: the serial port, a TCP connection
// or UDP datagrams. The engine reads and writes through it without knowing which; the window
// and the command line open, close and reopen it through the same classes. A link only
// reports its loss; whether and when it is tried again is the owner's choice (see
// ReconnectSchedule).

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

class SensorLink : public QObject
{
    Q_OBJECT

public:
    enum class Transport { Serial, Tcp, Udp };

    virtual Transport transport() const = 0;
    virtual QIODevice &device() = 0;
    // Counts from the start of an attempt: a TCP connection being made is open already.
    virtual bool isOpen() const = 0;
    // Drops the line at once; no loss is reported for it.
    virtual void close() = 0;
    // Drops the line and opens it again as it was last opened; false when that failed at
    // once. connected() tells when it is back.
    virtual bool reopen() = 0;
    qint64 write(const char *data, qint64 length) { return device().write(data, length); }
    // Everything received since the last call, datagrams one after the other in the order
    // they came.
    virtual QByteArray takeReceived() { return device().readAll(); }

signals:
    void readyRead();
    // The line can carry requests from now on (at once for the serial port and UDP, once the
    // sensor accepted for TCP).
    void connected();
    // The line went away without close(): the serial device vanished, the TCP connection
    // ended or could not be made.
    void lost();

protected:
    void forwardReadyRead();
};

class SerialLink : public SensorLink
{
    Q_OBJECT

public:
    SerialLink();
    Transport transport() const override { return Transport::Serial; }
    QIODevice &device() override { return m_port; }
    // Name and line settings are set on it before open().
    QSerialPort &port() { return m_port; }
    bool isOpen() const override { return m_port.isOpen(); }
    bool open();
    void close() override { m_port.close(); }
    bool reopen() override;

private:
    QSerialPort m_port;
};

class TcpLink : public SensorLink
{
    Q_OBJECT

public:
    TcpLink();
    Transport transport() const override { return Transport::Tcp; }
    QIODevice &device() override { return m_socket; }
    QTcpSocket &socket() { return m_socket; }
    bool isOpen() const override { return m_socket.isOpen(); }
    // Starts the attempt; connected() or lost() tells how it ended.
    void open(const QHostAddress &sensor, quint16 port);
    void close() override;
    bool reopen() override;

private:
    QTcpSocket m_socket;
    QHostAddress m_sensor;
    quint16 m_port = 0;
    bool m_closing = false;
};

class UdpLink : public SensorLink
{
    Q_OBJECT

public:
    UdpLink();
    Transport transport() const override { return Transport::Udp; }
    QIODevice &device() override { return m_socket; }
    QUdpSocket &socket() { return m_socket; }
    bool isOpen() const override { return m_socket.isOpen(); }
    // Nothing to wait for: a silent sensor only shows as unanswered requests.
    void open(const QHostAddress &sensor, quint16 port);
    void close() override;
    bool reopen() override;
    QByteArray takeReceived() override;

private:
    QUdpSocket m_socket;
    QHostAddress m_sensor;
    quint16 m_port = 0;
};
