#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Two cups-pdf queues with different calibrations, in an installed program's configuration
# folder: the window's preview follows the current printer, and a design printed from the
# window and through zeilwerk-cli print on each queue comes out at that queue's scale, the
# page zeilwerk-cli render composes with the same calibration. An earlier options.dat stays
# for printers without one of their own and is not touched.
#   print_calibration.sh ZEILWERK-CLI E2E-PRINT-WINDOW TOOLS-DIR
# Exit 77 (skipped) when not root.
set -euo pipefail
cli=$1
window=$2
tools=$3
here=$(cd "$(dirname "$0")" && pwd)
first=ZeilwerkPDF
second=ZeilwerkPDF2
dpi=150  # the resolution the PDFs are rasterised at

for tool in ipptool pdftoppm pdfinfo compare python3 lpadmin; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$here/cups-session.sh"
start_cups_session "$tools"
mounted=""
cleanup() {
  [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
  lpadmin -x "$second" 2>/dev/null || true
  [ "$already_running" = yes ] || "$tools/cups-env.sh" stop "$pid"
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

lpadmin -p "$second" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
cancel -a "$first" 2>/dev/null || true

# The calibrations, as the calibration dialog of an installed program keeps them.
export XDG_CONFIG_HOME=$work/config
folder=$XDG_CONFIG_HOME/zeilwerk
mkdir -p "$folder/printers"
write_calibration "$folder/options.dat" 0 0 90 90
write_calibration "$work/$first.dat" 1.5 0 98 102
write_calibration "$work/$second.dat" 0 2 104 95
cp "$work/$first.dat" "$folder/printers/queue-$first.dat"
cp "$work/$second.dat" "$folder/printers/queue-$second.dat"
cp "$folder/options.dat" "$work/options-before.dat"

# The New design: ruled lines and two margin lines show the scale both ways, and no text, whose
# glyphs the print system rasterises in its own way.
design=$work/new.zwk
printf '{}\n' >"$work/new.json"
"$cli" convert "$work/new.json" "$design"

# The printable area a print reported: WIDTH HEIGHT DPI LEFT TOP.
area_of() {  # REPORT-FILE
  tail -n1 "$1" |
    sed -E 's/.*area ([0-9]+)x([0-9]+) px at ([0-9]+) dpi, at ([0-9]+),([0-9]+) px.*/\1 \2 \3 \4 \5/'
}

# Checks the sheet of job ID (made after MARKER) against the page zeilwerk-cli render composes
# with CALIBRATION-FILE; exit 1 when it differs.
same_page() {  # NAME ID MARKER CALIBRATION-FILE REPORT-FILE
  local name=$1 pdf w h res ox oy
  pdf=$(new_job_pdf "$2" "$3")
  read -r w h res ox oy < <(area_of "$5")
  "$cli" render "$design" --page "${w}x${h}" --dpi "$res" --calibration "$4" \
    -o "$work/expected-$name.pdf"
  pdftoppm -r $dpi -gray -aa no -aaVector no -singlefile "$work/expected-$name.pdf" \
    "$work/expected-$name"
  pdftoppm -r $dpi -gray -aa no -aaVector no -singlefile "$pdf" "$work/printed-$name"
  python3 "$here/check_same_page.py" "$work/printed-$name.pgm" "$work/expected-$name.pgm" \
    $(((ox * dpi * 2 + res) / (res * 2))) $(((oy * dpi * 2 + res) / (res * 2)))
}

# A print through COMMAND on QUEUE: its sheet must be the page of QUEUE's calibration and not
# the page of OTHER's.
check_print() {  # NAME QUEUE OTHER COMMAND...
  local name=$1 queue=$2 other=$3 uri last id
  shift 3
  uri=ipp://localhost/printers/$queue
  last=$(last_job_id "$uri")
  touch "$work/before-$name"
  sleep 1  # the file system's clock may count whole seconds
  "$@" >"$work/$name.out"
  cat "$work/$name.out"
  id=$(wait_new_job "$uri" "$last" "$name")
  echo -n "$name on $queue, with $queue's calibration: "
  same_page "$name" "$id" "$work/before-$name" "$work/$queue.dat" "$work/$name.out"
  echo -n "$name on $queue, with $other's calibration: "
  if same_page "$name-other" "$id" "$work/before-$name" "$work/$other.dat" "$work/$name.out"; then
    echo "FAIL: $name: the sheet printed on $queue shows $other's scale as well"
    exit 1
  fi
}

# The window: the second queue current at start, then the first chosen in the Print dialog.
check_print window "$first" "$second" \
  "$window" "$first" calibrated "$design" "$second" "$work/preview"
grep -qx "calibration dialog: Kalibrierung für: $second" "$work/window.out" ||
  { echo "FAIL: the calibration dialog does not name the current printer $second"; exit 1; }

# Each preview shows its printer's calibration: the page zeilwerk-cli renders as the preview.
read -r w h res _ < <(area_of "$work/window.out")
for queue in "$second" "$first"; do
  "$cli" render "$design" --page "${w}x${h}" --dpi "$res" --preview 100@96 \
    --calibration "$work/$queue.dat" -o "$work/expected-preview-$queue.png"
  differ=$(compare -metric AE "$work/preview-$queue.png" "$work/expected-preview-$queue.png" \
    null: 2>&1) || true
  echo "preview with $queue current: $differ pixels differ from its calibration's page"
  [ "$differ" = 0 ] || { echo "FAIL: the preview does not follow $queue's calibration"; exit 1; }
done
differ=$(compare -metric AE "$work/preview-$first.png" "$work/preview-$second.png" null: 2>&1) ||
  true
[ "$differ" != 0 ] || { echo "FAIL: both printers' previews are the same"; exit 1; }

# zeilwerk-cli print: an installed copy (here: in a folder it cannot write to) reads the queue's
# calibration as the window keeps it.
ro=$work/installed
mkdir -p "$ro"
if mount -t tmpfs -o size=64m tmpfs "$ro" 2>/dev/null; then
  mounted=$ro
  cp "$cli" "$ro/zeilwerk-cli"
  mount -o remount,ro "$ro"
  check_print cli "$second" "$first" "$ro/zeilwerk-cli" print "$design" --printer "$second"
  # render takes a queue's calibration by name, and refuses a name it does not know.
  "$ro/zeilwerk-cli" render "$design" --printer "$second" --dpi 100 -o "$work/by-name.png"
  "$cli" render "$design" --calibration "$work/$second.dat" --dpi 100 -o "$work/by-file.png"
  cmp -s "$work/by-name.png" "$work/by-file.png" ||
    { echo "FAIL: render --printer $second does not use $second's calibration"; exit 1; }
  rc=0
  "$ro/zeilwerk-cli" render "$design" --printer NoSuchQueue -o "$work/none.png" 2>/dev/null ||
    rc=$?
  [ $rc -eq 1 ] || { echo "FAIL: render --printer with an unknown name exited $rc"; exit 1; }
  echo "cli: render --printer $second uses its calibration; an unknown name is refused"
else
  echo "note: no tmpfs could be mounted; zeilwerk-cli in an installed place is not tried"
fi

cmp -s "$folder/options.dat" "$work/options-before.dat" ||
  { echo "FAIL: options.dat was changed"; exit 1; }
echo "PASS"
