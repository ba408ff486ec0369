"""torvik-calc --presne --sumrak against two independent references that are
not ours: Debian's python3-ephem (PyEphem: VSOP87, its own precession,
nutation and ΔT) and the Swiss Ephemeris (libswe with its ephemeris files
from JPL's DE431, asked through swe_sun_events, a small program built for
this test).

Places on every continent and both hemispheres: the tropics, mid-latitudes,
both polar circles, beyond 80°, next to the date line; every STRIDE-th day of
years spread over the whole range torvik-calc accepts for --presne (every
SWE_EVERY-th of them for the Swiss Ephemeris, whose search for a crossing is
slow), and every day around the Gregorian change of October 1582. The references are asked
for what torvik-calc computes: the Sun's centre at 50' below the horizon for
rise and set (the upper limb with standard refraction), 6°, 12° and 18° for
the twilights, geometric altitudes (no refraction model: ephem's pressure 0,
Swiss Ephemeris' SE_BIT_NO_REFRACTION), topocentric, and the day's morning
and evening events between the Sun's lower and upper transits.

Where the Sun's extreme altitude of the half day (at the transits, by the
reference) is within BAND degrees of the event's altitude, the moment is
ill-defined (the Sun grazes the altitude for many minutes, and hundredths of
a degree decide whether it crosses at all); such events are counted, not
compared. Every other event must lie within one minute of each reference,
and agree with it on whether it happens; solar noon within one minute of the
upper transit. In the present (PRESENT, where the models of ΔT part by about
a minute, a fraction of a second of the times), the printed minute must also
be the reference's time rounded to the minute for at least EXACT_SHARE of the
events: an error of a second or two (the nutation or the aberration left
out) shows there, not within a minute.
The two references must agree with each other within REFERENCES_AGREE
minutes, which shows they are configured alike.

With --quick, a handful of days only, between edits: the days around the
March equinox, where the Sun's right ascension passes 0 h between the
interpolation's nodes (the Sun rises at the North Pole and sets at the
South Pole then), and the solstices, at five places and the poles, against
both references within a minute.

Usage: check_accurate.py PATH/TO/torvik-calc PATH/TO/swe_sun_events [--quick]
"""
import collections
import csv
import datetime as dt
import io
import json
import math
import subprocess
import sys
import tempfile
import zoneinfo

import ephem
import icalendar

from checks import check, report

CALC, SWE = sys.argv[1], sys.argv[2]
QUICK = sys.argv[3:] == ["--quick"]
QUICK_PLACES = ("Sliač", "Tromsø", "Quito", "Sydney", "Taveuni", "severný pól", "južný pól")
QUICK_DATES = [dt.date(2026, 3, 16) + dt.timedelta(days=i) for i in range(9)] + \
    [dt.date(2026, 6, 21), dt.date(2026, 12, 21)]
