#!/usr/bin/env python3
"""Runs the torvik-calc examples of the documentation and compares what they
print with what the pages show.

In a code block of a Markdown page (indented or fenced):

    $ torvik-calc year 2002 Sliač --format csv | sed -n 1,2p
    date,weekday,...
    2002-01-01,utorok,...

a line starting with "$ " is a command, run by bash; the lines after it, up
to the next command, an empty line or the end of the block, are its output
(standard output and error together), compared line by line (trailing
blanks aside). A line of its own holding only "…" stands for output left out:
the lines between two such marks are found in order anywhere in the output,
the lines before the first mark must open it and the lines after the last
must close it. A command line ending in a backslash goes on on the next line.

A line of a code block that starts with "torvik-calc " and has no "$ " is a
command shown without its output: it must end with status 0.

Every command runs in a fresh folder, with the built torvik-calc first on
the PATH, under LC_ALL=C.UTF-8 and TZ=UTC, with a home and configuration
folder of its own and none of the caller's TORVIK_ or SOURCE_DATE_EPOCH
variables. An example whose output depends on the date is preceded by the
comment <!-- today: YYYY-MM-DD --> (invisible on the page), which fixes
today for the code block after it (through faketime). Only torvik-calc
commands are run: another program shown as "$ " is an error, so that
nothing shown is left unchecked by accident.

Usage: check_examples.py [--update] TORVIK_CALC PAGE.md|FOLDER...

--update writes each command's output into the page instead of comparing:
for a developer who changed an output on purpose, to be read in the diff.
In a shortened output it keeps the marks and the length of each part.
"""

import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ELLIPSIS = "…"
TODAY = re.compile(r"^\s*<!--\s*today:\s*(\d{4}-\d{2}-\d{2})\s*-->\s*$")
FENCE = re.compile(r"^(\s*)(```|~~~)")
# A command's first word, after any VAR=value assignments.
FIRST_WORD = re.compile(r"^(?:[A-Za-z_][A-Za-z0-9_]*=\S*\s+)*(\S+)")


class Example:
    def __init__(self, page, line, indent, command, output_start, output_end, today):
        self.page, self.line, self.indent = page, line, indent
        self.command = command
        # Lines [output_start, output_end) of the page hold the output shown.
        self.output_start, self.output_end = output_start, output_end
        self.today = today


class Bare:
    """A command shown without its output."""

    def __init__(self, page, line, command, today):
        self.page, self.line, self.command, self.today = page, line, command, today


def code_blocks(lines):
    """Yields (first, end, indent, today) for each code block: lines [first, end)."""
    i, today, previous_blank = 0, None, True
    while i < len(lines):
        line = lines[i]
        match = TODAY.match(line)
        if match:
            today = match.group(1)
            i += 1
            continue
        fence = FENCE.match(line)
        if fence:
            indent, mark = fence.group(1), fence.group(2)
            end = i + 1
            while end < len(lines) and not lines[end].lstrip().startswith(mark):
                end += 1
            yield i + 1, end, indent, today
            today, i, previous_blank = None, end + 1, False
            continue
        # An indented block: after an empty line, four blanks or more (six
        # in a list item).
        if previous_blank and line.strip():
            indent = len(line) - len(line.lstrip(" "))
            if indent >= 4:
                end = i
                while end < len(lines) and (lines[end].startswith(" " * indent) or not lines[end].strip()):
                    end += 1
                while end > i and not lines[end - 1].strip():
                    end -= 1
                yield i, end, " " * indent, today
                today, i, previous_blank = None, end, False
                continue
        previous_blank = not line.strip()
        i += 1


def examples(page, lines):
    found = []
    for first, end, indent, today in code_blocks(lines):
        i = first
        while i < end:
            text = lines[i][len(indent):] if lines[i].startswith(indent) else lines[i].strip()
            if text.startswith("$ "):
                start_line = i
                command = text[2:]
                while command.endswith("\\") and i + 1 < end:
                    i += 1
                    command = command[:-1] + "\n" + lines[i][len(indent):]
                i += 1
                output_start = i
                while i < end and lines[i].strip() and not lines[i][len(indent):].startswith("$ "):
                    i += 1
                found.append(Example(page, start_line + 1, indent, command, output_start, i, today))
                while i < end and not lines[i].strip():
                    i += 1
            else:
                if text.startswith("torvik-calc "):
                    found.append(Bare(page, i + 1, text, today))
                i += 1
    return found


