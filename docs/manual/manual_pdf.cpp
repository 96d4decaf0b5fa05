// Turns one manual written in Markdown into a PDF at build time, so that no generated PDF is
// kept in the repository. The pictures the Markdown names are read relative to its folder and
// shrunk to the width of the text when they are wider. The PDF gets a contents page, an
// outline of its chapters, page numbers, and code in a monospace font that copies exactly as
// it is written; a chapter heading never stays alone at the foot of a page, and a table or a
// block of code that fits on one page is not split. Its date is SOURCE_DATE_EPOCH when that is
// set, so that two builds of one source give the same file.
//   fieldmark-manual-pdf INPUT.md OUTPUT.pdf "TITLE" "FONT FAMILY" "CONTENTS TITLE"

#include "report/pdf_outline.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

// The document is laid out on an A4 page measured at 96 dots per inch, then scaled onto the
// PDF's page; pictures and margins below are in those units.
const QSizeF PageSize(794, 1123);
const qreal Margin = 64;
const qreal ContentHeight = PageSize.height() - 2 * Margin;
const QString CodeFamily = QStringLiteral("DejaVu Sans Mono");

void layOut(QTextDocument &doc)
{
    doc.markContentsDirty(0, doc.characterCount());
    doc.pageCount();
}

int pageAt(qreal y)
{
    return int(y / PageSize.height());
}

