#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails while a translation file lacks a text of the code or holds one unfinished.

    check_translations.py LUPDATE TS_FILE [-IDIR...] SOURCE...
                                                      checks TS_FILE against the sources, read
                                                      with the include folders the build uses
    check_translations.py LUPDATE --self-test         shows that a new text is caught

lupdate is run on a copy of the file, so the committed file is never changed by the test; its
report says how many texts of the code the file did not have yet.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOUND = re.compile(r"Found (\d+) source text\(s\) \((\d+) new and (\d+) already existing\)")


# A text handed to the translator through a variable is one lupdate never sees: it would stay
# English in every language however complete the file looked.
NOT_LITERAL = [re.compile(r'\btranslate\(\s*"[^"]*"\s*,\s*(?!")\S'),
               re.compile(r'(?<![\w:"<])tr\(\s*(?![")\s])')]


def hidden_texts(sources):
    found = []
    for path in sources:
        if not path.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                # A table of texts marked with QT_TRANSLATE_NOOP is seen by lupdate where it
                # is marked; the one call that translates its entries says so.
                if "marked with QT_TRANSLATE_NOOP" in line:
                    continue
                if any(p.search(line) for p in NOT_LITERAL):
                    found.append(f"{os.path.basename(path)}:{n}: a text lupdate cannot see: "
                                 f"{line.strip()}")
    return found


def problems(lupdate, ts_file, sources):
    found = hidden_texts(s for s in sources if not s.startswith("-I"))
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(ts_file))
        shutil.copyfile(ts_file, copy)
        # Without the include folders lupdate cannot see a class's namespace, and would look
        # for its texts under another context than the build's own run files them under.
        run = subprocess.run([lupdate, "-no-obsolete", "-locations", "none", *sources, "-ts", copy],
                             capture_output=True, text=True)
        report = run.stdout + run.stderr
        if run.returncode != 0:
            return [f"lupdate failed: {report.strip()}"]
        m = FOUND.search(report)
        if not m:
            return [f"lupdate printed no count: {report.strip()}"]
        if int(m.group(2)):
            found.append(f"{m.group(2)} text(s) of the code are not in {os.path.basename(ts_file)}")
        for context in ET.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                t = message.find("translation")
                if t is None or t.get("type") == "unfinished" or not (t.text or "").strip() and \
                        not list(t):
                    found.append(f"{name}: untranslated: {message.findtext('source')!r}")
    return found


def self_test(lupdate):
    cases = [
        # (name, source text, translation file body, problems expected)
        ("a translated text", 'tr("Hello");',
         '<context><name>W</name><message><source>Hello</source>'
         '<translation>こんにちは</translation></message></context>', False),
        ("a text the file does not have", 'tr("Hello");', "", True),
        ("a text passed through a variable", 'const char* t = "Hello"; tr(t);',
         '<context><name>W</name><message><source>Hello</source>'
         '<translation>こんにちは</translation></message></context>', True),
        ("a marked table's text translated where it is shown",
         'static const char* t = QT_TRANSLATE_NOOP("W", "Hello"); '
         'QCoreApplication::translate("W", t);  // marked with QT_TRANSLATE_NOOP',
         '<context><name>W</name><message><source>Hello</source>'
         '<translation>こんにちは</translation></message></context>', False),
        ("a text left unfinished", 'tr("Hello");',
         '<context><name>W</name><message><source>Hello</source>'
         '<translation type="unfinished"></translation></message></context>', True),
    ]
    failed = 0
    for name, code, body, expected in cases:
        with tempfile.TemporaryDirectory() as work:
            src = os.path.join(work, "w.cpp")
            with open(src, "w", encoding="utf-8") as f:
                f.write("#include <QWidget>\nclass W : public QWidget {\n  Q_OBJECT\n"
                        "  void f() { " + code + " }\n};\n")
            ts = os.path.join(work, "t_ja.ts")
            with open(ts, "w", encoding="utf-8") as f:
                f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                        '<TS version="2.1" language="ja_JP" sourcelanguage="en">' + body + "</TS>\n")
            got = problems(lupdate, ts, [src])
        if bool(got) != expected:
            failed += 1
            print(f"FAIL {name}: expected {'problems' if expected else 'none'}, got {got}")
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "--self-test":
        return self_test(sys.argv[1])
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    found = problems(sys.argv[1], sys.argv[2], sys.argv[3:])
    for p in found:
        print(p)
    print("translations: " + ("complete" if not found else f"{len(found)} problems"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
