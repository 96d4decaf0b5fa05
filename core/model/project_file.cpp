/*
 * Writes a project as lines of text and reads it back in two ways. The file holds a device tag,
 * the settings block, then the cases, each with its index, twelve values and three marked corner
 * lists. The tolerant readers skip ahead to a keyword and take an unreadable number as 0, while
 * readWhole accepts only the exact sequence and reports the line where it stops. Both move the
 * same cursor forward through nextLine and never go back, so blocks have to be read in file order.
 * The writer and both readers walk the same tables of keywords and value members, which keeps
 * their order in step.
 */
#include "model/project_file.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Indexed by output. The readers compare whole lines, so one extra space keeps a line from
// matching.
const char *const OutStart[OutputCount] = {"Out1CoordStr", "Out2CoordStr", "Out3CoordStr"};
const char *const OutEnd[OutputCount] = {"Out1CoordEnd", "Out2CoordEnd", "Out3CoordEnd"};

// Guards the use of a number from the file as an index into the cases.
bool isCaseIndex(int index)
{
    return index >= 0 && index < CaseCount;
}

// A case's twelve values in the order the file holds them, after its index.
constexpr int CaseArea::*const CaseValues[] = {
    &CaseArea::OpenDelay,       &CaseArea::CloseDelay,      &CaseArea::Hysteresis,
    &CaseArea::DetectionSize,   &CaseArea::SteerMinDgree,   &CaseArea::SteerMaxDgree,
    &CaseArea::VehicleMinSpeed, &CaseArea::VehicleMaxSpeed, &CaseArea::VehicleOptionMode,
    &CaseArea::Out1Shape,       &CaseArea::Out2Shape,       &CaseArea::Out3Shape,
};

// Out 1 has only the independent shapes; anything unknown falls back to a polygon.
void keepKnownShapes(CaseArea &c)
{
    if (c.Out1Shape != Arc && c.Out1Shape != Rectangle)
        c.Out1Shape = Polygon;
    // Ratio has the value 5, so a 9 from a file becomes Polygon.
    for (int *shape : {&c.Out2Shape, &c.Out3Shape}) {
        if (*shape < Arc || *shape > Ratio)
            *shape = Polygon;
    }
}

// A whole number as the writer writes it: an optional minus and decimal digits, within int.
bool parseInteger(const char *begin, int size, int &value)
{
    const bool negative = size > 0 && begin[0] == '-';
    const int first = negative ? 1 : 0;
    // Refuses an empty text, a lone minus and more than ten digits. The largest int has ten, and
    // the limit keeps the sum below well within 64 bits.
    if (size == first || size - first > 10)
        return false;
    qint64 magnitude = 0;
    for (int i = first; i < size; ++i) {
        // Unsigned arithmetic makes characters below '0' wrap to large numbers, so the single test
        // against 9 rejects both sides of the digit range.
        const unsigned digit = unsigned(begin[i]) - '0';
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    // -2147483648 passes and 2147483648 does not. On any refusal value keeps what it held.
    if (signedValue < std::numeric_limits<int>::min()
        || signedValue > std::numeric_limits<int>::max())
        return false;
    value = int(signedValue);
    return true;
}

// Appends text and numbers with a line end each, into one buffer.
class LineWriter
{
public:
    explicit LineWriter(int expectedSize) { m_bytes.reserve(expectedSize); }

    void line(const char *text)
    {
        m_bytes.append(text);
        m_bytes.append('\n');
    }
    void line(int value)
    {
        append(value);
        m_bytes.append('\n');
    }
    void line(int x, int y)
    {
        append(x);
        m_bytes.append(',');
        append(y);
        m_bytes.append('\n');
    }

    // Moves the buffer out instead of copying it, so this is the last call on a writer.
    QByteArray take() { return std::move(m_bytes); }

private:
    void append(int value)
    {
        // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room and its error code needs no test.
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        m_bytes.append(digits, int(end.ptr - digits));
    }

    QByteArray m_bytes;
};

} // namespace

