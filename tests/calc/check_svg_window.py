"""torvik-calc's picture of a year, read as XML only (no drawing, so that it
runs in seconds): its hours run from about the local mean midnight (1 - λ/15
on the SEČ clock, to the nearest hour) to the next one, widened to the
whole hour just enough to hold every event of the CSV of the same command,
twilights too; every band and curve lies inside the plot's frame, not over
the title or the summer-time strip above it nor the months below. The
places include one where the astronomical dusk of June comes after the
mean midnight's hour.

Usage: check_svg_window.py PATH/TO/torvik-calc
"""
import csv
import datetime as dt
import io
import math
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from checks import check, report

CALC = sys.argv[1]
SVG = "{http://www.w3.org/2000/svg}"


def run(*args):
    return subprocess.run([CALC, *args], capture_output=True, check=True).stdout


def hours_of(text, date):
    """Hours of an ISO time on the SEČ clock from 0 h of `date`."""
    when = dt.datetime.fromisoformat(text)
    return (when - dt.datetime(date.year, date.month, date.day, tzinfo=when.tzinfo)).total_seconds() / 3600


def nearest_hour(value):
    return math.floor(value + 0.5) if value >= 0 else -math.floor(-value + 0.5)


def points(d):
    """The points of a path's data of absolute M, L and Z commands."""
    numbers = [float(n) for n in re.findall(r"-?[0-9]+(?:\.[0-9]+)?", d)]
    return list(zip(numbers[0::2], numbers[1::2]))


def check_picture(args):
    label = " ".join(args)
    longitude = float(args[3]) if len(args) > 3 and not args[3].startswith("--") else 19.14
    root = ET.fromstring(run(*args, "--format", "svg"))
    earliest, latest = math.inf, -math.inf
    for record in csv.DictReader(io.StringIO(run(*args, "--format", "csv").decode())):
        date = dt.date.fromisoformat(record["date"])
        for key, text in record.items():
            if key.endswith("_cet") and text:
                earliest, latest = min(earliest, hours_of(text, date)), max(latest, hours_of(text, date))
    midnight = nearest_hour(1 - longitude / 15)
    bottom, top = min(midnight, math.floor(earliest)), max(midnight + 24, math.ceil(latest))

    # The hours from the left labels, bottom to top, and their lines.
    lines = [float(e.get("y1")) for e in root.iter(f"{SVG}line") if e.get("class") == "hour"]
    labels = [int(e.text) for e in root.iter(f"{SVG}text") if e.get("class") == "hour-label"]
    wanted = [hour % 24 for hour in range(bottom, top + 1)]
    check(labels == wanted, f"{label}: hours {labels}, expected {bottom} to {top} ({earliest:.2f} to {latest:.2f})")
    check(len(lines) == len(labels) and lines == sorted(lines, reverse=True), f"{label}: hour lines {lines}")

    frame = next((e for e in root.iter(f"{SVG}rect") if e.get("fill") == "none"), None)
    if not check(frame is not None, f"{label}: no frame"):
        return
    left, upper = float(frame.get("x")), float(frame.get("y"))
    right, lower = left + float(frame.get("width")), upper + float(frame.get("height"))
    check(lines and abs(lines[0] - lower) < 0.01 and abs(lines[-1] - upper) < 0.01,
          f"{label}: hour lines {lines[:1]}..{lines[-1:]} are not the frame's {lower} to {upper}")
    drawn = 0
    for e in root.iter(f"{SVG}path"):
        name = e.get("class")
        outside = [(x, y) for x, y in points(e.get("d"))
                   if not (left - 0.01 <= x <= right + 0.01 and upper - 0.01 <= y <= lower + 0.01)]
        check(not outside, f"{label}: {name} outside the frame {left},{upper} to {right},{lower}: {outside[:3]}")
        drawn += 1
    check(drawn >= 3, f"{label}: {drawn} bands and curves")
    return top - bottom


# place, and the hours its picture must span beyond a day
rows = [
    (("year", "2026", "Sliač"), 24),
    (("year", "2026", "48.5", "7.65", "--presne", "--sumrak"), 25),  # June's astronomical dusk after 24 h
    (("year", "2026", "Sliač", "--presne", "--sumrak"), 25),  # a dawn before 0 h
    (("year", "2004", "78.22", "15.65", "--presne", "--sumrak"), 24),  # polar day and night
    (("year", "2026", "-33.87", "151.21", "--presne", "--sumrak"), 24),  # the mean midnight before 0 h SEČ
    (("year", "2026", "37.77", "-122.42", "--presne"), 24),  # and well after it
]
for args, span in rows:
    shown = check_picture(args)
    check(shown is None or shown == span, f"{' '.join(args)}: {shown} hours, expected {span}")

sys.exit(report())
