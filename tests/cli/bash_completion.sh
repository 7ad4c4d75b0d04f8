#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of zeilwerk-cli, driven as bash drives it: COMP_WORDS and COMP_CWORD set,
# the completion function called, COMPREPLY read. Its commands and options are checked against
# what zeilwerk-cli's help lists, its paper names against what render takes.
# Usage: bash_completion.sh COMPLETION CLI   (exit 77: bash-completion is not installed)
set -u
completion=$1
cli=$2
helpers=/usr/share/bash-completion/bash_completion
if [ ! -r "$helpers" ]; then
  echo "SKIP: bash-completion is not installed ($helpers)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
# The completion asks the zeilwerk-cli being completed (the command's word) for its papers.
PATH=$(dirname "$cli"):$PATH

# shellcheck source=/dev/null
source "$helpers"
# shellcheck source=/dev/null
source "$completion"

fail() { echo "FAIL: $*" >&2; exit 1; }

# complete WORD...: completes the last word of "zeilwerk-cli WORD..." into COMPREPLY. The words
# are as bash splits the line: "--paper=A" is the three words --paper, = and A.
complete_line() {
  COMP_WORDS=(zeilwerk-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=zeilwerk-cli
  local word previous=
  for word in "$@"; do
    if [ "$word" = "=" ] || [ "$previous" = "=" ]; then
      COMP_LINE+=$word
    else
      COMP_LINE+=" $word"
    fi
    previous=$word
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _zeilwerk_cli zeilwerk-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

sorted() { printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' '; }

# expect "WANTED WORDS" WORD...: the completion of the line is exactly WANTED, in any order.
expect() {
  local want
  want=$(sorted $1)
  shift
  complete_line "$@"
  local got
  got=$(sorted "${COMPREPLY[@]}")
  [ "$got" = "$want" ] || fail "'zeilwerk-cli $*': got '$got', wanted '$want'"
}

# The options a help text lists: "  -o, --output FILE  ..." gives -o and --output.
help_options() {
  sed -n 's/^  \(-[^ ,]*\)\(, \(--[^ ]*\)\)\{0,1\}.*/\1 \3/p' | tr ' ' '\n' | sed '/^$/d'
}

# --- Commands and options, as zeilwerk-cli's help lists them.
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands in zeilwerk-cli --help"
expect "$commands help" ''
expect "$commands" help ''
expect "" help render ''
expect "render" re
expect "-h --help --version" -
for command in $commands; do
  options=$("$cli" "$command" --help | help_options)
  [ -n "$options" ] || fail "no options in zeilwerk-cli $command --help"
  expect "$options" "$command" -
  # Options after the design are completed too.
  expect "$options" "$command" design.zwk -
done
expect "--output" render --new -o out.png --o

# --- Files: designs for the design, any file for -o, .zwk and .json for convert.
mkdir "$work/files" "$work/files/sub"
touch "$work/files/a.zwk" "$work/files/b.json" "$work/files/c.png" "$work/files/options.dat"
cd "$work/files" || fail "no work folder"
expect "a.zwk b.json sub" render ''
expect "a.zwk b.json sub" render --new -o x.png --dpi 300 ''
expect "a.zwk b.json sub" print ''
expect "a.zwk b.json sub" show ''
expect "a.zwk b.json sub" convert ''
expect "a.zwk b.json sub" convert a.zwk ''
expect "a.zwk b.json c.png options.dat sub" render --new -o ''
expect "a.zwk b.json c.png options.dat sub" render --new --output = ''
expect "options.dat" print --new --calibration o
# Values that are not files are not completed.
expect "png pdf svg" render --new -o - --format ''
expect "zwk json" convert a.zwk - --format ''
for option in --dpi --page --preview --copies --thumbnail; do
  expect "" render --new "$option" ''
done
expect "" print --copies ''
expect "" unknown ''

# --- Papers: each one offered is one render takes, as --paper NAME and as --paper=NAME.
complete_line render --new --paper ''
papers=("${COMPREPLY[@]}")
[ "${#papers[@]}" -ge 5 ] || fail "papers offered: ${papers[*]}"
for paper in "${papers[@]}"; do
  "$cli" render --new --paper "$paper" --dpi 10 -o "$work/paper.png" 2>"$work/err" ||
    fail "render does not take the paper '$paper' offered: $(cat "$work/err")"
done
expect "Legal Letter" render --new --paper L
expect "Legal Letter" render --new --paper = L
# The papers a design can hold, as the program names them: Half Letter, and not B4.
expect "HalfLetter" render --new --paper H
expect "B5" render --new --paper B
echo "ok: bash completion"
