#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a folder includes a folder above it, or toolkit headers outside the toolkit layer.

    check_layers.py ROOT        checks the tree at ROOT
    check_layers.py --self-test shows, on small made-up trees, that upward includes are caught

The layers, lowest first. A file may include its own layer and any layer listed as below it.
"""
import os
import re
import sys
import tempfile

# layer: (folder prefix, layers it may include besides itself, may it include toolkit headers)
LAYERS = {
    "platform": ("platform/", [], False),
    "state": ("state/", ["platform"], False),
    "assets": ("assets/", ["platform"], False),
    "generator": ("generator/", ["state", "platform"], False),
    "play": ("play/", ["state", "platform"], False),
    "display": ("display/", ["state", "platform", "assets"], False),
    "geometry": ("geometry/", ["state", "platform"], False),
    # Storage, a room for each idea over the file primitives.
    "files": ("persist/files/", ["platform"], False),
    "state_file": ("persist/state_file/", ["files", "state", "platform"], False),
    "lock": ("persist/lock/", ["files", "platform"], False),
    "record": ("persist/record/", ["files", "state", "platform"], False),
    "session": ("session/", ["play", "generator", "files", "state_file", "lock", "record",
                             "display", "geometry", "state", "platform", "assets"], False),
    "platform_qt": ("platform/qt/", ["platform"], True),
    # The shell reaches the rules and the files only through the session.
    "app": ("app/", ["session", "display", "geometry", "state", "platform", "platform_qt", "assets"],
            True),
}
# Tools that only run at build time may use the toolkit to write files.
TOOLKIT_TOOLS = {"assets/make_assets.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TOOLKIT = re.compile(r"^Q[A-Za-z]*$|^Qt[A-Za-z]*/")


def layer_of(path):
    """The deepest layer whose folder holds path, or None for files outside every layer."""
    best = None
    for name, (prefix, _, _) in LAYERS.items():
        if path.startswith(prefix) and (best is None or len(prefix) > len(LAYERS[best][0])):
            best = name
    return best


def problems(root):
    found = []
    for top in sorted({p.split("/")[0] for p, _, _ in LAYERS.values()}):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
                me = layer_of(rel)
                _, below, toolkit = LAYERS[me]
                allowed = {me, *below}
                with open(os.path.join(root, rel), encoding="utf-8") as text:
                    for n, line in enumerate(text, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        bracket, name = m.groups()
                        if bracket == "<":
                            if TOOLKIT.match(name) and not toolkit and rel not in TOOLKIT_TOOLS:
                                found.append(f"{rel}:{n}: toolkit header <{name}> in layer {me}")
                            continue
                        target = layer_of(name)
                        if target is not None and target not in allowed:
                            found.append(f'{rel}:{n}: layer {me} includes "{name}" of layer {target}')
    return found


def self_test():
    cases = [
        # (name, files {path: text}, problems expected)
        ("rules include each other downward", {
            "play/a.cpp": '#include "state/game.h"\n#include "platform/input_codes.h"\n',
            "state/game.h": "", "platform/input_codes.h": ""}, 0),
        ("state includes play", {"state/a.h": '#include "play/pick_up.h"\n'}, 1),
        ("display includes persist", {
            "display/a.cpp": '#include "persist/state_file/state_file.h"\n'}, 1),
        ("persist includes display", {"persist/files/a.cpp": '#include "display/banner.h"\n'}, 1),
        ("the file primitives include the record", {
            "persist/files/a.cpp": '#include "persist/record/statistics.h"\n'}, 1),
        ("the record includes the state file", {
            "persist/record/a.cpp": '#include "persist/state_file/state_file.h"\n'}, 1),
        ("the state file includes the rules", {
            "persist/state_file/a.cpp": '#include "play/mouse_config.h"\n'}, 1),
        ("the geometry includes drawing", {"geometry/a.cpp": '#include "display/banner.h"\n'}, 1),
        ("display includes the rules", {"display/a.cpp": '#include "play/pick_up.h"\n'}, 1),
        ("play includes the session", {"play/a.cpp": '#include "session/game_session.h"\n'}, 1),
        ("the session includes the shell", {
            "session/a.cpp": '#include "app/window/main_window.h"\n'}, 1),
        ("toolkit header in the session", {"session/a.cpp": "#include <QObject>\n"}, 1),
        ("persist includes the window", {
            "persist/lock/a.cpp": '#include "app/window/main_window.h"\n'}, 1),
        ("platform header includes persist", {
            "platform/qt/a.h": '#include "app/input/mouse_dialog.h"\n'}, 1),
        ("toolkit header in the rules", {"generator/a.cpp": "#include <QString>\n"}, 1),
        ("toolkit header in the window", {"app/a.cpp": "#include <QWidget>\n"}, 0),
        ("the shell through the session", {
            "app/window/a.cpp": '#include "session/game_session.h"\n#include "display/banner.h"\n'
                                '#include "geometry/window_fit.h"\n#include "platform/qt/pictures.h"\n'},
         0),
        ("the shell includes the rules", {"app/aids/a.h": '#include "play/hint.h"\n'}, 1),
        ("the shell includes the generator", {
            "app/process/a.h": '#include "generator/puzzle_code.h"\n'}, 1),
        ("the shell includes the file primitives", {
            "app/window/a.h": '#include "persist/files/background_writer.h"\n'}, 1),
        ("the shell includes the state file", {
            "app/window/a.cpp": '#include "persist/state_file/saved_game.h"\n'}, 1),
        ("another side window includes the file primitives", {
            "app/side/a.h": '#include "persist/files/background_writer.h"\n'}, 1),
        ("the shell includes the lock", {
            "app/process/a.cpp": '#include "persist/lock/folder_lock.h"\n'}, 1),
        ("standard headers anywhere", {"state/a.cpp": "#include <vector>\n#include <queue>\n"}, 0),
    ]
    failed = 0
    for name, files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            got = problems(root)
        if len(got) != expected:
            failed += 1
            print(f"FAIL {name}: expected {expected} problems, got {got}")
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = problems(sys.argv[1])
    for p in found:
        print(p)
    print("layers: " + ("one-way" if not found else f"{len(found)} upward includes"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
