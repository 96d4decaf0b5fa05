#pragma once

// Ends the event loop cleanly on SIGTERM and SIGINT. The handler only writes a byte to a
// socket pair; the quit happens in the event loop.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace fmsim {

class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

    bool install();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace fmsim
