/*
 * Starts verifications and routes their results. The action, a completed write all and
 * verifyQuietly() lead to verify(), which notes the sensor's name and starts the engine; the
 * engine answers later through VerificationFinished. showResult() then stamps name and serial
 * number on the result, keeps it, and either emits it or opens the dialog.
 */
#include "verify/verify_control.h"

#include "protocol/serial_comm.h"
#include "stored_settings.h"
#include "verify/verification_dialog.h"
#include "window/action_places.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <utility>

VerifyControl::VerifyControl(QWidget *window, SERIAL_COMM *engine, const Places &places,
                             std::function<QString()> sensorName)
    : QObject(nullptr)
    , m_window(window)
    , m_engine(engine)
    , m_verify(new QAction(window))
    , m_afterWriting(new QAction(window))
    , m_sensorName(std::move(sensorName))
{
    m_verify->setObjectName(QStringLiteral("Verify"));
    m_verify->setIcon(QIcon(QStringLiteral(":images/verify")));
    m_verify->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_V));
    insertActionAfter(places.connections, places.writeAll, m_verify);
    insertActionAfter(places.connectBar, places.writeAll, m_verify);
    // Verify talks to the sensor exactly when write all may.
    followEnabled(places.writeAll, m_verify);
    connect(m_verify, &QAction::triggered, this, &VerifyControl::verify);

    m_afterWriting->setObjectName(QStringLiteral("VerifyAfterWriting"));
    m_afterWriting->setCheckable(true);
    // Set before toggled is connected, so loading the stored value does not write it back.
    m_afterWriting->setChecked(
        StoredSettings::open().value(StoredSettings::VerifyAfterWriting, true).toBool());
    // The settings the program added come after a separator, apart from the two dialogs.
    places.setting->addSeparator();
    places.setting->addAction(m_afterWriting);
    connect(m_afterWriting, &QAction::toggled, this, [](bool on) {
        StoredSettings::open().setValue(StoredSettings::VerifyAfterWriting, on);
    });

    connect(m_engine, &SERIAL_COMM::WriteAllCompleted, this, [this] {
        if (m_afterWriting->isChecked())
            verify();
    });
    connect(m_engine, &SERIAL_COMM::VerificationFinished, this, &VerifyControl::showResult);
    connect(m_engine, &SERIAL_COMM::productIdentified, this, &VerifyControl::learnSerial);
    retranslate();
}

VerifyControl::~VerifyControl() = default;

void VerifyControl::retranslate()
{
    m_verify->setText(tr("Verify"));
    m_verify->setToolTip(tr("Read the sensor's areas, channels and parameters and compare them "
                            "with the project"));
    m_afterWriting->setText(tr("Verify after writing"));
}

void VerifyControl::verify()
{
    // Taken now because the link may have changed by the time the result arrives.
    m_verifiedSensor = m_sensorName();
    // The identity may be answered after the verification has ended; learnSerial() then adds the
    // serial number.
    if (!m_engine->productInfo())
        m_engine->requestIdentity();
    m_engine->VerifySensorSlots();
}

bool VerifyControl::verifyQuietly()
{
    // The call lets the engine report that it is busy. m_quiet stays untouched, so the running
    // transfer's result is not diverted.
    if (m_engine->transferRunning()) {
        m_engine->VerifySensorSlots();
        return false;
    }
    m_quiet = true;
    verify();
    return true;
}

void VerifyControl::showResult(const Verification &result)
{
    m_last = result;
    m_last->sensorAddress = m_verifiedSensor;
    if (const auto &info = m_engine->productInfo())
        m_last->sensorSerial = info->serial;
    // Reading the flag also clears it, so the next result goes to the dialog again.
    if (std::exchange(m_quiet, false)) {
        emit quietlyVerified(*m_last);
        return;
    }
    if (!m_dialog)
        m_dialog = std::make_unique<VerificationDialog>(m_window);
    m_dialog->showResult(*m_last);
}

void VerifyControl::learnSerial(int serial)
{
    // A late serial number is taken only for a kept result that lacks one and came from the sensor
    // now linked.
    if (!m_last || m_last->sensorSerial || m_sensorName() != m_last->sensorAddress)
        return;
    m_last->sensorSerial = serial;
    if (m_dialog && m_dialog->isVisible())
        m_dialog->showResult(*m_last);
}
