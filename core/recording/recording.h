#pragma once

// Recordings of live data: a header with the connection, the sensor and the project's cases
// as they were when recording started, then every live-data item in the order it arrived,
// with its arrival time. The items hold the bytes exactly as they came off the wire, so a
// recording replays through the same decoders as the live stream. The layout is in the README.

#include "model/records.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVector>

namespace Recording {

constexpr char Magic[] = "FMRECORD"; // without its terminating zero
constexpr int MagicSize = 8;
constexpr int FormatVersion = 1;
// Magic, version and the header body's length.
constexpr int HeaderPrefixSize = MagicSize + 2 + 4;
// Payload length, kind, arrival time.
constexpr int ItemPrefixSize = 4 + 1 + 8;
constexpr int CrcSize = 2;
// Far above the largest point-cloud packet (12 + 4 x 65535 bytes); a longer item is damage.
constexpr int MaxItemPayload = 1 << 20;
constexpr int MaxHeaderBody = 64 << 20;

enum class ItemKind : quint8 {
    // A live-data reply or packet as received: "Cloud", "RScan", "RStre" or "WSimu".
    WireBytes = 1,
    // The current case changed; the payload is the new case index, one byte.
    CaseChange = 2,
};

struct Header
{
    int deviceType = 0;
    int connectType = 0; // a Link::Serial or Link::Ethernet
    int ethernetMode = 0; // a Link::Tcp or Link::Udp
    QDateTime startTime; // kept to the millisecond, UTC
    QString programVersion;
    QByteArray productInfo; // the sensor's "RPrda" reply, empty when not known
    QList<CaseArea> cases; // 64
};

// An item of a loaded recording; the payload lies in the recording's bytes.
struct Item
{
    ItemKind kind = ItemKind::WireBytes;
    quint64 timeUs = 0; // since the start of recording
    int offset = 0; // of the payload
    int length = 0;
};

enum class Status {
    Complete,
    NotARecording,
    NewerVersion,
    DamagedHeader,
    // The items up to the damage are usable.
    TruncatedItem,
    CorruptItem,
};

struct Contents
{
    Status status = Status::NotARecording;
    // Where the damage begins: the end of the last good item (or of the header).
    qint64 damageOffset = 0;
    Header header;
    QVector<Item> items;
    QByteArray bytes;

    // The payload without a copy; valid as long as this object lives unchanged.
    QByteArray payload(const Item &item) const;
    bool usable() const
    {
        return status == Status::Complete || status == Status::TruncatedItem
            || status == Status::CorruptItem;
    }
};

QByteArray encodeHeader(const Header &header);
QByteArray encodeItem(ItemKind kind, quint64 timeUs, const QByteArray &payload);

// Never fails on bad input: a damaged file gives the good part and the status.
Contents readRecording(const QByteArray &bytes);

// The reader's verdict for the user, in the current language; empty for a complete file.
QString statusMessage(const Contents &contents);

// Appends item by item and hands every item to the system at once, so that whatever ends the
// program (a crash, a full disk, a pulled cable) leaves every complete item readable.
class Writer
{
    Q_DECLARE_TR_FUNCTIONS(Recording::Writer)

public:
    // Creates (or replaces) the file and writes the header; false with errorText() on failure.
    bool open(const QString &path, const Header &header);
    // False once a write failed; the file then ends after the last complete item.
    bool append(ItemKind kind, quint64 timeUs, const QByteArray &payload);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    qint64 size() const { return m_size; }
    QString errorText() const { return m_error; }

private:
    bool write(const QByteArray &bytes);

    QFile m_file;
    qint64 m_size = 0;
    QString m_error;
};

} // namespace Recording
