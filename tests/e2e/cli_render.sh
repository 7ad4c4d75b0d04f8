#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end checks of `zeilwerk-cli render`: sizes, pages, title and exit codes.
# Usage: cli_render.sh CLI CASE
set -u
cli=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_exit CODE ARGS...: the command ends with CODE.
expect_exit() {
  local want=$1
  shift
  "$cli" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || { cat "$work/err" >&2; fail "'$*' exited $got, wanted $want"; }
}

png_info() { identify -format '%w %h %[channels] %z' "$1"; }

case $case_name in
  png_a4)
    expect_exit 0 render --new -o "$work/a4.png"
    [ "$(png_info "$work/a4.png")" = "4960 7015 srgb 8" ] || fail "a4.png is $(png_info "$work/a4.png")"
    # 24 bits: colour type 2 (RGB) in the PNG header.
    [ "$(od -An -tu1 -j25 -N1 "$work/a4.png" | tr -d ' ')" = 2 ] || fail "a4.png is not 24-bit RGB"
    ;;
  png_page_and_preview)
    expect_exit 0 render --new --page 4760x6814 -o "$work/page.png"
    [ "$(png_info "$work/page.png")" = "4760 6814 srgb 8" ] || fail "page.png is $(png_info "$work/page.png")"
    expect_exit 0 render --new --page 4760x6814 --preview 150 -o "$work/preview.png"
    [ "$(identify -format '%w' "$work/preview.png")" = 1142 ] || fail "preview not 1142 wide"
    expect_exit 0 render --new --paper Letter --dpi 300 --preview 100@120 -o "$work/letter.png"
    [ "$(identify -format '%w %h' "$work/letter.png")" = "1020 1320" ] || fail "letter preview size"
    ;;
  pdf_copies)
    expect_exit 0 render --new -o "$work/a4.pdf" --copies 3
    info=$(pdfinfo "$work/a4.pdf") || fail "pdfinfo failed"
    echo "$info" | grep -q '^Pages: *3$' || fail "not 3 pages: $info"
    echo "$info" | grep -q '^Title: *Zeilwerk$' || fail "title not Zeilwerk: $info"
    # Lines are vectors: the page holds no image.
    [ "$(pdfimages -list "$work/a4.pdf" | tail -n +3 | wc -l)" -eq 0 ] || fail "vector page holds images"
    ;;
  design_paper)
    # A design with a paper of its own renders on that sheet, turned as it says, unless
    # --paper or --page is given.
    design() { printf '%s' "$2" >"$work/$1.json"; expect_exit 0 convert "$work/$1.json" "$work/$1.zwk"; }
    design a5 '{"Page": {"Paper": "A5", "Orientation": "Landscape"}}'
    design custom '{"Page": {"Paper": "Custom", "Orientation": "Landscape", "WidthMm": 100, "HeightMm": 150}}'
    design letter '{"Page": {"Paper": "Letter"}}'
    size() { identify -format '%w %h' "$1"; }
    for row in "a5 300 2480 1748" "custom 254 1500 1000" "letter 100 850 1100"; do
      set -- $row
      expect_exit 0 render "$work/$1.zwk" --dpi "$2" -o "$work/$1.png"
      [ "$(size "$work/$1.png")" = "$3 $4" ] || fail "$1 at $2 dpi is $(size "$work/$1.png")"
    done
    expect_exit 0 render "$work/a5.zwk" --dpi 300 --paper A4 -o "$work/a4.png"
    [ "$(size "$work/a4.png")" = "2480 3507" ] || fail "--paper A4 gives $(size "$work/a4.png")"
    # --paper takes the papers a design can hold, in any case, each its own standard's sheet.
    for row in "HalfLetter 100 550 850" "executive 100 725 1050" "B5 254 1760 2500"; do
      set -- $row
      expect_exit 0 render --new --paper "$1" --dpi "$2" -o "$work/paper.png"
      [ "$(size "$work/paper.png")" = "$3 $4" ] || fail "--paper $1 at $2 dpi gives $(size "$work/paper.png")"
    done
    expect_exit 0 render "$work/a5.zwk" --page 100x200 -o "$work/page.png"
    [ "$(size "$work/page.png")" = "100 200" ] || fail "--page gives $(size "$work/page.png")"
    # The classic design still renders on A4.
    expect_exit 0 render --new --dpi 300 -o "$work/new.png"
    [ "$(size "$work/new.png")" = "2480 3507" ] || fail "New gives $(size "$work/new.png")"
    # PDF pages of whole points, at least the sheet.
    expect_exit 0 render "$work/a5.zwk" -o "$work/a5.pdf"
    pdfinfo "$work/a5.pdf" | grep -q '^Page size: *595.276 x 419.528 pts' || fail "a5.pdf: $(pdfinfo "$work/a5.pdf" | grep 'Page size')"
    expect_exit 0 render "$work/a5.zwk" --paper Letter -o "$work/letter.pdf"
    pdfinfo "$work/letter.pdf" | grep -q '^Page size: *612 x 792 pts' || fail "letter.pdf: $(pdfinfo "$work/letter.pdf" | grep 'Page size')"
    ;;
  usage_errors)
    expect_exit 2 render
    expect_exit 2 render --new
    expect_exit 2 render --new -o "$work/x.txt"
    expect_exit 2 render --new -o "$work/x.png" --bogus
    expect_exit 2 render --new -o "$work/x.png" --dpi 0
    expect_exit 2 render --new -o "$work/x.png" --dpi abc
    expect_exit 2 render --new -o "$work/x.png" --page 10x
    expect_exit 2 render --new -o "$work/x.png" --paper Serviette
    # A size Qt knows but no design can hold.
    expect_exit 2 render --new -o "$work/x.png" --paper B4
    grep -qF "unknown paper 'B4'" "$work/err" || fail "B4 not refused by name: $(cat "$work/err")"
    expect_exit 2 render --new -o "$work/x.png" --preview 5
    # Plain decimals only: no hexadecimal, exponent or infinity.
    for zoom in 0x64 1e2 inf 100.5.1 .; do
      expect_exit 2 render --new -o "$work/x.png" --preview "$zoom"
    done
    expect_exit 2 render --new -o "$work/x.png" --copies 2
    expect_exit 2 render --new -o "$work/x.pdf" --preview 100
    expect_exit 2 render --new -o "$work/x.pdf" --copies 0
    expect_exit 2 render a.zwk --new -o "$work/x.png"
    expect_exit 0 render --help
    grep -q -- '--preview' "$work/out" || fail "--help does not list --preview"
    # The papers --paper takes, on the line the bash completion reads.
    papers=$(sed -n 's/^Papers: //p' "$work/out")
    [[ " $papers " == *" A4 "*" HalfLetter "* && " $papers " != *" B4 "* ]] ||
      fail "--help lists the papers as '$papers'"
    ;;
  design_errors)
    expect_exit 1 render "$work/missing.zwk" -o "$work/x.png"
    grep -qxF "zeilwerk-cli render: $work/missing.zwk: cannot open: No such file or directory" \
      "$work/err" || fail "no message naming the design and why: $(cat "$work/err")"
    printf 'abc' >"$work/short.zwk"
    expect_exit 1 render "$work/short.zwk" -o "$work/x.png"
    grep -qF "$work/short.zwk: cannot read: the file ends before the design does" "$work/err" ||
      fail "no reason for the short design: $(cat "$work/err")"
    [ ! -e "$work/x.png" ] || fail "an output was written for a bad design"
    expect_exit 1 render --new -o "$work/no/such/dir/x.png"
    expect_exit 1 render --new -o "$work/no/such/dir/x.pdf"
    expect_exit 1 render --new --calibration "$work/missing.dat" -o "$work/x.png"
    grep -qxF "zeilwerk-cli render: $work/missing.dat: cannot open the calibration file: No such file or directory" "$work/err" ||
      fail "no message naming the calibration file: $(cat "$work/err")"
    ;;
  calibration_file)
    # LeftOffset 3 mm moves the printed left margin line from 590 to 519.
    python3 -c 'import struct,sys; sys.stdout.buffer.write(struct.pack("<4d", 3, 0, 100, 100))' \
      >"$work/options.dat"
    expect_exit 0 render --new --calibration "$work/options.dat" -o "$work/cal.png"
    # The margin line is 12 pixels wide around x = 519; x = 590 stays white.
    [ "$(convert "$work/cal.png" -format '%[pixel:p{519,3000}]' info:)" != "srgb(255,255,255)" ] ||
      fail "no margin line at 519"
    [ "$(convert "$work/cal.png" -format '%[pixel:p{600,100}]' info:)" = "srgb(255,255,255)" ] ||
      fail "margin line still at 590"
    ;;
  merged_texture)
    # A grey-treated texture whose lines combine by exclusive-or, a logo and a free text.
    convert -size 1600x1200 'xc:rgb(100,150,200)' "PNG24:$work/texture.png"
    convert -size 300x300 'xc:rgb(0,0,255)' "PNG24:$work/logo.png"
    cat >"$work/design.json" <<JSON
{"FilenameEdit1": "logo.png", "FilenameEdit2": "texture.png", "GrayScaleCheck": true,
 "LightenCheck": false, "LineMerge": "lmCombine", "Edit1": "Zeilwerk",
 "LogoCorner": "lcBottomRight"}
