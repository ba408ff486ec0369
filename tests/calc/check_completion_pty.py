"""torvik-calc's bash completion as a person meets it: an interactive bash in
a pseudo-terminal with bash-completion loaded, keys typed, the command line
read back after TAB. Redirections complete file names, "=" and "--" behave
as in any other command, and towns come only where a place is due.

Usage: check_completion_pty.py COMPLETION_FILE
"""
import os
import re
import sys
import tempfile

import pexpect

COMPLETION = os.path.abspath(sys.argv[1])
failures = []

folder = tempfile.mkdtemp()
for name in ("rok-2026.svg", "slnko.ics"):
    open(os.path.join(folder, name), "w").close()

env = dict(os.environ, LC_ALL="C.UTF-8", TERM="dumb", INPUTRC="/dev/null", HOME=folder, PS1="$ ")
env.pop("PROMPT_COMMAND", None)
shell = pexpect.spawn("bash", ["--norc", "--noprofile", "-i"], env=env, cwd=folder, encoding="utf-8", timeout=20,
                      dimensions=(40, 200))
shell.expect_exact("$ ")
# Ctrl-T prints the line being edited between markers; Ctrl-U clears it.
for command in ("source /usr/share/bash-completion/bash_completion", f"source '{COMPLETION}'",
                "bind 'set bell-style none'", "bind 'set show-all-if-ambiguous off'",
                r"""bind -x '"\C-t": printf "\n<<%s>>\n" "$READLINE_LINE"'"""):
    shell.sendline(command)
    shell.expect_exact("$ ")


def line_after(typed, keys="\t"):
    """The command line after typing `typed` and then `keys`, and what the
    terminal showed meanwhile (the list of candidates after two TABs)."""
    shell.send(typed)
    shell.send(keys)
    shell.send("\x14")
    shell.expect(r"<<(.*)>>\r?\n")
    shown = shell.before
    line = shell.match.group(1)
    shell.send("\x15")
    shell.sendline("")
    shell.expect_exact("$ ")
    return line, shown


# typed, keys, the line expected after them (None: as typed), words the
# terminal must not show (as candidates)
cases = [
    ("torvik-calc sun Sli", "\t", "torvik-calc sun Sliač ", ()),
    ("torvik-calc sun zil", "\t", "torvik-calc sun Žilina ", ()),
    ("torvik-calc ye", "\t", "torvik-calc year ", ()),
    # A redirection: files, never towns.
    ("torvik-calc year 2026 Sliač --format svg > r", "\t", "torvik-calc year 2026 Sliač --format svg > rok-2026.svg ",
     ()),
    ("torvik-calc year 2026 Sliač --format svg > rok", "\t",
     "torvik-calc year 2026 Sliač --format svg > rok-2026.svg ", ()),
    ("torvik-calc year 2026 >s", "\t", "torvik-calc year 2026 >slnko.ics ", ()),
    # "=" as in every other command.
    ("torvik-calc year 2026 --format=j", "\t", "torvik-calc year 2026 --format=json ", ()),
    ("torvik-calc sun dnes --format=c", "\t", "torvik-calc sun dnes --format=csv ", ()),
    ("torvik-calc easter 2027 --prav", "\t", "torvik-calc easter 2027 --pravoslavna ", ()),
    # After a latitude the longitude is due: nothing offered, nothing shown.
    ("torvik-calc sun dnes 48.66 ", "\t\t", None, ("Sliač", "Košice")),
    ("torvik-calc year 48.66 ", "\t\t", None, ("Sliač", "Košice")),
    ("torvik-calc year 2027 Sliač ", "\t\t", None, ("Košice",)),
    ("torvik-calc year 2027 ", "\t\t", None, ()),
    # After "--" no options.
    ("torvik-calc sun -- -", "\t\t", None, ("--presne",)),
]
for typed, keys, expected, hidden in cases:
    line, shown = line_after(typed, keys)
    want = typed if expected is None else expected
    if line != want:
        failures.append(f"{typed!r} + TAB: {line!r}, expected {want!r}")
    for word in hidden:
        if word in shown:
            failures.append(f"{typed!r} + TAB TAB shows {word}: {shown!r}")
# Where a place is due the towns are listed.
line, shown = line_after("torvik-calc year 2027 ", "\t\t")
if not all(town in shown for town in ("Sliač", "Košice", "Žilina")):
    failures.append(f"year 2027 + TAB TAB: towns not listed: {shown!r}")

shell.sendline("exit")
shell.expect(pexpect.EOF)
for failure in failures:
    print(failure)
print(f"{len(cases) + 1} cases, {len(failures)} failures")
sys.exit(1 if failures else 0)
