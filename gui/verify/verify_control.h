#pragma once

#include "protocol/verification.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class SERIAL_COMM;
class VerificationDialog;

// The window's side of verification: the action "Verify" (menu "Connections" and the
// connection tool bar, right after "Write All Setting", usable whenever that one is), the
// stored, checkable setting "Verify after writing" (menu "Setting"), the result window and
// the last result, which the window keeps for as long as it runs.
//
// Verify after writing starts only once write all has completed with every write accepted;
// write all itself, its messages and its progress stay as they are.
class VerifyControl : public QObject
{
    Q_OBJECT

public:
    struct Places
    {
        QMenu *connections;
        QMenu *setting;
        QToolBar *connectBar;
        QAction *writeAll; // the new actions follow it
    };

    // None of the pointers is owned; all outlive the controller. sensorName names the sensor
    // of the open link (ConnectionManager::sensorName).
    VerifyControl(QWidget *window, SERIAL_COMM *engine, const Places &places,
                  std::function<QString()> sensorName);
    ~VerifyControl() override;

    QAction *verifyAction() const { return m_verify; }
    QAction *verifyAfterWritingAction() const { return m_afterWriting; }
    // Empty until the first verification has ended.
    const std::optional<Verification> &lastVerification() const { return m_last; }
    // The result belongs to the sensor it was read from; the next link may lead to another.
    void forgetLastVerification() { m_last.reset(); }

    void retranslate();

    // Verifies as "Verify" does, but hands the result to quietlyVerified() instead of the
    // result window; it still becomes the last verification. False when another transfer
    // runs (the engine says so) and nothing was started.
    bool verifyQuietly();

signals:
    void quietlyVerified(const Verification &result);

private:
    // Asks the sensor for its serial number too, so the result can name it.
    void verify();
    void showResult(const Verification &result);
    // The product information answered after the result was shown.
    void learnSerial(int serial);

    QWidget *m_window;
    SERIAL_COMM *m_engine;
    QAction *m_verify;
    QAction *m_afterWriting;
    std::unique_ptr<VerificationDialog> m_dialog;
    std::optional<Verification> m_last;
    std::function<QString()> m_sensorName;
    QString m_verifiedSensor; // named when the verification started
    bool m_quiet = false; // the running verification was started by verifyQuietly()
};
