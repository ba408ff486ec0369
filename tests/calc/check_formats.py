"""torvik-calc end to end: every table format read back by parsers that are
not ours (csv, json, Debian's python3-icalendar) and held against the
tab-separated table; every calendar file also passes the strict RFC 5545
check (ics_strict.py), with UIDs of its own in each mode; the reasons why an
event does not happen agree with the Sun's altitude by python3-astral; bad
input exits with 2, says why, prints nothing.

Usage: check_formats.py PATH/TO/torvik-calc
"""
import csv
import datetime as dt
import io
import json
import os
import re
import subprocess
import sys

import zoneinfo

import icalendar
from astral import Astral

import ics_strict
from checks import check, report

CALC = sys.argv[1]
UTC = dt.timezone.utc
CET = dt.timezone(dt.timedelta(hours=1))
CEST = dt.timezone(dt.timedelta(hours=2))
# The legal time a calendar program in Slovakia shows, from the system's
# time-zone data through Python's own reader.
BRATISLAVA = zoneinfo.ZoneInfo("Europe/Bratislava")
ics_uids = {}


def run(*args, env=None):
    result = subprocess.run([CALC, *args], capture_output=True, env=env)
    return result.returncode, result.stdout, result.stderr.decode("utf-8")


def tsv_rows(year, place):
    status, out, err = run("year", year, *place)
    assert status == 0, err
    lines = out.decode("utf-8").splitlines()
    assert lines[0] == "dátum\tdeň\tdeň v roku\tvýchod SEČ\tzápad SEČ", lines[0]
    rows = []
    for line in lines[1:]:
        date, weekday, day_of_year, rise, set_ = line.split("\t")
        d, m, y = map(int, date.split("."))
        day = dt.date(y, m, d)

        def instant(clock):
            h, mi = map(int, clock.split(":"))
            return dt.datetime(y, m, d, h, mi, tzinfo=CET)

        rows.append({"date": day, "weekday": weekday, "day_of_year": int(day_of_year),
                     "sunrise": instant(rise), "sunset": instant(set_)})
    return rows


def check_clocks(where, row, clocks):
    """clocks: (utc, cet, cest) texts of one event."""
    for key, text, zone in zip(("utc", "cet", "cest"), clocks, (UTC, CET, CEST)):
        summer = 4 <= row["date"].month <= 10
        if key == "cest" and not summer:
            check(text in ("", None), f"{where}: SELČ given outside April to October: {text!r}")
            continue
        value = dt.datetime.fromisoformat(text.replace("Z", "+00:00"))
        check(value.utcoffset() == zone.utcoffset(None), f"{where} {key}: offset of {text}")
        check(value == clocks_row_time(row, where), f"{where} {key}: {text} is not the table's time")


def clocks_row_time(row, where):
    return row["sunrise"] if "sunrise" in where else row["sunset"]


