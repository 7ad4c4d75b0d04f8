#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# zeilwerk-cli where daily use meets odd files and outputs: records of a later version kept, a
# newer block not overwritten unasked, output that never arrived, names that would steer the
# terminal, a JSON key given twice, a FIFO given as the design, the system's reason for a
# failed write.
#   files_at_the_edges.sh ZEILWERK-CLI CASE
set -u
cli=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
cd "$work" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_exit CODE ARGS...: zeilwerk-cli ends with CODE; its output in out and err.
expect_exit() {
  local want=$1
  shift
  timeout 60 "$cli" "$@" >out 2>err
  local got=$?
  [ "$got" -eq "$want" ] || { cat err >&2; fail "'$*' exited $got, wanted $want"; }
}

# with_block CLASSIC OUT VERSION TYPE:HEX...: OUT is CLASSIC and an extension block of VERSION
# holding the records given.
with_block() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
classic, out, version = sys.argv[1], sys.argv[2], int(sys.argv[3])
payload = b""
for spec in sys.argv[4:]:
    kind, value = spec.split(":")
    value = bytes.fromhex(value)
    payload += struct.pack("<HI", int(kind, 16), len(value)) + value
block = b"ZWKEXT\0\1" + struct.pack("<HI", version, len(payload)) + payload
block += struct.pack("<I", zlib.crc32(block))
open(out, "wb").write(open(classic, "rb").read() + block)
PY
}

case $case_name in
  later_records)
    # A block of this version with a record type it does not know: saved again, the file keeps
    # it (it lost 11 bytes before), next to what this version writes itself.
    printf '{"Edit1": "Grüße, Łódź"}' >d.json
    expect_exit 0 convert d.json plain.zwk
    expect_exit 0 convert plain.zwk plain-again.zwk
    cmp -s plain.zwk plain-again.zwk || fail "the design without later records changed"
    printf '{}' >new.json
    expect_exit 0 convert new.json classic.zwk
    with_block classic.zwk later.zwk 1 7001:0102030405 0040:
    expect_exit 0 convert later.zwk again.zwk
    [ ! -s err ] || fail "a later record warned: $(cat err)"
    cmp -s later.zwk again.zwk || fail "the later records were not kept: $(stat -c %s later.zwk) -> $(stat -c %s again.zwk) bytes"
    echo "later records: $(stat -c %s later.zwk) -> $(stat -c %s again.zwk) bytes"
    ;;

  newer_block)
    # A block of a newer version cannot be written back: convert refuses to replace it, naming
    # what would be lost, until told; the file stays as it was.
    printf '{}' >new.json
    expect_exit 0 convert new.json classic.zwk
    with_block classic.zwk newer.zwk 2 0010:00 7001:0102
    cp newer.zwk before.zwk
    expect_exit 1 convert new.json newer.zwk
    grep -q "newer program version" err || fail "no reason: $(cat err)"
    grep -q "version 2, 33 bytes" err || fail "the block is not named: $(cat err)"
    grep -q -- "--replace-newer" err || fail "the way out is not named: $(cat err)"
    cmp -s newer.zwk before.zwk || fail "the newer file was changed"
    expect_exit 0 convert --replace-newer new.json newer.zwk
    cmp -s newer.zwk classic.zwk || fail "--replace-newer did not write the design"
    # A file of this version is replaced without being asked.
    expect_exit 0 convert new.json classic.zwk
    ;;

  stdout_checked)
    # Output that could not be written is no success, for every command that prints.
    printf '{}' >new.json
    expect_exit 0 convert new.json d.zwk
    for args in "show d.zwk" "--version" "--help" "show --help" "render --help"; do
      read -r -a words <<<"$args"
      "$cli" "${words[@]}" >/dev/full 2>err
      rc=$?
      [ "$rc" -eq 1 ] || fail "'$args' >/dev/full exited $rc"
      grep -q "cannot write to standard output: No space left on device" err ||
        fail "'$args': $(cat err)"
    done
    expect_exit 0 show d.zwk
    [ -s out ] || fail "show printed nothing"
    ;;

  terminal_escapes)
    # A picture name that would retitle the terminal and reset it (ESC ] ... BEL, ESC c, and
    # 0x9D, which Windows-1252 reads as the C1 control U+009D): the design file's refusal
    # repeats it escaped, in every command. The logo's name starts at byte 63.
    printf '{}' >new.json
    expect_exit 0 convert new.json classic.zwk
    python3 - <<'PY'