JSON
    expect_exit 0 convert "$work/design.json" "$work/design.zwk"
    expect_exit 0 render "$work/design.zwk" -o "$work/merged.png"
    pixel() { convert "$work/merged.png" -format "%[pixel:p{$1,$2}]" info:; }
    # Grey 140 beneath, 140 xor 192 = 76 on the line at 437, the logo in its corner.
    [ "$(pixel 2000 300)" = "srgb(140,140,140)" ] || fail "texture pixel $(pixel 2000 300)"
    [ "$(pixel 2000 437)" = "srgb(76,76,76)" ] || fail "line pixel $(pixel 2000 437)"
    [ "$(pixel 4700 6800)" = "srgb(0,0,255)" ] || fail "logo pixel $(pixel 4700 6800)"
    expect_exit 0 render "$work/design.zwk" -o "$work/merged.pdf" --copies 2
    pdfinfo "$work/merged.pdf" | grep -q '^Pages: *2$' || fail "not 2 pages"
    # Raster bands of 256 rows: 28 images per page, stored without loss.
    list=$(pdfimages -list "$work/merged.pdf" | tail -n +3)
    [ "$(echo "$list" | wc -l)" -eq 56 ] || fail "not 56 band images: $list"
    ! echo "$list" | grep -q jpeg || fail "bands stored as JPEG"
    ;;
  missing_picture)
    printf '{"FilenameEdit2": "nowhere.png", "LineMerge": "lmCombine"}' >"$work/design.json"
    expect_exit 0 convert "$work/design.json" "$work/design.zwk"
    expect_exit 0 render "$work/design.zwk" -o "$work/x.png"
    grep -q 'nowhere.png' "$work/err" || fail "no warning about the missing texture"
    [ "$(convert "$work/x.png" -format '%[pixel:p{2000,437}]' info:)" = "srgb(192,192,192)" ] ||
      fail "lines not in their colour without the texture"
    ;;
  picture_reasons)
    # Each picture that cannot be read is left out with the reason.
    printf 'just some text\n' >"$work/notes.png"
    convert -size 40x30 'xc:rgb(0,0,255)' "PNG24:$work/whole.png"
    head -c 60 "$work/whole.png" >"$work/cut.png"
    for row in "nowhere.png:No such file or directory" "notes.png:not a picture file" \
        "cut.png:the picture is damaged or cut short"; do
      name=${row%%:*}
      reason=${row#*:}
      printf '{"FilenameEdit1": "%s"}' "$name" >"$work/design.json"
      expect_exit 0 convert "$work/design.json" "$work/design.zwk"
      expect_exit 0 render "$work/design.zwk" -o "$work/x.png"
      want="zeilwerk-cli render: $work/$name: warning: cannot read the logo: $reason; left out"
      grep -qxF "$want" "$work/err" || fail "wanted '$want', got: $(cat "$work/err")"
    done
    ;;
  full_disk)
    # Outputs of a few kilobytes meet a full disk: each fails with the system's reason and the
    # earlier file stays as it was, with nothing left beside it.
    printf '{}' >"$work/design.json"
    expect_exit 0 convert "$work/design.json" "$work/design.zwk"
    disk=$work/disk
    mkdir "$disk"
    if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
      echo "SKIP: cannot mount a tmpfs for the full-disk case (needs root)"
      exit 77
    fi
    trap 'umount -l "$disk"; rm -rf "$work"' EXIT
    for name in out.png out.pdf out.svg out.zwk; do printf 'earlier %s' "$name" >"$disk/$name"; done
    dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null
    dd if=/dev/zero of="$disk/fill" bs=1 oflag=append conv=notrunc 2>/dev/null
    for name in out.png out.pdf out.svg; do
      expect_exit 1 render --new --dpi 72 -o "$disk/$name"
      grep -qxF "zeilwerk-cli render: $disk/$name: cannot write: No space left on device" \
        "$work/err" || fail "$name: $(cat "$work/err")"
    done
    expect_exit 1 convert "$work/design.zwk" "$disk/out.zwk"
    grep -qxF "zeilwerk-cli convert: $disk/out.zwk: cannot write: No space left on device" \
      "$work/err" || fail "convert: $(cat "$work/err")"
    for name in out.png out.pdf out.svg out.zwk; do
      [ "$(cat "$disk/$name")" = "earlier $name" ] || fail "$name changed"
    done
    [ "$(ls -A "$disk" | tr '\n' ' ')" = "fill out.pdf out.png out.svg out.zwk " ] ||
      fail "left behind: $(ls -A "$disk")"
    ;;
  read_only_output)
    # A write-protected output is not replaced, even for root.
    printf '{}' >"$work/design.json"
    expect_exit 0 convert "$work/design.json" "$work/design.zwk"
    for name in ro.png ro.pdf ro.zwk; do
      printf 'earlier' >"$work/$name"
      chmod 0444 "$work/$name"
    done
    for name in ro.png ro.pdf; do
      expect_exit 1 render --new --dpi 72 -o "$work/$name"
      grep -qxF "zeilwerk-cli render: $work/$name: cannot write: Permission denied" \
        "$work/err" || fail "$name: $(cat "$work/err")"
    done
    expect_exit 1 convert "$work/design.zwk" "$work/ro.zwk"
    grep -qxF "zeilwerk-cli convert: $work/ro.zwk: cannot replace: the file is read-only" \
      "$work/err" || fail "convert: $(cat "$work/err")"
    for name in ro.png ro.pdf ro.zwk; do
      [ "$(cat "$work/$name")" = earlier ] || fail "$name changed"
    done
    ;;
  exact_sheet)
    # The sheet to the fraction of a point or millimetre whatever the resolution, with the
    # page's pixels where the PNG has them.
    sheet() { pdfinfo "$1" | sed -n -E 's/^Page size: *([0-9.]+ x [0-9.]+) pts.*/\1/p'; }
    svg_size() { head -c 600 "$1" | grep -o 'width="[^"]*" height="[^"]*"'; }
    printf '%s' '{"Page": {"Paper": "Custom", "Orientation": "Landscape", "WidthMm": 100.3, "HeightMm": 150.7}}' >"$work/custom.json"
    expect_exit 0 convert "$work/custom.json" "$work/custom.zwk"
    for row in "--new 72 595.276_x_841.89 210mm 297mm" "--new 300 595.276_x_841.89 210mm 297mm" \
      "--new 600 595.276_x_841.89 210mm 297mm" "custom 300 427.181_x_284.315 150.7mm 100.3mm"; do
      set -- $row
      design=$1
      [ "$design" = --new ] || design=$work/$design.zwk
      expect_exit 0 render "$design" --dpi "$2" -o "$work/s.pdf"
      [ "$(sheet "$work/s.pdf")" = "${3//_/ }" ] || fail "$row: pdf sheet $(sheet "$work/s.pdf")"
      expect_exit 0 render "$design" --dpi "$2" -o "$work/s.svg"
      [ "$(svg_size "$work/s.svg")" = "width=\"$4\" height=\"$5\"" ] ||
        fail "$row: svg $(svg_size "$work/s.svg")"
      # ImageMagick's default limits hold pages up to 300 dpi.
      [ "$2" -le 300 ] || continue
      expect_exit 0 render "$design" --dpi "$2" -o "$work/s.png"
      pdftoppm -r "$2" -singlefile -png "$work/s.pdf" "$work/r" || fail "pdftoppm failed"
      size=$(identify -format '%wx%h' "$work/s.png")
      convert "$work/r.png" -crop "$size+0+0" +repage "$work/r-page.png"
      differ=$(compare -metric AE "$work/s.png" "$work/r-page.png" null: 2>&1)
      [ "$differ" = 0 ] || fail "$row: $differ pixels of the pdf's page moved"
    done
    ;;
  svg_page)
    # The page as large as it is in millimetres: 2480 x 3508 pixels at 300 dpi.
    expect_exit 0 render --new --dpi 300 --page 2480x3508 -o "$work/page.svg"
    head -c 400 "$work/page.svg" | grep -q 'width="209.97mm" height="297.01mm"' ||
      fail "svg size: $(head -c 400 "$work/page.svg")"
    head -c 400 "$work/page.svg" | grep -q 'viewBox="0 0 209.973 297.011"' || fail "svg view box"
    # Lines are vectors: no picture in the page.
    ! grep -q '<image' "$work/page.svg" || fail "vector page holds an image"
    grep -q '<rect\|<path\|<polyline' "$work/page.svg" || fail "no drawing in the svg"
    expect_exit 2 render --new -o "$work/x.svg" --copies 2
    expect_exit 2 render --new -o "$work/x.svg" --preview 100
    expect_exit 1 render --new -o "$work/no/such/dir/x.svg"
    [ ! -e "$work/x.svg" ] || fail "an svg was written after a usage error"
    printf 'earlier' >"$work/ro.svg"
    chmod 0444 "$work/ro.svg"
    expect_exit 1 render --new --dpi 72 -o "$work/ro.svg"
    grep -qxF "zeilwerk-cli render: $work/ro.svg: cannot write: Permission denied" "$work/err" ||
      fail "ro.svg: $(cat "$work/err")"
    [ "$(cat "$work/ro.svg")" = earlier ] || fail "ro.svg changed"
    expect_exit 0 render --help
    grep -q 'OUT.svg' "$work/out" || fail "--help does not name svg"
    ;;
  svg_merged_texture)
    # Lines merged with the texture cannot be SVG vectors: the page is one embedded picture.
    convert -size 160x120 'xc:rgb(100,150,200)' "PNG24:$work/texture.png"
    printf '{"FilenameEdit2": "texture.png", "LineMerge": "lmInvert"}' >"$work/design.json"
    expect_exit 0 convert "$work/design.json" "$work/design.zwk"
    expect_exit 0 render "$work/design.zwk" --dpi 100 -o "$work/merged.svg"
    [ "$(grep -o '<image' "$work/merged.svg" | wc -l)" -eq 1 ] || fail "not one image in the svg"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