def check_year(year, place, days):
    label = f"year {year} {' '.join(place)}"
    rows = tsv_rows(year, place)
    check(len(rows) == days, f"{label}: {len(rows)} rows, expected {days}")
    check(run("year", year, *place, "--format", "tsv")[1] == run("year", year, *place)[1],
          f"{label}: --format tsv differs from the default")

    # CSV
    status, out, _ = run("year", year, *place, "--format", "csv")
    records = list(csv.DictReader(io.StringIO(out.decode("utf-8"))))
    check(status == 0 and len(records) == days, f"{label} csv: {len(records)} records")
    for row, rec in zip(rows, records):
        where = f"{label} csv {rec['date']}"
        check(dt.date.fromisoformat(rec["date"]) == row["date"], f"{where}: date")
        check(rec["weekday"] == row["weekday"] and int(rec["window_day_of_year"]) == row["day_of_year"],
              f"{where}: weekday or day of the year")
        for event in ("sunrise", "sunset"):
            check_clocks(f"{where} {event}", row,
                         (rec[f"{event}_utc"], rec[f"{event}_cet"], rec[f"{event}_cest"]))
            check(rec[f"{event}_missing"] == "", f"{where}: {event}_missing {rec[f'{event}_missing']!r}")
        check(rec["note"] == "", f"{where}: note {rec['note']!r}")

    # JSON
    status, out, _ = run("year", year, *place, "--format", "json")
    doc = json.loads(out.decode("utf-8"))
    name = None if len(place) == 2 else "Sliač"
    check(doc["place"]["name"] == name, f"{label} json: place name {doc['place']['name']!r}")
    check(abs(doc["place"]["latitude"] - 48.66) < 1e-6 and abs(doc["place"]["longitude"] - 19.14) < 1e-6,
          f"{label} json: coordinates {doc['place']}")
    check(doc["year"] == int(year) and doc["accurate"] is False, f"{label} json: year or accurate")
    check(len(doc["days"]) == days, f"{label} json: {len(doc['days'])} days")
    for row, day in zip(rows, doc["days"]):
        where = f"{label} json {day['date']}"
        check(dt.date.fromisoformat(day["date"]) == row["date"], f"{where}: date")
        check(day["weekday"] == row["weekday"] and day["window_day_of_year"] == row["day_of_year"],
              f"{where}: weekday or day of the year")
        for event in ("sunrise", "sunset"):
            clocks = day[event]
            check_clocks(f"{where} {event}", row, (clocks["utc"], clocks["cet"], clocks["cest"]))
        check(day["missing"] == {} and day["note"] is None, f"{where}: missing or note")

    # iCalendar
    # Made in a zone of other rules than Slovakia's (summer time from March
    # to November): the titles keep Slovakia's legal time wherever the file
    # is made.
    env = dict(os.environ, SOURCE_DATE_EPOCH="1024617600", TZ="America/New_York")  # 21 June 2002
    status, raw, _ = run("year", year, *place, "--format", "ics", env=env)
    check(status == 0, f"{label} ics: status {status}")
    check(raw == run("year", year, *place, "--format", "ics", env=env)[1], f"{label} ics: not reproducible")
    check_content_lines(label, raw)
    calendar = icalendar.Calendar.from_ical(raw)
    ics_uids[label] = set(ics_strict.uids(raw))
    events = [c for c in calendar.walk() if c.name == "VEVENT"]
    check(len(events) == 2 * days, f"{label} ics: {len(events)} events, expected {2 * days}")
    uids = {str(e["UID"]) for e in events}
    check(len(uids) == len(events), f"{label} ics: UIDs not unique")
    by_start = {}
    for event in events:
        start = event.decoded("DTSTART")
        check(isinstance(start, dt.datetime) and start.utcoffset() == dt.timedelta(0),
              f"{label} ics: DTSTART not in UTC: {start!r}")
        check(event.decoded("DTSTAMP") == dt.datetime(2002, 6, 21, tzinfo=UTC), f"{label} ics: DTSTAMP")
        check("DTEND" not in event and "DURATION" in event and event.decoded("DURATION") == dt.timedelta(minutes=1),
              f"{label} ics {start}: not one minute long")
        by_start[start] = str(event["SUMMARY"])
    for row in rows:
        for event, word in (("sunrise", "Východ Slnka"), ("sunset", "Západ Slnka")):
            when = row[event]
            expected = legal_title(word, when)
            summary = by_start.get(when.astimezone(UTC))
            check(summary == expected, f"{label} ics {row['date']} {event}: {summary!r}, expected {expected!r}")


# Every event the calendar holds: key in the CSV and the title's words.
EVENT_WORDS = {"sunrise": "Východ Slnka", "sunset": "Západ Slnka",
               "astronomical_dawn": "Začiatok astronomického brieždenia",
               "nautical_dawn": "Začiatok nautického brieždenia", "civil_dawn": "Začiatok občianskeho brieždenia",
               "civil_dusk": "Koniec občianskeho súmraku", "nautical_dusk": "Koniec nautického súmraku",
               "astronomical_dusk": "Koniec astronomického súmraku"}
DESCRIBED_CLOCK = re.compile(r"([0-9]{1,2}):([0-9]{2})(?: \(([0-9]{1,2})\.([0-9]{1,2})\.\))? (UTC|SEČ|SELČ)")


def described_clocks(description, date):
    """The clocks a DESCRIPTION lists for its event, as (name, instant)."""
    listed = description.split("; ")[0].rsplit(": ", 1)[-1]
    clocks = []
    for part in listed.split(", "):
        match = DESCRIBED_CLOCK.fullmatch(part)
        if not match:
            clocks.append((part, None))
            continue
        hour, minute, day, month, name = match.groups()
        zone = {"UTC": UTC, "SEČ": CET, "SELČ": CEST}[name]
        on = date
        if day:  # another day than the table's date: the one nearest to it
            on = min((dt.date(date.year + shift, int(month), int(day)) for shift in (-1, 0, 1)
                      if 1 <= date.year + shift <= 9999), key=lambda d: abs(d - date))
        clocks.append((name, dt.datetime(on.year, on.month, on.day, int(hour), int(minute), tzinfo=zone)))
    return clocks


