"""torvik-calc's calendar files as the calendar programs people import them
into store them: Debian's calcurse and khal, each with a data folder of its
own and TZ=Europe/Bratislava. What they stored is read back and held against
the CSV of the same command and Python's own reading of the time-zone data:
every event is there once, at its instant in the legal time of Slovakia, one
minute long; a title that names a time names that one; diacritics intact.
Importing a second file made later replaces khal's events (stable UIDs);
calcurse, which ignores UIDs, doubles them, as the torvik-calc guide says.

Usage: check_calendar_import.py PATH/TO/torvik-calc
"""
import collections
import csv
import datetime as dt
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

from checks import check, report

CALC = sys.argv[1]
BRATISLAVA = zoneinfo.ZoneInfo("Europe/Bratislava")
WORDS = {"sunrise": "Východ Slnka", "sunset": "Západ Slnka",
         "astronomical_dawn": "Začiatok astronomického brieždenia", "nautical_dawn": "Začiatok nautického brieždenia",
         "civil_dawn": "Začiatok občianskeho brieždenia", "civil_dusk": "Koniec občianskeho súmraku",
         "nautical_dusk": "Koniec nautického súmraku", "astronomical_dusk": "Koniec astronomického súmraku"}
TITLE_TIME = re.compile(r".* ([0-9]{1,2}):([0-9]{2}) (SEČ|SELČ)")


def run(*args, env=None):
    result = subprocess.run([CALC, *args], capture_output=True, env=env, check=True)
    return result.stdout


def expected_events(args):
    """(local start, local end, title) of every sun event, from the CSV of
    the same command; local times to the minute as a calendar shows them."""
    events = collections.Counter()
    for record in csv.DictReader(io.StringIO(run(*args, "--format", "csv").decode())):
        for key, word in WORDS.items():
            utc = record.get(f"{key}_utc")
            if not utc:
                continue
            local = dt.datetime.fromisoformat(utc.replace("Z", "+00:00")).astimezone(BRATISLAVA)
            clock = {dt.timedelta(hours=1): "SEČ", dt.timedelta(hours=2): "SELČ"}.get(local.utcoffset())
            title = f"{word} {local.hour}:{local.minute:02d} {clock}" if clock else word
            start = local.replace(second=0, tzinfo=None)
            events[(start, start + dt.timedelta(minutes=1), title)] += 1
    return events


def expected_days(args):
    """(date, title) of the all-day event of each day without sunrise and
    sunset in an accurate table (polar day or night), from its CSV."""
    days = collections.Counter()
    for record in csv.DictReader(io.StringIO(run(*args, "--format", "csv").decode())):
        if "solar_noon_utc" in record and record["sunrise_missing"] and record["sunset_missing"]:
            words = "nezapadá" if record["sunrise_missing"] == "polar_day" else "nevychádza"
            days[(dt.date.fromisoformat(record["date"]), f"Slnko v tento deň {words}")] += 1
    return days


# khal stores every event as a file of its own (about 30 a second): it gets
# the months in which the legal time changes, where a title could name the
# wrong clock, and calcurse gets whole years.
KHAL_MONTHS = (3, 10)


def local_month(utc_stamp):
    """The month in Slovakia of an iCalendar UTC date-time (20260329T010000Z)."""
    moment = dt.datetime.strptime(utc_stamp, "%Y%m%dT%H%M%SZ").replace(tzinfo=dt.timezone.utc)
    return moment.astimezone(BRATISLAVA).month


def months_only(ics, months):
    """The calendar `ics` (bytes) with only the events that start in `months`."""
    text = ics.decode()
    head, _, rest = text.partition("BEGIN:VEVENT")
    events = ("BEGIN:VEVENT" + rest).split("BEGIN:VEVENT")[1:]
    tail = "END:VCALENDAR\r\n"
    kept = []
    for event in events:
        body = "BEGIN:VEVENT" + event.replace(tail, "")
        start = re.search(r"^DTSTART:(\S+)", body, re.M).group(1)
        if local_month(start) in months:
            kept.append(body)
    return (head + "".join(kept) + tail).encode()


def easter_dates(first, last):
    records = csv.DictReader(io.StringIO(run("easter", first, last, "--format", "csv").decode()))
    return collections.Counter(dt.date.fromisoformat(r["date"]) for r in records)


