#pragma once

// Bookmarks for a PDF that QPdfWriter wrote: Qt has no call for them, so they are appended to
// the finished file as an incremental update (new objects, a catalog that names them, a
// cross-reference section pointing back to the original one). Viewers show them as the
// document's outline; the original bytes stay as they were, so a PDF/A file stays one.

#include <QByteArray>
#include <QList>
#include <QString>

namespace PdfOutline {

struct Entry
{
    QString title;
    int level = 0; // 0: top level; 1: under the nearest entry of level 0 before it
    int page = 0; // from 0
    double top = 0; // the place to show, in points from the page's bottom edge (PDF space)
};

// Appends the outline to pdf; the viewer opens with it shown. False, and pdf unchanged, when
// the file does not have the plain structure Qt writes (catalog, page tree, cross-reference
// table) or an entry names a page it does not have.
bool append(QByteArray &pdf, const QList<Entry> &entries);

} // namespace PdfOutline