def check_calendar(args):
    """Every event of the CSV is in the calendar file once, at its instant
    (DTSTART in UTC, on the right date where the clock passes 0 h UTC); its
    title names the legal time of Slovakia (SEČ or SELČ, none in another
    clock), and its description lists the UTC and SEČ clocks and the SELČ
    one exactly when that is the legal time, not by the months of the
    window's rule. Instants outside the years 1 to 9999 are left out and
    named in the calendar's description; python3-icalendar reads the file
    whole."""
    label = " ".join(args)
    env = dict(os.environ, SOURCE_DATE_EPOCH="1024617600")
    status, raw, err = run(*args, "--format", "ics", env=env)
    if not check(status == 0, f"{label} ics: status {status} {err}"):
        return
    check_content_lines(label, raw, folded=False)
    calendar = icalendar.Calendar.from_ical(raw)
    events = {}
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        check(isinstance(start, dt.datetime) and start.utcoffset() == dt.timedelta(0) and 1 <= start.year <= 9999,
              f"{label}: DTSTART {start!r}")
        events[(start, re.sub(r" [0-9]{1,2}:[0-9]{2} SEČ$| [0-9]{1,2}:[0-9]{2} SELČ$", "", str(event["SUMMARY"])))] = event
    left_out = str(calendar.get("DESCRIPTION", ""))
    expected = 0
    for record in csv.DictReader(io.StringIO(run(*args, "--format", "csv")[1].decode())):
        date = dt.date.fromisoformat(record["date"])
        for key, word in EVENT_WORDS.items():
            text = record.get(f"{key}_utc")
            if not text:
                continue
            where = f"{label} {date} {key}"
            if text.startswith("0000-"):
                check(f"{word} {date.day}.{date.month}.{date.year} (31.12.0 " in left_out,
                      f"{where}: {text} not named as left out: {left_out!r}")
                continue
            when = dt.datetime.fromisoformat(text.replace("Z", "+00:00"))
            event = events.get((when, word))
            if not check(event is not None, f"{where}: no event at {when} of {len(events)}"):
                continue
            expected += 1
            summary = str(event["SUMMARY"])
            check(summary == legal_title(word, when), f"{where}: title {summary!r}, not {legal_title(word, when)!r}")
            legal = when.astimezone(BRATISLAVA).utcoffset()
            wanted = [("UTC", when), ("SEČ", when)] + ([("SELČ", when)] if legal == dt.timedelta(hours=2) else [])
            listed = described_clocks(str(event["DESCRIPTION"]), date)
            check(listed == wanted, f"{where}: description {str(event['DESCRIPTION'])!r} lists {listed}, "
                  f"legal offset {legal}")
    check(expected == len(events) and expected > 300, f"{label}: {len(events)} events, {expected} in the CSV")
    check(("0000-" in run(*args, "--format", "csv")[1].decode()) == bool(left_out),
          f"{label}: calendar's note {left_out!r}")


def legal_title(word, when):
    """The event's title as a calendar in Slovakia shows the instant: the
    legal time when it is SEČ or SELČ, else no time at all."""
    local = when.astimezone(BRATISLAVA)
    clock = {dt.timedelta(hours=1): "SEČ", dt.timedelta(hours=2): "SELČ"}.get(local.utcoffset())
    return f"{word} {local.hour}:{local.minute:02d} {clock}" if clock else word


def check_content_lines(label, raw, folded=True):
    for fault in ics_strict.faults(raw)[:10]:
        check(False, f"{label}: {fault}")
    lines = raw.split(b"\r\n")[:-1]
    check(not folded or any(line.startswith(b" ") for line in lines), f"{label}: no folded line")


