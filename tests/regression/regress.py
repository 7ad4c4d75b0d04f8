#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Before/after regression set for zeilwerk-cli.

Every design in designs/ is converted from JSON to a design file, shown, and rendered to PNG
pages, previews and PDFs at several resolutions, paper sizes and calibrations. What a user
would see of that (design file bytes, `show` text, exit status and messages, decoded pixels,
PDF bytes without their date, rasterised PDF pages) is compared with manifest.json.

  regress.py generate --cli CLI              writes manifest.json from CLI
  regress.py check --cli CLI --work DIR      compares CLI with manifest.json; exit 1 on a
                                             difference, naming each differing case and keeping
                                             its outputs in DIR/out

ImageMagick's `convert` decodes the PNGs and poppler's `pdftoppm` rasterises the PDFs; without
them the check exits 77 (skipped).
"""

import argparse
import concurrent.futures
import difflib
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DESIGNS = os.path.join(HERE, "designs")
EXAMPLES = os.path.join(HERE, "..", "..", "docs", "examples")
EXAMPLE_PICTURES = ("logo.png", "texture.png")
MANIFEST = os.path.join(HERE, "manifest.json")
SKIPPED = 77

# Calibration files: left and top offset in mm, measured width and height in per cent. Every
# render names one, so an options.dat beside the program under test cannot change the result.
CALIBRATIONS = {
    "cal0": (0, 0, 100, 100),
    "offset": (3.5, 2, 100, 100),
    "scaled": (1.25, 0.5, 97.5, 102.25),
    "limits": (10, 10, 70, 130),
}

# Pictures made in the work folder as copies of others: {copy: original}.
PICTURE_COPIES = {"Logo-\u00c4\u00df.bmp": "palette8.bmp"}

# Rasterising a PDF at a low resolution still shows every line, picture and glyph position.
PDF_RASTER_DPI = 50


def png(dpi, paper=None, page=None, cal="cal0"):
    size = paper or (f"page{page}" if page else "A4")
    args = ["--dpi", str(dpi), "--calibration", cal]
    if paper:
        args += ["--paper", paper]
    if page:
        args += ["--page", page]
    return (f"png-{dpi}dpi-{size}-{cal}", ".png", args)


def preview(zoom, screen=None, dpi=600, paper=None, cal="cal0"):
    at = f"{zoom}@{screen}" if screen else str(zoom)
    args = ["--dpi", str(dpi), "--calibration", cal, "--preview", at]
    if paper:
        args += ["--paper", paper]
    return (f"preview-{at}-{dpi}dpi-{paper or 'A4'}-{cal}", ".png", args)


def pdf(dpi, copies=1, paper=None, cal="cal0"):
    args = ["--dpi", str(dpi), "--calibration", cal]
    if copies != 1:
        args += ["--copies", str(copies)]
    if paper:
        args += ["--paper", paper]
    return (f"pdf-{dpi}dpi-{paper or 'A4'}-{cal}-x{copies}", ".pdf", args)


# Every design: a printed page at a low resolution and the preview at half size.
DEFAULT_RENDERS = [png(100), preview(50)]

# More renders for some designs: other resolutions (a merged page at 300 and 600 dpi goes
# through the banded raster path at full size), paper sizes, calibrations, zooms and PDFs.
EXTRA_RENDERS = {
    "lined-first-last": [png(150, paper="A5"), png(100, paper="Letter", cal="offset"),
                         png(120, page="1000x1400"), preview(100, 120, dpi=300, paper="Letter")],
    "lined-no-margin-lines": [png(300), pdf(150)],
    "checkered": [png(100, cal="scaled"), preview(10), preview(400, 48, dpi=300)],
    "checkered-first-last": [png(100, paper="A3", cal="limits"), pdf(100, copies=2)],
    "nolines-margins": [png(100, cal="offset"), preview(150, 96, paper="A5")],
    "logo-top-left-bmp": [pdf(100), preview(200, 96, dpi=300)],
    "logo-top-right-alpha": [png(200), pdf(100)],
    "logo-bottom-left-png16": [png(100, cal="limits")],
    "logo-bottom-right-aspect": [pdf(100), png(100, paper="Legal")],
    "merge-none-texture": [pdf(150), preview(75)],
    "merge-none-colour": [png(100, cal="scaled")],
    "merge-xor": [png(600), png(300, paper="A5"), pdf(150, copies=2), preview(25),
                  preview(100, 120, dpi=300)],
    "merge-xor-strong-bmp": [png(150, paper="Letter", cal="offset"), pdf(100)],
    "merge-invert": [pdf(100, copies=2), png(150, page="1200x1650", cal="scaled")],
    "merge-invert-strong-alpha": [png(300, paper="Letter", cal="limits"),
                                  preview(1000, 24, dpi=100)],
    "text-unicode-system-colour": [pdf(300), preview(100, 120), png(200, paper="A5")],
    "text-mono-small": [png(200, paper="A5"), pdf(100)],
    "text-serif-large": [pdf(100, cal="offset"), preview(100)],
    "extreme-min": [png(300, paper="A5"), pdf(100), preview(1000, 24, dpi=100, paper="A5")],
    "extreme-max": [pdf(100), preview(10)],
    "extreme-checkered-thick": [pdf(100)],
    "limited-out-of-range": [pdf(100)],
    "picture-missing": [pdf(100)],
    "full-letter": [pdf(150, copies=2), preview(250, 72, dpi=300), png(100, cal="scaled")],
}

# The design New makes, rendered with --new instead of a design file.
NEW_OPTION = "new-option"
NEW_RENDERS = [png(100), pdf(100), preview(50)]


def design_names():
    return sorted(f[:-5] for f in os.listdir(DESIGNS) if f.endswith(".json"))


def run(cli, args, env):
    return subprocess.run([cli, *args], env=env, capture_output=True)


def status(proc, indir, text=None):
    """Exit status and messages of a run, as one comparable text; the work folder in the
    messages reads $DIR, as it differs between runs."""
    out = f"exit {proc.returncode}"
    err = proc.stderr.decode("utf-8", "replace").strip().replace(indir + os.sep, "$DIR/")
    if err:
        out += "\nstderr: " + err
    if text is not None:
        out += "\n" + text
    return out


def pixels_sha(path):
    """Size, PNG colour type and bit depth, and the SHA-256 of the decoded RGBA pixels."""
    with open(path, "rb") as f:
        head = f.read(26)
    width, height, depth, kind = struct.unpack(">IIBB", head[16:26])
    proc = subprocess.Popen(["convert", path, "-depth", "8", "rgba:-"], stdout=subprocess.PIPE)
    digest = hashlib.sha256()
    for block in iter(lambda: proc.stdout.read(1 << 20), b""):
        digest.update(block)
    if proc.wait() != 0:
        raise RuntimeError(f"convert could not decode {path}")
    return f"{width}x{height} type {kind} depth {depth} rgba {digest.hexdigest()}"


def pdf_shas(path, work):
    """SHA-256 of the PDF without its creation date, page count, and each rasterised page."""
    with open(path, "rb") as f:
        data = re.sub(rb"/CreationDate \(D:[0-9Z+\-']*\)", b"/CreationDate (D:)", f.read())
    prefix = os.path.join(work, os.path.basename(path)[:-4] + "-page")
    subprocess.run(["pdftoppm", "-r", str(PDF_RASTER_DPI), path, prefix], check=True)
    pages = sorted(p for p in os.listdir(work) if p.startswith(os.path.basename(prefix) + "-"))
    lines = [f"bytes {hashlib.sha256(data).hexdigest()}", f"pages {len(pages)}"]
    for page in pages:
        with open(os.path.join(work, page), "rb") as f:
            lines.append(f"raster {hashlib.sha256(f.read()).hexdigest()}")
    return "\n".join(lines)


def render_case(cli, env, indir, source, name, render, outdir):
    """Renders one case and returns its comparable result."""
    render_id, ext, args = render
    os.makedirs(outdir, exist_ok=True)
    out = os.path.join(outdir, render_id + ext)
    proc = run(cli, ["render", *source, "-o", out, *args], env)
    if proc.returncode != 0:
        return f"{name}/{render_id}", status(proc, indir), out
    try:
        result = pixels_sha(out) if ext == ".png" else pdf_shas(out, outdir)
    except (OSError, RuntimeError, struct.error, subprocess.CalledProcessError) as e:
        result = f"unreadable output: {e}"
    return f"{name}/{render_id}", status(proc, indir, result), out


def prepare(work):
    """A fresh work folder with the designs and their pictures side by side, and calibrations."""
    shutil.rmtree(work, ignore_errors=True)
    indir = os.path.join(work, "in")
    os.makedirs(indir)
    for f in os.listdir(DESIGNS):
        if f.endswith((".json", ".png", ".bmp")):
            shutil.copy(os.path.join(DESIGNS, f), indir)
    for f in EXAMPLE_PICTURES:
        shutil.copy(os.path.join(EXAMPLES, f), indir)
    # A picture name with Windows-1252 letters; made here to keep such names out of the tree.
    for copy, original in PICTURE_COPIES.items():
        shutil.copy(os.path.join(indir, original), os.path.join(indir, copy))
    for name, values in CALIBRATIONS.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(struct.pack("<4d", *values))
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
    return indir, env


def collect(cli, work, jobs):
    """Runs every case with `cli` in `work`; {case: result} and {case: output file}."""
    cli = os.path.abspath(cli)
    indir, env = prepare(work)
    results, outputs = {}, {}
    tasks = []
    for name in design_names():
        json_path = os.path.join(indir, name + ".json")
        zwk = os.path.join(indir, name + ".zwk")
        # Written beside the pictures, so the design file holds their names without a folder.
        proc = run(cli, ["convert", json_path, zwk], env)
        data = open(zwk, "rb").read() if proc.returncode == 0 else b""
        results[f"{name}/zwk"] = status(proc, indir, data.hex())
        outputs[f"{name}/zwk"] = zwk
        proc = run(cli, ["show", zwk], env)
        shown = proc.stdout.decode("utf-8", "replace").replace(indir + os.sep, "$DIR/")
        results[f"{name}/show"] = status(proc, indir, shown)
        for render in DEFAULT_RENDERS + EXTRA_RENDERS.get(name, []):
            tasks.append(([zwk], name, render))
    for render in NEW_RENDERS:
        tasks.append((["--new"], NEW_OPTION, render))
    unknown = set(EXTRA_RENDERS) - set(design_names())
    if unknown:
        raise SystemExit(f"renders for unknown designs: {sorted(unknown)}")
    # Calibration names in the arguments become the files in the work folder.
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = []
        for source, name, (render_id, ext, args) in tasks:
            args = [os.path.join(work, a) if a in CALIBRATIONS else a for a in args]
            outdir = os.path.join(work, "out", name)
            futures.append(pool.submit(render_case, cli, env, indir, source, name,
                                       (render_id, ext, args), outdir))
        for future in futures:
            case, result, out = future.result()
            results[case] = result
            outputs[case] = out
    return results, outputs


def tools_missing():
    return [t for t in ("convert", "pdftoppm") if shutil.which(t) is None]


def describe(case, want, got):
    """What differs in one case, briefly."""
    lines = [f"DIFFERS: {case}"]
    if case.endswith("/zwk"):
        want_hex, got_hex = want.splitlines()[-1], got.splitlines()[-1]
        pairs = enumerate(zip(want_hex, got_hex))
        at = next((i for i, (w, g) in pairs if w != g), min(len(want_hex), len(got_hex)))
        lines.append(f"  first difference at byte {at // 2} of the design file")
    diff = difflib.unified_diff(want.splitlines(), got.splitlines(), "expected", "actual",
                                lineterm="", n=1)
    lines += ["  " + line[:200] for line in list(diff)[2:40]]
    return "\n".join(lines)


def generate(args):
    work = args.work or tempfile.mkdtemp(prefix="zw-regress-")
    results, _ = collect(args.cli, work, args.jobs)
    with open(MANIFEST, "w", encoding="utf-8") as f:
        json.dump({"cases": dict(sorted(results.items()))}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    if not args.work:
        shutil.rmtree(work)
    print(f"{len(results)} cases written to {MANIFEST}")
    return 0


def check(args):
    with open(MANIFEST, encoding="utf-8") as f:
        expected = json.load(f)["cases"]
    results, outputs = collect(args.cli, args.work, args.jobs)
    with open(os.path.join(args.work, "actual-manifest.json"), "w", encoding="utf-8") as f:
        json.dump({"cases": dict(sorted(results.items()))}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    failed = []
    for case in sorted(set(expected) | set(results)):
        if case not in results:
            failed.append(f"MISSING: {case} is in the manifest but was not run")
        elif case not in expected:
            failed.append(f"NEW: {case} is not in the manifest (regenerate it, see README.md)")
        elif expected[case] != results[case]:
            failed.append(describe(case, expected[case], results[case]))
        elif case in outputs and not case.endswith("/zwk"):
            # Only differing outputs stay, to be looked at.
            folder, stem = os.path.split(os.path.splitext(outputs[case])[0])
            for f in os.listdir(folder):
                if f.startswith((stem + ".", stem + "-page-")):
                    os.remove(os.path.join(folder, f))
    for name in os.listdir(os.path.join(args.work, "out")):
        folder = os.path.join(args.work, "out", name)
        if not os.listdir(folder):
            os.rmdir(folder)
    if failed:
        print("\n".join(failed))
        print(f"\n{len(failed)} of {len(expected)} cases differ; outputs are in "
              f"{os.path.join(args.work, 'out')}, all results in "
              f"{os.path.join(args.work, 'actual-manifest.json')}")
        return 1
    print(f"all {len(results)} cases match")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["generate", "check"])
    parser.add_argument("--cli", required=True, help="the zeilwerk-cli to run")
    parser.add_argument("--work", help="work folder (check: required; emptied first)")
    parser.add_argument("--jobs", type=int, default=2, help="renders run at once")
    args = parser.parse_args()
    missing = tools_missing()
    if missing:
        print(f"skipped: {', '.join(missing)} not found", file=sys.stderr)
        return SKIPPED
    if args.mode == "generate":
        return generate(args)
    if not args.work:
        parser.error("check needs --work")
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
