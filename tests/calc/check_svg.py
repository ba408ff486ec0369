"""torvik-calc's picture of a year, drawn by librsvg (rsvg-convert) and read
back as a reader of the picture would: the hours from the labels of its
axis, the days from its month lines, the colours from its legend. On every
day the column is the day's colour between the sunrise and sunset the CSV
of the same command gives, and not beyond them; the curves lie where the
times are; the twilights lie between their dawn or dusk and the day; a day
without sunset is the day's colour from bottom to top, a day without sunrise
has none of it. The solar-noon line passes through the day's noon; the days
of the equinoxes and solstices (by PyEphem) carry their dashed line and
label, their neighbours none; the longest and shortest days are named with
their lengths, as the CSV has them. At 100 % and at 200 %.

Usage: check_svg.py PATH/TO/torvik-calc
"""
import calendar
import csv
import datetime as dt
import io
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib
import zoneinfo

import ephem

from checks import check, report

CALC = sys.argv[1]
SVG = "{http://www.w3.org/2000/svg}"
MARGIN = 4  # pixels at 100 % kept clear of an edge (12 minutes)


def run(*args):
    result = subprocess.run([CALC, *args], capture_output=True, check=True)
    return result.stdout


def read_png(data):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class Pixel(tuple):
    """A pixel's colour that says where it is."""

    def __new__(cls, x, y, colour):
        pixel = super().__new__(cls, colour)
        pixel.where = (x, y)
        return pixel

    def __repr__(self):
        return f"{self.where}: {tuple(self)}"


def odd(pixels, colour, inside=True):
    """The first pixel that is not (inside) or is (not inside) near colour."""
    return next((p for p in pixels if near(p, colour) != inside), None)


