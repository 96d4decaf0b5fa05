#pragma once

// Where the user manual of a language is looked for, in order:
//   1. manual/ under the current folder (a copy unpacked beside a project, as always),
//   2. share/fieldmark/manual/ of the installation the program belongs to (the program lives in
//      <prefix>/bin, so that is <prefix>/share/fieldmark/manual/),
//   3. manual/ beside the program itself (a build tree, or a folder copied by hand).
// Pure but for findManualFile: the caller supplies the folders and the test for a file's
// existence.

#include "model/language.h"

#include <QString>
#include <QStringList>
#include <functional>

// "manual_en.pdf" or "manual_cn.pdf".
QString manualFileName(UiLanguage language);

// The absolute, cleaned paths tried, in order, without duplicates.
QStringList manualCandidates(UiLanguage language, const QString &currentFolder,
                             const QString &programFolder);

// The first of the candidates that exists, or an empty string when none does.
QString findManual(const QStringList &candidates,
                   const std::function<bool(const QString &path)> &exists);

// findManual on the file system: the first candidate that is a file.
QString findManualFile(const QStringList &candidates);
