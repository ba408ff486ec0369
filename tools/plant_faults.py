#!/usr/bin/env python3
"""Planted faults: does each unit's test catch the faults it exists for?

Applies the one-line faults listed in planted_faults.txt (beside this
script), one at a time, to a scratch copy of the source tree, builds the
targets the fault's unit names, runs that unit's tests and reports each
fault as killed (a test failed), survived (every test passed), equivalent
(listed with its reason: the program behaves the same) or unbuilt.

    tools/plant_faults.py                 every fault
    tools/plant_faults.py --unit exit     the faults of units whose name holds "exit"
    tools/plant_faults.py --list          the faults, without running anything

The scratch copy (of the working tree as it is, build folders left out) and
its build folder live in --scratch (default /tmp/torvik-planted-faults) and
are kept for the next run, so that only what a fault touches is rebuilt
(ccache, if installed, serves the rest). Builds use -j2. A developer's tool:
the test command does not run it. Exit status 1 when a fault survived.

The list: blocks separated by blank lines, one "key: value" per line, '#'
starts a comment line. A block with "unit" and no "fault" sets the unit's
tests ("tests": a ctest regular expression, or "labels": a ctest label
regular expression) and "targets" (what to build) for the faults after it.
A fault block holds "fault" (its name), "file", "find" (text of one line of
that file, found exactly once) and "replace"; it may override "tests",
"labels" and "targets", and "equivalent" gives the reason when the program
cannot behave differently. Values are taken literally after "key: ".
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
KEYS = {"unit", "fault", "file", "find", "replace", "tests", "labels", "targets", "equivalent"}


def read_list(path):
    """The faults of the list, each with its unit's settings filled in."""
    faults = []
    unit = {}
    with open(path, encoding="utf-8") as f:
        blocks = re.split(r"\n\s*\n", f.read())
    for number, block in enumerate(blocks, 1):
        entry = {}
        for line in block.splitlines():
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, sep, value = line.partition(": ")
            if not sep and line.endswith(":"):
                key, value = line[:-1], ""
            elif not sep:
                sys.exit(f"{path}: block {number}: not a 'key: value' line: {line!r}")
            if key not in KEYS:
                sys.exit(f"{path}: block {number}: unknown key {key!r}")
            entry[key] = value
        if not entry:
            continue
        if "fault" not in entry:
            if "unit" not in entry:
                sys.exit(f"{path}: block {number}: neither a unit nor a fault")
            unit = entry
            continue
        fault = {k: v for k, v in unit.items() if k != "unit"}
        fault["unit"] = unit.get("unit", "")
        fault.update(entry)
        for key in ("file", "find", "replace", "targets"):
            if key not in fault:
                sys.exit(f"{path}: fault {fault['fault']!r}: no {key}")
        if "tests" not in fault and "labels" not in fault:
            sys.exit(f"{path}: fault {fault['fault']!r}: no tests or labels")
        faults.append(fault)
    return faults


def run(command, cwd, log, timeout=None):
    with open(log, "a", encoding="utf-8") as out:
        out.write("$ " + " ".join(command) + "\n")
        out.flush()
        try:
            return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            out.write("(timed out)\n")
            return -1


def refresh_copy(scratch):
    """The working tree copied into scratch/src; files that did not change
    keep their times, so the build only redoes what changed."""
    src = os.path.join(scratch, "src")
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=SOURCE, check=True, capture_output=True).stdout.decode().split("\0")
    wanted = {name for name in listed if name and os.path.isfile(os.path.join(SOURCE, name))}
    for name in sorted(wanted):
        origin, copy = os.path.join(SOURCE, name), os.path.join(src, name)
        if os.path.exists(copy):
            with open(origin, "rb") as a, open(copy, "rb") as b:
                if a.read() == b.read():
                    continue
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copy2(origin, copy)
    for root, _, files in os.walk(src):
        for name in files:
            relative = os.path.relpath(os.path.join(root, name), src)
            if relative not in wanted:
                os.remove(os.path.join(root, name))
    return src


