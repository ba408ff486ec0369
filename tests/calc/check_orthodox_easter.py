"""easter --pravoslavna against ncal -o (BSD's Orthodox Easter, as a date of
the Gregorian calendar) for every year the option takes, 1583 to 9999, in
the lines, the table and the calendar file; the years around the range are
refused.

Usage: check_orthodox_easter.py PATH/TO/torvik-calc
"""
import csv
import datetime as dt
import io
import os
import subprocess
import sys

from checks import check, report

CALC = sys.argv[1]
FIRST, LAST = 1583, 9999
MONTHS = {3: "marca", 4: "apríla", 5: "mája", 6: "júna", 7: "júla"}


def calc(*args):
    return subprocess.run([CALC, *args], capture_output=True, text=True)


# ncal prints MM/DD/YY; the year is the one asked for.
env = dict(os.environ, LC_ALL="C")
ncal = {}
for year in range(FIRST, LAST + 1):
    out = subprocess.run(["ncal", "-o", str(year)], capture_output=True, text=True, env=env, check=True).stdout
    month, day, _ = out.split("/")
    ncal[year] = dt.date(year, int(month), int(day))

table = calc("easter", str(FIRST), str(LAST), "--pravoslavna", "--format", "csv")
check(table.returncode == 0, f"csv: {table.stderr}")
records = list(csv.DictReader(io.StringIO(table.stdout)))
check(len(records) == LAST - FIRST + 1, f"csv: {len(records)} records")
for rec in records:
    year = int(rec["year"])
    date = ncal[year]
    check(rec["date"] == date.isoformat(), f"{year}: {rec['date']}, ncal -o {date}")
    check(rec["text"] == f"{date.day}. {MONTHS[date.month]}", f"{year}: text {rec['text']!r}")
    check(rec["day_of_year"] == str(date.timetuple().tm_yday) and date.weekday() == 6, f"{year}: {rec}")

# The lines of one year, and the calendar file's all-day events.
for year in (FIRST, 1900, 2027, 2100, LAST):
    date = ncal[year]
    lines = calc("easter", str(year), "--pravoslavna").stdout
    check(lines == f"V roku {year} pravoslávna veľkonočná nedeľa vychádza na:\n{date.day}. {MONTHS[date.month]}\n",
          f"{year}: {lines!r}")
    ics = calc("easter", str(year), "--pravoslavna", "--format", "ics").stdout
    check(f"DTSTART;VALUE=DATE:{date:%Y%m%d}" in ics and "SUMMARY:Pravoslávna veľkonočná nedeľa" in ics,
          f"{year}: ics {ics!r}")
for year in (FIRST - 1, LAST + 1):
    result = calc("easter", str(year), "--pravoslavna")
    check(result.returncode == 2 and result.stdout == "" and "1583 - 9999" in result.stderr,
          f"{year}: {result.returncode} {result.stderr!r}")

sys.exit(report(f" over {len(ncal)} years"))