def check_strict_check():
    """The strict check sees each fault a lenient reader lets through,
    planted once into a sound file."""
    raw = run("year", "2002", "Sliač", "--format", "ics")[1]
    check(ics_strict.faults(raw) == [], "strict check: a sound file refused")

    def refold(data, limit, whole_characters=True):
        out = []
        for line in data.replace(b"\r\n ", b"").split(b"\r\n")[:-1]:
            while len(line) > limit:
                cut = limit
                while whole_characters and (line[cut] & 0xC0) == 0x80:
                    cut -= 1
                out.append(line[:cut])
                line = b" " + line[cut:]
            out.append(line)
        return b"\r\n".join(out) + b"\r\n"

    first_uid = raw.split(b"UID:")[1].split(b"\r\n")[0]
    second_uid = raw.split(b"UID:")[2].split(b"\r\n")[0]
    description = raw.index(b"DESCRIPTION:")
    split_at = raw.index("š".encode(), description) + 1
    planted = {
        "comma unescaped": raw.replace(b"\\,", b",", 1),
        "GEO with a comma": raw.replace(b"GEO:48.66;19.14", b"GEO:48.66,19.14", 1),
        "folded at 76 octets": refold(raw, 76),
        "fold inside a character": raw[:split_at] + b"\r\n " + raw[split_at:],
        "two events with one UID": raw.replace(b"UID:" + second_uid, b"UID:" + first_uid, 1),
        "bare LF": raw.replace(b"\r\n", b"\n", 1),
        "unknown escape": raw.replace(b"\\,", b"\\x", 1),
    }
    check(refold(raw, 75) == raw, "strict check: the sample folds differently from the writer")
    for what, data in planted.items():
        check(data != raw and ics_strict.faults(data) != [], f"strict check: {what} not seen")


def check_uids_per_mode():
    """Model and accurate events never share a UID, so importing one file
    never replaces the other's events; places have UIDs of their own."""
    model, accurate = set(), set()
    for mode, into in (([], model), (["--sumrak"], model), (["--presne"], accurate),
                       (["--presne", "--sumrak"], accurate)):
        raw = run("year", "2002", "Sliač", *mode, "--format", "ics")[1]
        for fault in ics_strict.faults(raw)[:5]:
            check(False, f"year 2002 Sliač {mode} ics: {fault}")
        into.update(ics_strict.uids(raw))
    check(len(model) > 365 * 7 and len(accurate) > 365 * 7, f"UIDs: {len(model)} model, {len(accurate)} accurate")
    check(not model & accurate, f"UIDs shared by model and accurate events: {sorted(model & accurate)[:3]}")
    check(not ics_uids["year 2002 Sliač"] & ics_uids["year 2002 48.66 19.14"], "UIDs shared by two places")


def check_missing_reasons():
    """Each event that does not happen carries a reason in CSV and JSON, of
    the kind the Sun's altitude at noon by python3-astral confirms: above the
    event's altitude for "polar_day" and "no_dark_night", below it for
    "polar_night" and "no_twilight". (Whether the event happens at all is
    held against astral by check_accurate.py.)"""
    astral = Astral()
    # depth below the horizon, and the margin within which astral's
    # refraction (up to 0.6° near the horizon) could decide
    keys = [("sunrise", 0.833), ("sunset", 0.833), ("astronomical_dawn", 18), ("nautical_dawn", 12),
            ("civil_dawn", 6), ("civil_dusk", 6), ("nautical_dusk", 12), ("astronomical_dusk", 18)]
    for lat, lon in (("78.22", "15.65"), ("-77.85", "166.67"), ("69.65", "18.96")):
        args = ("year", "2004", lat, lon, "--presne", "--sumrak")
        doc = json.loads(run(*args, "--format", "json")[1])
        records = list(csv.DictReader(io.StringIO(run(*args, "--format", "csv")[1].decode())))
        seen = set()
        for day, rec in zip(doc["days"], records):
            date = dt.date.fromisoformat(day["date"])
            noon = astral.solar_noon_utc(date, float(lon))
            for key, depth in keys:
                event = day[key] if key in ("sunrise", "sunset") else day["twilight"][key]
                reason = day["missing"].get(key)
                where = f"{lat} {lon} {date} {key}"
                check(rec[f"{key}_missing"] == (reason or ""), f"{where}: csv {rec[f'{key}_missing']!r}, json {reason}")
                if not check((event is None) == (reason is not None), f"{where}: {event} with reason {reason}"):
                    continue
                if reason is None:
                    continue
                check(day["note"] and reason in {"polar_day", "polar_night"} | {"no_dark_night", "no_twilight"},
                      f"{where}: reason {reason} or note {day['note']!r}")
                seen.add(reason)
                if key in ("sunrise", "sunset") and reason.startswith("no_") or \
                        key not in ("sunrise", "sunset") and reason.startswith("polar_"):
                    check(False, f"{where}: {reason} is not a reason of this event")
                above = reason in ("polar_day", "no_dark_night")
                altitude = astral.solar_elevation(noon, float(lat), float(lon))
                margin = 0.6 if depth < 1 else 0.3
                if above or altitude > -depth + margin:
                    check((altitude > -depth) == above, f"{where}: {reason}, but astral's Sun is at {altitude:.2f}°")
        if lat == "78.22":
            check(seen == {"polar_day", "polar_night", "no_dark_night", "no_twilight"}, f"{lat}: reasons {seen}")


