#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Copies made by the printer: on a queue of the generic PostScript driver that writes what the
# printer would receive to a file, 3 copies reach the printer as one page that asks for 3, and
# weigh what one copy does. A scheduler of its own (tools/cups-ps-file-queue.sh), beside the
# system's.
#   print_queue_copies.sh ZEILWERK-CLI TOOLS-DIR
# Exit 77 (skipped) when that scheduler cannot be started (not root, no cupsd, no driver).
set -uo pipefail
cli=$1
tools=$2
work=$(mktemp -d)
chmod 755 "$work"  # the driver's filters run as lp and must reach the scheduler's folders
fail() { echo "FAIL: $*" >&2; exit 1; }

pid=$(bash "$tools/cups-ps-file-queue.sh" start "$work/cups") || { rm -rf "$work"; exit 77; }
trap 'bash "$tools/cups-ps-file-queue.sh" stop "$work/cups" "$pid"; rm -rf "$work"' EXIT
export CUPS_SERVER=$work/cups/cups.sock XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
printer=$work/cups/out/printer.ps

# print COPIES: prints the New design and waits until the printer has it; its bytes in $work.
print() {
  "$cli" print --new --printer ZeilwerkPS --copies "$1" >"$work/out" 2>"$work/err" ||
    fail "print --copies $1: $(cat "$work/err")"
  grep -q "^ZeilwerkPS: $1 pages\{0,1\}," "$work/out" || fail "print --copies $1 says: $(cat "$work/out")"
  for _ in $(seq 300); do
    [ -z "$(lpstat -o ZeilwerkPS 2>/dev/null)" ] && break
    sleep 0.2
  done
  [ -z "$(lpstat -o ZeilwerkPS 2>/dev/null)" ] || fail "the job of $1 copies did not finish"
  cp "$printer" "$work/printer-$1.ps" || fail "the printer received nothing for $1 copies"
}

print 1
print 3
pages=$(grep -a -c '^%%Page:' "$work/printer-3.ps")
[ "$pages" = 1 ] || fail "3 copies reached the printer as $pages pages"
grep -aq '^%%Requirements: numcopies(3)' "$work/printer-3.ps" ||
  fail "the printer is not asked for 3 copies"
grep -aq 'numcopies' "$work/printer-1.ps" && fail "one copy asks the printer for copies"
one=$(stat -c %s "$work/printer-1.ps")
three=$(stat -c %s "$work/printer-3.ps")
echo "at the printer: 1 copy $one bytes, 3 copies $three bytes"
[ "$three" -le $((one + one / 10)) ] || fail "3 copies weigh $three bytes against $one for one"
echo "3 copies reach the printer as one page that asks for 3"
