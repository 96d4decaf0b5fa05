/*
 * Turns a recording into bytes and back. encodeHeader() and encodeItem() each close their data
 * with a checksum; Writer puts the results into a file one after another, and readRecording()
 * walks them from the front until the bytes run out or a check fails. It returns a status, the
 * offset where reading stopped and the items found by then, which point into the kept bytes
 * instead of holding copies. A Writer has to be opened before items are appended, since the header
 * comes first in the file.
 */
#include "recording/recording.h"

#include "model/language.h"
#include "model/project_file.h"
#include "protocol/crc16.h"

#include <QDir>
#include <QtEndian>

namespace Recording {

namespace {

template<typename T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, int(sizeof(T)));
}

void putBlock16(QByteArray &out, const QByteArray &block)
{
    // The length field has 16 bits, so a block of 70000 bytes is cut to its first 65535. Length
    // and content then still agree, and the reader finds the next field.
    const int length = qMin(block.size(), 0xFFFF);
    put<quint16>(out, quint16(length));
    out.append(block.constData(), length);
}

// Reads little-endian values from a byte range; every read past the end fails and leaves the
// cursor failed for good, so a parse can read on and check once.
class Cursor
{
public:
    Cursor(const QByteArray &bytes, qint64 begin, qint64 end)
        : m_bytes(bytes)
        , m_pos(begin)
        , m_end(end)
    {
    }

    template<typename T> T get()
    {
        if (!has(sizeof(T)))
            return T {};
        const T value = qFromLittleEndian<T>(m_bytes.constData() + m_pos);
        m_pos += qint64(sizeof(T));
        return value;
    }
    QByteArray block(qint64 length)
    {
        if (!has(length))
            return {};
        const QByteArray out = m_bytes.mid(int(m_pos), int(length));
        m_pos += length;
        return out;
    }
    bool has(qint64 length)
    {
        if (length < 0 || m_end - m_pos < length)
            m_failed = true;
        return !m_failed;
    }
    bool failed() const { return m_failed; }
    qint64 pos() const { return m_pos; }

private:
    // A reference, not a copy: the byte array must outlive the cursor.
    const QByteArray &m_bytes;
    qint64 m_pos;
    qint64 m_end;
    bool m_failed = false;
};

bool decodeHeaderBody(const QByteArray &bytes, qint64 begin, qint64 end, Header &header)
{
    Cursor in(bytes, begin, end);
    header.deviceType = in.get<quint8>();
    header.connectType = in.get<quint8>();
    header.ethernetMode = in.get<quint8>();
    // The byte encodeHeader() writes as zero, read only to bring the position to the start time.
    in.get<quint8>();
    header.startTime = QDateTime::fromMSecsSinceEpoch(in.get<qint64>(), Qt::UTC);
    header.programVersion = QString::fromUtf8(in.block(in.get<quint16>()));
    header.productInfo = in.block(in.get<quint16>());
    const QString cases = QString::fromUtf8(in.block(in.get<quint32>()));
    // The fields must fill the body exactly: bytes left over are refused just like a read past the
    // end.
    if (in.failed() || in.pos() != end)
        return false;
    // Set from a fresh project first, so readCases() does not work on whatever the header held
    // before.
    header.cases = AREA_PROJECT().Cases;
    ProjectFileReader(cases).readCases(header.cases);
    return true;
}

} // namespace

QByteArray encodeHeader(const Header &header)
{
    QByteArray body;
    put<quint8>(body, quint8(header.deviceType));
    put<quint8>(body, quint8(header.connectType));
    put<quint8>(body, quint8(header.ethernetMode));
    put<quint8>(body, 0);
    put<qint64>(body, header.startTime.toMSecsSinceEpoch());
    putBlock16(body, header.programVersion.toUtf8());
    putBlock16(body, header.productInfo);
    // The cases travel as a project file's text: exact for every value a project can hold,
    // and a technician can cut it out and open it as a project.
    const QByteArray cases
        = writeProjectFile(header.deviceType, QVector<int>(ProjectSettingCount, 0), header.cases)
              .toUtf8();
    // 32 bits here, unlike the two blocks above, so the text is not cut at 65535 bytes.
    put<quint32>(body, quint32(cases.size()));
    body.append(cases);

    QByteArray out(Magic, MagicSize);
    put<quint16>(out, FormatVersion);
    put<quint32>(out, quint32(body.size()));
    out.append(body);
    // Covers the body alone, without magic, version and length; readRecording() checks the same
    // range.
    put<quint16>(out, crc16Modbus(body));
    return out;
}

QByteArray encodeItem(ItemKind kind, quint64 timeUs, const QByteArray &payload)
{
    QByteArray out;
    out.reserve(ItemPrefixSize + payload.size() + CrcSize);
    put<quint32>(out, quint32(payload.size()));
    put<quint8>(out, quint8(kind));
    put<quint64>(out, timeUs);
    out.append(payload);
    // Worked out before put() appends, so it covers length, kind, time and payload. For a case
    // change that is 13 + 1 = 14 bytes, and the whole item takes 16.
    put<quint16>(out, crc16Modbus(out));
    return out;
}

QByteArray Contents::payload(const Item &item) const
{
    return QByteArray::fromRawData(bytes.constData() + item.offset, item.length);
}