// An unknown device type gives an empty array, which callers have to tell from a written project.
// Missing settings are written as 0; settings and cases beyond the fixed counts are dropped.
QByteArray projectFileBytes(int deviceType, const QVector<int> &settings,
                            const QList<CaseArea> &cases)
{
    if (!isDeviceType(deviceType))
        return {};
    // About a dozen bytes per corner line.
    int corners = 0;
    for (const CaseArea &c : cases)
        corners += c.Out1Coord.size() + c.Out2Coord.size() + c.Out3Coord.size();
    // Only a size estimate that saves regrowth: "-12345,-12345" with its line end is 14 bytes.
    // Longer lines still fit, as the buffer grows.
    LineWriter out(4096 + corners * 14);
    out.line(deviceTypeInfo(deviceType).fileTag);
    out.line("SensorSetting");
    for (int i = 0; i < ProjectSettingCount; ++i)
        out.line(settings.value(i, 0));
    out.line("CoordTableData");
    // Fewer cases than CaseCount give a file that readCases accepts but readWhole refuses, because
    // it expects every case.
    for (int i = 0; i < cases.size() && i < CaseCount; ++i) {
        const CaseArea &c = cases[i];
        out.line(i);
        for (int CaseArea::*value : CaseValues)
            out.line(c.*value);
        for (int o = 0; o < OutputCount; ++o) {
            out.line(OutStart[o]);
            for (const QPoint &p : c.coords(o))
                out.line(p.x(), p.y());
            out.line(OutEnd[o]);
        }
    }
    out.line("CoordTableDataEnd");
    return out.take();
}

QVector<int> projectSettingsOf(const SensorParams &params)
{
    QVector<int> values;
    values.reserve(ProjectSettingCount);
    for (int index = 0; index < 20; ++index)
        values.append(params.*SensorParamMembers[index]);
    // Each address half is split into two bytes, high byte first: 0xC0A8 gives 192 and 168.
    values.append(params.SensorIPAddressHigh >> 8);
    values.append(params.SensorIPAddressHigh & 0xFF);
    values.append(params.SensorIPAddressLow >> 8);
    values.append(params.SensorIPAddressLow & 0xFF);
    return values;
}

QString writeProjectFile(int deviceType, const QVector<int> &settings, const QList<CaseArea> &cases)
{
    return QString::fromLatin1(projectFileBytes(deviceType, settings, cases));
}

int deviceTypeOfTag(const QString &line)
{
    // Relies on the device types being consecutive numbers. The tag has to match the whole line,
    // and -1 means no type has it.
    for (int type = LASER_05; type <= LASER_50; ++type) {
        if (line == QLatin1String(deviceTypeInfo(type).fileTag))
            return type;
    }
    return -1;
}

// The frame "line ..." is translated when the text is asked for, but the reason was already
// translated when the error was recorded.
QString ProjectFileError::text() const
{
    return ProjectFileReader::tr("line %1: %2").arg(line).arg(reason);
}

void keepKnownShapes(QList<CaseArea> &cases)
{
    for (CaseArea &c : cases)
        keepKnownShapes(c);
}

bool ProjectFileReader::Span::operator==(const char *keyword) const
{
    // A span has no terminating zero, so the lengths are compared first and memcmp then stays
    // within both texts.
    const size_t length = std::strlen(keyword);
    return size_t(size) == length && std::memcmp(begin, keyword, length) == 0;
}

// The position returned counts from the start of the span, not from the start of the search.
int ProjectFileReader::Span::indexOf(char c, int from) const
{
    if (from >= size)
        return -1;
    const void *found = std::memchr(begin + from, c, size_t(size - from));
    return found ? int(static_cast<const char *>(found) - begin) : -1;
}

// The text is split as UTF-8 bytes, so single lines have to be decoded as UTF-8 again. A line end
// byte never occurs inside a multi-byte UTF-8 character.
ProjectFileReader::ProjectFileReader(const QString &text)
    : ProjectFileReader(text.toUtf8(), &QString::fromUtf8)
{
}

// Bytes handed in directly are decoded with the system's 8-bit encoding instead.
ProjectFileReader::ProjectFileReader(const QByteArray &bytes)
    : ProjectFileReader(bytes, &QString::fromLocal8Bit)
{
}

ProjectFileReader::ProjectFileReader(const QByteArray &bytes, QString (*decode)(const char *, int))
    : m_bytes(bytes)
    , m_decode(decode)
{
}

QString ProjectFileReader::readLine()
{
    const Span line = nextLine();
    return m_decode(line.begin, line.size);
}

ProjectFileReader::Span ProjectFileReader::nextLine()
{
    // Past a final line end is the end: it does not start another line.
    if (atEnd())
        return {};
    const Span rest {m_bytes.constData() + m_next, m_bytes.size() - m_next};
    const int end = rest.indexOf('\n');
    Span line = rest.left(end < 0 ? rest.size : end);
    // Has to come before the '\r' is trimmed, or the next line would start one byte early. For
    // "12\r\n" the size is still 3 here, so the cursor moves by 4 and the line returned is "12".
    m_next += line.size + 1;
    ++m_lineNumber;
    if (line.size > 0 && line.begin[line.size - 1] == '\r')
        --line.size;
    return line;
}

