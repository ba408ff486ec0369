"""A year of torvik-calc --presne --sumrak against the same year from
PyEphem (Debian's python3-ephem), in one run, at two places.

For each place it times, in turns, the whole torvik-calc process writing the
year (rise, set, solar noon, day length and the six twilight boundaries of
every day) and a Python loop asking PyEphem for the same nine moments of
every day (its transit, and its rising and setting at -50', -6°, -12° and
-18°, centre of the Sun, no refraction); the loop runs in this process, so
neither the interpreter's start nor `import ephem` is counted against
PyEphem. Times are processor time (user and system), which other work on a
shared machine disturbs far less than the time on the clock; torvik-calc's
includes its start and its output. Prints the medians and PyEphem's time
over torvik-calc's.

Usage: accurate_year.py PATH/TO/torvik-calc [RUNS] [YEAR]
"""
import math
import resource
import statistics
import subprocess
import sys
import time

import ephem

CALC = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
YEAR = int(sys.argv[3]) if len(sys.argv) > 3 else 2026
PLACES = [("Sliač", 48.66, 19.14), ("Tromsø", 69.65, 18.96)]
HORIZONS = [-50 / 60, -6, -12, -18]


def children_time():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def torvik_year(latitude, longitude):
    started = children_time()
    subprocess.run([CALC, "year", str(YEAR), str(latitude), str(longitude), "--presne", "--sumrak"], check=True,
                   stdout=subprocess.DEVNULL)
    return children_time() - started


def ephem_year(latitude, longitude):
    started = time.process_time()
    observer = ephem.Observer()
    observer.lat, observer.lon = math.radians(latitude), math.radians(longitude)
    observer.pressure = 0
    sun = ephem.Sun()
    first = ephem.Date(f"{YEAR}/1/1") - longitude / 360
    days = (ephem.Date(f"{YEAR + 1}/1/1") - ephem.Date(f"{YEAR}/1/1"))
    moments = 0
    for day in range(int(days)):
        observer.horizon = 0
        noon = observer.next_transit(sun, start=first + day)
        for horizon in HORIZONS:
            observer.horizon = math.radians(horizon)
            for search in (observer.previous_rising, observer.next_setting):
                try:
                    search(sun, start=noon, use_center=True)
                except ephem.CircumpolarError:
                    pass
                moments += 1
    return time.process_time() - started


print(f"A year ({YEAR}) of rise, set, noon and twilights; medians of {RUNS} runs in turns")
for name, latitude, longitude in PLACES:
    ours, theirs = [], []
    for _ in range(RUNS):
        ours.append(torvik_year(latitude, longitude))
        theirs.append(ephem_year(latitude, longitude))
    mine, reference = statistics.median(ours), statistics.median(theirs)
    print(f"{name:7} ({latitude} N, {longitude} E): torvik-calc --presne --sumrak {1000 * mine:7.1f} ms, "
          f"PyEphem loop {1000 * reference:7.1f} ms, PyEphem / torvik-calc = {reference / mine:.1f}")