Contents readRecording(const QByteArray &bytes)
{
    Contents contents;
    contents.bytes = bytes;
    const qint64 size = bytes.size();
    if (size < MagicSize || !bytes.startsWith(QByteArray::fromRawData(Magic, MagicSize))) {
        contents.status = Status::NotARecording;
        return contents;
    }
    Cursor prefix(bytes, MagicSize, size);
    const int version = prefix.get<quint16>();
    const qint64 bodyLength = prefix.get<quint32>();
    // Judged before the body's length and checksum, so a newer recording is reported as such even
    // when its header is laid out in a way this reader would call damaged.
    if (!prefix.failed() && version > FormatVersion) {
        contents.status = Status::NewerVersion;
        return contents;
    }
    const qint64 bodyEnd = HeaderPrefixSize + bodyLength;
    // The order matters: the length is checked against the limit and the file's size before the
    // checksum is read and computed, which keeps both within the bytes. A body of 100 bytes ends
    // at 14 + 100 = 114, so the file needs at least 116.
    if (prefix.failed() || version < 1 || bodyLength > MaxHeaderBody || bodyEnd + CrcSize > size
        || qFromLittleEndian<quint16>(bytes.constData() + bodyEnd)
            != crc16Modbus(bytes.constData() + HeaderPrefixSize, int(bodyLength))
        || !decodeHeaderBody(bytes, HeaderPrefixSize, bodyEnd, contents.header)) {
        contents.status = Status::DamagedHeader;
        return contents;
    }

    qint64 pos = bodyEnd + CrcSize;
    contents.status = Status::Complete;
    while (pos < size) {
        // Set before the checks, so each early return below leaves the start of the failing item
        // here.
        contents.damageOffset = pos;
        if (size - pos < ItemPrefixSize) {
            contents.status = Status::TruncatedItem;
            return contents;
        }
        Cursor in(bytes, pos, size);
        const qint64 length = in.get<quint32>();
        const auto kind = ItemKind(in.get<quint8>());
        const quint64 timeUs = in.get<quint64>();
        // Tested before the item's end is compared with the file's size: an impossible length
        // means corruption, although it would usually reach past the end of the file too.
        if (length > MaxItemPayload) {
            contents.status = Status::CorruptItem;
            return contents;
        }
        const qint64 crcAt = pos + ItemPrefixSize + length;
        if (crcAt + CrcSize > size) {
            contents.status = Status::TruncatedItem;
            return contents;
        }
        if (qFromLittleEndian<quint16>(bytes.constData() + crcAt)
            != crc16Modbus(bytes.constData() + pos, int(crcAt - pos))) {
            contents.status = Status::CorruptItem;
            return contents;
        }
        // A kind this version does not know is skipped: later versions may add some without
        // making older programs refuse the whole recording.
        if (kind == ItemKind::WireBytes || (kind == ItemKind::CaseChange && length == 1))
            contents.items.append({kind, timeUs, int(pos + ItemPrefixSize), int(length)});
        // Items that were not kept, an unknown kind or a case change whose payload is not one
        // byte, are stepped over in the same way, because their checksum matched.
        pos = crcAt + CrcSize;
    }
    contents.damageOffset = pos;
    return contents;
}

QString statusMessage(const Contents &contents)
{
    const qint64 offset = contents.damageOffset;
    switch (contents.status) {
    case Status::Complete:
        return {};
    case Status::NotARecording:
        return QCoreApplication::translate("Recording", "The file is not a Fieldmark recording.");
    case Status::NewerVersion:
        return QCoreApplication::translate(
            "Recording", "The recording was made by a newer version of Fieldmark.");
    case Status::DamagedHeader:
        return QCoreApplication::translate("Recording",
                                           "The beginning of the recording is damaged.");
    case Status::TruncatedItem:
        return QCoreApplication::translate(
                   "Recording", "The recording ends early, at byte %1; it plays up to there.")
            .arg(offset);
    case Status::CorruptItem:
        return QCoreApplication::translate(
                   "Recording", "The recording is damaged at byte %1; it plays up to there.")
            .arg(offset);
    }
    return {};
}

bool Writer::open(const QString &path, const Header &header)
{
    // Ends a recording that is still open, so one Writer can make several files in turn.
    close();
    m_error.clear();
    m_size = 0;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = tr("The recording cannot be written to %1: %2")
                      .arg(QDir::toNativeSeparators(path), systemErrorText(m_file.errorString()));
        return false;
    }
    // If this fails, write() cuts the file back to m_size, still 0 here, and closes it.
    return write(encodeHeader(header));
}

bool Writer::append(ItemKind kind, quint64 timeUs, const QByteArray &payload)
{
    // write() closes the file on failure, so later calls stop at isOpen() and errorText() keeps
    // the first reason.
    return m_file.isOpen() && write(encodeItem(kind, timeUs, payload));
}

void Writer::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool Writer::write(const QByteArray &bytes)
{
    // The flush belongs to the test, because QFile buffers and a full disk may show only then.
    // m_size grows after both have worked, so it marks the end of the last whole item.
    if (m_file.write(bytes) == bytes.size() && m_file.flush()) {
        m_size += bytes.size();
        return true;
    }
    // Put together before the file is cut and closed, since those calls can replace the file's own
    // error text.
    m_error = tr("Recording stopped: %1 could not be written (%2). What was recorded until "
                 "then is kept.")
                  .arg(QDir::toNativeSeparators(m_file.fileName()),
                       systemErrorText(m_file.errorString()));
    // A half-written item would read as damage; cut the file back to the last whole one.
    m_file.resize(m_size);
    m_file.close();
    return false;
}

} // namespace Recording