int ProjectFileReader::toIntOrZero(Span text) const
{
    // Nearly every number in a file is plain: an optional minus and up to nine digits, which
    // always fits an int. Anything else (spaces, a plus, more digits, other characters) is
    // read as text, with the text's own rules for what counts as a number.
    const bool negative = text.size > 0 && text.begin[0] == '-';
    const Span digits = text.from(negative ? 1 : 0);
    // Nine digits reach at most 999999999, so the sum cannot overflow.
    if (digits.size > 0 && digits.size <= 9) {
        int value = 0;
        int i = 0;
        for (; i < digits.size; ++i) {
            const unsigned digit = unsigned(digits.begin[i]) - '0';
            if (digit > 9)
                break;
            value = value * 10 + int(digit);
        }
        // False when the loop stopped at another character; the text then takes the slower way
        // below.
        if (i == digits.size)
            return negative ? -value : value;
    }
    bool ok = false;
    // "+7" still gives 7 here, while "abc" and "12345678901", which is too large for an int, give
    // 0.
    const int value = m_decode(text.begin, text.size).toInt(&ok);
    return ok ? value : 0;
}

// The keyword line is consumed, so the next read gets the line after it. If the keyword is
// missing, the cursor ends at the end of the file and the later blocks are lost to the caller.
void ProjectFileReader::skipTo(const char *keyword)
{
    while (!atEnd()) {
        if (nextLine() == keyword)
            return;
    }
}

QVector<int> ProjectFileReader::readSettings()
{
    skipTo("SensorSetting");
    QVector<int> values(ProjectSettingCount, 0);
    for (int &v : values)
        v = readInt();
    return values;
}

// Appends to the list without clearing it; readCases empties the lists beforehand.
void ProjectFileReader::readPoints(const char *start, const char *end, QList<QPoint> &points)
{
    skipTo(start);
    while (true) {
        const Span line = nextLine();
        // The last line of the file never holds a point: a list cut off there ends.
        if (line == end || atEnd())
            return;
        // x before the first comma, y up to a second one.
        const int comma = line.indexOf(',');
        // A line without a comma is kept as a point on the x axis: "250" gives (250, 0).
        if (comma < 0) {
            points.append(QPoint(toIntOrZero(line), 0));
            continue;
        }
        const int second = line.indexOf(',', comma + 1);
        const Span y = line.from(comma + 1);
        // For "10,20,30" the commas are at 2 and 5, so y takes 5 - 2 - 1 = 2 characters and the
        // point is (10, 20).
        points.append(QPoint(toIntOrZero(line.left(comma)),
                             toIntOrZero(second < 0 ? y : y.left(second - comma - 1))));
    }
}

// The list passed in needs an entry for each valid index, as it is written in place. Cases the
// file does not name keep their content, and one named twice ends with the later values.
void ProjectFileReader::readCases(QList<CaseArea> &cases)
{
    skipTo("CoordTableData");
    int index = readInt();
    if (!isCaseIndex(index))
        return;
    while (!atEnd()) {
        CaseArea &c = cases[index];
        for (int o = 0; o < OutputCount; ++o)
            c.coords(o).clear();
        for (int CaseArea::*value : CaseValues)
            c.*value = readInt();
        // Runs once the values are in, as the shapes are among them.
        keepKnownShapes(c);
        for (int o = 0; o < OutputCount; ++o)
            readPoints(OutStart[o], OutEnd[o], c.coords(o));
        const Span next = nextLine();
        // Tested before the line is read as a number: the end keyword would count as 0 and start
        // case 0 again.
        if (next == "CoordTableDataEnd" || atEnd())
            return;
        index = toIntOrZero(next);
        if (!isCaseIndex(index))
            return;
    }
}

QString ProjectFileReader::quoted(Span line) const
{
    // A line of another kind of file may be long or binary: enough of it to recognise.
    constexpr int Shown = 40;
    if (line.size <= Shown)
        return m_decode(line.begin, line.size);
    return m_decode(line.begin, Shown) + QStringLiteral("...");
}

// Returns false so that a caller can report and leave in one statement. The line recorded is the
// last one read, so nothing more may be read before the call.
bool ProjectFileReader::refuse(const QString &reason, ProjectFileError &error) const
{
    error.line = m_lineNumber;
    error.reason = reason;
    return false;
}

