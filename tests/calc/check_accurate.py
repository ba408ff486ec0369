"""torvik-calc --presne --sumrak against an independent computation, Debian's
python3-astral (NOAA's formulas), at the ten towns on every day of a common
and a leap year; polar day and night in words; every format carries the
same accurate times.

astral 1.6.1 takes the Sun's position at the instant it is given; given a
bare date that is 0 h UTC, which puts its sunsets up to 1.7 minutes off near
the equinoxes. So each reference time is asked for a second time at the
instant of astral's first answer.

Near the day when a twilight stops happening the Sun's lowest altitude is
within a few tenths of a degree of the twilight's depression, it moves by
hundredths of a degree a minute, and any two computations differ by minutes
or disagree whether the moment comes at all. On such days (lowest altitude
within MARGINAL degrees of the depression, by astral) the test accepts either
verdict and counts them; on all other days twilights must agree within two
minutes, sunrise and sunset within one minute on every day.

Usage: check_accurate.py PATH/TO/torvik-calc
"""
import csv
import datetime as dt
import io
import json
import subprocess
import sys

import icalendar
from astral import Astral, AstralError

CALC = sys.argv[1]
UTC = dt.timezone.utc
MARGINAL = 0.2  # degrees
TOWNS = {"Bratislava": (48.17, 17.21), "Košice": (48.66, 21.24), "Michalovce": (48.76, 21.93),
         "Piešťany": (48.63, 17.83), "Poprad": (49.07, 20.36), "Prešov": (49.00, 21.33),
         "Rožňava": (48.66, 20.53), "Sliač": (48.66, 19.14), "Štúrovo": (47.83, 18.69), "Žilina": (49.23, 18.62)}
TWILIGHTS = [("astronomical_dawn", 18, True), ("nautical_dawn", 12, True), ("civil_dawn", 6, True),
             ("civil_dusk", 6, False), ("nautical_dusk", 12, False), ("astronomical_dusk", 18, False)]
astral = Astral()
failures = []
marginal_days = 0


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def run(*args):
    result = subprocess.run([CALC, *args], capture_output=True)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def reference(function, date, lat, lon, *args):
    """astral's time of the event of `date`, refined at its own instant; None
    when astral says the Sun never gets there."""
    try:
        first = function(date, lat, lon, *args)
        instant = first.replace(tzinfo=None)
        # astral counts from 0 h UTC of the date it is given: bring the
        # answer back to `date` when the first one fell on a neighbour day.
        return function(instant, lat, lon, *args) + (date - instant.date())
    except AstralError:
        return None


def lowest_altitude(date, lat, lon):
    midnight = astral.solar_midnight_utc(date + dt.timedelta(days=1), lon)
    return astral.solar_elevation(midnight, lat, lon)


def instant(text):
    return dt.datetime.fromisoformat(text.replace("Z", "+00:00"))


def check_town(name, year):
    global marginal_days
    lat, lon = TOWNS[name]
    status, out, err = run("year", str(year), name, "--presne", "--sumrak", "--format", "json")
    if not check(status == 0, f"{name} {year}: status {status} {err}"):
        return
    doc = json.loads(out)
    check(doc["accurate"] is True, f"{name} {year}: not marked accurate")
    check(abs(doc["place"]["latitude"] - lat) < 1e-6 and abs(doc["place"]["longitude"] - lon) < 1e-6,
          f"{name}: coordinates {doc['place']}")
    worst = {}
    for day in doc["days"]:
        date = dt.date.fromisoformat(day["date"])
        for key, function in (("sunrise", astral.sunrise_utc), ("sunset", astral.sunset_utc)):
            ref = reference(function, date, lat, lon)
            ours = day[key]
            if not check(ours is not None and ref is not None, f"{name} {date} {key}: {ours} / {ref}"):
                continue
            diff = abs((instant(ours["utc"]) - ref).total_seconds()) / 60
            worst[key] = max(worst.get(key, 0), diff)
            check(diff <= 1, f"{name} {date} {key}: {ours['utc']} vs astral {ref:%H:%M:%S}, {diff:.2f} min")
        night_before = lowest_altitude(date - dt.timedelta(days=1), lat, lon)
        night_after = lowest_altitude(date, lat, lon)
        for key, depth, morning in TWILIGHTS:
            ref = reference(astral.dawn_utc if morning else astral.dusk_utc, date, lat, lon, depth)
            ours = day["twilight"][key]
            lowest = night_before if morning else night_after
            if abs(lowest + depth) < MARGINAL:
                marginal_days += 1
                continue
            if not check((ours is None) == (ref is None), f"{name} {date} {key}: {ours} / astral {ref}"):
                continue
            if ours is None:
                check("v tento deň nenastáva" in (day["note"] or ""), f"{name} {date} {key}: missing without a word")
                continue
            diff = abs((instant(ours["utc"]) - ref).total_seconds()) / 60
            worst[key] = max(worst.get(key, 0), diff)
            check(diff <= 2, f"{name} {date} {key}: {ours['utc']} vs astral {ref:%H:%M:%S}, {diff:.2f} min")
    print(f"{name} {year}: largest differences (min) " + ", ".join(f"{k} {v:.2f}" for k, v in worst.items()))


