#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# A design double-clicked in a file manager: the program installed (cmake --install into a
# root of the test's own), its desktop entry and design-file type registered as a package
# does, then xdg-open on a .zwk starts the installed program on that file. Run inside
# x-session.sh. Arguments: the build folder, a design file whose pictures are all there (none),
# a design file whose pictures are missing.
set -euo pipefail
build=$1
design=$2
without_pictures=$3
for tool in xdg-open mimetype update-mime-database update-desktop-database; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
update-mime-database "$root/usr/share/mime" 2>/dev/null
update-desktop-database "$root/usr/share/applications"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_DATA_DIRS="$root/usr/share" PATH="$root/usr/bin:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
mkdir -p "$HOME/Dokumente mit Leerzeichen"
good="$HOME/Dokumente mit Leerzeichen/Brief papier.zwk"
bad="$HOME/kaputt.zwk"
lacking="$HOME/ohne Bilder.zwk"
cp "$design" "$good"
cp "$without_pictures" "$lacking"
printf 'kein Entwurf' >"$bad"

type=$(xdg-mime query filetype "$good")
[ "$type" = "application/x-zeilwerk-design" ] || { echo "file type: $type"; exit 1; }
handler=$(xdg-mime query default application/x-zeilwerk-design)
[ "$handler" = "com.example.Zeilwerk.desktop" ] || { echo "default program: '$handler'"; exit 1; }

# The window ids of the program's windows (wmctrl -l -p: id, desktop, pid, host, title).
windows_of() { wmctrl -l -p | awk -v pid="$1" '$3 == pid'; }
wait_for_title() {  # pid title
  for _ in $(seq 200); do
    windows_of "$1" | sed -E 's/^([^ ]+ +){4}//' | grep -qxF "$2" && return 0
    sleep 0.05
  done
  echo "no window \"$2\" of process $1; it has:"; windows_of "$1"; return 1
}
started_pid() {  # the installed program started since
  for _ in $(seq 200); do
    p=$(pgrep -n -f "^$root/usr/bin/zeilwerk " || true)
    [ -n "$p" ] && { echo "$p"; return 0; }
    sleep 0.05
  done
  return 1
}

# A design that opens: the main window, and no message.
xdg-open "$good" &
pids+=($!)
pid=$(started_pid) || { echo "xdg-open did not start the installed program"; exit 1; }
pids+=("$pid")
args=$(tr '\0' '\n' <"/proc/$pid/cmdline")
expected=$(printf '%s\n%s' "$root/usr/bin/zeilwerk" "$good")
[ "$args" = "$expected" ] || { echo "started as:"; echo "$args"; exit 1; }
wait_for_title "$pid" "Velmora Zeilwerk-Drucker 1.1"
sleep 0.5
count=$(windows_of "$pid" | wc -l)
[ "$count" -eq 1 ] || { echo "a design that opens showed more:"; windows_of "$pid"; exit 1; }
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done

# A design whose pictures are gone opens all the same: beside the main window one notice names
# them (a box without a title of its own shows the application's).
xdg-open "$lacking" &
pids+=($!)
pid=$(started_pid) || { echo "xdg-open did not start the installed program"; exit 1; }
pids+=("$pid")
wait_for_title "$pid" "Velmora Zeilwerk-Drucker 1.1"
wait_for_title "$pid" "Zeilwerk-Drucker 1.0"
sleep 0.5
count=$(windows_of "$pid" | wc -l)
[ "$count" -eq 2 ] || { echo "a design without its pictures showed:"; windows_of "$pid"; exit 1; }
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done

# A file that is no design: the program says so as Öffnen... does, in its error box.
xdg-open "$bad" &
pids+=($!)
pid=$(started_pid) || { echo "xdg-open did not start the installed program"; exit 1; }
pids+=("$pid")
wait_for_title "$pid" "Zeilwerk-Drucker 1.0"
echo "xdg-open started the installed program on the design; a broken file shows the error box"
