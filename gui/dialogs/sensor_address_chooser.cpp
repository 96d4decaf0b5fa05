/*
 * Keeps an editable address box, a mode selector and a reachability hint in step. Each entry
 * carries its mode as item data; choosing the entry or typing its exact address copies that mode
 * to the selector, and modeText() reads the selector alone. Text changes, reload() and
 * retranslate() run check(), which judges the text and reports the result by signal.
 */
#include "dialogs/sensor_address_chooser.h"

#include "connection/recent_sensors.h"
#include "model/records.h"
#include "protocol/sensor_address.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The role under which addItem() stores its data argument, so entryMode() reads what addItem()
// wrote.
constexpr int ModeRole = Qt::UserRole;
// An entry found without a mode in its reply: the selector decides.
constexpr int UnknownMode = -1;

const QString TcpText = QStringLiteral("MODE: TCP");
const QString UdpText = QStringLiteral("MODE: UDP");

} // namespace

SensorAddressChooser::SensorAddressChooser(QComboBox *box, QWidget *dialog)
    : QObject(dialog)
    , m_box(box)
    , m_modeSelector(new QComboBox(dialog))
    , m_reachHint(new QLabel(dialog))
{
    m_box->setEditable(true);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_modeSelector->setObjectName(QStringLiteral("EthernetModeSelector"));
    m_modeSelector->addItem(QStringLiteral("TCP"), Link::Tcp);
    m_modeSelector->addItem(QStringLiteral("UDP"), Link::Udp);
    m_reachHint->setObjectName(QStringLiteral("SensorReachHint"));
    m_reachHint->setWordWrap(true);
    m_reachHint->hide();
    connect(m_box, &QComboBox::editTextChanged, this, &SensorAddressChooser::check);
    connect(m_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SensorAddressChooser::showEntryMode);
    // Comes last because it ends in check(), which uses the selector and the hint.
    reload();
}

void SensorAddressChooser::reload()
{
    // Text and entries are copied first because clear() wipes both.
    const QString text = m_box->currentText();
    QList<QPair<QString, int>> kept;
    for (int i = 0; i < m_box->count(); ++i)
        kept.append({m_box->itemText(i), entryMode(i)});
    m_box->clear();
    const QList<RecentSensor> recent = recentSensors();
    for (const RecentSensor &sensor : recent)
        m_box->addItem(sensor.address, sensor.mode);
    // A remembered address wins over its kept copy: with A (TCP) remembered and A (UDP) and B
    // kept, the box ends as A (TCP), B.
    for (const auto &entry : kept) {
        if (m_box->findText(entry.first, Qt::MatchExactly) < 0)
            m_box->addItem(entry.first, entry.second);
    }
    if (!text.isEmpty())
        m_box->setEditText(text);
    else if (m_box->count() > 0)
        m_box->setCurrentIndex(0);
    // Called directly because the box signals only real changes, and the refill may end with the
    // same text as before.
    check();
}

void SensorAddressChooser::addFound(const QString &address, const QString &mode)
{
    const int found = m_box->findText(address, Qt::MatchExactly);
    const int known = mode == UdpText ? Link::Udp : mode == TcpText ? Link::Tcp : UnknownMode;
    if (found >= 0) {
        // A reply without a recognised mode leaves the stored one as it was.
        if (known != UnknownMode)
            setEntryMode(found, known);
        if (found == m_box->currentIndex())
            showEntryMode(found);
        return;
    }
    // Taken before addItem() raises the count.
    const bool wasEmpty = m_box->count() == 0 && m_box->currentText().isEmpty();
    m_box->addItem(address, known);
    if (wasEmpty)
        m_box->setCurrentIndex(0);
}

QString SensorAddressChooser::address() const
{
    return m_box->currentText();
}

QString SensorAddressChooser::modeText() const
{
    return m_modeSelector->currentData().toInt() == Link::Udp ? UdpText : TcpText;
}

bool SensorAddressChooser::addressUsable() const
{
    return sensorAddressProblem(address()) == SensorAddressProblem::None;
}

void SensorAddressChooser::retranslate()
{
    check();
}

void SensorAddressChooser::check()
{
    const QString text = address();
    const SensorAddressProblem problem = sensorAddressProblem(text);
    const QString why = sensorAddressProblemText(problem);
    m_box->setToolTip(why);
    // Typing a known address picks up that entry's mode.
    const int entry = m_box->findText(text, Qt::MatchExactly);
    if (entry >= 0)
        showEntryMode(entry);
    // Only a hint: a valid address outside the local subnets still counts as usable. Text that is
    // not a valid address never gets as far as the subnet test.
    const bool unreachable = problem == SensorAddressProblem::None
        && !inLocalSubnet(QHostAddress(text), localSearchInterfaces());
    m_reachHint->setText(unreachable ? tr("%1 is outside every local network; it may not be "
                                          "reachable.")
                                           .arg(text)
                                     : QString());
    m_reachHint->setVisible(unreachable);
    emit usableChanged(problem == SensorAddressProblem::None, why);
}

void SensorAddressChooser::showEntryMode(int index)
{
    const int mode = entryMode(index);
    // With no known mode the selector stays as it is, and its present choice is used to connect.
    if (mode != UnknownMode)
        m_modeSelector->setCurrentIndex(m_modeSelector->findData(mode));
}

int SensorAddressChooser::entryMode(int index) const
{
    // Index -1, which the box reports once it is cleared, also gives an invalid variant and
    // therefore UnknownMode.
    const QVariant mode = m_box->itemData(index, ModeRole);
    return mode.isValid() ? mode.toInt() : UnknownMode;
}

void SensorAddressChooser::setEntryMode(int index, int mode)
{
    m_box->setItemData(index, mode, ModeRole);
}
