#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QModelIndex;
class QLabel;

// The sensor address box of both connection dialogs: remembered sensors first, then those a
// search found, and any IPv4 address typed in. Each entry keeps the Ethernet mode it connects
// with: a found sensor the one its reply named, a remembered one the one it last connected
// with, a typed one the mode chosen in the selector beside the box (TCP at first). The box
// and the dialog stay the dialog's; the selector and the hint are made here, for the dialog
// to place.
class SensorAddressChooser : public QObject
{
    Q_OBJECT

public:
    SensorAddressChooser(QComboBox *box, QWidget *dialog);

    QComboBox *modeSelector() const { return m_modeSelector; }
    // Shown only for an address outside every local subnet.
    QLabel *reachHint() const { return m_reachHint; }

    // Puts the remembered sensors in front again, keeping every other entry and the text.
    void reload();
    // A search reply: listed once per address; its mode text ("MODE: TCP", "MODE: UDP" or
    // empty) replaces what was known of that address's mode.
    void addFound(const QString &address, const QString &mode);

    QString address() const;
    // "MODE: TCP" or "MODE: UDP": the mode to connect the current address with.
    QString modeText() const;
    bool addressUsable() const;

    // What the list shows for an entry of the box: its address, the mode it connects with and
    // whether it answered the latest search, an earlier one, or is remembered from a connection.
    static QString entryText(const QModelIndex &entry);

    void retranslate();

signals:
    // Whether the text can be connected to, and why not.
    void usableChanged(bool usable, const QString &why);

private:
    void check();
    void showEntryMode(int index);
    int entryMode(int index) const;
    void setEntryMode(int index, int mode);
    void setEntrySource(int index, int source);

    QComboBox *m_box;
    QComboBox *m_modeSelector;
    QLabel *m_reachHint;
};
