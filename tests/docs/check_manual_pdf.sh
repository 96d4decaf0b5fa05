#!/usr/bin/env bash
# A built manual opens as a PDF and carries its title; its text holds every top-level heading
# of its Markdown source (so a chapter lost in the conversion, or the wrong language, fails);
# its outline lists the contents page and every chapter, in order, each on a page; every page
# ends with its number; no chapter heading is the last line of a page; no letters are joined
# into ligatures; the text of every code block reads exactly as in the source; and every
# picture it shows exists and shows the window in the manual's language (the Chinese window's
# pictures are named NAME-cn.png).
# Usage: check_manual_pdf.sh MANUAL.pdf SOURCE.md "TITLE" "CONTENTS TITLE" en|cn
set -euo pipefail
pdf=$1 source=$2 title=$3 contents=$4 language=$5
failures=0
fail() {
    echo "$pdf: $*" >&2
    failures=$((failures + 1))
}
info=$(pdfinfo "$pdf") || { echo "$pdf does not open as a PDF" >&2; exit 1; }
grep -qx "Title: *$title" <<<"$info" || fail "title is not \"$title\""
pages=$(sed -n 's/^Pages: *//p' <<<"$info")

mapfile -t headings < <(sed -n 's/^# //p' "$source")
[ "${#headings[@]}" -gt 0 ] || { echo "$source has no top-level heading" >&2; exit 1; }
# Compared without white space, since lines wrap anywhere in Chinese.
text=$(pdftotext -enc UTF-8 "$pdf" - | tr -d '[:space:]')
for heading in "${headings[@]}"; do
    [[ "$text" == *"$(tr -d '[:space:]' <<<"$heading")"* ]] || fail "lacks the heading \"$heading\""
done
ligatures=$(pdftotext -enc UTF-8 "$pdf" - | { grep -o '[ﬀﬁﬂﬃﬄﬅﬆ]' || true; } | wc -l)
[ "$ligatures" -eq 0 ] || fail "$ligatures ligatures in its text"

outline=$(qpdf --json --json-key=outlines "$pdf" |
    jq -r '.outlines[] | "\(.title)|\(.destpageposfrom1 // "none")"')
expected=$(printf '%s\n' "$contents" "${headings[@]}")
[ "$(cut -d'|' -f1 <<<"$outline")" = "$expected" ] ||
    fail "its outline is not the contents and the chapters: $(tr '\n' ';' <<<"$outline")"
if grep -q '|none$' <<<"$outline"; then fail "an outline entry leads to no page"; fi

for ((page = 1; page <= pages; page++)); do
    mapfile -t lines < <(pdftotext -enc UTF-8 -layout -f "$page" -l "$page" "$pdf" - |
        sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^$')
    count=${#lines[@]}
    [ "$count" -gt 0 ] && [ "${lines[count - 1]}" = "$page" ] ||
        fail "page $page does not end with its number"
    if [ "$count" -gt 1 ]; then
        for heading in "$contents" "${headings[@]}"; do
            [ "${lines[count - 2]}" != "$heading" ] || fail "\"$heading\" stands alone at the foot of page $page"
        done
    fi
done

# Code blocks: indented by four spaces after a blank line, or between ``` fences.
layout=$'\n'$(pdftotext -enc UTF-8 -layout "$pdf" - | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')$'\n'
blocks=0
while IFS= read -r -d '' block; do
    blocks=$((blocks + 1))
    [[ "$layout" == *$'\n'"$block"$'\n'* ]] || fail "the code block \"$block\" does not read as in the source"
done < <(awk '
    function flush() { if (block != "") printf "%s%c", block, 0; block = "" }
    /^```/ { if (fenced) { flush(); fenced = 0 } else { flush(); fenced = 1 } blank = 0; next }
    fenced { block = block (block == "" ? "" : "\n") $0; next }
    /^    / && (blank || block != "") { sub(/^    /, ""); block = block (block == "" ? "" : "\n") $0; next }
    { flush(); blank = ($0 ~ /^[[:space:]]*$/) }
    END { flush() }' "$source")

mapfile -t pictures < <(grep -o '!\[[^]]*\]([^)]*)' "$source" | sed 's/.*(\(.*\))$/\1/')
for picture in "${pictures[@]}"; do
    [ -f "$(dirname "$source")/$picture" ] || fail "shows the picture $picture, which does not exist"
    if [ "$language" = cn ]; then
        [[ "$picture" == *-cn.png ]] || fail "shows the English window in $picture"
    else
        [[ "$picture" != *-cn.png ]] || fail "shows the Chinese window in $picture"
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "$pdf: ${#headings[@]} headings, $pages numbered pages, $blocks code blocks as in the source," \
    "${#pictures[@]} pictures of the window in its language"
