#pragma once

#include "sim_transport.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <memory>

namespace fmsim {

class PeerLink;
// The sensor's serial line, as a pseudo-terminal in raw mode. The host opens the printed
// path like a serial port. The terminal's far end stays open on our side too, so a host may
// close and reopen the path without the line hanging up.
class PtyTransport : public SimTransport
{
    Q_OBJECT

public:
    PtyTransport(SensorDevice *device, ReplyShaper *shaper, QObject *parent = nullptr);
    ~PtyTransport() override;

    bool start(QString *error) override;
    QString description() const override;
    void setOffline(bool offline) override;
    QString path() const { return m_path; }

private:
    void readMaster();
    void write(const QByteArray &bytes);
    void flush();

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    PeerLink *m_link = nullptr;
    QByteArray m_pending;
    bool m_offline = false;
};

} // namespace fmsim