def check_easter():
    status, out, _ = run("easter", "1600", "2100")
    tsv = [line.split("\t") for line in out.decode("utf-8").splitlines()]
    check(status == 0 and len(tsv) == 501, "easter tsv: 501 lines")
    months = {"marca": 3, "apríla": 4}
    dates = [dt.date(int(y), months[text.split()[1]], int(text.split(".")[0])) for y, text in tsv]

    records = list(csv.DictReader(io.StringIO(run("easter", "1600", "2100", "--format", "csv")[1].decode())))
    check(len(records) == 501, "easter csv: 501 records")
    for date, (year, text), rec in zip(dates, tsv, records):
        check(rec == {"year": year, "date": date.isoformat(), "weekday": "nedeľa",
                      "day_of_year": str(date.timetuple().tm_yday), "text": text}, f"easter csv {rec}")
        check(date.weekday() == 6, f"easter {date} is no Sunday")

    doc = json.loads(run("easter", "1600", "2100", "--format", "json")[1])
    check([dt.date.fromisoformat(e["date"]) for e in doc["easter"]] == dates, "easter json dates")
    check([e["text"] for e in doc["easter"]] == [t for _, t in tsv], "easter json texts")

    raw = run("easter", "1600", "2100", "--format", "ics")[1]
    check_content_lines("easter ics", raw, folded=False)
    events = [c for c in icalendar.Calendar.from_ical(raw).walk() if c.name == "VEVENT"]
    check(len(events) == 501, f"easter ics: {len(events)} events")
    for date, event in zip(dates, events):
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        check(type(start) is dt.date and start == date and end == date + dt.timedelta(days=1),
              f"easter ics: {start!r} {end!r}, expected all of {date}")
        check(str(event["SUMMARY"]) == "Veľkonočná nedeľa", "easter ics summary")


def check_bad_input():
    cases = [
        (["easter", "2100", "1600"], "Rozsah rokov je obrátený: 2100 až 1600"),
        (["easter", "2100", "1600", "--format", "ics"], "Rozsah rokov je obrátený"),
        (["sun", "2002-06-21", "48.66"], "Zadaná je len jedna súradnica (48.66)"),
        (["year", "2002", "19.14", "--format", "json"], "Zadaná je len jedna súradnica (19.14)"),
        (["sun", "2002-06-21", "Sli\x1bač"], "Argument č. 3 nie je čitateľný text"),
        (["sun", "2002\n-06-21"], "Argument č. 2 nie je čitateľný text"),
        (["year", "2002", "Sliač", "--format", "ics\x07"], "Argument č. 5 nie je čitateľný text"),
    ]
    for args, message in cases:
        status, out, err = run(*args)
        check(status == 2 and out == b"" and err.startswith("torvik-calc: " + message),
              f"{args!r}: status {status}, stdout {out[:40]!r}, stderr {err!r}")
        check("\x1b" not in err and "\x07" not in err and "\n-06" not in err, f"{args!r}: raw echo in {err!r}")
    # Bytes that are not UTF-8 are shown as escapes.
    result = subprocess.run([CALC.encode(), b"sun", b"2002-06-21", b"Sli\xff\xfe"], capture_output=True)
    check(result.returncode == 2 and result.stdout == b"" and
          result.stderr.decode("utf-8").endswith("Sli\\xFF\\xFE\nPomoc: torvik-calc sun --help\n"), f"invalid UTF-8: {result!r}")


