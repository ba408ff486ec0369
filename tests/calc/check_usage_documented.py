#!/usr/bin/env python3
"""torvik-calc's usage is written in four places: the program's own help
texts, the manual pages (English and Slovak), the bash completion and the
guide (doc/torvik-calc.md). This holds the last three to the first, as the built program prints
it: every command, option and format of the help texts is documented in
both manual pages and the guide and offered by the completion, and the
manual pages and the completion name nothing the program does not have.

Usage: check_usage_documented.py TORVIK_CALC MAN_EN MAN_SK COMPLETION GUIDE
"""

import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z-]*")

failures = []


def fail(message):
    failures.append(message)


def help_text(program, *args):
    done = subprocess.run([program, *args, "--help"], capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        sys.exit(f"torvik-calc {' '.join(args)} --help: status {done.returncode}")
    return done.stdout


def options_in(text):
    return set(OPTION.findall(text))


# The formats as a help text's synopsis lists them: [--format tsv|csv|...].
def formats_in(text):
    return {name for group in re.findall(r"\[--format ([a-z|]+)\]", text) for name in group.split("|")}


# What the program says of itself.
def read_program(program):
    usage = help_text(program)
    commands = set()
    for line in usage.splitlines():
        match = re.match(r"\s*torvik-calc ([a-z|]+)", line)
        if match:
            commands |= set(match.group(1).split("|"))
    # Options written straight after the program's name work without a command.
    top_level = set(re.findall(r"torvik-calc (--[a-z-]+)", usage)) | {"--help"}
    per_command = {}
    for command in sorted(commands):
        text = help_text(program, command)
        per_command[command] = (options_in(text), formats_in(text))
    every_option = options_in(usage).union(*(options for options, _ in per_command.values()))
    every_format = set().union(*(formats for _, formats in per_command.values()))
    return commands, top_level, per_command, every_option, every_format


# A manual page's source as plain text: font changes and quotes dropped,
# escaped hyphens as hyphens, the request names of font macros left off.
def plain(line):
    line = re.sub(r"^\.(B|I|BR|RB|IR|RI|BI|IB)\s+", "", line)
    line = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", line)
    return line.replace("\\-", "-").replace('"', "").replace("\\%", "")


def sections(page):
    found, name = {}, None
    for line in page.splitlines():
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"')
            found[name] = []
        elif name:
            found[name].append(line)
    return found


def section(found, names, page_name):
    for name in names:
        if name in found:
            return found[name]
    fail(f"{page_name}: no section {' or '.join(names)}")
    return []


def tags(lines):
    """The tags of the section's .TP items, as plain text."""
    return [plain(lines[i + 1]) for i, line in enumerate(lines[:-1]) if line.strip() == ".TP"]


def check_manual_page(path, program):
    commands, top_level, per_command, every_option, every_format = program
    with open(path, encoding="utf-8") as file:
        found = sections(file.read())
    name = path

    # The synopsis: one entry per form of the command line, each with the
    # options its command's help names.
    synopsis = section(found, ["SYNOPSIS", "POUŽITIE"], name)
    entries = [" ".join(plain(line) for line in entry.split("\n") if line.strip())
               for entry in "\n".join(synopsis).split("\n.br\n")]
    shown = {}
    for entry in entries:
        words = entry.split()
        if len(words) >= 2 and words[0] == "torvik-calc" and re.fullmatch(r"[a-z]+", words[1]):
            shown.setdefault(words[1], set()).update(options_in(entry))
    if set(shown) != commands:
        fail(f"{name}: the synopsis shows the commands {sorted(shown)}, the program has {sorted(commands)}")
    for command, (options, _) in per_command.items():
        if command in shown and shown[command] != options:
            fail(f"{name}: the synopsis gives {command} the options {sorted(shown[command])}, "
                 f"its help {sorted(options)}")
    for option in top_level:
        if option not in options_in(" ".join(entries)):
            fail(f"{name}: the synopsis does not show {option}")

    # Every command an item of its own.
    described = {tag.split()[0] for tag in tags(section(found, ["COMMANDS", "PRÍKAZY"], name)) if tag.split()}
    if described != commands:
        fail(f"{name}: the commands section describes {sorted(described)}, the program has {sorted(commands)}")

    # Every option an item, every format an item under --format.
    option_tags = tags(section(found, ["OPTIONS", "VOĽBY"], name))
    documented = set().union(*(options_in(tag) for tag in option_tags))
    if documented != every_option:
        fail(f"{name}: the options section describes {sorted(documented)}, the program has {sorted(every_option)}")
    formats = {tag.strip() for tag in option_tags if re.fullmatch(r"\s*[a-z]+\s*", tag)}
    if formats != every_format:
        fail(f"{name}: the formats described are {sorted(formats)}, the program has {sorted(every_format)}")


def complete(completion, *words):
    script = ('source /usr/share/bash-completion/bash_completion; source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; '
              'COMP_POINT=${#COMP_LINE}; COMPREPLY=(); _torvik_calc; printf "%s\\n" "${COMPREPLY[@]}"')
    done = subprocess.run(["bash", "-c", script, "bash", completion, "torvik-calc", *words],
                          capture_output=True, text=True, timeout=30)
    return set(done.stdout.split())


def check_completion(path, program):
    commands, top_level, per_command, _, _ = program
    offered = complete(path, "")
    if offered != commands | top_level:
        fail(f"{path}: offers {sorted(offered)} after torvik-calc, the program has {sorted(commands | top_level)}")
    for command, (options, formats) in per_command.items():
        offered = complete(path, command, "-")
        if offered != options | {"--help"}:
            fail(f"{path}: offers {sorted(offered)} after torvik-calc {command} -, "
                 f"its help names {sorted(options | {'--help'})}")
        if "--format" in options:
            offered = complete(path, command, "--format", "")
            if offered != formats:
                fail(f"{path}: offers the formats {sorted(offered)} to {command}, its help names {sorted(formats)}")


def check_guide(path, program):
    commands, _, _, every_option, every_format = program
    with open(path, encoding="utf-8") as file:
        text = file.read()
    for command in sorted(commands):
        if f"torvik-calc {command}" not in text:
            fail(f"{path}: no example of torvik-calc {command}")
    for option in sorted(every_option - options_in(text)):
        fail(f"{path}: does not mention {option}")
    for name in sorted(every_format):
        if not re.search(rf"(?<![\w-]){name}(?![\w-])", text):
            fail(f"{path}: does not mention the format {name}")


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    binary, man_en, man_sk, completion, guide = sys.argv[1:]
    program = read_program(binary)
    commands, _, _, every_option, every_format = program
    # A sanity check of the reading itself: a help text read as empty would
    # make every comparison pass.
    if not commands or not every_option or not every_format:
        sys.exit(f"read no commands, options or formats from {binary} --help")
    check_manual_page(man_en, program)
    check_manual_page(man_sk, program)
    check_completion(completion, program)
    check_guide(guide, program)
    for message in failures:
        print(message)
    print(f"{len(commands)} commands, {len(every_option)} options, {len(every_format)} formats; "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
