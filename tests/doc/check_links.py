#!/usr/bin/env python3
"""Every relative link of the documentation leads somewhere: the file or
folder it names exists inside the repository, and an #anchor names a heading
(or an explicit id) of the Markdown page it points into, as GitHub makes
anchors: the heading's text as shown (code marks, emphasis and link targets
dropped), in lower case, every character that is not a letter, a mark, a
digit, "_", "-" or a blank left out, each blank made a "-" (so "Accurate
times: `--presne`" is #accurate-times---presne, and Slovak letters stay as
they are); a second heading of the same text gets "-1", a third "-2".
Links with a scheme (https:, mailto:) are not followed.

Usage: check_links.py REPOSITORY PAGE.md|FOLDER...
"""

import os
import re
import sys
import unicodedata
from urllib.parse import unquote

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
# [text](target "title") and ![alt](target); the text may hold one level of brackets.
INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s.*)?$")
HTML_ID = re.compile(r"<[a-zA-Z][^>]*\s(?:id|name)=\"([^\"]+)\"")
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def text_lines(lines):
    """The page's lines outside code blocks, with their numbers."""
    fenced, previous_blank, in_indented = None, True, False
    for number, line in enumerate(lines, 1):
        if fenced:
            if line.lstrip().startswith(fenced):
                fenced = None
            continue
        match = FENCE.match(line)
        if match:
            fenced = match.group(1)
            continue
        # An indented code block starts after an empty line, four blanks in
        # (six in a list item, whose text is indented by two).
        indent = len(line) - len(line.lstrip(" "))
        if line.strip() and (in_indented or previous_blank) and indent >= 4 and not line.lstrip().startswith("- "):
            in_indented = True
            previous_blank = False
            continue
        if line.strip():
            in_indented = False
        previous_blank = not line.strip()
        yield number, line


def without_code_spans(line):
    return re.sub(r"(`+)(.+?)\1", lambda m: " " * len(m.group(0)), line)


def slug(heading):
    text = re.sub(r"(`+)(.+?)\1", lambda m: m.group(2), heading)     # code spans: their text
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)           # links: their text
    text = re.sub(r"<[^>]+>", "", text)                             # inline HTML
    text = re.sub(r"(\*+|(?<!\w)_+|_+(?!\w))", "", text)            # emphasis marks
    kept = []
    for char in text.lower():
        category = unicodedata.category(char)
        if char in " -_" or category[0] in "LMN" or category == "Pc":
            kept.append(char)
    return "".join(kept).replace(" ", "-")


# Headings and the anchors GitHub gives them: the rules above on the cases
# that differ from a plain ASCII slug.
KNOWN_ANCHORS = [
    ("Set-up on a fresh Debian 12 machine", "set-up-on-a-fresh-debian-12-machine"),
    ("Accurate times and twilight: `--presne`, `--sumrak`", "accurate-times-and-twilight---presne---sumrak"),
    ("Východ a západ Slnka", "východ-a-západ-slnka"),
    ("Why ERFA, and libnova only for ΔT", "why-erfa-and-libnova-only-for-δt"),
    ("torvik-calc's outputs", "torvik-calcs-outputs"),
    ("C++20 & Qt 6", "c20--qt-6"),
    ("*Checked* by `check_accurate.py`", "checked-by-check_accuratepy"),
    ("The [guide](doc/torvik-calc.md)", "the-guide"),
]


def anchors(path):
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    found, seen = set(), {}
    for _, line in text_lines(lines):
        match = HEADING.match(line)
        if match:
            base = slug(match.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
        found.update(HTML_ID.findall(line))
    return found


def links(lines):
    for number, line in text_lines(lines):
        plain = without_code_spans(line)
        for match in INLINE.finditer(plain):
            yield number, match.group(1)
        match = REFERENCE.match(plain)
        if match:
            yield number, match.group(1)


def pages(arguments):
    for argument in arguments:
        if os.path.isdir(argument):
            for name in sorted(os.listdir(argument)):
                if name.endswith(".md"):
                    yield os.path.join(argument, name)
        else:
            yield argument


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root = os.path.realpath(sys.argv[1])
    failures, checked, cache = [], 0, {}
    for heading, expected in KNOWN_ANCHORS:
        if slug(heading) != expected:
            failures.append(f"the heading {heading!r} makes #{slug(heading)}, GitHub makes #{expected}")
    for page in pages(sys.argv[2:]):
        with open(page, encoding="utf-8") as file:
            lines = file.read().split("\n")
        for number, target in links(lines):
            if not target or SCHEME.match(target):
                continue
            checked += 1
            where = f"{page}:{number}: {target}"
            path, _, anchor = target.partition("#")
            path = unquote(path)
            resolved = os.path.realpath(os.path.join(os.path.dirname(page), path)) if path else os.path.realpath(page)
            if os.path.commonpath([root, resolved]) != root:
                failures.append(f"{where}: leads out of the repository")
                continue
            if not os.path.exists(resolved):
                failures.append(f"{where}: no such file or folder")
                continue
            if not anchor:
                continue
            if not resolved.endswith(".md"):
                failures.append(f"{where}: an anchor into a file that is not a Markdown page")
                continue
            if resolved not in cache:
                cache[resolved] = anchors(resolved)
            if unquote(anchor) not in cache[resolved]:
                near = sorted(cache[resolved], key=lambda a: -len(os.path.commonprefix([a, anchor])))[:3]
                failures.append(f"{where}: no heading makes #{anchor} (nearest: {', '.join(near)})")
    for message in failures:
        print(message)
    print(f"{checked} relative links checked; {len(failures)} failures")
    if checked == 0:
        print("no relative link found: the pages were not read")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
