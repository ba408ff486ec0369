#!/usr/bin/env python3
"""Makes the pictures that the documentation shows, from the program itself.

Every picture a page of the documentation (README.md, doc/*.md) shows must
have a maker:
- a picture in doc/ is drawn by torvik-calc, and the page says how, in the
  code span right after the picture, e.g.
      ![...](rok-sliac-2026.svg)

      (`torvik-calc year 2026 Sliač --presne --sumrak --format svg > doc/rok-sliac-2026.svg`)
  This script runs that very command (from the repository's top folder), so
  the page cannot name one command and show the picture of another;
- a picture in res/screenshots/ is taken by tools/take_screenshots.sh, which
  must name it (the test doc_screenshots compares those).
Any other picture is an error.

Usage: tools/draw_doc_pictures.py [--check] [path/to/torvik-calc]
  without --check: writes the pictures of doc/ anew (after a build);
  --check: writes them into a scratch folder and says which committed
  picture differs, byte for byte, from what the program draws now (status 1).
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGE = re.compile(r"!\[[^\]]*\]\(\s*<?([^)\s>]+)>?[^)]*\)")
COMMAND = re.compile(r"`(torvik-calc [^`]*?)\s*>\s*(\S+)`")


def pages():
    yield os.path.join(ROOT, "README.md")
    folder = os.path.join(ROOT, "doc")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".md"):
            yield os.path.join(folder, name)


def pictures(failures):
    """(picture's path from the top, torvik-calc's arguments) for doc/, and the screenshots' names."""
    drawn, screenshots = {}, set()
    for page in pages():
        with open(page, encoding="utf-8") as file:
            lines = file.read().split("\n")
        for number, line in enumerate(lines):
            for match in IMAGE.finditer(line):
                target = match.group(1)
                if re.match(r"^[a-z]+:", target):
                    failures.append(f"{page}:{number + 1}: {target}: a picture from elsewhere, made by no tool here")
                    continue
                path = os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(page), target)), ROOT)
                if path.startswith("res/screenshots/"):
                    screenshots.add(os.path.basename(path))
                elif path.startswith("doc/"):
                    # The command in the code span after the picture, within the next few lines.
                    found = None
                    for following in lines[number:number + 4]:
                        for command in COMMAND.finditer(following):
                            if os.path.normpath(command.group(2)) == path:
                                found = command.group(1)
                    if not found:
                        failures.append(f"{page}:{number + 1}: {path}: no `torvik-calc ... > {path}` right after it")
                    elif drawn.get(path, found) != found:
                        failures.append(f"{page}:{number + 1}: {path}: drawn by two commands: {drawn[path]}; {found}")
                    else:
                        drawn[path] = found
                else:
                    failures.append(f"{page}:{number + 1}: {path}: neither in doc/ nor a screenshot; no tool makes it")
    with open(os.path.join(ROOT, "tools", "take_screenshots.sh"), encoding="utf-8") as file:
        taker = file.read()
    for name in sorted(screenshots):
        if not re.search(rf"\bshoot \"\$\w+\" {re.escape(name)}\b", taker):
            failures.append(f"res/screenshots/{name}: shown, but tools/take_screenshots.sh does not take it")
    return drawn, screenshots


def draw(calc, command, out_path):
    words = shlex.split(command)
    # A home and configuration folder of its own, and none of the caller's
    # settings, so that the picture is the program's alone.
    with tempfile.TemporaryDirectory(prefix="torvik-picture-") as home:
        env = {key: value for key, value in os.environ.items()
               if not key.startswith("TORVIK_") and key not in ("SOURCE_DATE_EPOCH", "LANGUAGE")}
        env.update(LC_ALL="C.UTF-8", TZ="UTC", HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"))
        with open(out_path, "wb") as out:
            done = subprocess.run([calc] + words[1:], stdout=out, stderr=subprocess.PIPE, env=env, cwd=ROOT,
                                  timeout=120)
    if done.returncode != 0:
        sys.exit(f"{command}: status {done.returncode}: {done.stderr.decode(errors='replace')}")


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    if len(args) > 1:
        sys.exit(__doc__)
    calc = os.path.abspath(args[0]) if args else os.path.join(ROOT, "build", "app", "torvik-calc")
    if not os.access(calc, os.X_OK):
        sys.exit(f"no torvik-calc at {calc}: build first, or give its path")
    failures = []
    drawn, screenshots = pictures(failures)
    with tempfile.TemporaryDirectory(prefix="torvik-pictures-") as scratch:
        for path, command in sorted(drawn.items()):
            target = os.path.join(ROOT, path)
            if not check:
                draw(calc, command, target)
                print(f"wrote {path}")
                continue
            fresh = os.path.join(scratch, os.path.basename(path))
            draw(calc, command, fresh)
            with open(fresh, "rb") as file:
                new = file.read()
            try:
                with open(target, "rb") as file:
                    old = file.read()
            except FileNotFoundError:
                old = None
            if old != new:
                failures.append(f"{path} is not what `{command}` draws now: run tools/draw_doc_pictures.py"
                                + ("" if old is None else first_difference(old, new)))
    for message in failures:
        print(message)
    print(f"{len(drawn)} pictures drawn by torvik-calc, {len(screenshots)} screenshots shown; "
          f"{len(failures)} failures")
    if not drawn and not screenshots:
        print("no picture found in the pages")
        return 1
    return 1 if failures else 0


def first_difference(old, new):
    old_lines, new_lines = old.decode(errors="replace").split("\n"), new.decode(errors="replace").split("\n")
    for number, (a, b) in enumerate(zip(old_lines, new_lines), 1):
        if a != b:
            return f"\n  line {number}, committed: {a[:160]}\n  line {number}, drawn now: {b[:160]}"
    return f"\n  the committed picture has {len(old_lines)} lines, the one drawn now {len(new_lines)}"


if __name__ == "__main__":
    sys.exit(main())
