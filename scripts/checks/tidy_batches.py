#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs clang-tidy over the files of a compile database, the files of one library at a time.

  tidy_batches.py DB WORK CONFIG JOBS >LOG

Most of clang-tidy's time on a file goes into the toolkit's headers, which its checks walk
whole in every translation unit: a file of the shell costs about ten seconds, nearly all of it
the same for every such file. The files that share a folder and a compile command are
therefore analysed as one translation unit that includes them all, so the headers are walked
once for the batch. A batch that does not compile as one (two files of a folder giving the
same name to something of their own) is analysed again file by file, and only those results
count for it. Diagnostics keep the real file names, so the caller filters them as it would
those of single files.

Prints clang-tidy's output for every batch and file; exits non-zero when clang-tidy itself
failed on a file analysed alone.
"""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def source(entry):
    return os.path.normpath(os.path.join(entry["directory"], entry["file"]))


def without_source(entry):
    """The compile command with the source file (and its -c) and the object file left out:
    files whose commands agree on the rest build alike."""
    args, out, skip = arguments(entry), [], False
    names = {entry["file"], source(entry)}
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a in names:
            continue
        out.append(a)
    return out


def batches(entries):
    groups = {}
    for e in entries:
        key = (os.path.dirname(source(e)), e["directory"], tuple(without_source(e)))
        groups.setdefault(key, []).append(e)
    return list(groups.values())


def unity_entry(group, index, work):
    path = os.path.join(work, f"batch-{index}.cpp")
    with open(path, "w") as f:
        for e in group:
            f.write(f'#include "{source(e)}"\n')
    args = without_source(group[0])
    args += ["-c", path]
    return {"directory": group[0]["directory"], "arguments": args, "file": path}


def tidy(entry, db_folder, config, header_filter):
    command = ["clang-tidy", "-p", db_folder, f"--config-file={config}",
               f"-header-filter={header_filter}", "-quiet", entry["file"]]
    r = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       text=True, errors="replace")
    return r.returncode, r.stdout


def main():
    db, work, config, jobs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    entries = json.load(open(db))
    os.makedirs(work, exist_ok=True)
    alone, units = [], []
    for i, group in enumerate(batches(entries)):
        if len(group) == 1:
            alone.append(group[0])
        else:
            units.append((unity_entry(group, i, work), group))
    # One database for every translation unit, the batches' files among them in case a batch
    # must be split, so each clang-tidy finds its command. Every header is a candidate for
    # diagnostics: the caller keeps those of the game's folders.
    with open(os.path.join(work, "compile_commands.json"), "w") as f:
        json.dump(entries + [u for u, _ in units], f, indent=1)
    header_filter = ".*"

    status = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        # The batches first: they are the longest, and a batch that must be split adds its
        # files to the end of the queue.
        done_units = {pool.submit(tidy, u, work, config, header_filter): (u, g) for u, g in units}
        singles = [pool.submit(tidy, e, work, config, header_filter) for e in alone]
        split = []
        for future in concurrent.futures.as_completed(done_units):
            unit, group = done_units[future]
            rc, text = future.result()
            if rc != 0 or ": error:" in text:
                print(f"clang-tidy: the {len(group)} files of {os.path.dirname(source(group[0]))}"
                      " do not compile as one; analysing them one by one", file=sys.stderr)
                split += [pool.submit(tidy, e, work, config, header_filter) for e in group]
            else:
                sys.stdout.write(text)
        for future in singles + split:
            rc, text = future.result()
            sys.stdout.write(text)
            if rc != 0:
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
