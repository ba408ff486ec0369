"""torvik-calc end to end: every table format read back by parsers that are
not ours (csv, json, Debian's python3-icalendar) and held against the
tab-separated table; bad input exits with 2, says why, prints nothing.

Usage: check_formats.py PATH/TO/torvik-calc
"""
import csv
import datetime as dt
import io
import json
import os
import subprocess
import sys

import icalendar

CALC = sys.argv[1]
UTC = dt.timezone.utc
CET = dt.timezone(dt.timedelta(hours=1))
CEST = dt.timezone(dt.timedelta(hours=2))
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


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
        check(rec["weekday"] == row["weekday"] and int(rec["day_of_year"]) == row["day_of_year"],
              f"{where}: weekday or day of the year")
        for event in ("sunrise", "sunset"):
            check_clocks(f"{where} {event}", row,
                         (rec[f"{event}_utc"], rec[f"{event}_cet"], rec[f"{event}_cest"]))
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
        check(day["weekday"] == row["weekday"] and day["day_of_year"] == row["day_of_year"],
              f"{where}: weekday or day of the year")
        for event in ("sunrise", "sunset"):
            clocks = day[event]
            check_clocks(f"{where} {event}", row, (clocks["utc"], clocks["cet"], clocks["cest"]))
        check(day["note"] is None, f"{where}: note")

    # iCalendar
    env = dict(os.environ, SOURCE_DATE_EPOCH="1024617600")  # 21 June 2002
    status, raw, _ = run("year", year, *place, "--format", "ics", env=env)
    check(status == 0, f"{label} ics: status {status}")
    check(raw == run("year", year, *place, "--format", "ics", env=env)[1], f"{label} ics: not reproducible")
    check_content_lines(label, raw)
    calendar = icalendar.Calendar.from_ical(raw)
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
        by_start[start] = str(event["SUMMARY"])
    for row in rows:
        summer = 4 <= row["date"].month <= 10
        for event, word in (("sunrise", "Východ Slnka"), ("sunset", "Západ Slnka")):
            when = row[event]
            local = when.astimezone(CEST if summer else CET)
            expected = f"{word} {local.hour}:{local.minute:02d} {'SELČ' if summer else 'SEČ'}"
            summary = by_start.get(when.astimezone(UTC))
            check(summary == expected, f"{label} ics {row['date']} {event}: {summary!r}, expected {expected!r}")


def check_content_lines(label, raw, folded=True):
    check(raw.endswith(b"\r\n"), f"{label}: last line without CRLF")
    lines = raw.split(b"\r\n")[:-1]
    check(all(b"\n" not in line and b"\r" not in line for line in lines), f"{label}: bare LF or CR")
    check(all(len(line) <= 75 for line in lines), f"{label}: a line longer than 75 octets")
    check(not folded or any(line.startswith(b" ") for line in lines), f"{label}: no folded line")
    for line in lines:
        line.decode("utf-8")  # folding never splits a character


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
        check(status == 2 and out == b"" and err.startswith(message),
              f"{args!r}: status {status}, stdout {out[:40]!r}, stderr {err!r}")
        check("\x1b" not in err and "\x07" not in err and "\n-06" not in err, f"{args!r}: raw echo in {err!r}")
    # Bytes that are not UTF-8 are shown as escapes.
    result = subprocess.run([CALC.encode(), b"sun", b"2002-06-21", b"Sli\xff\xfe"], capture_output=True)
    check(result.returncode == 2 and result.stdout == b"" and
          result.stderr.decode("utf-8").endswith("Sli\\xFF\\xFE\n"), f"invalid UTF-8: {result!r}")


for year, days in (("2002", 365), ("2004", 366)):
    for place in (["Sliač"], ["48.66", "19.14"]):
        check_year(year, place, days)
check_easter()
check_bad_input()

for failure in failures[:40]:
    print(failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