def near(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


class Picture:
    def __init__(self, svg, zoom):
        self.root = ET.fromstring(svg)
        self.zoom = zoom
        png = subprocess.run(["rsvg-convert", "-z", str(zoom)], input=svg, capture_output=True, check=True).stdout
        self.width, self.height, self.rows = read_png(png)
        # Hours: the grid lines and their labels, bottom to top; the column
        # is the date's day, so the label 12 nearest the middle is its noon.
        lines = [float(e.get("y1")) for e in self.root.iter(f"{SVG}line") if e.get("class") == "hour"]
        labels = [int(e.text) for e in self.root.iter(f"{SVG}text") if e.get("class") == "hour-label"]
        check(len(lines) == len(labels) >= 25, f"{len(lines)} hour lines, {len(labels)} labels")
        check(all((b - a) % 24 == 1 for a, b in zip(labels, labels[1:])), f"hour labels {labels}")
        noons = [i for i, label in enumerate(labels) if label == 12]
        noon = min(noons, key=lambda i: abs(i - (len(labels) - 1) / 2))
        self.hours = [(12 + i - noon, y) for i, y in enumerate(lines)]
        steps = {round(b[1] - a[1], 6) for a, b in zip(self.hours, self.hours[1:])}
        check(len(steps) == 1, f"hour lines not evenly spaced: {steps}")
        self.grid_rows = {round(y * zoom) for _, y in self.hours}
        # Days: the lines at the first of each month and at the year's end.
        self.months = [float(e.get("x1")) for e in self.root.iter(f"{SVG}line") if e.get("class") == "month"]
        check(len(self.months) == 13, f"{len(self.months)} month lines")
        # The labels of the equinoxes and solstices, over the plot's foot.
        self.labels = [tuple(v * zoom for v in (float(e.get("x")), float(e.get("y")),
                                                 float(e.get("x")) + float(e.get("width")),
                                                 float(e.get("y")) + float(e.get("height"))))
                       for e in self.root.iter(f"{SVG}rect") if e.get("class") == "season-label"]
        self.noon_rows = {}  # date: rows the noon line may cross in its column
        self.legend = {}
        for e in self.root.iter(f"{SVG}rect"):
            name = e.get("class") or ""
            if name.startswith("legend-"):
                x = (float(e.get("x")) + float(e.get("width")) / 2) * zoom
                y = (float(e.get("y")) + float(e.get("height")) / 2) * zoom
                self.legend[name[7:]] = self.rows[round(y)][round(x)]

    def y(self, hours):
        (h0, y0), (h1, y1) = self.hours[0], self.hours[-1]
        return (y0 + (hours - h0) * (y1 - y0) / (h1 - h0)) * self.zoom

    def x(self, date):
        first, last = self.months[date.month - 1], self.months[date.month]
        days = calendar.monthrange(date.year, date.month)[1]
        # The pixel whose centre is the middle of the day's column (where the
        # outlines pass through the day's times), clear of the month lines.
        return int((first + (date.day - 0.5) * (last - first) / days) * self.zoom)

    def column(self, date, low, high):
        """Pixels of the date's column from hours `low` up to `high`, away
        from the grid lines."""
        x = self.x(date)
        top, bottom = round(self.y(high)), round(self.y(low))
        noon = self.noon_rows.get(date, (0, -1))
        return [Pixel(x, y, self.rows[y][x]) for y in range(top, bottom + 1)
                if all(abs(y - row) > 2 * self.zoom for row in self.grid_rows) and not noon[0] <= y <= noon[1]
                and not any(x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1 for x0, y0, x1, y1 in self.labels)]

    def colour_near(self, date, hours, colour):
        x, y = self.x(date), round(self.y(hours))
        return any(near(self.rows[y + dy][x], colour, 40) for dy in range(-2 * self.zoom, 2 * self.zoom + 1))


def hours_of(text, date):
    """Hours of an ISO time on the SEČ clock from 0 h of `date`."""
    when = dt.datetime.fromisoformat(text)
    return (when - dt.datetime(date.year, date.month, date.day, tzinfo=when.tzinfo)).total_seconds() / 3600


def summer_time(date):
    """Summer time in the legal time of Slovakia at noon UTC of the day, by
    Python's own reader of the zone's data."""
    noon = dt.datetime(date.year, date.month, date.day, 12, tzinfo=dt.timezone.utc)
    return noon.astimezone(zoneinfo.ZoneInfo("Europe/Bratislava")).utcoffset() == dt.timedelta(hours=2)


def check_summer(label, picture, year):
    """The SELČ clock on the right is the SEČ clock on the left plus an hour,
    and the band of summer time covers the days of summer time by the legal
    time (28 March to 30 October in 2027), no more."""
    left = {float(e.get("y")): int(e.text) for e in picture.root.iter(f"{SVG}text") if e.get("class") == "hour-label"}
    right = {float(e.get("y")): int(e.text) for e in picture.root.iter(f"{SVG}text")
             if e.get("fill") == "#b35c00" and (e.text or "").isdigit()}
    check(right == {y: (hour + 1) % 24 for y, hour in left.items()}, f"{label}: SELČ labels {sorted(right.items())}")
    band = next((e for e in picture.root.iter(f"{SVG}rect") if e.get("class") == "summer"), None)
    if not check(band is not None, f"{label}: no summer band"):
        return
    y = round((float(band.get("y")) + float(band.get("height")) / 2) * picture.zoom)
    colour = tuple(int(band.get("fill")[i:i + 2], 16) for i in (1, 3, 5))
    # The days around each change of the clock (the band's label covers its
    # middle), and the year's ends.
    days = [dt.date(year, 1, 1) + dt.timedelta(days=n) for n in range(366 if calendar.isleap(year) else 365)]
    changes = [n for n in range(1, len(days)) if summer_time(days[n]) != summer_time(days[n - 1])]
    check(len(changes) in (0, 2), f"{label}: summer time changes on {[days[n] for n in changes]}")
    near_changes = {n + k for n in changes for k in range(-3, 3) if 0 <= n + k < len(days)}
    for date in [days[n] for n in sorted(near_changes | {0, len(days) - 1})]:
        inside = summer_time(date)
        pixel = Pixel(picture.x(date), y, picture.rows[y][picture.x(date)])
        check(near(pixel, colour) == inside, f"{label} {date}: summer band {'missing' if inside else 'present'} "
              f"at {pixel!r}")


def colour_of(picture, name):
    path = next((e for e in picture.root.iter(f"{SVG}path") if e.get("class") == name), None)
    return tuple(int(path.get("stroke")[i:i + 2], 16) for i in (1, 3, 5)) if path is not None else None


def noon_of(record):
    """Hours of the day's solar noon on the SEČ clock: the accurate tables'
    own, else halfway between sunrise and sunset."""
    date = dt.date.fromisoformat(record["date"])
    if "solar_noon_cet" in record:
        return hours_of(record["solar_noon_cet"], date)
    if record["sunrise_cet"] and record["sunset_cet"]:
        return (hours_of(record["sunrise_cet"], date) + hours_of(record["sunset_cet"], date)) / 2
    return None


def check_seasons(label, picture, year):
    """The dates (SEČ) of the equinoxes and solstices by PyEphem: a dashed
    line up the day's column, light dashes between dark ones, none in the
    columns beside it, and a label with its name and date."""
    seasons = {}
    start = ephem.Date(f"{year}/1/1")
    for name, find in (("rovnodennosť", ephem.next_equinox), ("slnovrat", ephem.next_solstice),
                       ("rovnodennosť", ephem.next_equinox), ("slnovrat", ephem.next_solstice)):
        start = find(start)
        seasons[(start.datetime() + dt.timedelta(hours=1)).date()] = name
        start = ephem.Date(start + 1)
    texts = [e.text for e in picture.root.iter(f"{SVG}text")]
    top, bottom = round(picture.y(picture.hours[-1][0])), round(picture.y(picture.hours[0][0]))
    white = (255, 255, 255)
    for date, name in seasons.items():
        where = f"{label} {name} {date}"
        check(f"{name} {date.day}.{date.month}." in texts, f"{where}: no label")
        for day in (date - dt.timedelta(days=1), date, date + dt.timedelta(days=1)):
            x = picture.x(day)
            pixels = [picture.rows[y][x] for y in range(top + 1, bottom)
                      if all(abs(y - row) > 2 * picture.zoom for row in picture.grid_rows)
                      and not any(x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1 for x0, y0, x1, y1 in picture.labels)]
            share = sum(near(p, white) for p in pixels) / len(pixels)
            if day == date:
                check(0.3 < share < 0.7, f"{where}: {share:.0%} of the column light, not a dashed line")
            else:
                check(share == 0, f"{where}: {share:.0%} of the column of {day} light")
    labels = [(x0, y0, x1, y1) for x0, y0, x1, y1 in picture.labels]
    check(len(labels) == 4 and all(picture.months[0] * picture.zoom <= x0 and x1 <= picture.months[-1] * picture.zoom
                                   for x0, _, x1, _ in labels), f"{label}: labels {labels} not within the plot")
    for x0, y0, x1, y1 in labels:
        inside = [picture.rows[y][x] for y in range(int(y0) + 2, int(y1) - 1) for x in range(int(x0) + 2, int(x1) - 1)]
        check(any(near(p, white) for p in inside) and any(sum(p) < 200 for p in inside),
              f"{label}: label at {x0:.0f},{y0:.0f} not dark text on white")
    return seasons


def check_extremes(label, picture, records):
    """The longest and the shortest day named, with their lengths: the
    accurate day length, else sunset less sunrise, by the CSV."""
    lengths = {}
    for record in records:
        date = dt.date.fromisoformat(record["date"])
        if "day_length_minutes" in record:
            lengths[date] = int(record["day_length_minutes"])
        elif record["sunrise_utc"] and record["sunset_utc"]:
            lengths[date] = round((dt.datetime.fromisoformat(record["sunset_utc"].replace("Z", "+00:00"))
                                   - dt.datetime.fromisoformat(record["sunrise_utc"].replace("Z", "+00:00")))
                                  .total_seconds() / 60)

    def named(length, one, more):
        dates = sorted(d for d, n in lengths.items() if n == length)
        runs = []
        for date in dates:
            if runs and runs[-1][1] == date - dt.timedelta(days=1):
                runs[-1][1] = date
            else:
                runs.append([date, date])
        text = ", ".join(f"{a.day}.{a.month}." + (f" – {b.day}.{b.month}." if b != a else "") for a, b in runs)
        return f"{more if len(dates) > 1 else one} {text}: {length // 60} hod. {length % 60} min."

    expected = (named(max(lengths.values()), "Najdlhší deň", "Najdlhšie dni") + "; "
                + named(min(lengths.values()), "najkratší deň", "najkratšie dni"))
    line = next((e for e in picture.root.iter(f"{SVG}text") if e.get("class") == "extremes"), None)
    if check(line is not None and line.text == expected, f"{label}: extremes {line.text if line is not None else None!r}, "
             f"expected {expected!r}"):
        y = round(float(line.get("y")) * picture.zoom)
        x0 = round(float(line.get("x")) * picture.zoom)
        drawn = [p for row in picture.rows[y - 8 * picture.zoom:y + 1] for p in row[x0:x0 + 300 * picture.zoom]]
        check(sum(sum(p) < 200 for p in drawn) > 100 * picture.zoom, f"{label}: the extremes' line not drawn")


def check_year(args, zoom):
    label = " ".join(args) + f" at {zoom * 100} %"
    svg = run(*args, "--format", "svg")
    picture = Picture(svg, zoom)
    title = picture.root.find(f"{SVG}title")
    check(title is not None and args[1] in title.text, f"{label}: title {title.text if title is not None else None}")
    check(picture.width == round(float(picture.root.get("width")) * zoom), f"{label}: width {picture.width}")
    legend = picture.legend
    check({"day", "night"} <= set(legend), f"{label}: legend {set(legend)}")
    day = legend["day"]
    rise_colour = sunset_colour = None
    for e in picture.root.iter(f"{SVG}path"):
        if e.get("class") == "sunrise":
            rise_colour = tuple(int(e.get("stroke")[i:i + 2], 16) for i in (1, 3, 5))
        if e.get("class") == "sunset":
            sunset_colour = tuple(int(e.get("stroke")[i:i + 2], 16) for i in (1, 3, 5))
    bottom, top = picture.hours[0][0], picture.hours[-1][0]
    margin = MARGIN / 20  # hours
    counts = {"days": 0, "polar day": 0, "polar night": 0, "twilight": 0, "noon": 0, "season": 0}
    records = list(csv.DictReader(io.StringIO(run(*args, "--format", "csv").decode())))
    times = []
    for record in records:
        date = dt.date.fromisoformat(record["date"])
        rise, sets = record["sunrise_cet"], record["sunset_cet"]
        times.append((hours_of(rise, date), hours_of(sets, date)) if rise and sets else None)
        # Every event, twilights too, within the hours the picture shows.
        for key, text in record.items():
            if key.endswith("_cet") and text:
                check(bottom <= hours_of(text, date) <= top,
                      f"{label} {date} {key}: {text} outside the picture's hours {bottom} to {top}")
    check_summer(label, picture, int(args[1]))
    noons = [noon_of(record) for record in records]
    noon_colour = colour_of(picture, "noon")
    for number, record in enumerate(records):
        date = dt.date.fromisoformat(record["date"])
        around = [noons[n] for n in (number - 1, number, number + 1) if 0 <= n < len(noons) and noons[n] is not None]
        if around:
            picture.noon_rows[date] = (picture.y(max(around)) - 3 * zoom, picture.y(min(around)) + 3 * zoom)
    seasons = check_seasons(label, picture, int(args[1]))
    check_extremes(label, picture, records)
    for number, record in enumerate(records):
        date = dt.date.fromisoformat(record["date"])
        where = f"{label} {date}"
        if noons[number] is not None:
            counts["noon"] += 1
            check(noon_colour and picture.colour_near(date, noons[number], noon_colour),
                  f"{where}: no noon line at {noons[number]:.2f} h")
        if date in seasons:
            counts["season"] += 1
            continue  # its column is the dashed line
        rise, sets = record["sunrise_cet"], record["sunset_cet"]
        if times[number]:
            low, high = times[number]
            counts["days"] += 1
            # Where the curve is steep its stroke reaches across the column
            # as far as the neighbour days' times.
            around = [times[n] for n in (number - 1, number, number + 1) if 0 <= n < len(times) and times[n]]
            inner_low, inner_high = max(t[0] for t in around), min(t[1] for t in around)
            outer_low, outer_high = min(t[0] for t in around), max(t[1] for t in around)
            inside = picture.column(date, inner_low + margin, inner_high - margin)
            check(inside and not odd(inside, day), f"{where}: not all day between {rise} and {sets}: {odd(inside, day)}")
            outside = picture.column(date, outer_low - 2 * margin, outer_low - margin) + \
                picture.column(date, outer_high + margin, outer_high + 2 * margin)
            check(not odd(outside, day, False), f"{where}: day beyond {rise} or {sets}: {odd(outside, day, False)}")
            check(picture.colour_near(date, low, rise_colour), f"{where}: no sunrise curve at {rise}")
            check(picture.colour_near(date, high, sunset_colour), f"{where}: no sunset curve at {sets}")
            civil_dawn = record.get("civil_dawn_cet")
            if civil_dawn and low - hours_of(civil_dawn, date) > 3 * margin:
                band = picture.column(date, hours_of(civil_dawn, date) + margin, min(low, outer_low) - margin)
                if band:
                    counts["twilight"] += 1
                    check(not odd(band, legend["civil"]),
                          f"{where}: civil dawn {civil_dawn}: {odd(band, legend['civil'])}")
        elif record["sunrise_missing"] == "polar_day" and record["sunset_missing"] == "polar_day":
            counts["polar day"] += 1
            column = picture.column(date, bottom, top)
            check(not odd(column, day), f"{where}: polar day not all day: {odd(column, day)}")
        elif record["sunrise_missing"] == "polar_night":
            counts["polar night"] += 1
            column = picture.column(date, bottom, top)
            check(not odd(column, day, False), f"{where}: day in polar night: {odd(column, day, False)}")
    return counts


sliac = check_year(["year", "2026", "Sliač"], 1)
check(sliac["days"] + sliac["season"] == 365 and sliac["season"] == 4 and sliac["noon"] == 365, f"Sliač: {sliac}")
check_year(["year", "2004", "Sliač"], 2)
check_year(["year", "2027", "Sliač"], 1)  # summer time from 28 March, the window's months from 1 April
sliac = check_year(["year", "2026", "Sliač", "--presne", "--sumrak"], 1)
check(sliac["days"] + sliac["season"] == 365 and sliac["twilight"] > 100, f"Sliač accurate: {sliac}")
polar = check_year(["year", "2004", "78.22", "15.65", "--presne", "--sumrak"], 1)
check(polar["days"] > 100 and polar["polar day"] > 100 and polar["polar night"] > 80 and polar["noon"] == 366,
      f"Svalbard: {polar}")
check_year(["year", "2004", "78.22", "15.65", "--presne"], 2)
check_year(["year", "2026", "-33.87", "151.21", "--presne", "--sumrak"], 1)  # another half of the Earth
check_year(["year", "2026", "48.5", "7.65", "--presne", "--sumrak"], 1)  # June's astronomical dusk after 24 h

sys.exit(report())
