/*
 * Adds an outline to a finished PDF by text search rather than a full parse. From the last
 * trailer, append() follows /Root to the catalog and /Pages to the page tree, collects the page
 * objects, then builds the outline objects and a new catalog. These are written into a separate
 * buffer while their byte offsets are noted, because the cross-reference section after them needs
 * those offsets. A failed lookup travels on as -1 or an empty array until append() tests for it.
 */
#include "pdf_outline.h"

#include <QRegularExpression>
#include <QVector>

namespace PdfOutline {
namespace {

// The dictionary of object `number`, without its << >>; empty when there is none. The last
// definition counts, as for a reader.
QByteArray dictionaryOf(const QByteArray &pdf, int number)
{
    // The leading newline keeps a search for object 2 from matching inside "12 0 obj".
    const QByteArray start = '\n' + QByteArray::number(number) + " 0 obj";
    const int at = pdf.lastIndexOf(start);
    const int open = at < 0 ? -1 : pdf.indexOf("<<", at + start.size());
    const int end = open < 0 ? -1 : pdf.indexOf("endobj", open);
    const int close = end < 0 ? -1 : pdf.lastIndexOf(">>", end);
    // Any search that failed above leaves close at -1, so this one test covers them all. The
    // second half refuses an object that has something else before its first <<, such as an array
    // holding dictionaries.
    if (close < open + 2
        || !pdf.mid(at + start.size(), open - at - start.size()).trimmed().isEmpty())
        return {};
    return pdf.mid(open + 2, close - open - 2);
}

// Returns the object number that follows the key, or -1. Only generation 0 matches, the same form
// dictionaryOf() searches for.
int reference(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(key));
    const QRegularExpressionMatch found = pattern.match(QString::fromLatin1(dictionary));
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

// Hex string in big-endian UTF-16 after the byte order mark: "A" becomes <FEFF0041>. Hex needs no
// escaping of parentheses or backslashes in a title.
QByteArray textString(const QString &text)
{
    QByteArray utf16("FEFF");
    for (const QChar c : text)
        utf16 += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + utf16 + '>';
}

QByteArray ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

} // namespace

bool append(QByteArray &pdf, const QList<Entry> &entries)
{
    const int trailerAt = pdf.lastIndexOf("trailer");
    const int startxrefAt = pdf.lastIndexOf("startxref");
    if (entries.isEmpty() || trailerAt < 0 || startxrefAt < trailerAt)
        return false;
    const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(trailer));
    const QRegularExpressionMatch previous
        = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
              .match(QString::fromLatin1(pdf.mid(startxrefAt)));
    const int root = reference(trailer, "Root");
    if (!size.hasMatch() || !previous.hasMatch() || root < 0)
        return false;
    const QByteArray catalog = dictionaryOf(pdf, root);
    const QByteArray pageTree = dictionaryOf(pdf, reference(catalog, "Pages"));
    const int kidsAt = pageTree.indexOf("/Kids");
    const int kidsOpen = pageTree.indexOf('[', kidsAt);
    const int kidsClose = pageTree.indexOf(']', kidsOpen);
    if (catalog.isEmpty() || catalog.contains("/Outlines") || kidsAt < 0 || kidsOpen < 0
        || kidsClose < 0)
        return false;
    // Entry::page is an index into this list, which keeps the order of /Kids.
    QList<int> pages;
    const QString kids = QString::fromLatin1(pageTree.mid(kidsOpen + 1, kidsClose - kidsOpen - 1));
    auto page = QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R")).globalMatch(kids);
    while (page.hasNext())
        pages.append(page.next().captured(1).toInt());
    for (const Entry &entry : entries) {
        if (entry.page < 0 || entry.page >= pages.size())
            return false;
    }

    // Object numbers: the outline's root, then one per entry in order.
    const int outlines = size.captured(1).toInt();
    // /Size is one above the highest object number in use, so numbering starts there: with /Size
    // 20 and three entries, the root is 20, the entries 21 to 23, and the new /Size 24.
    const int count = int(entries.size());
    auto number = [outlines](int index) {
        return outlines + 1 + index;
    };
    // Index of the parent entry, -1 for top level: levels 0, 1, 1, 0 give -1, 0, 0, -1. A nested
    // entry with no top-level one before it becomes top level itself.
    QVector<int> parent(count, -1);
    for (int i = 0, top = -1; i < count; ++i) {
        if (entries[i].level == 0 || top < 0)
            top = i;
        else
            parent[i] = top;
    }
    auto siblings = [&](int index) {
        QList<int> list;
        for (int i = 0; i < count; ++i) {
            if (parent[i] == index)
                list.append(i);
        }
        return list;
    };

    QList<QPair<int, QByteArray>> objects;
    const QList<int> tops = siblings(-1);
    objects.append({outlines,
                    "<< /Type /Outlines /First " + ref(number(tops.first())) + " /Last "
                        + ref(number(tops.last())) + " /Count " + QByteArray::number(tops.size())
                        + " >>"});
    for (int i = 0; i < count; ++i) {
        const QList<int> family = siblings(parent[i]);
        const int at = family.indexOf(i);
        QByteArray item = "<< /Title " + textString(entries[i].title) + " /Parent "
            + ref(parent[i] < 0 ? outlines : number(parent[i]));
        if (at > 0)
            item += " /Prev " + ref(number(family[at - 1]));
        if (at + 1 < family.size())
            item += " /Next " + ref(number(family[at + 1]));
        const QList<int> children = siblings(i);
        // A negative /Count shows the entry collapsed, which is why the root's /Count covers the
        // top level alone.
        if (!children.isEmpty())
            item += " /First " + ref(number(children.first())) + " /Last "
                + ref(number(children.last())) + " /Count -" + QByteArray::number(children.size());
        item += " /Dest [" + ref(pages[entries[i].page]) + " /XYZ 0 "
            + QByteArray::number(entries[i].top, 'f', 2) + " null] >>";
        objects.append({number(i), item});
    }
    // Must stay last: the cross-reference section takes the catalog's offset from offsets.last()
    // and the consecutive outline objects from the front.
    objects.append(
        {root, "<<" + catalog + "/Outlines " + ref(outlines) + "\n/PageMode /UseOutlines\n>>"});

    QByteArray update;
    if (!pdf.endsWith('\n'))
        update += '\n';
    QList<QPair<int, qsizetype>> offsets;
    for (const auto &[object, body] : objects) {
        offsets.append({object, pdf.size() + update.size()});
        update += QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xref = pdf.size() + update.size();
    // Each entry must be exactly 20 bytes, including the space before the newline.
    auto entryLine = [](qsizetype offset) {
        return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    };
    update += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(root) + " 1\n"
        + entryLine(offsets.last().second) + QByteArray::number(outlines) + ' '
        + QByteArray::number(count + 1) + '\n';
    for (int i = 0; i <= count; ++i)
        update += entryLine(offsets[i].second);
    QByteArray newTrailer = "trailer\n<<\n/Size " + QByteArray::number(outlines + count + 1)
        + "\n/Root " + ref(root) + "\n/Prev " + previous.captured(1).toLatin1() + '\n';
    // Readers take the newest trailer's values, so /Info and /ID are carried over.
    const int info = reference(trailer, "Info");
    if (info >= 0)
        newTrailer += "/Info " + ref(info) + '\n';
    const int idAt = trailer.indexOf("/ID");
    if (idAt >= 0)
        newTrailer += trailer.mid(idAt, trailer.indexOf(']', idAt) + 1 - idAt) + '\n';
    update += newTrailer + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    pdf += update;
    return true;
}

} // namespace PdfOutline