data = open("classic.zwk", "rb").read()
assert data[63] == 0
name = b"/nowhere/\x1b]0;owned\x07\x1bc\x9d2J.png"
open("evil.zwk", "wb").write(data[:63] + bytes([len(name)]) + name + data[64:])
PY
    for args in "show evil.zwk" "render evil.zwk --page 200x200 -o evil.png" \
        "convert evil.zwk evil.json"; do
      read -r -a words <<<"$args"
      expect_exit 1 "${words[@]}"
      grep -qF '/nowhere/\x1B]0;owned\x07\x1Bc\u009D2J.png' err || fail "$args: not escaped: $(cat -v err)"
      ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' err || fail "$args: control characters: $(cat -v err)"
      ! grep -q $'\xc2\x9d' err || fail "$args: a C1 control reached stderr"
    done
    # A name JSON refuses is repeated escaped in the refusal.
    printf '{"FilenameEdit1": "/x/\\u001b]0;owned\\u0007.png"}' >evil.json
    expect_exit 1 convert evil.json evil2.zwk
    grep -qF '/x/\x1B]0;owned\x07.png' err || fail "the refusal is not escaped: $(cat -v err)"
    expect_exit 1 show $'bad\e[2J.zwk'
    grep -qF 'bad\x1B[2J.zwk' err || fail "the design's name is not escaped: $(cat -v err)"
    # Texts as they were: a name in any script, a stray Latin-1 byte.
    expect_exit 1 show $'Grüße-\xe4.zwk'
    grep -qF $'Grüße-\xe4.zwk' err || fail "a plain name changed: $(cat -v err)"
    ;;

  json_duplicate_key)
    for json in '{"LineSpaceEd": 5, "LineSpaceEd": 6}|LineSpaceEd' \
        '{"Font": {"Name": "Arial", "Size": 9, "Name": "Courier"}}|Name' \
        '{"TextBlocks": [{"Text": "a", "Text": "b"}]}|Text'; do
      printf '%s' "${json%|*}" >dup.json
      expect_exit 1 convert dup.json dup.zwk
      grep -qF "the key \"${json#*|}\" is given twice" err || fail "${json%|*}: $(cat err)"
      [ ! -e dup.zwk ] || fail "${json%|*}: written all the same"
    done
    # The same key in two objects is no repetition.
    printf '{"Font": {"Name": "Arial"}, "TextBlocks": [{"Font": {"Name": "Arial"}}, {"Font": {"Name": "Arial"}}]}' >ok.json
    expect_exit 0 convert ok.json ok.zwk
    ;;

  fifo_design)
    # A FIFO no one writes to, as the design: refused at once instead of waiting for ever.
    mkfifo fifo.zwk fifo.json
    for args in "show fifo.zwk" "convert fifo.zwk x.json" "convert fifo.json x.zwk" \
        "render fifo.zwk --page 100x100 -o x.png"; do
      read -r -a words <<<"$args"
      timeout 20 "$cli" "${words[@]}" >out 2>err
      rc=$?
      [ "$rc" -ne 124 ] || fail "'$args' hung"
      [ "$rc" -eq 1 ] || fail "'$args' exited $rc: $(cat err)"
      grep -q "not a regular file" err || fail "'$args': $(cat err)"
    done
    ;;

  system_reason)
    # A failed write names the system's reason in every command, not its number.
    printf '{}' >new.json
    long=$(printf 'n%.0s' $(seq 300))
    expect_exit 1 convert new.json "$long.zwk"
    grep -q "File name too long" err || fail "convert: $(cat err)"
    ! grep -q "I/O error" err || fail "convert: $(cat err)"
    expect_exit 1 render --new --page 100x100 -o "$long.png"
    grep -q "File name too long" err || fail "render: $(cat err)"
    ;;

  page_cap)
    # A page whose image would exceed the 1 GiB a picture may take is refused before anything
    # is allocated, whatever the format.
    for args in "--page 1000000x1000000 -o x.png" "--page 16385x16384 -o x.pdf" \
        "--dpi 9600 -o x.pdf" "--dpi 9600 -o x.svg"; do
      read -r -a words <<<"$args"
      expect_exit 2 render --new "${words[@]}"
      grep -q "too large" err || fail "'$args': $(cat err)"
    done
    [ -z "$(ls x.* 2>/dev/null)" ] || fail "a refused page was written"
    ;;

  out_of_memory)
    # A 1000 x 1000 mm dot grid of 1 mm, 100 copies, under a 300 MB address space: composing
    # the PDF runs out of memory. It says so and ends; the earlier output stays.
    printf '{"Page": {"Paper": "Custom", "WidthMm": 1000, "HeightMm": 1000}, "Ruling": {"Kind": "DotGrid", "Spacing": 1}}' >big.json
    expect_exit 0 convert big.json big.zwk
    echo "earlier output" >big.pdf
    (ulimit -v 300000; exec timeout 300 "$cli" render big.zwk --dpi 300 --copies 100 -o big.pdf) >out 2>err
    rc=$?
    [ "$rc" -eq 1 ] || fail "exited $rc: $(cat err)"
    grep -qxF "zeilwerk-cli render: big.pdf: cannot compose: not enough memory" err || fail "$(cat err)"
    [ "$(cat big.pdf)" = "earlier output" ] || fail "the earlier output changed"
    [ -z "$(ls -A | grep -v -e '^big\.' -e '^out$' -e '^err$' -e '^runtime$')" ] || fail "left behind: $(ls -A)"
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
exit 0
