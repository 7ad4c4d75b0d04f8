#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# The command lines of zeilwerk-cli and zeilwerk: the spellings of an option, usage errors,
# --help and --version.
# Usage: cli_options.sh CLI PROGRAM VERSION CASE
set -u
cli=$1
program=$2
version=$3
case_name=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_exit CODE PROGRAM ARGS...: the command ends with CODE; its output in out and err.
expect_exit() {
  local want=$1
  shift
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || { cat "$work/err" >&2; fail "'$*' exited $got, wanted $want"; }
}

# expect_usage_error TEXT ARGS...: zeilwerk-cli exits 2 with two lines on stderr: what is wrong,
# naming TEXT, and where the help is ("Try 'zeilwerk-cli render --help' ...").
expect_usage_error() {
  local text=$1
  shift
  expect_exit 2 "$cli" "$@"
  local who="zeilwerk-cli"
  case ${1:-} in render | print | show | convert) who="zeilwerk-cli $1" ;; esac
  [ "$(wc -l <"$work/err")" -eq 2 ] || fail "'$*': not two lines on stderr: $(cat "$work/err")"
  head -n 1 "$work/err" | grep -q "^$who: " || fail "'$*': not told as $who: $(cat "$work/err")"
  head -n 1 "$work/err" | grep -qF -- "$text" || fail "'$*': stderr does not name '$text': $(cat "$work/err")"
  tail -n 1 "$work/err" | grep -qxF "Try '$who --help' for more information." ||
    fail "'$*': no pointer to the help: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "'$*' wrote to stdout: $(cat "$work/out")"
}

