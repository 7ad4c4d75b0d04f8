#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints each example ruling (docs/examples/rulings) from the main window on a real cups-pdf
# queue, then checks that the PDF cups-pdf wrote shows the page zeilwerk-cli render composes
# for the printer's printable area, and that the lines stayed vectors. Other jobs arrive on the
# queue meanwhile; each print is read by its own job id once its file is whole.
#   print_rulings.sh ZEILWERK-CLI E2E-PRINT-WINDOW TOOLS-DIR EXAMPLES-DIR
# Exit 77 (skipped) when not root.
set -euo pipefail
cli=$1
window=$2
tools=$3
examples=$4
here=$(cd "$(dirname "$0")" && pwd)
queue=ZeilwerkPDF
uri=ipp://localhost/printers/$queue
dpi=150  # the resolution the PDFs are rasterised at

for tool in ipptool pdfinfo pdftoppm pdfimages python3 lp; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$here/cups-session.sh"
start_cups_session "$tools"
others=""
cleanup() {
  [ -z "$others" ] || kill "$others" 2>/dev/null || true
  [ "$already_running" = yes ] || "$tools/cups-env.sh" stop "$pid"
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Jobs an earlier test left waiting (a paused queue) would complete among these.
cancel -a "$queue" 2>/dev/null || true
write_plain_calibration "$work/plain.dat"

# Other jobs arrive on the queue all the while, as on a shared printer: each print is found by
# its own job id, and read only once cups-pdf has written it whole.
"$cli" render --new -o "$work/other.pdf"
(
  while :; do
    lp -d "$queue" -t "another user's job" "$work/other.pdf" >/dev/null 2>&1 || true
    sleep 2
  done
) &
others=$!

count=0
for json in "$examples"/*.json; do
  name=$(basename "$json" .json)
  design="$work/$name.zwk"
  "$cli" convert "$json" "$design"
  touch "$work/before-$name"
  sleep 1  # the file system's clock may count whole seconds
  out=$("$window" "$queue" design "$design")
  id=$(job_of "$out")
  [ -n "$id" ] || { echo "FAIL: $name: no job id in: $out"; exit 1; }
  pdf=$(complete_job_pdf "$uri" "$id" "$work/before-$name")
  # Vectors: no picture in the job (the examples have no logo and no texture).
  images=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
  [ "$images" = 0 ] || { echo "FAIL: $name: $images pictures in the printed PDF"; exit 1; }

  read -r w h res ox oy < <(sed -E 's/.*area ([0-9]+)x([0-9]+) px at ([0-9]+) dpi, at ([0-9]+),([0-9]+) px.*/\1 \2 \3 \4 \5/' <<<"$out")
  "$cli" render "$design" --page "${w}x${h}" --dpi "$res" --calibration "$work/plain.dat" \
    -o "$work/expected-$name.pdf"
  pdftoppm -r $dpi -gray -aa no -aaVector no -f 1 -l 1 -singlefile "$work/expected-$name.pdf" \
    "$work/expected-$name"
  pdftoppm -r $dpi -gray -aa no -aaVector no -f 1 -l 1 -singlefile "$pdf" "$work/printed-$name"
  echo -n "$name: "
  python3 "$here/check_same_page.py" "$work/printed-$name.pgm" "$work/expected-$name.pgm" \
    $((ox * dpi / res)) $((oy * dpi / res))
  count=$((count + 1))
done
[ "$count" -ge 6 ] || { echo "FAIL: only $count rulings printed"; exit 1; }
echo "PASS"
