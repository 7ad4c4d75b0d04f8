#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# The letterhead's text blocks through zeilwerk-cli: JSON to the design file and back in any
# script, values refused with their key, and a rendered PDF that holds the texts as text
# (vectors), not as pictures.
#   text_blocks.sh ZEILWERK-CLI
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/letter.json" <<'JSON'
{
  "Edit1": "Fußzeile der klassischen Art",
  "TextBlocks": [
    {"Text": "Anna Kowalska\nul. Źródlana 5, Łódź", "Align": "Center",
     "Font": {"Name": "Liberation Serif", "Size": 16, "Bold": true}, "LineSpacing": 1.2},
    {"Text": "Γιώργος Παπαδόπουλος", "Position": "FromTop", "DistanceMm": 40, "Align": "Right",
     "Font": {"Italic": true, "Color": 8388608}},
    {"Text": "Иван Петров · Москва", "Position": "Foot", "Font": {"Size": 9}}
  ]
}
JSON
"$cli" convert "$work/letter.json" "$work/letter.zwk"
"$cli" show "$work/letter.zwk" >"$work/shown.json"
python3 - "$work/shown.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
blocks = d["TextBlocks"]
assert [b["Text"] for b in blocks] == [
    "Anna Kowalska\nul. Źródlana 5, Łódź", "Γιώργος Παπαδόπουλος", "Иван Петров · Москва"], blocks
assert blocks[0]["Align"] == "Center" and blocks[0]["Font"]["Bold"] is True
assert blocks[0]["Font"]["Name"] == "Liberation Serif" and blocks[0]["LineSpacing"] == 1.2
assert blocks[1]["Position"] == "FromTop" and blocks[1]["DistanceMm"] == 40.0
assert blocks[1]["Font"]["Italic"] is True and blocks[1]["Font"]["Color"] == 8388608
# Keys not given take a new block's values.
assert blocks[2]["Position"] == "Foot" and blocks[2]["Font"]["Name"] == "Arial"
assert blocks[2]["Align"] == "Left" and blocks[2]["LineSpacing"] == 1.0
assert d["Edit1"] == "Fußzeile der klassischen Art"
PY
# Once more round: the same file.
"$cli" convert "$work/shown.json" "$work/again.zwk"
cmp -s "$work/letter.zwk" "$work/again.zwk" || fail "the JSON round trip changed the file"
# A design without blocks has no key and keeps the classic file.
printf '{"TextBlocks": []}\n' >"$work/none.json"
printf '{}\n' >"$work/classic.json"
"$cli" convert "$work/none.json" "$work/none.zwk"
"$cli" convert "$work/classic.json" "$work/classic.zwk"
cmp -s "$work/none.zwk" "$work/classic.zwk" || fail "no blocks is not the classic file"
! grep -q TextBlocks <("$cli" show "$work/none.zwk") || fail "a design without blocks shows the key"
echo "round trip: 3 blocks in Polish, Greek and Cyrillic, the classic file without blocks"

# Wrong values are refused with their key, and nothing is written.
refused() {  # JSON KEY
  printf '%s\n' "$1" >"$work/bad.json"
  rm -f "$work/bad.zwk"
  local rc=0 err
  err=$("$cli" convert "$work/bad.json" "$work/bad.zwk" 2>&1) || rc=$?
  [ $rc -eq 1 ] || fail "$1: exit $rc, not 1"
  grep -qF "'$2'" <<<"$err" || fail "$1: the message does not name '$2': $err"
  [ ! -e "$work/bad.zwk" ] || fail "$1: a file was written"
}
refused '{"TextBlocks": {}}' TextBlocks
refused '{"TextBlocks": [1]}' 'TextBlocks[0]'
refused '{"TextBlocks": [{"Align": "Middle"}]}' 'TextBlocks[0].Align'
refused '{"TextBlocks": [{"Position": 2}]}' 'TextBlocks[0].Position'
refused '{"TextBlocks": [{}, {"DistanceMm": 1001}]}' 'TextBlocks[1].DistanceMm'
refused '{"TextBlocks": [{"LineSpacing": 0.4}]}' 'TextBlocks[0].LineSpacing'
refused '{"TextBlocks": [{"Font": {"Size": 0}}]}' 'TextBlocks[0].Font.Size'
refused '{"TextBlocks": [{"Font": {"Color": 16777216}}]}' 'TextBlocks[0].Font.Color'
refused '{"TextBlocks": [{"Font": {"Bold": 1}}]}' 'TextBlocks[0].Font.Bold'
refused '{"TextBlocks": [{"Colour": 1}]}' 'TextBlocks[0].Colour'
many=$(python3 -c 'import json; print(json.dumps({"TextBlocks": [{}] * 17}))')
refused "$many" TextBlocks
long=$(python3 -c 'import json; print(json.dumps({"TextBlocks": [{"Text": "x" * 2049}]}))')
refused "$long" 'TextBlocks[0].Text'
echo "refusals: 12 wrong values named by their key, nothing written"

# In a PDF the texts are text in embedded fonts, in every script.
if command -v pdftotext >/dev/null && command -v pdffonts >/dev/null; then
  python3 -c 'import struct,sys; sys.stdout.buffer.write(struct.pack("<4d", 0, 0, 100, 100))' \
    >"$work/plain.dat"
  "$cli" render "$work/letter.zwk" --calibration "$work/plain.dat" -o "$work/letter.pdf"
  text=$(pdftotext "$work/letter.pdf" -)
  for part in "Anna Kowalska" "Źródlana 5, Łódź" "Γιώργος Παπαδόπουλος" "Иван Петров" \
    "Fußzeile der klassischen Art"; do
    grep -qF "$part" <<<"$text" || fail "the PDF does not hold '$part' as text: $text"
  done
  pdfimages -list "$work/letter.pdf" | awk 'NR > 2 {found = 1} END {exit found}' ||
    fail "the PDF holds pictures"
  pdffonts "$work/letter.pdf" | grep -q "Serif.*Bold\|Bold.*Serif" ||
    fail "the bold serif face is not in the PDF: $(pdffonts "$work/letter.pdf")"
  echo "PDF: every text is text, the bold serif face embedded, no pictures"
fi
echo PASS
