/*
 * Turns a plain combo box into a list of sensor addresses in which an entry carries a connection
 * mode and flags for where it came from. Entries come from the stored recent sensors through
 * reload() and from search replies through addFound(). Changes of the text or the current entry
 * run check() or showEntryMode(), which set the mode selector, the tooltip and the reach hint, and
 * report through usableChanged whether the address can be used. Dialogs then read address() and
 * modeText() to connect.
 */
#include "dialogs/sensor_address_chooser.h"

#include "connection/recent_sensors.h"
#include "model/records.h"
#include "protocol/sensor_address.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// The role in which QComboBox::addItem() stores its user data, so the mode given to addItem() is
// what entryMode() reads back.
constexpr int ModeRole = Qt::UserRole;
// An entry found without a mode in its reply: the selector decides.
constexpr int UnknownMode = -1;
// Where an entry came from, as flags.
constexpr int SourceRole = Qt::UserRole + 1;
// The values are single bits so that they combine: a remembered sensor that has answered the
// latest search holds 1 | 2 = 3.
constexpr int Remembered = 1;
constexpr int AnsweredNow = 2;
constexpr int AnsweredEarlier = 4;

// The list shows more than the address the box holds and hands on.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Changes what is painted in the list and leaves the item's own text a bare address, which
        // findText() and address() depend on.
        option->text = SensorAddressChooser::entryText(index);
    }
};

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
    // Completing a typed 127.0.0.1 to a remembered 127.0.0.108 would connect to another sensor.
    m_box->setCompleter(nullptr);
    m_box->setItemDelegate(new EntryDelegate(m_box));
    m_modeSelector->setObjectName(QStringLiteral("EthernetModeSelector"));
    m_modeSelector->addItem(QStringLiteral("TCP"), Link::Tcp);
    m_modeSelector->addItem(QStringLiteral("UDP"), Link::Udp);
    m_reachHint->setObjectName(QStringLiteral("SensorReachHint"));
    m_reachHint->setWordWrap(true);
    m_reachHint->hide();
    connect(m_box, &QComboBox::editTextChanged, this, &SensorAddressChooser::check);
    connect(m_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SensorAddressChooser::showEntryMode);
    reload();
}

void SensorAddressChooser::reload()
{
    // Saved first, because clear() also empties the edit field, and adding to an empty box can
    // select the first item.
    const QString text = m_box->currentText();
    struct Kept
    {
        QString address;
        int mode;
        bool answered;
    };
    QList<Kept> kept;
    for (int i = 0; i < m_box->count(); ++i)
        kept.append(
            {m_box->itemText(i), entryMode(i),
             (m_box->itemData(i, SourceRole).toInt() & (AnsweredNow | AnsweredEarlier)) != 0});
    m_box->clear();
    const QList<RecentSensor> recent = recentSensors();
    for (const RecentSensor &sensor : recent) {
        m_box->addItem(sensor.address, sensor.mode);
        setEntrySource(m_box->count() - 1, Remembered);
    }
    // A new search is about to go out: what answered so far answered an earlier one.
    for (const Kept &entry : qAsConst(kept)) {
        // An address already added from the recent sensors is skipped, so it appears once, with
        // the stored mode and the flag Remembered alone. Of the others, one flagged AnsweredNow
        // (2) becomes AnsweredEarlier (4), and one that had never answered gets 0.
        if (m_box->findText(entry.address, Qt::MatchExactly) < 0) {
            m_box->addItem(entry.address, entry.mode);
            setEntrySource(m_box->count() - 1, entry.answered ? AnsweredEarlier : 0);
        }
    }
    if (!text.isEmpty())
        m_box->setEditText(text);
    else if (m_box->count() > 0)
        m_box->setCurrentIndex(0);
    // Run explicitly because restoring the same text or index need not emit a signal, and the
    // checks made during refilling saw an incomplete list.
    check();
}