case $case_name in
  option_forms)
    # Every spelling of one command line renders the same bytes.
    page=(--new --page 800x600)
    expect_exit 0 "$cli" render "${page[@]}" --dpi 300 -o "$work/plain.png"
    for form in "--dpi=300 -o $work/1.png" "--dpi=300 -o$work/2.png" \
        "--output=$work/3.png --dpi 300" "-o=$work/4.png --dpi=300"; do
      read -r -a words <<<"$form"
      expect_exit 0 "$cli" render "${page[@]}" "${words[@]}"
    done
    for n in 1 2 3 4; do
      cmp -s "$work/plain.png" "$work/$n.png" || fail "form $n differs from --dpi 300 -o"
    done
    # The resolution is read: 600 dpi is another page.
    expect_exit 0 "$cli" render "${page[@]}" --dpi=600 -o "$work/600.png"
    ! cmp -s "$work/plain.png" "$work/600.png" || fail "--dpi=600 renders as 300"
    # Options after the design count, the last of a repeated option wins, and "--" lets a
    # design's name begin with a dash.
    cd "$work" || fail "no work folder"
    printf '{}' >d.json
    expect_exit 0 "$cli" convert d.json ./-d.zwk
    expect_exit 0 "$cli" render --page 800x600 --dpi 100 -o x.png --dpi 300 -- -d.zwk
    expect_exit 0 "$cli" render ./-d.zwk --page 800x600 -o y.png --dpi 300
    cmp -s x.png y.png || fail "the last --dpi does not count"
    expect_exit 2 "$cli" render --page 800x600 -o z.png -d.zwk
    # A file name that is not UTF-8 comes through byte for byte.
    name=$(printf 'out\344.png')
    expect_exit 0 "$cli" render "${page[@]}" --dpi 300 "--output=$work/$name"
    cmp -s "$work/plain.png" "$work/$name" || fail "the output's name lost its bytes"
    ;;
  usage_errors)
    for command in render print show convert; do
      expect_usage_error "'bogus'" "$command" --bogus
      expect_usage_error "'x'" "$command" -x
      expect_usage_error "'--help'" "$command" --help=1
    done
    expect_usage_error "'-o'" render --new -o
    expect_usage_error "'--dpi'" render --new -o x.png --dpi
    expect_usage_error "'--new'" render --new=1 -o x.png
    expect_usage_error "--dpi needs a resolution" render --new -o x.png --dpi=0
    expect_usage_error "more than one design" render a.zwk b.zwk -o x.png
    expect_usage_error "'--printer'" print --new --printer
    expect_usage_error "--printer needs a queue name" print --new --printer=
    expect_usage_error "'--copies'" print --new --copies
    expect_usage_error "--copies needs a number" print --new --copies=0
    expect_usage_error "give one design file" show
    expect_usage_error "give one design file" show a.zwk b.zwk
    expect_usage_error "give IN and OUT" convert a.zwk
    expect_usage_error "--thumbnail renders PNG only" render --new -o x.pdf --thumbnail 64
    expect_usage_error "unknown paper 'A9'" render --new -o x.png --paper A9
    expect_usage_error "-o - needs --format" render --new -o -
    expect_usage_error "not a .zwk or .json file name" convert a.txt b.zwk
    expect_usage_error "'bogus'" --bogus render
    expect_usage_error "unknown command 'paint'" paint
    expect_usage_error "no command given"
    expect_usage_error "unknown command 'paint'" help paint
    # "help" alone is the tool's help; "help COMMAND" is that command's, as --help gives it.
    expect_exit 0 "$cli" help
    grep -q '^Usage: zeilwerk-cli COMMAND' "$work/out" || fail "help: $(cat "$work/out")"
    for command in render print show convert; do
      expect_exit 0 "$cli" help "$command"
      cp "$work/out" "$work/help-$command"
      expect_exit 0 "$cli" "$command" --help
      cmp -s "$work/out" "$work/help-$command" || fail "help $command is not $command --help"
    done
    # --help: the command's help on stdout, whatever else is given.
    for command in render print show convert; do
      expect_exit 0 "$cli" "$command" --help
      grep -q "^Usage: zeilwerk-cli $command" "$work/out" || fail "$command --help: $(cat "$work/out")"
      grep -q '^Exit status: 0 ' "$work/out" || fail "$command --help has no exit status"
      expect_exit 0 "$cli" "$command" a.zwk -h
    done
    ;;
  version)
    # Without any display: the programs answer before they need one.
    bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    # The GNU form: name and version, then copyright, licence and the lack of warranty.
    expect_exit 0 "${bare[@]}" "$cli" --version
    [ "$(head -n 1 "$work/out")" = "zeilwerk-cli (Zeilwerk) $version" ] ||
      fail "cli --version: $(cat "$work/out")"
    for line in '^Copyright \(C\) [0-9]{4} ' '^License GPLv3\+: GNU GPL version 3 or later' \
        '^There is NO WARRANTY'; do
      grep -qE "$line" "$work/out" || fail "cli --version lacks /$line/: $(cat "$work/out")"
    done
    expect_exit 0 "${bare[@]}" "$program" --version
    [ "$(cat "$work/out")" = "zeilwerk $version" ] || fail "zeilwerk --version: $(cat "$work/out")"
    expect_exit 0 "${bare[@]}" "$program" --help
    head -n 1 "$work/out" | grep -qxF "Usage: zeilwerk [DESIGN.zwk]" ||
      fail "zeilwerk --help: $(cat "$work/out")"
    grep -q -- '--version' "$work/out" || fail "zeilwerk --help does not list --version"
    if command -v help2man >/dev/null; then
      "${bare[@]}" help2man --no-info "$program" >"$work/zeilwerk.1" 2>"$work/err" ||
        fail "help2man zeilwerk: $(cat "$work/err")"
      grep -qF "$version" "$work/zeilwerk.1" || fail "help2man's page lacks the version"
    fi
    # Qt's own options are taken by Qt, not refused: -platform takes the place of a display.
    expect_exit 0 "${bare[@]}" "$program" -platform offscreen --version
    [ "$(cat "$work/out")" = "zeilwerk $version" ] || fail "-platform --version: $(cat "$work/out")"
    # Options zeilwerk does not know: the error and the usage on stderr, exit 2.
    for row in "--bogus|'bogus'" "-x design.zwk|'x'" "--version=2|'--version'"; do
      read -r -a words <<<"${row%%|*}"
      named=${row#*|}
      expect_exit 2 "$program" "${words[@]}"
      grep -q "^zeilwerk: .*$named" "$work/err" || fail "'${words[*]}': $named not named: $(cat "$work/err")"
      grep -q '^Usage: zeilwerk \[DESIGN.zwk\]' "$work/err" || fail "'${words[*]}': no usage"
      [ ! -s "$work/out" ] || fail "'${words[*]}' wrote to stdout"
    done
    ;;
  messages_locale)
    # The tool speaks English under any locale, the system's reasons included.
    [ -n "${ZW_TEST_LOCPATH:-}" ] || { echo "SKIP: no test locales"; exit 77; }
    cd "$work" || fail "no work folder"
    de=(env LOCPATH="$ZW_TEST_LOCPATH" LC_ALL=de_DE.UTF-8 LANGUAGE=de)
    expect_exit 1 "${de[@]}" "$cli" show missing.zwk
    [ "$(cat "$work/err")" = "zeilwerk-cli show: missing.zwk: cannot open: No such file or directory" ] ||
      fail "show missing.zwk under de_DE: $(cat "$work/err")"
    expect_exit 1 "${de[@]}" "$cli" render --new --calibration missing.dat -o x.png
    grep -qxF "zeilwerk-cli render: missing.dat: cannot open the calibration file: No such file or directory" \
      "$work/err" || fail "render --calibration under de_DE: $(cat "$work/err")"
    ;;
  decimal_locale)
    # Decimal option values are read alike under a decimal-comma locale (Qt hands the
    # environment's locale to the C library).
    [ -n "${ZW_TEST_LOCPATH:-}" ] || { echo "SKIP: no test locales"; exit 77; }
    page=(--new --page 800x600 --preview 12.5@96)
    expect_exit 0 env LC_ALL=C.UTF-8 "$cli" render "${page[@]}" -o "$work/c.png"
    expect_exit 0 env LOCPATH="$ZW_TEST_LOCPATH" LC_ALL=de_DE.UTF-8 "$cli" render "${page[@]}" \
      -o "$work/de.png"
    cmp -s "$work/c.png" "$work/de.png" || fail "--preview 12.5 renders otherwise under de_DE"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