BAND = 0.3  # degrees
REFERENCES_AGREE = 0.5  # minutes
PRESENT = 2026
# Here 99.6 % with each reference; 98.5 % and 98.7 % with the nutation left out.
EXACT_SHARE = 0.992
STRIDE = 5  # days
SWE_EVERY = 2  # the Swiss Ephemeris takes 1 ms a crossing: every second of those days
YEARS = (1, 1000, 2026, 2500)
# Around 300-400 AD the models of ΔT part most (by 100 s between the two
# references, by 1,200 s for an older model): every SPARSE-th day there, and
# at the places next to the poles in every year.
SPARSE_YEARS = (333,)
SPARSE = 15  # days
GREGORIAN_CHANGE = [dt.date(1582, 9, 25) + dt.timedelta(days=i) for i in range(31)]
PLACES = [  # name, latitude, longitude
    ("Sliač", 48.66, 19.14),
    ("Tromsø", 69.65, 18.96),
    ("Alert", 82.50, -62.35),
    ("Utqiaġvik", 71.29, -156.79),
    ("New York", 40.71, -74.01),
    ("Quito", -0.18, -78.47),
    ("Ushuaia", -54.80, -68.30),
    ("Singapur", 1.35, 103.82),
    ("Johannesburg", -26.20, 28.05),
    ("Sydney", -33.87, 151.21),
    ("Taveuni", -16.85, 179.99),
    ("Čukotka", 65.00, -179.95),
    ("Mirnyj", -66.55, 93.01),
    ("McMurdo", -77.85, 166.67),
    ("Ronneho šelf", -81.50, -60.00),
]
# Beyond 84°, up to the poles: their days are asked every SPARSE-th day and
# every POLAR_STRIDE-th day in the weeks where the Sun's declination passes
# the events' altitudes (at the pole the Sun crosses each altitude once a
# season, at any hour).
NEAR_POLES = [
    ("84,4° j.", -84.40, 120.00),
    ("87,5° j.", -87.540, -43.504),
    ("88,5° s.", 88.50, 10.00),
    ("89,9° s.", 89.90, -170.00),
    ("89,99° s.", 89.99, 45.00),
    ("89,99° j.", -89.99, -135.00),
    ("severný pól", 90.0, 0.0),
    ("južný pól", -90.0, 0.0),
]
NEAR_POLE_STRIDE = 6  # days
POLAR_STRIDE = 3  # days, at 89.99° and the poles
# The weeks in which the declination passes from -18° to +18° or back
# (month, day, from and to), and the Sun crosses the events' altitudes at
# one pole or the other.
CROSSING_WEEKS = (((1, 25), (5, 20)), ((7, 20), (11, 20)))
GREGORIAN_PLACES = ("Sliač", "Tromsø", "Sydney", "Quito")
# torvik-calc's events: key, altitude of the Sun's centre, morning or evening.
EVENTS = [("sunrise", -50 / 60, True), ("sunset", -50 / 60, False),
          ("astronomical_dawn", -18, True), ("nautical_dawn", -12, True), ("civil_dawn", -6, True),
          ("civil_dusk", -6, False), ("nautical_dusk", -12, False), ("astronomical_dusk", -18, False)]
SWE_HORIZONS = [-50 / 60, -6, -12, -18]  # swe_sun_events' order
# Nearer the poles than this, PyEphem's search for a crossing gives up (it
# decides from the transits that the Sun never rises or never sets, so the
# pole would have no sunrise in March) or does not end: there its altitudes
# are searched by `scan` instead. The Swiss Ephemeris' own search finds the
# crossings at the poles too.
OWN_SEARCH = 89.9  # degrees
# At the poles a crossing moves by about a minute for each second of arc of
# the Sun's declination. ERFA's Earth (eraEpv00, a fit for 1900-2100) gives a
# declination that parts from both references' by up to these seconds of arc
# far from the present (5" at the year 1 against the Swiss Ephemeris' JPL
# DE431 ephemeris, where the two references agree): (last year, arcseconds).
DECLINATION_APART = ((500, 6.0), (1400, 2.0), (2100, 0.5), (2500, 1.5))
SCAN_STEP = 1 / 72  # days: 20 minutes
DUBLIN = 2415020.0  # ephem counts days from noon of 31 December 1899


def julian_day(date):
    """0 h UT of a proleptic Gregorian date (Python's calendar)."""
    return date.toordinal() + 1721424.5


def instant(text):
    """Julian day of an ISO 8601 UTC time 2026-06-21T02:41Z; the year may be
    0000 (an evening event of 1 January of the year 1 in the west)."""
    year, rest = int(text[:4]), text[4:].replace("Z", "")
    # 400 Gregorian years are 146097 days; Python's dates begin in the year 1.
    moment = dt.datetime.fromisoformat(f"{year + 400:04d}{rest}")
    return julian_day(moment.date()) - 146097 + (moment.hour * 60 + moment.minute) / 1440


class Day:
    """A reference's answer for one day at one place: the upper transit, the
    altitudes at the lower transit before, the upper one and the lower one
    after, and the events by key (Julian day, None when it does not happen)."""

    def __init__(self, transit, altitudes, events, delta_t):
        self.transit, self.altitudes, self.events, self.delta_t = transit, altitudes, events, delta_t

    def ill_defined(self, key):
        if self.drift_factor():
            return False
        _, horizon, morning = next(e for e in EVENTS if e[0] == key)
        low = self.altitudes[0] if morning else self.altitudes[2]
        return min(abs(low - horizon), abs(self.altitudes[1] - horizon)) < BAND

    def drift_factor(self):
        """Near the poles, where the change of the declination over the day
        (the drift) is more than twice the fastest change of the daily swing,
        the altitude only rises or only falls all day and every crossing is
        well defined, wherever it falls in the day: then the ratio of the
        drift to the slowest change of altitude, by which a shift of ΔT moves
        a crossing at most (one to one at the pole, where the declination is
        the altitude). None elsewhere."""
        low = (self.altitudes[0] + self.altitudes[2]) / 2
        swing = math.pi * abs(self.altitudes[1] - low)  # degrees a day at most
        drift = abs(self.altitudes[2] - self.altitudes[0])
        return drift / (drift - swing) if swing < drift / 2 else None

    def stays_above(self, key):
        _, horizon, morning = next(e for e in EVENTS if e[0] == key)
        return (self.altitudes[0] if morning else self.altitudes[2]) >= horizon