def run(command, calc, today):
    with tempfile.TemporaryDirectory(prefix="torvik-example-") as work:
        bindir = os.path.join(work, "bin")
        os.makedirs(bindir)
        os.symlink(os.path.abspath(calc), os.path.join(bindir, "torvik-calc"))
        env = {key: value for key, value in os.environ.items()
               if not key.startswith("TORVIK_") and key not in ("SOURCE_DATE_EPOCH", "LANGUAGE", "FAKETIME")}
        env.update(PATH=bindir + os.pathsep + env.get("PATH", "/usr/bin:/bin"), LC_ALL="C.UTF-8", TZ="UTC",
                   HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"))
        argv = ["bash", "-c", command]
        if today:
            if not shutil.which("faketime"):
                sys.exit("faketime is needed for an example with a fixed today (apt-get install faketime)")
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
            argv = ["faketime", f"{today} 12:00:00"] + argv
        done = subprocess.run(argv, cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=60)
    return done.returncode, done.stdout.decode("utf-8", errors="replace")


def parts(shown):
    """The shown output split at the marks: (parts, opens with a mark, closes with one)."""
    chunks, current = [], []
    for line in shown:
        if line.strip() == ELLIPSIS:
            chunks.append(current)
            current = []
        else:
            current.append(line)
    chunks.append(current)
    return chunks, len(chunks) > 1 and not chunks[0], len(chunks) > 1 and not chunks[-1]


def matches(shown, actual):
    chunks, _, _ = parts(shown)
    if len(chunks) == 1:
        return shown == actual
    position = 0
    for index, chunk in enumerate(chunks):
        if not chunk:
            continue
        if index == 0:
            if actual[:len(chunk)] != chunk:
                return False
            position = len(chunk)
        elif index == len(chunks) - 1:
            return len(actual) - len(chunk) >= position and actual[len(actual) - len(chunk):] == chunk
        else:
            found = next((i for i in range(position, len(actual) - len(chunk) + 1)
                          if actual[i:i + len(chunk)] == chunk), None)
            if found is None:
                return False
            position = found + len(chunk)
    return True


def updated(shown, actual):
    """The output to write back: the whole output, or with marks the same parts taken anew."""
    chunks, _, _ = parts(shown)
    if len(chunks) == 1:
        return actual
    result, position = [], 0
    for index, chunk in enumerate(chunks):
        if index > 0:
            result.append(ELLIPSIS)
        if not chunk:
            continue
        if index == 0:
            new = actual[:len(chunk)]
        elif index == len(chunks) - 1:
            new = actual[max(position, len(actual) - len(chunk)):]
        else:
            # A middle part is found again by its first line (a date, a key).
            found = next((i for i in range(position, len(actual)) if actual[i] == chunk[0]), None)
            new = chunk if found is None else actual[found:found + len(chunk)]
            if found is not None:
                position = found
        position += len(new)
        result.extend(new)
    return result


def main():
    args = sys.argv[1:]
    update = bool(args) and args[0] == "--update"
    if update:
        args = args[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    calc, pages = args[0], []
    # A folder stands for its Markdown pages.
    for path in args[1:]:
        if os.path.isdir(path):
            pages += [os.path.join(path, name) for name in sorted(os.listdir(path)) if name.endswith(".md")]
        else:
            pages.append(path)
    failures, compared, bare = [], 0, 0
    for page in pages:
        with open(page, encoding="utf-8") as file:
            lines = file.read().split("\n")
        replacements = []
        for example in examples(page, lines):
            word = FIRST_WORD.match(example.command)
            if not word or word.group(1) != "torvik-calc":
                failures.append(f"{page}:{example.line}: not a torvik-calc command, so not run: {example.command}")
                continue
            status, output = run(example.command, calc, example.today)
            if isinstance(example, Bare):
                bare += 1
                if status != 0:
                    failures.append(f"{page}:{example.line}: {example.command}\n  ended with status {status}:\n"
                                    + output)
                continue
            compared += 1
            actual = [line.rstrip() for line in output.split("\n")]
            if actual and actual[-1] == "":
                actual.pop()
            if "" in actual:
                failures.append(f"{page}:{example.line}: {example.command}\n  prints an empty line, which a "
                                "page cannot show inside an example: shorten the output with a mark")
                continue
            shown = [line[len(example.indent):].rstrip() for line in lines[example.output_start:example.output_end]]
            if update:
                new = updated(shown, actual)
                if new != shown:
                    replacements.append((example.output_start, example.output_end,
                                         [example.indent + line for line in new]))
            elif not matches(shown, actual):
                diff = difflib.unified_diff(shown, actual, "shown", "printed", lineterm="", n=1)
                failures.append(f"{page}:{example.line}: $ {example.command}\n" + "\n".join(diff))
        if update and replacements:
            for start, end, new in reversed(replacements):
                lines[start:end] = new
            with open(page, "w", encoding="utf-8") as file:
                file.write("\n".join(lines))
            print(f"{page}: {len(replacements)} outputs rewritten")
    for message in failures:
        print(message)
    print(f"{compared} examples compared, {bare} commands without output run; {len(failures)} failures")
    if compared == 0:
        # A page read wrongly would otherwise pass with nothing checked.
        print("no example with an output found")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