def work_folder():
    # khal writes one file per event and syncs each: on a memory file
    # system that takes seconds, on a disk minutes.
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    return tempfile.mkdtemp(prefix="torvik-calendars-", dir=base)


def compare(label, stored, expected):
    check(sum(stored.values()) == sum(expected.values()),
          f"{label}: {sum(stored.values())} events stored, {sum(expected.values())} written")
    missing, extra = expected - stored, stored - expected
    for event in list(missing)[:5]:
        check(False, f"{label}: not stored as expected: {event}")
    for event in list(extra)[:5]:
        check(False, f"{label}: stored unexpectedly: {event}")


def check_titles(label, stored):
    """A time in a title is the time the calendar shows the event at."""
    for start, end, title in stored:
        check(end - start == dt.timedelta(minutes=1), f"{label}: {start}-{end} {title!r} is not one minute long")
        match = TITLE_TIME.fullmatch(title)
        if match:
            check((int(match[1]), int(match[2])) == (start.hour, start.minute),
                  f"{label}: {title!r} shown at {start:%H:%M}")


# calcurse: appointments "MM/DD/YYYY @ HH:MM -> MM/DD/YYYY @ HH:MM[>NOTE ]|TITLE",
# all-day events "MM/DD/YYYY [1] [>NOTE ]TITLE".
APPOINTMENT = re.compile(r"(\d\d)/(\d\d)/(\d{4}) @ (\d\d):(\d\d) -> (\d\d)/(\d\d)/(\d{4}) @ (\d\d):(\d\d)"
                         r"(?:>([0-9a-f]+) )?\|(.*)")
ALL_DAY = re.compile(r"(\d\d)/(\d\d)/(\d{4}) \[1\] (?:>([0-9a-f]+) )?(.*)")


def calcurse_import(folder, path):
    result = subprocess.run(["calcurse", "-D", folder, "-i", path], capture_output=True, text=True,
                            env=dict(os.environ, TZ="Europe/Bratislava"))
    check(result.returncode == 0 and "0 skipped" in result.stdout, f"calcurse -i {path}: {result.stdout}")


def calcurse_stored(folder):
    appointments, days, notes = collections.Counter(), collections.Counter(), {}
    with open(os.path.join(folder, "apts"), encoding="utf-8") as file:
        for line in file.read().splitlines():
            if match := APPOINTMENT.fullmatch(line):
                m, d, y, hh, mm, m2, d2, y2, hh2, mm2 = map(int, match.groups()[:10])
                event = (dt.datetime(y, m, d, hh, mm), dt.datetime(y2, m2, d2, hh2, mm2), match[12])
                appointments[event] += 1
                notes[event] = match[11]
            elif match := ALL_DAY.fullmatch(line):
                days[(dt.date(int(match[3]), int(match[1]), int(match[2])), match[5])] += 1
                notes[match[5]] = match[4]
            else:
                check(False, f"calcurse: unread line {line!r}")
    return appointments, days, notes


def check_calcurse(root):
    cases = [("year", "2026", "Bratislava"),  # 29-31 March and 25-31 October: the window's month rule differs
             ("year", "2026", "Sliač", "--presne", "--sumrak"),
             ("year", "2004", "78.22", "15.65", "--presne", "--sumrak"),  # polar day and night
             ("year", "1850", "Sliač")]  # local mean time: no clock to name
    for number, args in enumerate(cases):
        label = "calcurse " + " ".join(args)
        path = os.path.join(root, f"c{number}.ics")
        with open(path, "wb") as file:
            file.write(run(*args, "--format", "ics"))
        folder = os.path.join(root, f"calcurse{number}")
        calcurse_import(folder, path)
        stored, days, notes = calcurse_stored(folder)
        expected = expected_events(args)
        compare(label, stored, expected)
        check_titles(label, stored)
        compare(label + ", all-day events", days, expected_days(args))
        if args[1] == "1850":
            check(all(title in WORDS.values() for _, _, title in stored), f"{label}: a title names a clock")
        # The description, stored as a note, keeps its diacritics and commas.
        first = min(stored)
        note = notes.get(first)
        if check(note, f"{label}: no note for {first}"):
            with open(os.path.join(folder, "notes", note), encoding="utf-8") as file:
                text = file.read()
            check(re.match(r"(Východ Slnka|Začiatok astronomického brieždenia|Koniec .*) \d+\.\d+\.\d{4}, .*s\.z\.š\., "
                           r".*v\.z\.d\.\)?: \d+:\d\d UTC", text), f"{label}: note {text!r}")
        if number == 0:
            # No UIDs in calcurse: a second import doubles every event.
            calcurse_import(folder, path)
            check(calcurse_stored(folder)[0] == expected + expected, f"{label}: a second import did not double")

    path = os.path.join(root, "easter.ics")
    with open(path, "wb") as file:
        file.write(run("easter", "1600", "2100", "--format", "ics"))
    folder = os.path.join(root, "calcurse-easter")
    calcurse_import(folder, path)
    appointments, days, _ = calcurse_stored(folder)
    check(not appointments, "calcurse easter: events with a time")
    expected = collections.Counter({(date, "Veľkonočná nedeľa"): n for date, n in easter_dates("1600", "2100").items()})
    compare("calcurse easter", days, expected)