def scan(altitude, start, end, horizon, rising):
    """The first rising (or last setting) crossing of `horizon` by
    `altitude(moment)` from `start` to `end`: the altitude every
    SCAN_STEP days, a crossing between two of them halved to a tenth of a
    second. None where there is none."""
    steps = max(1, math.ceil((end - start) / SCAN_STEP))
    moments = [start + (end - start) * i / steps for i in range(steps + 1)]
    above = [altitude(m) >= horizon for m in moments]
    pairs = [i for i in range(steps) if above[i] != above[i + 1] and above[i + 1] == rising]
    if not pairs:
        return None
    i = pairs[0] if rising else pairs[-1]
    low, high = moments[i], moments[i + 1]
    while high - low > 0.1 / 86400:
        middle = (low + high) / 2
        if (altitude(middle) >= horizon) == above[i]:
            low = middle
        else:
            high = middle
    return (low + high) / 2


def ephem_day(latitude, longitude, date):
    observer = ephem.Observer()
    observer.lat, observer.lon = math.radians(latitude), math.radians(longitude)
    observer.elevation = 0
    observer.pressure = 0  # no refraction: the altitudes are geometric
    sun = ephem.Sun()
    # ephem reads dates before 1582-10-15 as Julian calendar dates: give it
    # the moment as a number.
    mean_noon = julian_day(date) + 0.5 - longitude / 360 - DUBLIN
    transit = observer.next_transit(sun, start=mean_noon - 0.5)
    low_before = observer.previous_antitransit(sun, start=transit)
    low_after = observer.next_antitransit(sun, start=transit)
    altitudes = []
    for moment in (low_before, transit, low_after):
        observer.date = moment
        sun.compute(observer)
        altitudes.append(math.degrees(sun.alt))
    events = {}
    if abs(latitude) >= OWN_SEARCH:
        def altitude(moment):
            observer.date = moment
            sun.compute(observer)
            return math.degrees(sun.alt)
        for key, horizon, morning in EVENTS:
            moment = scan(altitude, float(low_before), float(low_after), horizon, morning)
            events[key] = moment + DUBLIN if moment is not None else None
        return Day(float(transit) + DUBLIN, altitudes, events, ephem.delta_t(transit))
    for key, horizon, morning in EVENTS:
        observer.horizon = math.radians(horizon)
        # The first rise of the solar day (in the morning, but near the poles
        # it may come after noon), the last set.
        try:
            if morning:
                moment = observer.next_rising(sun, start=low_before, use_center=True)
                events[key] = float(moment) + DUBLIN if moment < low_after else None
            else:
                events[key] = None
                moment = observer.next_setting(sun, start=low_before, use_center=True)
                while moment < low_after:
                    events[key] = float(moment) + DUBLIN
                    moment = observer.next_setting(sun, start=moment + 1e-4, use_center=True)
        except (ephem.CircumpolarError, ephem.NeverUpError, ephem.AlwaysUpError):
            pass
        events.setdefault(key, None)
    return Day(float(transit) + DUBLIN, altitudes, events, ephem.delta_t(transit))


def torvik_year(year, latitude, longitude):
    result = subprocess.run([CALC, "year", str(year), str(latitude), str(longitude), "--presne", "--sumrak",
                             "--format", "json"], capture_output=True, text=True)
    if not check(result.returncode == 0, f"year {year} {latitude} {longitude}: {result.stderr}"):
        return {}
    doc = json.loads(result.stdout)
    check(doc["accurate"] is True, f"{year} {latitude} {longitude}: not marked accurate")
    return {dt.date.fromisoformat(day["date"]): day for day in doc["days"]}