def check_one_day():
    """sun --format gives the day as year --format has it: the same fields,
    in every mode, on the days summer time begins and ends too."""
    env = dict(os.environ, SOURCE_DATE_EPOCH="1024617600")
    years = {}

    def whole_year(args, form):
        """The year's table, made once for all its dates."""
        if (args, form) not in years:
            years[(args, form)] = run(*args, "--format", form, env=env)[1]
        return years[(args, form)]

    places = (["Sliač"], ["48.66", "19.14"], ["-33.87", "151.21", "--presne"], ["69.65", "18.96", "--presne", "--sumrak"],
              ["Košice", "--sumrak"])
    for date in ("2027-03-28", "2027-03-29", "2027-10-31", "2004-02-29", "2002-06-21"):
        day_number = dt.date.fromisoformat(date).timetuple().tm_yday
        for place in places:
            year_args = ("year", date[:4], *place)
            sun_args = ("sun", date, *place)
            label = " ".join(sun_args)
            year_doc = json.loads(whole_year(year_args, "json"))
            status, out, err = run(*sun_args, "--format", "json")
            if not check(status == 0, f"{label} json: {err}"):
                continue
            check(json.loads(out) == {"place": year_doc["place"], "accurate": year_doc["accurate"],
                                      "day": year_doc["days"][day_number - 1]}, f"{label} json: {out[:300]!r}")
            for form in ("csv", "tsv"):
                whole = whole_year(year_args, form).decode().splitlines()
                one = run(*sun_args, "--format", form)[1].decode().splitlines()
                check(one == [whole[0], whole[day_number]], f"{label} {form}: {one}")
            # The day's events, as blocks of content lines (a polar day has none).
            def events(text):
                blocks = re.findall(r"BEGIN:VEVENT\r\n.*?END:VEVENT\r\n", text, re.S)
                return [b for b in blocks if "UID:" + date.replace("-", "") in b]

            def header(text):
                return re.split(r"BEGIN:VEVENT|END:VCALENDAR", text)[0]

            calendar = whole_year(year_args, "ics").decode()
            one = run(*sun_args, "--format", "ics", env=env)[1].decode()
            check(events(one) == events(calendar) and one.count("BEGIN:VEVENT") == len(events(one)),
                  f"{label} ics: {len(events(one))} events, the year has {len(events(calendar))}")
            check(header(one) == header(calendar) and one.endswith("END:VCALENDAR\r\n"), f"{label} ics: header")
    # Without --format the lines stay the window's.
    check(run("sun", "2002-06-21", "Sliač")[1].decode().startswith("Dňa 21.6.2002 je piatok"), "sun: lines")


