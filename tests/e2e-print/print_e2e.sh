#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the New design on a real cups-pdf queue through zeilwerk-cli print (3 copies) and
# through the main window's Print handler (2 copies), then checks each job's name, copies and
# page count with ipptool and the position of the lines in the PDF cups-pdf wrote; and what the
# queue is handed: copies as pages (cups-pdf makes none itself), pictures as their pixels, a
# transparent logo over the white page. print_queue_copies.sh has a queue that makes copies.
#   print_e2e.sh ZEILWERK-CLI E2E-PRINT-WINDOW TOOLS-DIR
# Exit 77 (skipped) when not root.
set -euo pipefail
cli=$1
window=$2
tools=$3
here=$(cd "$(dirname "$0")" && pwd)
queue=ZeilwerkPDF
uri=ipp://localhost/printers/$queue
dpi=150  # the resolution the PDFs are rasterised at

for tool in ipptool pdftoppm pdfinfo pdfimages python3 convert compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$here/cups-session.sh"
start_cups_session "$tools"
# A scheduler that was running before is left as it was found, queue and all.
cleanup() {
  [ "$already_running" = yes ] || "$tools/cups-env.sh" stop "$pid"
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

jobs() { ipptool -c "$uri" "$here/get-jobs.test" | tail -n +2; }
last_id=$(jobs | cut -d, -f1 | sort -n | tail -1)
last_id=${last_id:-0}

# The uncalibrated printer, as the window starts without options.dat.
python3 -c 'import struct,sys; sys.stdout.buffer.write(struct.pack("<4d", 0, 0, 100, 100))' \
  >"$work/plain.dat"

# An unknown queue is a failure, a wrong call a usage error; neither prints.
expect_exit() {  # CODE ARGS...
  local want=$1 rc=0
  shift
  "$cli" print "$@" >/dev/null 2>&1 || rc=$?
  [ $rc -eq "$want" ] || { echo "FAIL: zeilwerk-cli print $* exited $rc, not $want"; exit 1; }
}
expect_exit 1 --new --printer NoSuchQueue
expect_exit 2 --new --copies 0
expect_exit 2

cli_out=$("$cli" print --new --printer "$queue" --copies 3 --calibration "$work/plain.dat")
echo "zeilwerk-cli: $cli_out"
win_out=$("$window" "$queue" 2)
echo "window:       $win_out"
square_out=$("$window" "$queue" test-square)
echo "test square:  $square_out"
picture_out=$("$window" "$queue" picture)
echo "picture:      $picture_out"

# Wait until the four jobs have completed.
for _ in $(seq 120); do
  [ "$(jobs | awk -F, -v last="$last_id" '$1 > last' | wc -l)" -ge 4 ] && break
  sleep 0.5
done
mapfile -t done_jobs < <(jobs | awk -F, -v last="$last_id" '$1 > last' | sort -t, -k1,1n)
[ ${#done_jobs[@]} -eq 4 ] || { echo "FAIL: expected 4 completed jobs, got ${#done_jobs[@]}"; exit 1; }

# The PDF cups-pdf wrote for a job, once it is there.
job_pdf() {  # ID
  local pdf=""
  for _ in $(seq 40); do
    pdf=$(ls "$HOME"/PDF/*job_"$1".pdf 2>/dev/null | head -n1 || true)
    [ -n "$pdf" ] && break
    sleep 0.5
  done
  [ -n "$pdf" ] || { echo "FAIL: no PDF of job $1 in $HOME/PDF" >&2; exit 1; }
  echo "$pdf"
}

check_name_and_pages() {  # CSV-LINE NAME PAGES
  local id name pages sheets
  IFS=, read -r id name pages sheets <<<"$1"
  echo "job $id: name '$name', $pages pages"
  [ "$name" = "$2" ] || { echo "FAIL: job $id is named '$name', not '$2'"; exit 1; }
  [ "$pages" = "$3" ] || { echo "FAIL: job $id has $pages pages, not $3"; exit 1; }
}

# Printable area of a summary line: WIDTH HEIGHT RESOLUTION LEFT TOP (device pixels).
area_of() {
  sed -E 's/.*area ([0-9]+)x([0-9]+) px at ([0-9]+) dpi, at ([0-9]+),([0-9]+) px.*/\1 \2 \3 \4 \5/' <<<"$1"
}

# A one-page job whose page shows one box of colour: check where it lies on the sheet.
check_box() {  # CSV-LINE NAME SUMMARY KIND
  check_name_and_pages "$1" "$2" 1
  local id pdf w h res ox oy
  id=${1%%,*}
  pdf=$(job_pdf "$id")
  read -r w h res ox oy < <(area_of "$3")
  pdftoppm -r $dpi -aa no -aaVector no -f 1 -l 1 -singlefile "$pdf" "$work/box-$id"
  python3 "$here/check_box.py" "$4" "$work/box-$id.ppm" "$w" "$h" "$res" "$ox" "$oy" "$dpi"
}

# The copies job ID asks the printer for; 1 when it asks for none.
job_copies() {  # ID
  local copies
  copies=$(ipptool -c -d job="$1" "$uri" "$here/job-copies.test" | tail -n +2)
  echo "${copies:-1}"
}

check_job() {  # CSV-LINE COPIES SUMMARY
  local id
  # The scheduler counts a page for each copy it makes.
  check_name_and_pages "$1" Zeilwerk "$2"
  id=${1%%,*}

  # cups-pdf writes one file per job whatever copies it asks for: the copies are pages of the
  # job, and the job asks the queue for none.
  local copies
  copies=$(job_copies "$id")
  [ "$copies" = 1 ] || { echo "FAIL: job $id asks cups-pdf for $copies copies"; exit 1; }
  local pdf
  pdf=$(job_pdf "$id")
  local pdf_pages
  pdf_pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  [ "$pdf_pages" = "$2" ] || { echo "FAIL: $pdf has $pdf_pages pages, not $2"; exit 1; }

  # Where the lines must be: the composition of the printable area at the printer's
  # resolution, shifted by where the printable area lies on the sheet.
  local w h res ox oy
  read -r w h res ox oy < <(sed -E 's/.*area ([0-9]+)x([0-9]+) px at ([0-9]+) dpi, at ([0-9]+),([0-9]+) px.*/\1 \2 \3 \4 \5/' <<<"$3")
  "$cli" render --new --page "${w}x${h}" --dpi "$res" --calibration "$work/plain.dat" \
    -o "$work/expected-$id.pdf"
  pdftoppm -r $dpi -gray -aa no -aaVector no -f 1 -l 1 -singlefile "$work/expected-$id.pdf" \
    "$work/expected-$id"
  pdftoppm -r $dpi -gray -aa no -aaVector no -f 1 -l 1 -singlefile "$pdf" "$work/printed-$id"
  python3 "$here/check_lines.py" "$work/printed-$id.pgm" "$work/expected-$id.pgm" \
    $((ox * dpi / res)) $((oy * dpi / res))
}
check_job "${done_jobs[0]}" 3 "$cli_out"
check_job "${done_jobs[1]}" 2 "$win_out"
check_box "${done_jobs[2]}" "Trelmo Testdruck" "$square_out" square
check_box "${done_jobs[3]}" "Bildschatz Bild" "$picture_out" picture

# The window's job was printed after a page range had been chosen in the print dialog: the
# job asks for no range and no page set (and check_job found both copies).
ipptool -c -d job="${done_jobs[1]%%,*}" "$uri" "$here/job-attributes.test" >/dev/null ||
  { echo "FAIL: the window's job carries a page range or page set"; exit 1; }

# --- What the queue is handed, read from the scheduler's spool while the queue holds the jobs:
# copies of a merged page at the cost of one, and pictures as their pixels.
convert -size 200x150 plasma:fractal "$work/texture.png"
printf '{"FilenameEdit2": "%s", "LineMerge": "lmCombine"}' "$work/texture.png" >"$work/merged.json"
"$cli" convert "$work/merged.json" "$work/merged.zwk"
cupsdisable "$queue"
held_id() {  # the newest held job
  lpstat -o "$queue" | sed -nE "s/^$queue-([0-9]+) .*/\1/p" | sort -n | tail -1
}
held() {  # the newest held job's spool document
  printf '/var/spool/cups/d%05d-001' "$(held_id)"
}
"$cli" print "$work/merged.zwk" --printer "$queue" --copies 1 --calibration "$work/plain.dat" \
  2>/dev/null >/dev/null
one=$(held)
"$cli" print "$work/merged.zwk" --printer "$queue" --copies 20 --calibration "$work/plain.dat" \
  2>/dev/null >/dev/null
twenty=$(held)
twenty_copies=$(job_copies "$(held_id)")
"$window" "$queue" noise "$work/noise.png" >/dev/null
noise=$(held)
# A logo whose thirds are clear (stored black), half clear and opaque red, on a white page.
convert -size 20x20 'xc:rgba(0,0,0,0)' 'xc:rgba(255,0,0,0.5)' 'xc:rgb(255,0,0)' +append \
  "PNG32:$work/bands.png"
printf '{"FilenameEdit1": "%s", "PaperType": "ptNoLines", "LeftBorderLineCheck": false,
  "RightBorderLineCheck": false, "BreitEd": 6, "HochEd": 2, "SVerhCheck": false}' \
  "$work/bands.png" >"$work/bands.json"
"$cli" convert "$work/bands.json" "$work/bands.zwk"
"$cli" print "$work/bands.zwk" --printer "$queue" --copies 1 --calibration "$work/plain.dat" \
  2>/dev/null >/dev/null
bands=$(held)
cancel -a "$queue"
cupsenable "$queue"
for doc in "$one" "$twenty" "$noise" "$bands"; do
  [ -f "$doc" ] || { echo "FAIL: no spool document $doc"; exit 1; }
done
[ "$(pdfinfo "$twenty" | awk '/^Pages:/ {print $2}')" = 20 ] && [ "$twenty_copies" = 1 ] ||
  { echo "FAIL: the 20 copies for cups-pdf are not 20 pages of one job"; exit 1; }
size1=$(stat -c %s "$one")
size20=$(stat -c %s "$twenty")
echo "merged page: 1 copy $size1 bytes, 20 copies $size20 bytes"
[ $((size20 * 2)) -le $((size1 * 3)) ] ||
  { echo "FAIL: 20 copies take more than 1.5 times the size of one"; exit 1; }
mkdir "$work/images"
pdfimages -png "$noise" "$work/images/noise"
mapfile -t images < <(ls "$work/images")
[ ${#images[@]} -eq 1 ] || { echo "FAIL: expected 1 picture in the job, got ${#images[@]}"; exit 1; }
differing=$(compare -metric AE "$work/noise.png" "$work/images/${images[0]}" null: 2>&1 || true)
[ "$differing" = 0 ] || { echo "FAIL: $differing pixels of the picture changed on the way"; exit 1; }
# The logo's clear third shows the white page, its half-clear third pink, not black.
pdftoppm -r 100 -singlefile "$bands" "$work/bands"
python3 - "$work/bands.ppm" <<'PY' || { echo "FAIL: the transparent logo printed wrong"; exit 1; }
import sys
data = open(sys.argv[1], "rb").read()
magic, w, h, _, px = data.split(maxsplit=4)
w, h = int(w), int(h)
at = lambda x, y: tuple(px[3 * (y * w + x): 3 * (y * w + x) + 3])
red = [(x, y) for y in range(h) for x in range(w) if at(x, y)[0] >= 250 and max(at(x, y)[1:]) <= 5]
assert red, "no opaque red third"
left, right = min(x for x, _ in red), max(x for x, _ in red)
top, bottom = min(y for _, y in red), max(y for _, y in red)
third, y = right - left + 1, (top + bottom) // 2
clear, half = at(left - third * 3 // 2, y), at(left - third // 2, y)
print("logo thirds:", clear, half, at((left + right) // 2, y))
assert all(c >= 253 for c in clear), clear
assert half[0] >= 253 and all(abs(c - 127) <= 3 for c in half[1:]), half
PY
echo "PASS"