def check_words(where, day):
    """The note names exactly what does not happen, and never denies an event
    that has a time."""
    note = day["note"] or ""
    rise, set_ = day["sunrise"], day["sunset"]
    polar = rise is None and set_ is None
    check(("Slnko v tento deň nezapadá" in note or "Slnko v tento deň nevychádza" in note) == polar,
          f"{where}: rise {rise}, set {set_}, note {note!r}")
    check(("Východ Slnka v tento deň nenastáva" in note) == (rise is None and not polar), f"{where}: {note!r}")
    check(("Západ Slnka v tento deň nenastáva" in note) == (set_ is None and not polar), f"{where}: {note!r}")
    for key, _, _ in EVENTS[2:]:
        check((day["twilight"][key] is None) == (key_name(key) + " v tento deň nenastáva" in note),
              f"{where} {key}: {day['twilight'][key]}, note {note!r}")
    # The Sun that sets without rising was up since the day before, the one
    # that rises without setting stays up; the day's length says the same.
    length = day["day_length_minutes"]
    if rise is None and set_:
        check("Slnko je nad horizontom už od predošlého dňa" in note and 0 < length < 1440, f"{where}: {note!r}, {length}")
    if set_ is None and rise:
        check("Slnko zostáva nad horizontom až do nasledujúceho dňa" in note and 0 < length < 1440,
              f"{where}: {note!r}, {length}")
    if polar:
        check(length == (1440 if "nezapadá" in note else 0), f"{where}: {note!r}, day length {length}")
    if rise and set_:
        between = round((instant(set_["utc"]) - instant(rise["utc"])) * 1440)
        check(length == between, f"{where}: day length {length}, set - rise {between}")


NAMES = {"astronomical_dawn": "Začiatok astronomického brieždenia", "nautical_dawn": "Začiatok nautického brieždenia",
         "civil_dawn": "Začiatok občianskeho brieždenia", "civil_dusk": "Koniec občianskeho súmraku",
         "nautical_dusk": "Koniec nautického súmraku", "astronomical_dusk": "Koniec astronomického súmraku"}


def key_name(key):
    return NAMES[key]


def event_of(day, key):
    return day[key] if key in ("sunrise", "sunset") else day["twilight"][key]


class Tally:
    def __init__(self):
        self.compared = 0
        self.within = 0
        self.exact = 0  # the reference's time rounded is the printed minute
        self.worst = 0.0
        self.worst_case = ""

    def add(self, mine, reference, where):
        difference = abs(mine - reference) * 1440
        self.compared += 1
        self.within += difference <= 1
        self.exact += round(mine * 1440) == round(reference * 1440)
        if difference > self.worst:
            self.worst, self.worst_case = difference, where