def check_legal_time():
    """CSV and JSON give every event also in the legal time of Slovakia, as
    Python's reader of the zone's data has it; every time has seconds, and
    jq's fromdate reads every UTC time."""
    for args in (("year", "2027", "Sliač"), ("year", "1947", "-33.87", "151.21", "--presne", "--sumrak"),
                 ("year", "1800", "Sliač", "--presne")):
        label = " ".join(args)
        doc = json.loads(run(*args, "--format", "json")[1])
        records = list(csv.DictReader(io.StringIO(run(*args, "--format", "csv")[1].decode())))
        for day, rec in zip(doc["days"], records):
            events = {"sunrise": day["sunrise"], "sunset": day["sunset"], **day.get("twilight", {})}
            if "solar_noon" in day:
                events["solar_noon"] = day["solar_noon"]
            for key, event in events.items():
                if event is None:
                    continue
                where = f"{label} {day['date']} {key}"
                for clock in ("utc", "cet", "cest", "legal"):
                    text = event[clock]
                    check(text is None or re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d(:\d\d)?)", text),
                          f"{where}: {clock} {text} not ISO 8601 with seconds")
                instant = dt.datetime.fromisoformat(event["utc"].replace("Z", "+00:00"))
                wall = instant.astimezone(BRATISLAVA)
                legal = dt.datetime.fromisoformat(event["legal"])
                check(legal == instant and legal.utcoffset() == wall.utcoffset(),
                      f"{where}: legal {event['legal']}, zoneinfo {wall.isoformat()}")
                check(event["legal_zone"] == wall.tzname(), f"{where}: zone {event['legal_zone']}, {wall.tzname()}")
                if f"{key}_legal" in rec:
                    check(rec[f"{key}_legal"] == event["legal"] and rec[f"{key}_legal_zone"] == event["legal_zone"],
                          f"{where}: csv {rec[f'{key}_legal']} {rec[f'{key}_legal_zone']}")
        jq = subprocess.run(["jq", "[.days[] | (.sunrise, .sunset, .solar_noon, .twilight[]?) | select(.) | .utc"
                             " | fromdate] | length"], input=run(*args, "--format", "json")[1], capture_output=True)
        check(jq.returncode == 0 and int(jq.stdout) > 0, f"{label}: jq fromdate {jq.stderr!r}")
    # The week summer time begins and the day it ends, as a clock on the wall.
    doc = json.loads(run("year", "2027", "Sliač", "--format", "json")[1])
    by_date = {day["date"]: day for day in doc["days"]}
    for date, offset, zone in (("2027-03-27", "+01:00", "CET"), ("2027-03-28", "+02:00", "CEST"),
                               ("2027-03-29", "+02:00", "CEST"), ("2027-10-30", "+02:00", "CEST"),
                               ("2027-10-31", "+01:00", "CET")):
        sunrise = by_date[date]["sunrise"]
        check(sunrise["legal"].endswith(offset) and sunrise["legal_zone"] == zone, f"{date}: sunrise {sunrise}")
    # Without the zone's data, no result rather than one without the legal time.
    no_zone = dict(os.environ, TZDIR="/nonexistent")
    for args in (("year", "2027", "--format", "csv"), ("year", "2027", "--format", "json"),
                 ("year", "2027", "--format", "ics"), ("year", "2027", "--format", "svg"),
                 ("sun", "2027-03-29", "--format", "json")):
        status, out, err = run(*args, env=no_zone)
        check(status == 1 and out == b"" and "tzdata" in err and err.startswith("torvik-calc: "),
              f"{args} without tzdata: {status} {err!r}")
    check(run("year", "2027", env=no_zone)[0] == 0, "tsv needs no zone data")


def check_south_and_west():
    """A southern latitude and a western longitude in words, not as a minus
    before a northern one, wherever the place is written."""
    env = dict(os.environ, SOURCE_DATE_EPOCH="0")
    ics = run("year", "2004", "-33.87", "-70.5", "--presne", "--format", "ics", env=env)[1].decode()
    check("LOCATION:33.87 j.z.š.\\, 70.5 z.z.d.\r\n" in ics and "GEO:-33.87;-70.5\r\n" in ics,
          f"ics: {ics[:600]!r}")
    svg = run("year", "2004", "-33.87", "-70.5", "--presne", "--format", "svg")[1].decode()
    check("<title id=\"title\">Východ a západ Slnka 2004 – 33.87 j.z.š., 70.5 z.z.d.</title>" in svg, "svg title")
    lines = run("sun", "2004-06-21", "-33.87", "-70.5", "--presne")[1].decode().splitlines()
    check(lines[1] == "Východ a západ Slnka v lokalite: 33.87 j.z.š., 70.5 z.z.d.", f"lines: {lines[1]}")
    lines = run("sun", "2004-06-21", "48.66", "19.14", "--presne")[1].decode().splitlines()
    check(lines[1] == "Východ a západ Slnka v lokalite: 48.66 s.z.š., 19.14 v.z.d.", f"lines: {lines[1]}")


for year, days in (("2002", 365), ("2004", 366)):
    for place in (["Sliač"], ["48.66", "19.14"]):
        check_year(year, place, days)
for args in (("year", "2002", "Sliač"),  # 31 March and 27-31 October: the window's rule and the law differ
             ("year", "1975", "Sliač"),  # no summer time at all
             ("year", "1946", "Sliač"),  # SEČ, SELČ and a winter on UTC
             ("year", "1850", "Sliač"),  # local mean time: no clock named
             ("year", "2026", "Sliač", "--presne", "--sumrak"),
             ("year", "2026", "-33.87", "151.21", "--presne"),  # mornings on the day before in UTC
             ("year", "2026", "37.77", "-122.42", "--presne"),  # evenings on the day after in UTC
             ("year", "1", "0", "179.99", "--presne", "--sumrak")):  # 1 January's morning in the year 0
    check_calendar(args)
check_easter()
check_one_day()
check_legal_time()
check_south_and_west()
check_bad_input()
check_strict_check()
check_uids_per_mode()
check_missing_reasons()

sys.exit(report())