def check_formats_agree():
    """tsv, csv and ics carry the accurate times of the JSON."""
    doc = json.loads(run("year", "2004", "Poprad", "--presne", "--sumrak", "--format", "json")[1])
    records = list(csv.DictReader(io.StringIO(run("year", "2004", "Poprad", "--presne", "--sumrak",
                                                  "--format", "csv")[1])))
    tsv = run("year", "2004", "Poprad", "--presne", "--sumrak")[1].splitlines()[1:]
    events = [c for c in icalendar.Calendar.from_ical(
        run("year", "2004", "Poprad", "--presne", "--sumrak", "--format", "ics")[1].encode()).walk()
        if c.name == "VEVENT"]
    starts = {e.decoded("DTSTART") for e in events}
    expected = 0
    for day, record, line in zip(doc["days"], records, tsv):
        cells = line.split("\t")
        for column, key in ((3, "sunrise"), (4, "sunset")):
            event = day[key]
            check(record[f"{key}_utc"] == event["utc"], f"csv {day['date']} {key}")
            cet = instant(event["cet"])
            check(cells[column] == f"{cet.hour}:{cet.minute:02d}", f"tsv {day['date']} {key}: {cells[column]}")
            check(instant(event["utc"]) in starts, f"ics {day['date']} {key} missing")
            expected += 1
        for offset, (key, _, _) in enumerate(TWILIGHTS):
            event = day["twilight"][key]
            check(record[f"{key}_utc"] == (event["utc"] if event else ""), f"csv {day['date']} {key}")
            check(cells[5 + offset].split(" (")[0] == ("nenastáva" if event is None else
                                        f"{instant(event['cet']).hour}:{instant(event['cet']).minute:02d}"),
                  f"tsv {day['date']} {key}: {cells[5 + offset]}")
            if event:
                check(instant(event["utc"]) in starts, f"ics {day['date']} {key} missing")
                expected += 1
    check(len(events) == expected, f"ics: {len(events)} events, expected {expected}")


def check_polar():
    """Beyond the polar circle: words, status 0, as astral says."""
    lat, lon = 78.22, 15.65  # Longyearbyen, Svalbard
    for date, words in (("2002-06-21", "Slnko v tento deň nezapadá"), ("2002-12-21", "Slnko v tento deň nevychádza")):
        status, out, err = run("sun", date, str(lat), str(lon), "--presne", "--sumrak")
        lines = out.splitlines()
        check(status == 0 and err == "", f"polar {date}: status {status}, {err}")
        check(lines[1] == f"Východ a západ Slnka v lokalite: {lat} s.z.š., {lon} v.z.d.", f"polar {date}: {lines[1]}")
        check(lines[2] == words, f"polar {date}: {lines[2:3]}")
        check(len(lines) == 9, f"polar {date}: {len(lines)} lines")
        day = dt.date.fromisoformat(date)
        check(reference(astral.sunrise_utc, day, lat, lon) is None, f"astral sees a sunrise on {date}")
        for (key, depth, morning), line in zip(TWILIGHTS, lines[3:]):
            ref = reference(astral.dawn_utc if morning else astral.dusk_utc, day, lat, lon, depth)
            check(("v tento deň nenastáva" in line) == (ref is None), f"polar {date} {key}: {line!r} / {ref}")
    # A whole polar year: no error, and days without rise or set said so.
    status, out, _ = run("year", "2004", "78.22", "15.65", "--presne", "--format", "json")
    days = json.loads(out)["days"]
    check(status == 0 and len(days) == 366, "polar year")
    check(sum(d["note"] == "Slnko v tento deň nezapadá" for d in days) > 100, "polar year: midnight sun")
    check(sum(d["note"] == "Slnko v tento deň nevychádza" for d in days) > 80, "polar year: polar night")
    # The South Pole and the date line are in range; beyond them is not.
    check(run("sun", "2002-06-21", "-90", "-180", "--presne")[0] == 0, "South Pole")
    for args in (["91", "0"], ["0", "180.5"]):
        status, out, err = run("sun", "2002-06-21", *args, "--presne")
        check(status == 2 and out == "" and err.startswith("Súradnice zadajte"), f"{args}: {status} {err}")


for year in (2002, 2004):
    for town in TOWNS:
        check_town(town, year)
check_formats_agree()
check_polar()
print(f"marginal twilights not compared: {marginal_days}")
for failure in failures[:40]:
    print(failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