def check_formats_agree():
    """tsv, csv and ics carry the accurate times, solar noon and day length
    of the JSON, on a year with polar day and night."""
    args = ["year", "2026", "69.65", "18.96", "--presne", "--sumrak"]
    run = lambda *more: subprocess.run([CALC, *args, *more], capture_output=True, text=True).stdout
    doc = json.loads(run("--format", "json"))
    records = list(csv.DictReader(io.StringIO(run("--format", "csv"))))
    tsv = run().splitlines()
    check(tsv[0].split("\t")[3:7] == ["východ SEČ", "západ SEČ", "poludnie SEČ", "dĺžka dňa"], f"tsv: {tsv[0]}")
    events = [c for c in icalendar.Calendar.from_ical(run("--format", "ics")).walk() if c.name == "VEVENT"]
    moments = [e for e in events if isinstance(e.decoded("DTSTART"), dt.datetime)]
    starts = {round(instant(e.decoded("DTSTART").strftime("%Y-%m-%dT%H:%MZ")) * 1440): e for e in moments}
    # Days without sunrise and sunset: one all-day event each.
    all_day = {e.decoded("DTSTART"): e for e in events if not isinstance(e.decoded("DTSTART"), dt.datetime)}
    expected = 0

    def cet(event):
        moment = instant(event["utc"]) + 1 / 24
        minutes = round((moment - math.floor(moment + 0.5) + 0.5) * 1440)
        return f"{minutes // 60}:{minutes % 60:02d}"

    for day, record, line in zip(doc["days"], records, tsv[1:]):
        cells = line.split("\t")
        where = day["date"]
        for clock in ("utc", "cet", "cest"):
            check(record[f"solar_noon_{clock}"] == (day["solar_noon"][clock] or ""), f"csv {where} solar noon {clock}")
        check(int(record["day_length_minutes"]) == day["day_length_minutes"], f"csv {where} day length")
        check(cells[5].split(" (")[0] == cet(day["solar_noon"]), f"tsv {where} noon {cells[5]}")
        length = day["day_length_minutes"]
        check(cells[6] == f"{length // 60}:{length % 60:02d}", f"tsv {where} day length {cells[6]}")
        for offset, (key, _, _) in enumerate(EVENTS):
            event = event_of(day, key)
            check(record[f"{key}_utc"] == (event["utc"] if event else ""), f"csv {where} {key}")
            column = 3 + offset if offset < 2 else 5 + offset
            check(cells[column].split(" (")[0] in ((cet(event),) if event else ("nenastáva", "nezapadá", "nevychádza")),
                  f"tsv {where} {key}: {cells[column]}")
            if event:
                ics = starts.get(round(instant(event["utc"]) * 1440))
                if check(ics is not None, f"ics {where} {key} missing") and key in ("sunrise", "sunset"):
                    # In the legal time of Slovakia, as the calendar shows the event.
                    noon = dt.datetime.fromisoformat(day["solar_noon"]["utc"].replace("Z", "+00:00"))
                    noon = noon.astimezone(zoneinfo.ZoneInfo("Europe/Bratislava"))
                    check(f"slnečné poludnie {noon.hour}:{noon.minute:02d}" in str(ics["DESCRIPTION"])
                          and f"dĺžka dňa {length // 60} hod. {length % 60} min." in str(ics["DESCRIPTION"]),
                          f"ics {where} {key}: {ics['DESCRIPTION']}")
                expected += 1
        if not day["sunrise"] and not day["sunset"]:
            ics = all_day.get(dt.date.fromisoformat(where))
            noon = dt.datetime.fromisoformat(day["solar_noon"]["utc"].replace("Z", "+00:00"))
            noon = noon.astimezone(zoneinfo.ZoneInfo("Europe/Bratislava"))
            if check(ics is not None, f"ics {where}: no event on a day without sunrise and sunset"):
                check(str(ics["SUMMARY"]) == day["note"].split(";")[0]
                      and f"slnečné poludnie {noon.hour}:{noon.minute:02d}" in str(ics["DESCRIPTION"])
                      and f"dĺžka dňa {length // 60} hod. {length % 60} min." in str(ics["DESCRIPTION"]),
                      f"ics {where}: {ics['SUMMARY']}, {ics['DESCRIPTION']}")
            expected += 1
    check(len(events) == expected, f"ics: {len(events)} events, expected {expected}")
    polar_day = [d for d in doc["days"] if d["note"] == "Slnko v tento deň nezapadá" or
                 (d["note"] or "").startswith("Slnko v tento deň nezapadá;")]
    check(len(polar_day) > 50 and all(d["day_length_minutes"] == 1440 for d in polar_day), "polar day: 24 h")
    polar_night = [d for d in doc["days"] if (d["note"] or "").startswith("Slnko v tento deň nevychádza")]
    check(len(polar_night) > 40 and all(d["day_length_minutes"] == 0 for d in polar_night), "polar night: 0")


def declination_shift(by_ephem, year):
    """Minutes by which the Sun's declination as computed here may move a
    crossing at the poles, from DECLINATION_APART: there a second of arc of
    declination is about a minute of time (the declination changes by at most
    0.4° a day). Zero away from the poles."""
    factor = by_ephem.drift_factor()
    if not factor:
        return 0
    drift = abs(by_ephem.altitudes[2] - by_ephem.altitudes[0])  # degrees a day
    arcseconds = next(a for until, a in DECLINATION_APART if year <= until)
    return factor * arcseconds / 3600 / drift * 1440


