#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a desktop of its own: an Xvfb display with a window manager (openbox), so
# that window titles are what a user's task bar and title bars show. Exits 77 (skipped) when a
# tool is missing.
set -euo pipefail
for tool in Xvfb openbox wmctrl xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
session=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$session"
}
trap cleanup EXIT
# Xvfb picks a free display number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
[ -s "$session/display" ] || { echo "Xvfb did not start"; cat "$session/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$session/display")"
HOME="$session" openbox --sm-disable >"$session/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "the window manager did not start"; cat "$session/wm.log"; exit 1; }
export QT_QPA_PLATFORM=xcb
"$@"