// Loads every picture the text names and narrows those wider than the text. False (with a
// message) when a picture is missing: a manual with a hole in it is not built.
bool placePictures(QTextDocument &doc, const QDir &folder)
{
    const qreal textWidth = PageSize.width() - 2 * Margin;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image(folder.filePath(format.name()));
            if (image.isNull()) {
                std::fprintf(stderr, "cannot read the picture %s\n",
                             qPrintable(folder.filePath(format.name())));
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const qreal width = qMin<qreal>(image.width(), textWidth);
            format.setWidth(width);
            format.setHeight(image.height() * width / image.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

bool isCode(const QTextBlock &block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage)
        || block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
}

// Code, in blocks and inline, in a monospace font; every text without ligatures, so that
// "fi" and "fl" copy out of the PDF as two letters and a command pasted from it runs.
void setFonts(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const bool codeBlock = isCode(block);
        if (codeBlock) {
            QTextBlockFormat format = block.blockFormat();
            format.setNonBreakableLines(true);
            format.setLeftMargin(16);
            QTextCursor(block).setBlockFormat(format);
        }
        // A table cell that is nothing but code (a command) is not wrapped: the column widens
        // instead, and the command copies out whole.
        bool onlyCode = qobject_cast<QTextTable *>(doc.frameAt(block.position())) != nullptr
            && !block.text().isEmpty();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            onlyCode
                = onlyCode && it.fragment().charFormat().hasProperty(QTextFormat::FontFixedPitch);
        if (onlyCode) {
            QTextBlockFormat format = block.blockFormat();
            format.setNonBreakableLines(true);
            QTextCursor(block).setBlockFormat(format);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                continue;
            // The Markdown reader gives code the whole system fixed font, which need not be
            // monospace on a machine without a display; so whatever got a font is code.
            if (codeBlock || format.hasProperty(QTextFormat::FontFixedPitch)) {
                format.setFontFamily(CodeFamily);
                format.setFontFixedPitch(true);
                format.setFontPointSize(9.5);
            }
            format.setFontStyleStrategy(QFont::PreferNoShaping);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

struct Heading
{
    QTextBlock block;
    QTextBlock contentsLine; // invalid for the contents page's own heading
};

// A contents page before the first chapter: one line per chapter with its page number at the
// right edge (filled in once the pages are known).
QList<Heading> insertContents(QTextDocument &doc, const QString &title)
{
    QList<Heading> headings;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1)
            headings.append({block, QTextBlock()});
    }
    if (headings.isEmpty())
        return headings;
    const QTextBlock before = headings.first().block.previous();
    QTextCursor cursor(before.isValid() ? before : doc.begin());
    cursor.movePosition(QTextCursor::EndOfBlock);
    QTextBlockFormat headingFormat = headings.first().block.blockFormat();
    headingFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(headingFormat, headings.first().block.charFormat());
    cursor.insertText(title);
    const Heading contents {cursor.block(), QTextBlock()};
    QTextBlockFormat line;
    line.setTabPositions({QTextOption::Tab(PageSize.width() - 2 * Margin, QTextOption::RightTab)});
    line.setBottomMargin(4);
    for (Heading &heading : headings) {
        cursor.insertBlock(line, QTextCharFormat());
        cursor.insertText(heading.block.text());
        heading.contentsLine = cursor.block();
    }
    QTextBlockFormat first = headings.first().block.blockFormat();
    first.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(headings.first().block).setBlockFormat(first);
    headings.prepend(contents);
    return headings;
}

// Where a block's lines stand in the document. The layout's bounding rectangle of a block keeps
// the block's place from before its lines were moved onto the next page, so it is not used.
QRectF linesOf(const QTextDocument &doc, const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return doc.documentLayout()->blockBoundingRect(block);
    const QTextLine first = layout->lineAt(0);
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    // Line positions are relative to the block's own.
    const qreal origin = doc.documentLayout()->blockBoundingRect(block).top();
    return QRectF(0, origin + first.y(), PageSize.width(), last.y() + last.height() - first.y());
}

qreal topOf(const QTextDocument &doc, const QTextBlock &block)
{
    return linesOf(doc, block).top();
}

// Writes each chapter's page into its contents line; true when a line changed.
bool numberContents(const QTextDocument &doc, const QList<Heading> &headings)
{
    bool changed = false;
    for (const Heading &heading : headings) {
        if (!heading.contentsLine.isValid())
            continue;
        const QString text = heading.block.text() + QLatin1Char('\t')
            + QString::number(pageAt(topOf(doc, heading.block)) + 1);
        if (heading.contentsLine.text() == text)
            continue;
        QTextCursor cursor(heading.contentsLine);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
        changed = true;
    }
    return changed;
}

// A heading, or a short line all in bold that names what follows (the troubleshooting tables).
bool isHeading(const QTextBlock &block)
{
    if (block.blockFormat().headingLevel() > 0)
        return true;
    if (block.text().isEmpty() || block.text().size() > 60 || block.begin().atEnd())
        return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

void breakBefore(QTextBlock block)
{
    // Headings just above it go along, so that none is left behind at the foot of the page.
    while (block.previous().isValid() && isHeading(block.previous()))
        block = block.previous();
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
}

bool breaksBefore(const QTextBlock &block)
{
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// One pass over the laid-out pages: a heading whose text starts on another page than it, and
// a table or run of code lines that is split but would fit on one page, move to the next
// page. True when something moved.
bool keepTogether(QTextDocument &doc)
{
    auto moveIfSplit = [](const QTextBlock &first, qreal top, qreal bottom) {
        if (pageAt(top) == pageAt(bottom - 1) || bottom - top > ContentHeight
            || breaksBefore(first))
            return false;
        breakBefore(first);
        return true;
    };
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const QRectF box = doc.documentLayout()->frameBoundingRect(table);
        const QTextBlock before = doc.findBlock(table->firstPosition()).previous();
        if (before.isValid() && isHeading(before)) {
            if (moveIfSplit(before, box.top(), box.bottom()))
                return true;
            continue;
        }
        if (pageAt(box.top()) != pageAt(box.bottom() - 1) && box.height() <= ContentHeight
            && !(table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
            return true;
        }
    }
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // A heading over a table is kept with it above.
        if (isHeading(block) && block.next().isValid()
            && !qobject_cast<QTextTable *>(doc.frameAt(block.next().position()))) {
            const qreal bottom = linesOf(doc, block.next()).bottom();
            if (moveIfSplit(block, topOf(doc, block), bottom))
                return true;
        }
        if (isCode(block) && !isCode(block.previous())) {
            QTextBlock last = block;
            while (isCode(last.next()))
                last = last.next();
            const qreal bottom = linesOf(doc, last).bottom();
            if (moveIfSplit(block, topOf(doc, block), bottom))
                return true;
        }
    }
    return false;
}

// Qt dates the file now; the build dates it by its source.
void pinDate(QByteArray &pdf)
{
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return;
    const QByteArray date = QDateTime::fromSecsSinceEpoch(epoch.toLongLong(), Qt::UTC)
                                .toString("yyyyMMddHHmmss")
                                .toLatin1();
    const int at = pdf.indexOf("/CreationDate (D:");
    if (at >= 0)
        pdf.replace(at + 17, date.size(), date);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF writer numbers its fonts in the order of a hash; a fixed seed gives every build
    // the same file.
    qSetGlobalQHashSeed(0);
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s INPUT.md OUTPUT.pdf TITLE FONT_FAMILY CONTENTS_TITLE\n",
                     argv[0]);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString family = QString::fromLocal8Bit(argv[4]);
    for (const QString &needed : {family, CodeFamily}) {
        if (!QFontDatabase().families().contains(needed)) {
            std::fprintf(stderr, "the font %s is not installed (scripts/setup installs it)\n",
                         qPrintable(needed));
            return 1;
        }
    }
    QFile source(input);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    QTextDocument doc;
    QFont font(family);
    font.setPointSizeF(10.5);
    font.setStyleStrategy(QFont::PreferNoShaping);
    doc.setDefaultFont(font);
    doc.setMarkdown(QString::fromUtf8(source.readAll()));
    if (!placePictures(doc, QFileInfo(input).absoluteDir()))
        return 1;
    setFonts(doc);
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(Margin);
    doc.rootFrame()->setFrameFormat(frame);
    doc.setPageSize(PageSize);
    const QList<Heading> headings = insertContents(doc, QString::fromUtf8(argv[5]));
    // Every move can shift what follows; a few rounds settle it. Each round lays the whole
    // document out again: the layout's own update after an edit leaves blocks behind a table
    // unplaced.
    for (int round = 0; round < 100; ++round) {
        layOut(doc);
        const bool numbered = numberContents(doc, headings);
        layOut(doc);
        if (!keepTogether(doc) && !numbered)
            break;
    }
    layOut(doc);

    QPdfWriter writer(output);
    writer.setTitle(QString::fromUtf8(argv[3]));
    writer.setCreator(QStringLiteral("Fieldmark"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const qreal scale = writer.width() / PageSize.width();
    // In the layout's units (96 per inch), like the text above it: 12 of them are 9 points.
    QFont footer(family);
    footer.setPixelSize(12);
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        const QRectF area(0, page * PageSize.height(), PageSize.width(), PageSize.height());
        painter.translate(0, -area.top());
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(footer);
        painter.drawText(QRectF(0, PageSize.height() - Margin + 16, PageSize.width(), 24),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(page + 1));
        painter.restore();
    }
    painter.end();

    QFile written(output);
    if (!written.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    QByteArray pdf = written.readAll();
    written.close();
    QList<PdfOutline::Entry> outline;
    const qreal points = QPageSize(QPageSize::A4).sizePoints().height() / PageSize.height();
    for (const Heading &heading : headings) {
        const qreal top = topOf(doc, heading.block);
        const qreal inPage = top - pageAt(top) * PageSize.height();
        outline.append(
            {heading.block.text(), 0, pageAt(top), (PageSize.height() - inPage) * points});
    }
    pinDate(pdf);
    if (!PdfOutline::append(pdf, outline) || !written.open(QIODevice::WriteOnly)
        || written.write(pdf) != pdf.size()) {
        std::fprintf(stderr, "cannot write the outline of %s\n", argv[2]);
        return 1;
    }
    return 0;
}