def check_khal(root):
    folder = os.path.join(root, "khal")
    os.makedirs(os.path.join(folder, "calendar"))
    config = os.path.join(folder, "config")
    with open(config, "w") as file:
        file.write(f"""[calendars]
[[torvik]]
path = {folder}/calendar
type = calendar
[locale]
local_timezone = Europe/Bratislava
default_timezone = Europe/Bratislava
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[sqlite]
path = {folder}/cache.db
""")
    env = dict(os.environ, TZ="Europe/Bratislava", HOME=folder, XDG_CONFIG_HOME=folder, XDG_DATA_HOME=folder,
               XDG_CACHE_HOME=folder)

    def khal(*args):
        result = subprocess.run(["khal", "-c", config, *args], capture_output=True, text=True, env=env)
        check(result.returncode == 0, f"khal {args[0]}: {result.returncode} {result.stderr[-300:]}")
        return result.stdout

    def stored(first, last):
        events, days = collections.Counter(), collections.Counter()
        for line in khal("list", "--day-format", "", "--format", "{start}|{end}|{title}", first, last).splitlines():
            start, end, title = line.split("|", 2)
            if len(start) == 10:
                days[(dt.date.fromisoformat(start), title)] += 1
            else:
                events[(dt.datetime.fromisoformat(start), dt.datetime.fromisoformat(end), title)] += 1
        return events, days

    cases = [("year", "2026", "Bratislava"), ("year", "2026", "Sliač", "--presne", "--sumrak")]
    expected = collections.Counter()
    for number, args in enumerate(cases):
        path = os.path.join(root, f"k{number}.ics")
        with open(path, "wb") as file:
            ics = run(*args, "--format", "ics", env=dict(os.environ, SOURCE_DATE_EPOCH="1024617600"))
            file.write(months_only(ics, KHAL_MONTHS))
        khal("import", "--batch", path)
        expected += collections.Counter({e: n for e, n in expected_events(args).items() if e[0].month in KHAL_MONTHS})
    check(sum(expected.values()) > 500, f"khal: only {sum(expected.values())} events to import")
    events, days = stored("2026-01-01", "2027-01-01")
    compare("khal", events, expected)
    check_titles("khal", events)
    check(not days, f"khal: all-day events {list(days)[:3]}")
    # The same calendar made later (another DTSTAMP) replaces its events.
    path = os.path.join(root, "k-again.ics")
    with open(path, "wb") as file:
        file.write(months_only(run("year", "2026", "Bratislava", "--format", "ics"), KHAL_MONTHS))
    khal("import", "--batch", path)
    check(stored("2026-01-01", "2027-01-01")[0] == expected, "khal: a second import did not replace the events")

    path = os.path.join(root, "easter-khal.ics")
    with open(path, "wb") as file:
        file.write(run("easter", "1900", "2100", "--format", "ics"))
    khal("import", "--batch", path)
    expected = collections.Counter({(date, "Veľkonočná nedeľa"): n for date, n in easter_dates("1900", "2100").items()})
    compare("khal easter", stored("1900-01-01", "2101-01-01")[1], expected)


root = work_folder()
try:
    for program, check_program in (("calcurse", check_calcurse), ("khal", check_khal)):
        if check(shutil.which(program), f"{program} is not installed (setup.sh test installs it)"):
            check_program(root)
finally:
    shutil.rmtree(root, ignore_errors=True)

sys.exit(report())
