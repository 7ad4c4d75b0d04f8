#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Print failures on a real CUPS scheduler, through zeilwerk-cli print and the windows' three
# prints: a queue that rejects jobs and a paused queue (each with the administrator's reason),
# a failed start followed by a good print, a queue deleted after it was chosen and one deleted
# while the page is composed, a full temporary folder, a scheduler that went away, no default
# queue.
#   print_failures.sh ZEILWERK-CLI E2E-PRINT-WINDOW TOOLS-DIR
# Exit 77 (skipped) when not root.
set -euo pipefail
cli=$1
window=$2
tools=$3
queue=ZeilwerkPDF

command -v ipptool >/dev/null || { echo "skipped: ipptool is not installed"; exit 77; }

source "$(cd "$(dirname "$0")" && pwd)/cups-session.sh"
start_cups_session "$tools"
cleanup() {
  if [ "$already_running" = yes ]; then
    # Leave the scheduler as it was found: running, with the test queue usable.
    lpstat -r 2>/dev/null | grep -q "is running" || "$tools/cups-env.sh" start >/dev/null || true
    cupsaccept "$queue" 2>/dev/null || true
    cupsenable "$queue" 2>/dev/null || true
  else
    "$tools/cups-env.sh" stop "$pid"
  fi
  umount "$work/small-tmp" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Runs zeilwerk-cli print; sets rc, out and err.
cli_print() {
  rc=0
  "$cli" print "$@" >"$work/out" 2>"$work/err" || rc=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# The three prints of the windows must each show one box, all with the same words, holding
# the given text.
expect_three_boxes() {  # OUTPUT TEXT
  local boxes
  boxes=$(grep '^box: ' <<<"$1" || true)
  [ "$(wc -l <<<"$boxes")" -eq 3 ] || fail "expected 3 error boxes, got: $1"
  [ "$(sort -u <<<"$boxes" | wc -l)" -eq 1 ] || fail "the three prints worded the failure differently: $boxes"
  grep -qF "$2" <<<"$boxes" || fail "the boxes do not say '$2': $boxes"
  echo "window: $(head -n1 <<<"$boxes")"
}

jobs_total() { lpstat -W all -o "$queue" 2>/dev/null | wc -l; }

# --- A queue that rejects jobs: refused by the CLI and by each print of the windows.
# The reason carries a terminal's control sequence, which the CLI must not pass on raw.
cupsreject -r $'Wartung bis Montag\e[2J' "$queue"
before=$(jobs_total)
cli_print --new --printer "$queue"
[ "$rc" -eq 1 ] || fail "print on a rejecting queue exited $rc, not 1 ($out / $err)"
grep -q "not accepting jobs" <<<"$err" || fail "no reason on stderr: $err"
grep -qF 'Wartung bis Montag\x1B[2J' <<<"$err" || fail "the administrator's reason is not told: $err"
if grep -q $'\e' <<<"$err"; then fail "a control character reached the terminal: $err"; fi
[ -z "$out" ] || fail "a success line for a refused job: $out"
echo "cli: $err"
boxes=$("$window" "$queue" all-three)
expect_three_boxes "$boxes" "nimmt keine Druckaufträge an"
expect_three_boxes "$boxes" "Meldung des Drucksystems: Wartung bis Montag"
[ "$(jobs_total)" -eq "$before" ] || fail "a refused print left a job in the queue"
cupsaccept "$queue"

# --- A print that cannot start, then a good one in the same program run.
"$window" "$queue" fail-then-print || fail "the print after a failed start did not succeed"

# --- A paused queue is no error: the job waits, and the CLI says so.
# Once the earlier job is done: its end would set the queue's message anew.
for _ in $(seq 120); do
  [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
  sleep 0.5
done
cupsdisable -r "Papierstau in Fach 2" "$queue"
cli_print --new --printer "$queue"
[ "$rc" -eq 0 ] || fail "print on a paused queue exited $rc ($err)"
grep -q "paused" <<<"$err" || fail "the paused queue was not mentioned: $err"
grep -qF "Papierstau in Fach 2" <<<"$err" || fail "the reason for the pause is not told: $err"
job=$(sed -nE 's/.*, job ([0-9]+)$/\1/p' <<<"$out")
[ -n "$job" ] || fail "no job id in: $out"
lpstat -o "$queue" | grep -q "^$queue-$job " || fail "job $job is not waiting in the queue"
echo "paused: $out / $err"
boxes=$("$window" "$queue" all-three)
expect_three_boxes "$boxes" "Der Drucker ist angehalten"
expect_three_boxes "$boxes" "Meldung des Drucksystems: Papierstau in Fach 2"
cupsenable "$queue"

# --- The queue deleted after it was chosen; then the scheduler gone after it was chosen.
lpadmin -p ZeilwerkGone -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
expect_three_boxes "$("$window" ZeilwerkGone all-three lpadmin -x ZeilwerkGone)" \
  "gibt es nicht mehr"
cli_print --new --printer ZeilwerkGone
[ "$rc" -eq 1 ] && grep -q "does not exist" <<<"$err" || fail "deleted queue: exit $rc, $err"
# Deleted after the queue was checked, while the first print's page is composed: it is gone,
# not a scheduler out of reach.
lpadmin -p ZeilwerkGone -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
expect_three_boxes "$("$window" ZeilwerkGone all-three-composing lpadmin -x ZeilwerkGone)" \
  "gibt es nicht mehr"

# --- A full temporary folder: the print file does not fit, nothing is handed over, and the
# message names the full disk.
small=$work/small-tmp
mkdir "$small"
if command -v convert >/dev/null && mount -t tmpfs -o size=1m tmpfs "$small" 2>/dev/null; then
  # A merged page: composed in raster bands, its print file is larger than the folder.
  convert -size 200x150 plasma:fractal "$work/texture.png"
  printf '{"FilenameEdit2": "%s", "LineMerge": "lmCombine"}' "$work/texture.png" >"$work/merged.json"
  "$cli" convert "$work/merged.json" "$work/merged.zwk"
  before=$(jobs_total)
  export TMPDIR=$small
  cli_print "$work/merged.zwk" --printer "$queue"
  # The window's three prints are smaller: the folder is filled up for them.
  cat /dev/zero >"$small/fill" 2>/dev/null || true
  boxes=$("$window" "$queue" all-three)
  unset TMPDIR
  leftover=$(ls -A "$small")
  umount "$small"
  [ "$rc" -eq 1 ] || fail "print with a full temporary folder exited $rc ($out / $err)"
  grep -qF "could not be written in '$small': the disk is full" <<<"$err" ||
    fail "the full disk is not named: $err"
  [ -z "$out" ] || fail "a success line for a print that was not handed over: $out"
  echo "full temporary folder: $err"
  expect_three_boxes "$boxes" "Die Druckdatei konnte nicht in \"$small\" geschrieben werden: Der Datenträger ist voll."
  [ "$(jobs_total)" -eq "$before" ] || fail "a print file that did not fit was handed over"
  [ "$leftover" = fill ] || fail "left in the temporary folder: $leftover"
else
  echo "SKIP: full temporary folder: no tmpfs could be mounted (needs root) or no ImageMagick convert"
fi

if [ "$already_running" = no ]; then
  # --- No default queue: the test queue was the only one.
  lpadmin -x "$queue"
  cli_print --new
  [ "$rc" -eq 1 ] && grep -q "no default print queue" <<<"$err" ||
    fail "without a default queue: exit $rc, $err"
  echo "no default queue: $err"
  pid=$("$tools/cups-env.sh" start)

  # --- The scheduler gone after the printer was chosen.
  expect_three_boxes "$("$window" "$queue" all-three "$tools/cups-env.sh" stop "$pid")" \
    "Druckdienst des Systems ist nicht erreichbar"
  cli_print --new --printer "$queue"
  [ "$rc" -eq 1 ] && grep -q "cannot be reached" <<<"$err" || fail "no scheduler: exit $rc, $err"
  echo "no scheduler: $err"
fi
echo "PASS"