def delta_t_shift(by_ephem, by_swe):
    """Minutes by which the references' models of ΔT may move a crossing
    apart: at the poles a crossing happens when the declination reaches the
    altitude, a moment of dynamical time, and moves with ΔT one to one. The
    two models part by up to 600 s (around 2500; 100 s around 300-400 AD).
    torvik-calc's model and ephem's are the same published one (Espenak and
    Meeus), within 23 s of each other over 1..2500: the shift is measured
    from ephem's. Zero away from the poles."""
    factor = by_ephem.drift_factor()
    if not factor:
        # Elsewhere the part of the altitude's change that the declination
        # makes, at most its change over the day against the daily swing's
        # fastest: 0.002 at mid-latitudes, a tenth at 88.5°.
        low = (by_ephem.altitudes[0] + by_ephem.altitudes[2]) / 2
        swing = math.pi * abs(by_ephem.altitudes[1] - low)
        factor = min(1, abs(by_ephem.altitudes[2] - by_ephem.altitudes[0]) / swing)
    return factor * abs(by_swe.delta_t - by_ephem.delta_t) / 60


def why(note, key):
    """The sentence of a day's note that says why `key` does not happen."""
    name = {"sunrise": "Východ Slnka", "sunset": "Západ Slnka"}.get(key) or NAMES[key]
    for sentence in note.split("; "):
        if sentence.startswith(name + " v tento deň nenastáva: "):
            return sentence
        if key in ("sunrise", "sunset") and sentence.startswith("Slnko v tento deň "):
            return sentence
    return ""


