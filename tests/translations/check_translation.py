#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""The English translation is complete and matches the sources.

The committed .ts has every text finished, and nothing obsolete; lupdate, run on the sources
into a copy of it with the build's options, finds no text that the .ts lacks and none that it
holds beyond the sources; each translation keeps its source's %1 arguments and accelerator; the
gallery's names (presets/presets.index) are all translated.
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(ts_path):
    """{(context, source, comment): (translation text, translation type)} and the root."""
    root = ET.parse(ts_path).getroot()
    found = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            translation = message.find("translation")
            if translation is None:
                found[key] = ("", "unfinished")
            else:
                found[key] = (translation.text or "", translation.get("type", ""))
    return found, root


def accelerators(text):
    # "&&" is a literal ampersand, not an accelerator.
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def shown(key):
    context, source, comment = key
    return f"{context}: {source!r}" + (f" ({comment})" if comment else "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--ts", required=True)
    parser.add_argument("--sources", required=True, help="lupdate's list file of the sources")
    parser.add_argument("--presets-index", required=True)
    parser.add_argument("lupdate_options", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    options = [o for o in args.lupdate_options if o != "--"]
    faults = []

    committed, root = messages(args.ts)
    if root.get("sourcelanguage") != "de" or root.get("language") != "en":
        faults.append(f"languages: source {root.get('sourcelanguage')}, target {root.get('language')}"
                      " (want de and en)")
    for key, (text, kind) in sorted(committed.items()):
        source = key[1]
        if kind:
            faults.append(f"{kind}: {shown(key)}")
            continue
        if not text.strip():
            faults.append(f"empty translation: {shown(key)}")
            continue
        if sorted(set(re.findall(r"%\d", source))) != sorted(set(re.findall(r"%\d", text))):
            faults.append(f"arguments differ: {shown(key)} -> {text!r}")
        if accelerators(source) != accelerators(text):
            faults.append(f"accelerator differs: {shown(key)} -> {text!r}")

    with tempfile.TemporaryDirectory() as work:
        updated_path = Path(work) / Path(args.ts).name
        shutil.copyfile(args.ts, updated_path)
        run = subprocess.run([args.lupdate, *options, f"@{args.sources}", "-ts", str(updated_path)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr, sep="\n")
            print(f"lupdate failed ({run.returncode})")
            return 1
        updated, _ = messages(updated_path)
    for key in sorted(updated.keys() - committed.keys()):
        faults.append(f"in the sources, not in the .ts (run the zeilwerk_lupdate target): {shown(key)}")
    for key in sorted(committed.keys() - updated.keys()):
        faults.append(f"in the .ts, no longer in the sources: {shown(key)}")

    presets = set()
    for line in Path(args.presets_index).read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            presets.add(line.split(" ", 1)[1])
    gallery = {source for (context, source, _) in committed if context == "TPresetsForm"}
    for name in sorted(presets - gallery):
        faults.append(f"gallery name without translation (app/dialogs/TPresetsForm.cpp): {name!r}")

    for fault in faults:
        print(fault)
    print(f"{len(committed)} texts, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
