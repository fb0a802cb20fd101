#!/usr/bin/env python3
"""Checks that the .ts files hold every source text of the window, translated.

lupdate runs over the sources into copies of the .ts files (the files themselves are
left as they are); then every entry must be finished, keep the source's placeholders
(%1, %2, ...) and, where the source has a mnemonic ("&" before a letter), have one too.
A text that changes with a count has every form of its language filled in (each keeping
the placeholders); the English file holds only those texts (lupdate -pluralonly).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def text_of(element):
    # lupdate writes a carriage return as <byte value="xd"/>.
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def placeholders(text):
    return sorted(set(re.findall(r"%\d+", text)))


def has_mnemonic(text):
    return re.search(r"&[^&\s]", text.replace("&&", "")) is not None


def problems(ts_file):
    found = []
    root = ET.parse(ts_file).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            where = "%s: %s %r" % (os.path.basename(ts_file), name, source)
            kind = translation.get("type") if translation is not None else "missing"
            if message.get("numerus") == "yes" and translation is not None:
                texts = [text_of(form) for form in translation.findall("numerusform")]
            else:
                texts = [text_of(translation)]
            if kind in ("unfinished", "missing") or not all(texts):
                found.append("untranslated " + where)
                continue
            if kind in ("vanished", "obsolete"):
                continue
            for text in texts:
                if placeholders(source) != placeholders(text):
                    found.append("placeholders differ in " + where + " -> %r" % text)
                if has_mnemonic(source) and not has_mnemonic(text):
                    found.append("mnemonic lost in " + where + " -> %r" % text)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--ts", nargs="+", required=True)
    parser.add_argument("--plural-ts", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        def copied(ts):
            copy = os.path.join(work, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            return copy

        def gather(files, *options):
            subprocess.run([args.lupdate, "-silent", "-locations", "none", "-no-obsolete"]
                           + list(options) + args.sources + ["-ts"] + files, check=True)

        copies = [copied(ts) for ts in args.ts]
        gather(copies)
        plural = copied(args.plural_ts)
        gather([plural], "-pluralonly")
        found = [p for copy in copies + [plural] for p in problems(copy)]
    for problem in found:
        print(problem)
    if found:
        print("%d problem(s); after adding texts run "
              "'cmake --build build --target update_translations' and translate them"
              % len(found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