def configure(src, build, log):
    if os.path.exists(os.path.join(build, "CMakeCache.txt")):
        return True
    command = ["cmake", "-S", src, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
    if shutil.which("ccache"):
        command += ["-DCMAKE_C_COMPILER_LAUNCHER=ccache", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"]
    return run(command, src, log) == 0


def build_targets(build, targets, log):
    return run(["cmake", "--build", build, "-j2", "--target"] + targets.split(), build, log) == 0


def run_tests(build, fault, log):
    command = ["ctest", "--test-dir", build, "--output-on-failure"]
    if "tests" in fault:
        command += ["-R", fault["tests"]]
    if "labels" in fault:
        command += ["-L", fault["labels"]]
    with open(log, "a", encoding="utf-8") as out:
        out.write("$ " + " ".join(command) + "\n")
        result = subprocess.run(command, cwd=build, capture_output=True, text=True)
        out.write(result.stdout + result.stderr)
    failed = re.findall(r"^\s*\d+ - (\S+) \(", result.stdout, re.M)
    ran = re.search(r"tests passed, \d+ tests failed out of (\d+)", result.stdout)
    return result.returncode, failed, int(ran.group(1)) if ran else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list-file", default=os.path.join(HERE, "planted_faults.txt"))
    parser.add_argument("--scratch", default="/tmp/torvik-planted-faults")
    parser.add_argument("--unit", help="only units whose name holds this text")
    parser.add_argument("--list", action="store_true", help="list the faults and stop")
    args = parser.parse_args()

    faults = read_list(args.list_file)
    if args.unit:
        faults = [f for f in faults if args.unit in f["unit"]]
    if args.list:
        for f in faults:
            print(f"{f['unit']:<24} {f['fault']}")
        return 0

    os.makedirs(args.scratch, exist_ok=True)
    log = os.path.join(args.scratch, "log.txt")
    open(log, "w").close()
    os.environ.setdefault("CCACHE_BASEDIR", args.scratch)
    src = refresh_copy(args.scratch)
    build = os.path.join(args.scratch, "build")
    if not configure(src, build, log):
        sys.exit(f"configuring the scratch build failed; see {log}")

    # Every target once, unplanted: the tests must pass before anything is
    # planted, or a "kill" means nothing.
    for targets in sorted({f["targets"] for f in faults}):
        if not build_targets(build, targets, log):
            sys.exit(f"the scratch copy does not build ({targets}); see {log}")
    for selection in sorted({(f.get("tests"), f.get("labels")) for f in faults}, key=str):
        code, failed, ran = run_tests(build, {k: v for k, v in zip(("tests", "labels"), selection) if v}, log)
        if code != 0 or ran == 0:
            sys.exit(f"the tests {selection} fail (or none ran) without a planted fault; see {log}")

    results = []
    for number, fault in enumerate(faults, 1):
        path = os.path.join(src, fault["file"])
        with open(path, encoding="utf-8") as f:
            original = f.read()
        lines = [line for line in original.splitlines() if fault["find"] in line]
        if original.count(fault["find"]) != 1 or len(lines) != 1:
            results.append((fault, "not found once", ""))
            continue
        started = time.time()
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(fault["find"], fault["replace"]))
            with open(log, "a", encoding="utf-8") as out:
                out.write(f"\n=== {fault['unit']}: {fault['fault']}\n")
            if not build_targets(build, fault["targets"], log):
                verdict, detail = "unbuilt", ""
            else:
                code, failed, ran = run_tests(build, fault, log)
                if code != 0:
                    shown = ", ".join(failed[:2]) + (f" and {len(failed) - 2} more" if len(failed) > 2 else "")
                    verdict, detail = "killed", shown
                elif "equivalent" in fault:
                    verdict, detail = "equivalent", fault["equivalent"]
                else:
                    verdict, detail = "SURVIVED", f"{ran} tests passed"
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        results.append((fault, verdict, detail))
        print(f"[{number}/{len(faults)}] {fault['unit']}: {fault['fault']}: {verdict} "
              f"({time.time() - started:.0f} s) {detail}", flush=True)

    # Put the planted file's objects back to the unplanted state.
    for targets in sorted({f["targets"] for f in faults}):
        build_targets(build, targets, log)

    print()
    print("| unit | planted fault | result |")
    print("|---|---|---|")
    for fault, verdict, detail in results:
        shown = verdict if not detail else f"{verdict}: {detail}"
        print(f"| {fault['unit']} | {fault['fault']} | {shown} |")
    survivors = [r for r in results if r[1] in ("SURVIVED", "not found once", "unbuilt")]
    print(f"\n{len(results)} faults: {sum(r[1] == 'killed' for r in results)} killed, "
          f"{sum(r[1] == 'equivalent' for r in results)} equivalent, {len(survivors)} not killed. Log: {log}")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