def main():
    requests = []  # (place name, latitude, longitude, date, also asked of the Swiss Ephemeris)
    ours = {}
    def ask(name, latitude, longitude, year, sample):
        days = torvik_year(year, latitude, longitude)
        for date, day in days.items():
            check_words(f"{name} {date}", day)
        for number, date in enumerate(d for d in sorted(days) if sample(d)):
            requests.append((name, latitude, longitude, date, number % SWE_EVERY == 0))
            ours[(name, date)] = days[date]
        return days

    def every(stride):
        return lambda date: date.toordinal() % stride == 0

    def crossing_weeks(date):
        return any(dt.date(date.year, *start) <= date <= dt.date(date.year, *end) for start, end in CROSSING_WEEKS)

    for name, latitude, longitude in PLACES + NEAR_POLES if QUICK else ():
        if name in QUICK_PLACES:
            days = torvik_year(2026, latitude, longitude)
            for date in QUICK_DATES:
                requests.append((name, latitude, longitude, date, True))
                ours[(name, date)] = days[date]
    if not QUICK:
        check_formats_agree()
    for name, latitude, longitude in () if QUICK else PLACES:
        for year in YEARS:
            ask(name, latitude, longitude, year, every(STRIDE))
        for year in SPARSE_YEARS:
            ask(name, latitude, longitude, year, every(SPARSE))
        if name in GREGORIAN_PLACES:
            days = torvik_year(1582, latitude, longitude)
            for date in GREGORIAN_CHANGE:
                requests.append((name, latitude, longitude, date, True))
                ours[(name, date)] = days[date]
    for name, latitude, longitude in () if QUICK else NEAR_POLES:
        for year in YEARS + SPARSE_YEARS:
            if abs(latitude) < 89.95:
                ask(name, latitude, longitude, year, every(NEAR_POLE_STRIDE))
            else:
                ask(name, latitude, longitude, year, lambda d: crossing_weeks(d) and every(POLAR_STRIDE)(d))

    # The Swiss Ephemeris runs while ephem computes, reading and writing files
    # so that neither waits on the other.
    asked = [request for request in requests if request[4]]
    with tempfile.TemporaryFile("w+") as question, tempfile.TemporaryFile("w+") as answer:
        question.write("".join(f"{la} {lo} {d.year} {d.month} {d.day}\n" for _, la, lo, d, _ in asked))
        question.seek(0)
        swe = subprocess.Popen([SWE], stdin=question, stdout=answer, stderr=subprocess.PIPE, text=True)
        ephem_answers = [ephem_day(la, lo, d) for _, la, lo, d, _ in requests]
        _, swe_err = swe.communicate()
        if swe.returncode != 0:
            sys.exit(f"swe_sun_events failed: {swe_err}")
        answer.seek(0)
        swe_answers = iter(parse_swe(answer.read()))
    by_swe = [next(swe_answers, None) if request[4] else None for request in requests]
    if by_swe.count(None) != len(requests) - len(asked):
        sys.exit(f"swe_sun_events answered fewer than {len(asked)} days")

    tallies = {"ephem": collections.defaultdict(Tally), "Swiss Ephemeris": collections.defaultdict(Tally)}
    ill_defined = 0
    references_apart = 0.0
    for (name, latitude, longitude, date, _), by_ephem, by_swe in zip(requests, ephem_answers, by_swe):
        day = ours[(name, date)]
        period = "1582 (10.)" if date in GREGORIAN_CHANGE else str(date.year)
        where = f"{name} {date}"
        answers = [("ephem", by_ephem)] + ([("Swiss Ephemeris", by_swe)] if by_swe else [])
        for reference, answer in answers:
            noon = abs(instant(day["solar_noon"]["utc"]) - answer.transit) * 1440
            check(noon <= 1, f"{where} solar noon: {day['solar_noon']['utc']} vs {reference} {noon:.2f} min")
        for key, _, _ in EVENTS:
            if any(answer.ill_defined(key) for _, answer in answers):
                ill_defined += 1
                continue
            mine = event_of(day, key)
            if by_swe:
                both = (by_ephem.events[key], by_swe.events[key])
                if check((both[0] is None) == (both[1] is None),
                         f"{where} {key}: the references disagree whether it happens: {both}") and both[0]:
                    apart = abs(both[0] - both[1]) * 1440
                    allowed = REFERENCES_AGREE + delta_t_shift(by_ephem, by_swe) \
                        + declination_shift(by_ephem, date.year)
                    references_apart = max(references_apart, apart - allowed + REFERENCES_AGREE)
                    check(apart <= allowed, f"{where} {key}: the references are {apart:.2f} min apart")
            for reference, answer in answers:
                ref = answer.events[key]
                if not check((mine is None) == (ref is None), f"{where} {key}: ours {mine}, {reference} {ref}"):
                    continue
                if mine is None:
                    # The words say why, as the reference does.
                    above = answer.stays_above(key)
                    sentence = why(day["note"] or "", key)
                    check(any(word in sentence for word in (("neklesne", "nezapadá", "nad horizontom") if above else
                                                            ("celý deň", "nevychádza"))),
                          f"{where} {key}: {reference} has the Sun {'above' if above else 'below'}: {sentence!r}")
                    continue
                difference = abs(instant(mine["utc"]) - ref) * 1440
                allowed = 1 + (delta_t_shift(by_ephem, answer) if answer is by_swe else 0) \
                    + declination_shift(by_ephem, date.year)
                tallies[reference][period].add(instant(mine["utc"]), ref, f"{where} {key}")
                check(difference <= allowed, f"{where} {key}: ours {mine['utc']}, {reference} "
                      f"{difference:.2f} min away")

    for reference, by_period in tallies.items():
        for period in sorted(by_period):
            tally = by_period[period]
            print(f"{reference:15} {period:10}: {tally.compared:5} events, "
                  f"{100 * tally.within / max(tally.compared, 1):.1f} % within 1 min, "
                  f"{100 * tally.exact / max(tally.compared, 1):.1f} % on its rounded minute, "
                  f"worst {tally.worst:.2f} min ({tally.worst_case})")
        present = by_period[str(PRESENT)]
        check(QUICK or present.compared > 1000 and present.exact >= EXACT_SHARE * present.compared,
              f"{PRESENT}: {present.exact} of {present.compared} events on {reference}'s rounded minute, "
              f"fewer than {100 * EXACT_SHARE:.1f} %")
    check(not QUICK or sum(t.compared for t in tallies["Swiss Ephemeris"].values()) > 300, "quick: too few events")
    print(f"ill-defined events not compared (within {BAND}° of the extreme altitude): {ill_defined}")
    print(f"largest difference between the references: {references_apart:.2f} min")
    return report()


def parse_swe(text):
    days = []
    for line in text.splitlines():
        fields = line.split("\t")
        transit = float(fields[0])
        at_transit, at_before, at_after = map(float, fields[3:6])
        moments = [None if f == "-" else float(f) for f in fields[6:-1]]
        events = {}
        for key, horizon, morning in EVENTS:
            events[key] = moments[2 * SWE_HORIZONS.index(horizon) + (0 if morning else 1)]
        days.append(Day(transit, [at_before, at_transit, at_after], events, float(fields[-1])))
    return days


sys.exit(main())
