#!/usr/bin/python3
"""What a blind user hears of Torvik: the real Orca screen reader beside the
program on a headless desktop (orca_session.py), driven by the keyboard
alone. Each case starts the program anew, presses its keys and checks what
Orca spoke, and showed on a braille display, after them.

Usage: hear_torvik.py PROGRAM [CASE ...]   (exits 77 when a tool is missing)"""

import datetime
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402

TODAY = datetime.date.today()


def shown(date):
    """A date as the picker shows it (Slovak short format)."""
    return "%d. %d. %d" % (date.day, date.month, date.year)


# The picker's day field stepped twice, away from the month's end.
STEP = "Up" if TODAY.day <= 27 else "Down"
STEPPED = [TODAY + datetime.timedelta(days=n if STEP == "Up" else -n) for n in (1, 2)]

# Sliač, then "Iná lokalita" three places below it.
TO_OTHER_PLACE = ["Tab", "Down", "Down", "Down"]

# A time line as spoken: "7 hodín 30 minút SEČ", UTC spelt.
HOURS = r"\d+ (hodina|hodiny|hodín)"
MINUTES = r"\d+ (minúta|minúty|minút)"
TIME = HOURS + " " + MINUTES + " %s\\."
RESULT_LINES = [r"Dňa \d+\.\d+\.\d{4} je \w+, je to \d+\. deň v roku\.", r"Východ a západ Slnka v meste Sliač\.",
                r"Východ Slnka\.", TIME % "U T C", TIME % "SEČ", r"Západ Slnka\.", TIME % "U T C", TIME % "SEČ"]
# Written for the ear: nothing a screen reader would speak by name or read
# as an abbreviation.
NOT_FOR_THE_EAR = re.compile(r"[:\[\]()]| - |hod\.|min\.|UTC")


def in_order(heard, expected):
    """Whether each pattern of `expected` matches a part of `heard` (one
    text), each after the one before it."""
    at = 0
    for pattern in expected:
        m = re.compile(pattern).search(heard, at)
        if not m:
            return False
        at = m.end()
    return True


def check_result(said, braille):
    announcement = "\n".join(said)
    problems = []
    if not in_order(announcement, RESULT_LINES):
        problems.append("the result lines are not all spoken in order")
    spoken = announcement[announcement.find("Dňa"):]
    if NOT_FOR_THE_EAR.search(spoken):
        problems.append("the result is not written for the ear: %r" % NOT_FOR_THE_EAR.search(spoken).group())
    if not any(in_order(line, RESULT_LINES) for line in braille):
        problems.append("no braille line shows the result lines")
    return problems


# Each case: its name and its steps; a step is keys (xdotool names; "type:"
# types text) and what Orca is to speak after them: patterns matched by its
# utterances in order, or a function of (speech, braille) that returns the
# problems found. The next step's keys wait for that.
CASES = [
    ("start", [([], [r" Torvik frame", "Dátum výpočtu " + re.escape(shown(TODAY)) + " spin button",
                     "Kalendár, na výber dátumu výpočtu"])]),
    ("result", [(["Tab", "Tab"], ["^Vypočítať push button"]), (["space"], check_result)]),
    ("other place", [(TO_OTHER_PLACE, [r"^s\.z\.šírka text", r"^0 selected",
                                       r"v rozsahu 35\.0 až 60\.0, v desatinnej podobe"])]),
    ("bad coordinate", [(TO_OTHER_PLACE, [r"^s\.z\.šírka text"]),
                        (["type:48,5", "Tab"], [r"^alert  Chyba súradníc s\.z\.šírky",
                                               "^Súradnice zadajte v desatinnom tvare", "^OK push button"]),
                        (["Return"], [r"^s\.z\.šírka text", r"^48,5 selected"])]),
    ("date picker", [([STEP], ["^" + re.escape(shown(STEPPED[0])) + "$"]),
                     ([STEP], ["^" + re.escape(shown(STEPPED[1])) + "$"])]),
    ("easter", [(["alt+s"], ["Mapa Slovenska"]), (["v"], ["Vložte rok"]),
                (["type:2024", "Tab", "space"], ["Veľkonočná nedeľa dialog",
                                                 r"^V roku 2024 veľkonočná nedeľa vychádza na 31\. marca\.$"])]),
    ("help", [(["F1"], ["pomocník frame", "Torvik – východ a západ Slnka"]),
              (["Down"], ["^Program Torvik počíta časy východu a západu Slnka"])]),
    ("about", [(["alt+p"], ["Pomocník"]),
               (["o"], ["TORVIK 2.0. Voľne šíriteľný program. Autor tím Torvik. Slovensko, 2002. "
                        "email torvik@example.com"])]),
    ("map", [(["alt+s"], ["Mapa Slovenska"]), (["s"], ["Mapa Slovenska", "Krúžky označujú mestá"])]),
]

START_WAIT = 60     # seconds for the program to start and Orca to present it
SPEECH_WAIT = 30    # seconds for what a step expects after its keys


def problems_of(expected, said, braille):
    if callable(expected):
        return expected(said, braille)
    return [] if matched_in_order(said, expected) else ["expected in order %r" % expected]


def run_case(session, program, name, steps):
    session_mark = session.mark()
    proc = session.start_program([program])
    said = []
    try:
        # Orca presents the main window and its focused date picker.
        session.expect_speech(lambda t: t.startswith("Dátum výpočtu"), since=session_mark, timeout=START_WAIT,
                              what="the date picker at start")
        session.settle(quiet=1.0, timeout=10)
        for keys, expected in steps:
            mark = session_mark if name == "start" else session.mark()
            for key in keys:
                if key.startswith("type:"):
                    session.type(key[len("type:"):])
                else:
                    session.keys(key)
            deadline = time.monotonic() + SPEECH_WAIT
            while True:
                said = session.heard(mark)
                problems = problems_of(expected, said, session.heard(mark, "braille"))
                if not problems or time.monotonic() > deadline:
                    break
                time.sleep(0.3)
            if problems:
                return ["after %r: %s" % (keys, "; ".join(problems))], said
            session.settle(quiet=0.8, timeout=10)
        return [], said
    finally:
        session.stop_program(proc)
        # Orca hears the program go; let it finish before the next case.
        session.settle(quiet=0.8, timeout=10)


def matched_in_order(said, expected):
    """Each pattern matches an utterance, each after the one before it."""
    at = 0
    for pattern in expected:
        regex = re.compile(pattern)
        while at < len(said) and not regex.search(said[at]):
            at += 1
        if at == len(said):
            return False
        at += 1
    return True


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    wanted = sys.argv[2:]
    missing = orca_session.missing_tools()
    if missing:
        print("SKIP: not installed:", " ".join(missing), file=sys.stderr)
        return 77
    failed = []
    with orca_session.OrcaSession() as session:
        for name, steps in CASES:
            if wanted and name not in wanted:
                continue
            problems, said = run_case(session, program, name, steps)
            if problems:
                failed.append(name)
                print("FAIL %s: %s" % (name, "; ".join(problems)))
                print("  Orca said: %r" % said)
            else:
                print("ok   %s" % name)
    if failed:
        print("FAILED:", ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
