#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a design on a paper of its own (A5 landscape) on a real cups-pdf queue, from the main
# window and through zeilwerk-cli print, and checks what the scheduler holds: the job asks for
# A5, cups-pdf writes an A5 sheet, and the sheet turned back to landscape shows the page that
# zeilwerk-cli render composes. Then a queue that offers A4 alone must refuse the design in
# zeilwerk-cli and take no job.
#   print_paper.sh ZEILWERK-CLI E2E-PRINT-WINDOW TOOLS-DIR DESIGN.json
# Exit 77 (skipped) when not root.
set -euo pipefail
cli=$1
window=$2
tools=$3
json=$4
here=$(cd "$(dirname "$0")" && pwd)
queue=ZeilwerkPDF
narrow=ZeilwerkA4Only
uri=ipp://localhost/printers/$queue
dpi=150  # the resolution the PDFs are rasterised at

for tool in ipptool pdftoppm pdfinfo convert python3 lpadmin; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$here/cups-session.sh"
start_cups_session "$tools"
cleanup() {
  lpadmin -x "$narrow" 2>/dev/null || true
  [ "$already_running" = yes ] || "$tools/cups-env.sh" stop "$pid"
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

cancel -a "$queue" 2>/dev/null || true
write_plain_calibration "$work/plain.dat"
design="$work/a5-landscape.zwk"
"$cli" convert "$json" "$design"


# The page size of a PDF in points: WIDTH HEIGHT.
pdf_size() { pdfinfo "$1" | sed -n -E 's/^Page size: *([0-9.]+) x ([0-9.]+) pts.*/\1 \2/p'; }

# Runs one print (the command's output names the printable area and its place on the sheet)
# and checks the job it made.
check_print() {  # NAME COMMAND...
  local name=$1 out id last_id pdf
  shift
  last_id=$(last_job_id "$uri")
  touch "$work/before-$name"
  sleep 1  # the file system's clock may count whole seconds
  out=$("$@")
  echo "$name: $out"
  id=$(wait_new_job "$uri" "$last_id" "$name")

  media=$(ipptool -t -v -d job="$id" "$uri" "$here/job-media.test" |
    sed -n 's/.*media (keyword) = //p' | head -n1)
  [ "$media" = A5 ] || { echo "FAIL: $name: the job asks for media '$media', not A5"; exit 1; }
  pdf=$(new_job_pdf "$id" "$work/before-$name")
  size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
  echo "$name: $media, $size"
  case $size in
    "421 x 595 pts"* | "420 x 595 pts"*) ;;
    *) echo "FAIL: $name: cups-pdf wrote a sheet of $size, not A5"; exit 1 ;;
  esac

  # The landscape page lies turned on the portrait sheet, its top at the sheet's left edge.
  read -r w h res ox oy < <(sed -E 's/.*area ([0-9]+)x([0-9]+) px at ([0-9]+) dpi, at ([0-9]+),([0-9]+) px.*/\1 \2 \3 \4 \5/' <<<"$out")
  [ "$w" -gt "$h" ] || { echo "FAIL: $name: a printable area of ${w}x$h is not landscape"; exit 1; }
  "$cli" render "$design" --page "${w}x${h}" --dpi "$res" --calibration "$work/plain.dat" \
    -o "$work/expected-$name.pdf"
  pdftoppm -r $dpi -gray -aa no -aaVector no -singlefile "$work/expected-$name.pdf" \
    "$work/expected-$name"
  pdftoppm -r $dpi -gray -aa no -aaVector no -singlefile "$pdf" "$work/printed-$name"
  convert "$work/printed-$name.pgm" -rotate 90 "$work/turned-$name.pgm"
  # cups-pdf's sheet is A5 in whole points, a little larger than the design's sheet (A5,
  # 595.276 x 419.528 pt in landscape), which the print system centres on it.
  read -r dx dy < <(python3 -c '
import sys
ox, oy, res, dpi, pw, ph, sw, sh = map(float, sys.argv[1:])
print(round(ox * dpi / res + (ph - sw) / 2 * dpi / 72), round(oy * dpi / res + (pw - sh) / 2 * dpi / 72))
' "$ox" "$oy" "$res" "$dpi" $(pdf_size "$pdf") 595.276 419.528)
  echo -n "$name: "
  python3 "$here/check_same_page.py" "$work/turned-$name.pgm" "$work/expected-$name.pgm" "$dx" "$dy"
}

check_print window "$window" "$queue" design "$design"
check_print cli "$cli" print "$design" --printer "$queue" --calibration "$work/plain.dat"

# A queue offering A4 alone, without custom sizes: cups-pdf's description less the rest.
awk '
  /^\*(MaxMediaWidth|MaxMediaHeight|ParamCustomPageSize|NonUIOrderDependency:.*CustomPageSize)/ {next}
  /^\*CustomPageSize/ {skip=1}
  skip { if (/^\*End/) skip=0; next }
  /^\*(PageSize|PageRegion|ImageableArea|PaperDimension) / && !/^\*[A-Za-z]+ A4\// {next}
  {print}
' /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$work/a4-only.ppd"
lpadmin -p "$narrow" -E -v cups-pdf:/ -P "$work/a4-only.ppd"
before=$(lpstat -W all -o "$narrow" 2>/dev/null | wc -l)
rc=0
err=$("$cli" print "$design" --printer "$narrow" 2>&1 >/dev/null) || rc=$?
echo "A4 only: exit $rc: $err"
[ $rc -eq 1 ] || { echo "FAIL: printing A5 on an A4-only queue exited $rc, not 1"; exit 1; }
grep -q "$narrow.*A5 (148 x 210 mm) in landscape" <<<"$err" ||
  { echo "FAIL: the refusal does not name the queue and the paper"; exit 1; }
after=$(lpstat -W all -o "$narrow" 2>/dev/null | wc -l)
[ "$after" = "$before" ] || { echo "FAIL: the refused print left a job"; exit 1; }
# A classic design prints on the queue's own A4.
"$cli" print --new --printer "$narrow" >/dev/null
echo "PASS"