bool ProjectFileReader::cutOff(ProjectFileError &error) const
{
    error.line = m_lineNumber + 1;
    error.reason = tr("the file ends too early");
    return false;
}

// The strict counterpart of skipTo: the keyword has to be the very next line.
bool ProjectFileReader::expectLine(const char *keyword, ProjectFileError &error)
{
    if (atEnd())
        return cutOff(error);
    const Span line = nextLine();
    if (line == keyword)
        return true;
    return refuse(tr("\"%1\" expected, found \"%2\"").arg(QLatin1String(keyword), quoted(line)),
                  error);
}

bool ProjectFileReader::readInteger(int &value, ProjectFileError &error)
{
    if (atEnd())
        return cutOff(error);
    const Span line = nextLine();
    if (parseInteger(line.begin, line.size, value))
        return true;
    return refuse(tr("\"%1\" is not a whole number").arg(quoted(line)), error);
}

bool ProjectFileReader::readPointLines(const char *end, QList<QPoint> &points,
                                       ProjectFileError &error)
{
    while (true) {
        if (atEnd())
            return cutOff(error);
        const Span line = nextLine();
        if (line == end)
            return true;
        const int comma = line.indexOf(',');
        int x = 0;
        int y = 0;
        // The second number takes all that follows the first comma, so "10,20,30" is refused here
        // although readPoints would accept it.
        if (comma < 0 || !parseInteger(line.begin, comma, x)
            || !parseInteger(line.begin + comma + 1, line.size - comma - 1, y))
            return refuse(tr("\"%1\" is neither a point \"x,y\" nor \"%2\"")
                              .arg(quoted(line), QLatin1String(end)),
                          error);
        points.append(QPoint(x, y));
    }
}

// Content is reset first and filled as lines are read, so after a false result it holds only a
// part of the project. Shape values stay as the file has them; keepKnownShapes is a separate step.
bool ProjectFileReader::readWhole(ProjectFileContent &content, ProjectFileError &error)
{
    content = ProjectFileContent();
    if (atEnd())
        return cutOff(error);
    const Span tag = nextLine();
    content.deviceType = deviceTypeOfTag(m_decode(tag.begin, tag.size));
    if (content.deviceType < 0)
        return refuse(tr("\"%1\" is not a device tag").arg(quoted(tag)), error);
    if (!expectLine("SensorSetting", error))
        return false;
    content.settings.resize(ProjectSettingCount);
    for (int &value : content.settings) {
        if (!readInteger(value, error))
            return false;
    }
    if (!expectLine("CoordTableData", error))
        return false;
    // Creates all cases up front, so that each can be filled in place through a reference.
    content.cases = QVector<CaseArea>(CaseCount).toList();
    content.lines.resize(CaseCount);
    for (int index = 0; index < CaseCount; ++index) {
        CaseArea &c = content.cases[index];
        ProjectCaseLines &lines = content.lines[index];
        if (atEnd())
            return cutOff(error);
        const Span number = nextLine();
        lines.number = m_lineNumber;
        int read = -1;
        // Cases have to come as 0, 1, 2 and so on without gaps, unlike in readCases, which takes
        // any order.
        if (!parseInteger(number.begin, number.size, read) || read != index)
            return refuse(tr("case %1 expected, found \"%2\"").arg(index).arg(quoted(number)),
                          error);
        for (int CaseArea::*value : CaseValues) {
            if (!readInteger(c.*value, error))
                return false;
        }
        for (int o = 0; o < OutputCount; ++o) {
            if (!expectLine(OutStart[o], error))
                return false;
            // expectLine has just read the start keyword, so the current line number is that
            // keyword's line.
            lines.outputStart[o] = m_lineNumber;
            if (!readPointLines(OutEnd[o], c.coords(o), error))
                return false;
        }
    }
    // A file that stops right after the last case is accepted; endLine is set only when the end
    // keyword was read.
    if (atEnd())
        return true;
    const Span last = nextLine();
    if (!(last == "CoordTableDataEnd"))
        return refuse(tr("\"%1\" expected, found \"%2\"")
                          .arg(QStringLiteral("CoordTableDataEnd"), quoted(last)),
                      error);
    content.endLine = true;
    if (atEnd())
        return true;
    // Even an empty line after the end keyword is refused. The argument reads that line before
    // refuse runs, so the error carries its number.
    return refuse(tr("\"%1\" after the end of the project").arg(quoted(nextLine())), error);
}
