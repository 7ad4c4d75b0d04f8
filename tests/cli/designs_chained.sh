#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# zeilwerk-cli in a pipe: JSON designs wherever a design file goes, "-" for standard input and
# output with --format, and a warning for each JSON value limited to its field.
#   designs_chained.sh ZEILWERK-CLI DATA_DIR CASE
set -u
cli=$1
data=$2
case_name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
cd "$work" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }
run() { timeout 120 "$cli" "$@"; }

case $case_name in
  json_everywhere)
    # A JSON design renders, shows and converts as the design file made of it does.
    run convert "$data/golden-full.json" full.zwk || fail "convert to .zwk"
    run show "$data/golden-full.json" >from-json.txt || fail "show of JSON"
    run show full.zwk >from-zwk.txt || fail "show of the design file"
    cmp -s from-json.txt from-zwk.txt || fail "show differs between JSON and the design file"
    printf '{"PaperType": "ptCheckered", "LineSpaceEd": 6.5}' >grid.json
    run convert grid.json grid.zwk || fail "convert grid"
    run render grid.json --dpi 100 -o json.png 2>err || { cat err >&2; fail "render of JSON"; }
    run render grid.zwk --dpi 100 -o zwk.png || fail "render of the design file"
    cmp -s json.png zwk.png || fail "the JSON design renders otherwise"
    # A name that says neither is told by its content.
    cp grid.json grid.design
    run render grid.design --dpi 100 -o named.png || fail "render of JSON without .json"
    cmp -s named.png zwk.png || fail "a JSON design of another name renders otherwise"
    ;;
  standard_streams)
    run show "$data/golden-full.zwk" >shown.json || fail "show"
    # show | convert - gives the bytes convert gives from the file.
    run convert "$data/golden-full.zwk" direct.zwk || fail "convert"
    run show "$data/golden-full.zwk" | run convert - piped.zwk || fail "convert from a pipe"
    cmp -s direct.zwk piped.zwk || fail "a design through a pipe has other bytes"
    # A design file through standard input, and a design to standard output in either form.
    run convert - back.zwk <"$data/golden-full.zwk" || fail "convert of a design file from stdin"
    run convert "$data/golden-full.zwk" - --format zwk >out.zwk || fail "convert to stdout"
    run show out.zwk >out.json && cmp -s out.json shown.json ||
      fail "the design written to standard output differs"
    run convert "$data/golden-full.zwk" - --format json >out2.json || fail "convert to JSON on stdout"
    cmp -s out2.json shown.json || fail "JSON on standard output differs from show"
    # render to standard output, from standard input.
    run render "$data/golden-empty.zwk" --dpi 100 -o file.png || fail "render to a file"
    run render - --dpi 100 -o - --format png <"$data/golden-empty.zwk" >stdout.png ||
      fail "render from stdin to stdout"
    cmp -s file.png stdout.png || fail "the PNG on standard output differs"
    run render "$data/golden-empty.zwk" --dpi 100 -o - --format pdf >stdout.pdf || fail "pdf to stdout"
    [ "$(head -c 5 stdout.pdf)" = "%PDF-" ] || fail "no PDF on standard output"
    run render "$data/golden-empty.zwk" --dpi 100 -o - --format svg >stdout.svg || fail "svg to stdout"
    grep -q '<svg' stdout.svg || fail "no SVG on standard output"
    # Where neither the name nor --format says the form: a usage error, nothing written.
    run render "$data/golden-empty.zwk" -o - >none.out 2>err
    [ $? -eq 2 ] || fail "render -o - without --format did not fail with 2"
    [ ! -s none.out ] || fail "something was written without a format"
    grep -q -- "--format" err || fail "the message does not point to --format: $(cat err)"
    run convert "$data/golden-full.zwk" - >none.out 2>err
    [ $? -eq 2 ] || fail "convert to - without --format did not fail with 2"
    run render "$data/golden-empty.zwk" -o - --format gif >none.out 2>err
    [ $? -eq 2 ] || fail "an unknown --format did not fail with 2"
    # Standard output that cannot take the page.
    run render "$data/golden-empty.zwk" --dpi 100 -o - --format png >/dev/full 2>err
    [ $? -eq 1 ] || fail "a full standard output was not reported"
    # A page larger than any buffer is written while it is encoded: standard output full or
    # gone in the middle of it is no success either.
    run render "$data/golden-empty.zwk" --dpi 600 -o - --format png >/dev/full 2>err
    [ $? -eq 1 ] || fail "standard output full during the page was not reported"
    grep -qx "zeilwerk-cli: cannot write to standard output: No space left on device" err ||
      fail "full during the page: $(cat err)"
    run render "$data/golden-empty.zwk" --dpi 600 -o - --format png 2>err | head -c 100 >/dev/null
    [ "${PIPESTATUS[0]}" -ne 0 ] || fail "a reader that went away was a success"
    ;;
  limited_values)
    printf '{"Page": {"Paper": "Custom", "WidthMm": 1e9, "HeightMm": 150}, "LineSpaceEd": 8.504}' >big.json
    run convert big.json big.zwk 2>err || { cat err >&2; fail "convert"; }
    grep -q "^zeilwerk-cli convert: .*big.json: warning: Page.WidthMm: 1000000000 is limited to 1000" err ||
      fail "no warning naming Page.WidthMm: $(cat err)"
    # A value the field only rounds is no warning.
    ! grep -q "LineSpaceEd" err || fail "a rounded value was warned of: $(cat err)"
    [ "$(grep -c warning err)" = 1 ] || fail "other warnings: $(cat err)"
    run show big.json >/dev/null 2>err && grep -q "Page.WidthMm" err || fail "show does not warn"
    # Every example design the project ships is within its fields.
    for example in "$data"/../../../docs/examples/*.json "$data"/../../../docs/examples/*/*.json; do
      run show "$example" >/dev/null 2>err || fail "show $example"
      ! grep -q "is limited to" err || fail "$example: $(cat err)"
    done
    ;;
  thumbnailer)
    # The packaged thumbnailer's command line, run as a file manager runs it: %i the design,
    # %o the PNG to write, %s the size; the program found as zeilwerk-cli.
    entry=$data/../../../packaging/zeilwerk.thumbnailer
    mime=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$entry")
    grep -q "type=\"$mime\"" "$data"/../../../packaging/*.mime.xml ||
      fail "the thumbnailer's type $mime is not the design's"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    mkdir bin && ln -s "$cli" bin/zeilwerk-cli
    printf '{"Page": {"Paper": "A5", "Orientation": "Landscape"}, "PaperType": "ptCheckered"}' >a5.json
    run convert a5.json ./-a5.zwk || fail "convert"
    cp "$data/golden-empty.zwk" "name with spaces.zwk"
    for row in "name with spaces.zwk:128:90x128" "name with spaces.zwk:256:181x256" \
      "-a5.zwk:256:256x180"; do
      IFS=: read -r design size want <<<"$row"
      rm -f thumb.png
      # The file manager substitutes each field code as one argument.
      read -r -a words <<<"$exec_line"
      args=()
      for w in "${words[@]}"; do
        case $w in
          %i) args+=("$PWD/$design") ;;
          %o) args+=("$PWD/thumb.png") ;;
          %s) args+=("$size") ;;
          *) args+=("$w") ;;
        esac
      done
      PATH="$PWD/bin:$PATH" timeout 60 "${args[@]}" 2>err || { cat err >&2; fail "$row: the thumbnailer failed"; }
      [ "$(head -c 8 thumb.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$row: no PNG"
      got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' thumb.png)
      [ "$got" = "$want" ] || fail "$row: thumbnail of $got"
    done
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
