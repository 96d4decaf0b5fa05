// Turns one manual written in Markdown into a PDF at build time, so that no generated PDF is
// kept in the repository. The pictures the Markdown names are read relative to its folder and
// shrunk to the width of the text when they are wider.
//   fieldmark-manual-pdf INPUT.md OUTPUT.pdf "TITLE" "FONT FAMILY"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <cstdio>

namespace {

// The document is laid out on an A4 page measured at 96 dots per inch, then scaled onto the
// PDF's page; pictures and margins below are in those units.
const QSizeF PageSize(794, 1123);
const qreal Margin = 64;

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

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s INPUT.md OUTPUT.pdf TITLE FONT_FAMILY\n", argv[0]);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString family = QString::fromLocal8Bit(argv[4]);
    if (!QFontDatabase().families().contains(family)) {
        std::fprintf(stderr, "the font %s is not installed (scripts/setup installs it)\n", argv[4]);
        return 1;
    }
    QFile source(input);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    QTextDocument doc;
    QFont font(family);
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(QString::fromUtf8(source.readAll()));
    if (!placePictures(doc, QFileInfo(input).absoluteDir()))
        return 1;
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(Margin);
    doc.rootFrame()->setFrameFormat(frame);
    doc.setPageSize(PageSize);

    QPdfWriter writer(output);
    writer.setTitle(QString::fromUtf8(argv[3]));
    writer.setCreator(QStringLiteral("Fieldmark"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(300);
    doc.print(&writer);
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