void SensorAddressChooser::addFound(const QString &address, const QString &mode)
{
    const int found = m_box->findText(address, Qt::MatchExactly);
    // The comparison is exact; an empty or differently spelled mode counts as unknown.
    const int known = mode == UdpText ? Link::Udp : mode == TcpText ? Link::Tcp : UnknownMode;
    if (found >= 0) {
        // Keeps the Remembered bit and replaces the rest: 1 becomes 3, and 4 becomes 2.
        setEntrySource(found,
                       (m_box->itemData(found, SourceRole).toInt() & Remembered) | AnsweredNow);
        // A reply without a known mode leaves the entry's earlier mode standing.
        if (known != UnknownMode)
            setEntryMode(found, known);
        // Changing item data does not emit currentIndexChanged, so the selector has to be updated
        // here if the entry is the current one.
        if (found == m_box->currentIndex())
            showEntryMode(found);
        return;
    }
    // Taken before addItem(), which changes the count. The first sensor found is selected only if
    // nothing was typed, so a reply does not overwrite the user's text.
    const bool wasEmpty = m_box->count() == 0 && m_box->currentText().isEmpty();
    m_box->addItem(address, known);
    setEntrySource(m_box->count() - 1, AnsweredNow);
    if (wasEmpty)
        m_box->setCurrentIndex(0);
}

QString SensorAddressChooser::address() const
{
    return m_box->currentText();
}

QString SensorAddressChooser::modeText() const
{
    // Reads the selector and not the entry, so a mode the user picks by hand after choosing an
    // address is the one used.
    return m_modeSelector->currentData().toInt() == Link::Udp ? UdpText : TcpText;
}

bool SensorAddressChooser::addressUsable() const
{
    return sensorAddressProblem(address()) == SensorAddressProblem::None;
}

QString SensorAddressChooser::entryText(const QModelIndex &entry)
{
    const QVariant modeData = entry.data(ModeRole);
    const int mode = modeData.isValid() ? modeData.toInt() : UnknownMode;
    const QString modeName = mode == Link::Udp ? QStringLiteral("UDP")
        : mode == Link::Tcp                    ? QStringLiteral("TCP")
                                               : tr("mode not named");
    const int source = entry.data(SourceRole).toInt();
    QString from;
    // The combined case is tested first, since either single test below would also match it and
    // drop half of the description.
    if ((source & AnsweredNow) && (source & Remembered))
        from = tr("remembered, answered now");
    else if (source & AnsweredNow)
        from = tr("answered now");
    else if (source & Remembered)
        from = tr("remembered");
    else if (source & AnsweredEarlier)
        from = tr("answered an earlier search");
    const QString address = entry.data(Qt::DisplayRole).toString();
    return from.isEmpty() ? tr("%1 (%2)").arg(address, modeName)
                          : tr("%1 (%2, %3)").arg(address, modeName, from);
}

void SensorAddressChooser::retranslate()
{
    // The tooltip and the hint hold translated text, so they are built again, and listeners
    // receive the reason in the new language.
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
    // The subnet test runs only for text that passed the address check. Being outside the local
    // networks shows a hint but does not make the address unusable.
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
    // With an unknown mode the selector keeps its current choice, which modeText() then hands out.
    if (mode != UnknownMode)
        m_modeSelector->setCurrentIndex(m_modeSelector->findData(mode));
}

int SensorAddressChooser::entryMode(int index) const
{
    const QVariant mode = m_box->itemData(index, ModeRole);
    // An index of -1, as signalled when the box is cleared, yields invalid data and so counts as
    // unknown. The validity test matters because toInt() would turn missing data into 0, which
    // could pass for a real mode.
    return mode.isValid() ? mode.toInt() : UnknownMode;
}

void SensorAddressChooser::setEntryMode(int index, int mode)
{
    m_box->setItemData(index, mode, ModeRole);
}

void SensorAddressChooser::setEntrySource(int index, int source)
{
    m_box->setItemData(index, source, SourceRole);
}
