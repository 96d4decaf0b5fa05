#!/usr/bin/env bash
# A built manual opens as a PDF, carries its title, and its text holds every top-level heading
# of its Markdown source (so a chapter lost in the conversion, or the wrong language, fails).
# Usage: check_manual_pdf.sh MANUAL.pdf SOURCE.md "TITLE"
set -euo pipefail
pdf=$1 source=$2 title=$3
info=$(pdfinfo "$pdf") || { echo "$pdf does not open as a PDF" >&2; exit 1; }
grep -qx "Title: *$title" <<<"$info" || { echo "$pdf: title is not \"$title\"" >&2; exit 1; }
# Compared without white space, since lines wrap anywhere in Chinese; ligatures spelt out.
text=$(pdftotext -enc UTF-8 "$pdf" - | sed 's/ﬁ/fi/g; s/ﬂ/fl/g' | tr -d '[:space:]')
headings=0
missing=0
while IFS= read -r heading; do
    headings=$((headings + 1))
    if [[ "$text" != *"$(tr -d '[:space:]' <<<"$heading")"* ]]; then
        echo "$pdf lacks the heading \"$heading\"" >&2
        missing=$((missing + 1))
    fi
done < <(sed -n 's/^# //p' "$source")
[ "$headings" -gt 0 ] || { echo "$source has no top-level heading" >&2; exit 1; }
[ "$missing" -eq 0 ]
echo "$pdf: $headings headings"
