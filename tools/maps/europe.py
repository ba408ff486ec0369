"""The map of Europe: the calculator's range of use, 0-30 E by 35-60 N.

Projection: Lambert conformal conic, central meridian 15, standard parallels
41 and 56, stretched about 5 % across. This gives the frame its shape: straight
meridians that converge northwards, parallels that bow downwards, lowest on
the vertical 15th meridian. The plane is placed on the picture by a linear
least-squares fit to where the graticule must cross (CONTROL below); the fit is
printed with its residuals. Coasts and borders (GSHHG, low resolution) are
clipped to the frame in geographic coordinates, so nothing red lies outside it.
"""
from __future__ import annotations

import math
import pathlib

import geodata
from raster import Canvas, font

WIDTH, HEIGHT = 474, 460

WHITE, BLACK, RED = range(3)
PALETTE = [(0xFC, 0xFE, 0xFC), (0x04, 0x02, 0x04), (0xFC, 0x02, 0x04)]

WEST, EAST, SOUTH, NORTH = 0.0, 30.0, 35.0, 60.0
REGION = "0/30/35/60"
PROJECTION = geodata.Projection("l15/47.5/41/56", REGION)

MERIDIANS = range(0, 31, 5)
PARALLELS = range(60, 34, -5)
TICK = 6.0                      # pixels the graticule runs on past the frame, up to its labels

# Where the graticule crosses: parallel -> rows on the 0, 15 and 30 E meridians;
# (lon, lat) -> column, for the frame corners and the vertical 15th meridian.
CONTROL_ROWS = {60: (30, 43, 33), 55: (110, 128, 113), 50: (190, 208, 192),
                45: (272, 290, 274), 40: (350, 371, 353), 35: (431, 452, 435)}
CONTROL_COLUMNS = {(0, 60): 117, (30, 60): 380, (0, 35): 36, (30, 35): 463,
                   **{(15, lat): 247.5 for lat in CONTROL_ROWS}}

# Islets below this area would be single dots at about 5 km a pixel.
MIN_AREA_KM2 = 100


def fit_placement() -> tuple[geodata.Placement, list[tuple[str, float]]]:
    """Scales and offsets in x and y, each fitted on its own (a linear problem)."""
    points = sorted({(lon, lat) for lat in CONTROL_ROWS for lon in (0, 15, 30)} | set(CONTROL_COLUMNS))
    metres = dict(zip(points, PROJECTION.metres(points)))
    col_keys = list(CONTROL_COLUMNS)
    sx, tx = geodata.least_squares([(metres[k][0], 1.0) for k in col_keys], [CONTROL_COLUMNS[k] for k in col_keys])
    row_keys = [(lon, lat) for lat in CONTROL_ROWS for lon in (0, 15, 30)]
    row_values = [CONTROL_ROWS[lat][(0, 15, 30).index(lon)] for lon, lat in row_keys]
    neg_sy, ty = geodata.least_squares([(metres[k][1], 1.0) for k in row_keys], row_values)
    place = geodata.Placement(sx, -neg_sy, tx, ty)
    residuals = [(f"x {lon}E{lat}N", place.pixel(*metres[(lon, lat)])[0] - CONTROL_COLUMNS[(lon, lat)])
                 for lon, lat in col_keys]
    residuals += [(f"y {lon}E{lat}N", place.pixel(*metres[(lon, lat)])[1] - v)
                  for (lon, lat), v in zip(row_keys, row_values)]
    return place, residuals


class Corrector:
    """Moves projected points by the fit's residuals, interpolated over the frame.

    The residuals are known on the 0, 15 and 30 E meridians at every fifth
    parallel (columns only at the corners and on 15 E; along the outer
    meridians they are interpolated between the corners, which keeps those
    meridians straight). In between, the shift is bilinear in longitude and
    latitude, so lines stay smooth; it is at most about two pixels.
    """
    LONS = (0, 15, 30)

    def __init__(self, place: geodata.Placement):
        lats = sorted(CONTROL_ROWS)
        points = [(lon, lat) for lat in lats for lon in self.LONS]
        pixels = dict(zip(points, (place.pixel(e, n) for e, n in PROJECTION.metres(points))))
        self.lats = lats
        self.shift: dict[tuple[int, int], tuple[float, float]] = {}
        for lon, lat in points:
            x, y = pixels[(lon, lat)]
            if lon == 15:
                target_x = CONTROL_COLUMNS[(15, lat)]
            else:
                t = (lat - SOUTH) / (NORTH - SOUTH)
                bottom = CONTROL_COLUMNS[(lon, 35)] - pixels[(lon, 35)][0]
                top = CONTROL_COLUMNS[(lon, 60)] - pixels[(lon, 60)][0]
                target_x = x + bottom + t * (top - bottom)
            target_y = CONTROL_ROWS[lat][self.LONS.index(lon)]
            self.shift[(lon, lat)] = (target_x - x, target_y - y)

    def __call__(self, lon: float, lat: float, x: float, y: float) -> tuple[float, float]:
        lon = min(max(lon, WEST), EAST)
        lat = min(max(lat, SOUTH), NORTH)
        i = 0 if lon < 15 else 1
        j = min(int((lat - SOUTH) // 5), len(self.lats) - 2)
        lon0, lon1 = self.LONS[i], self.LONS[i + 1]
        lat0, lat1 = self.lats[j], self.lats[j + 1]
        u, v = (lon - lon0) / (lon1 - lon0), (lat - lat0) / (lat1 - lat0)
        corners = [self.shift[(lon0, lat0)], self.shift[(lon1, lat0)],
                   self.shift[(lon0, lat1)], self.shift[(lon1, lat1)]]
        weights = [(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v]
        dx = sum(w * c[0] for w, c in zip(weights, corners))
        dy = sum(w * c[1] for w, c in zip(weights, corners))
        return x + dx, y + dy


def _extend(inner: tuple[float, float], end: tuple[float, float], length: float) -> tuple[float, float]:
    """The point `length` pixels beyond `end`, on the line from `inner` through `end`."""
    dx, dy = end[0] - inner[0], end[1] - inner[1]
    d = math.hypot(dx, dy)
    return end[0] + dx / d * length, end[1] + dy / d * length


def draw(outputs: dict[int, pathlib.Path]) -> None:
    """Draws the map at each scale (1, 2, 3: pixels to a pixel of the picture) into its file."""
    place, residuals = fit_placement()
    print(f"europe: {1 / place.sx:.1f} m a pixel across, {1 / place.sy:.1f} down "
          f"(stretch {place.sx / place.sy:.4f}), centre at ({place.tx:.2f}, {place.ty:.2f})")
    print("  fit off by (the rubber sheet takes this up) "
          + ", ".join(f"{name} {r:+.1f}" for name, r in residuals))

    correct = Corrector(place)

    def to_pixels(lines):
        return [[correct(lon, lat, *place.pixel(e, n)) for (lon, lat), (e, n) in zip(line, projected)]
                for line, projected in zip(lines, PROJECTION.metres_of_lines(lines))]

    coast = geodata.shorelines(REGION, "l", MIN_AREA_KM2, 2)
    land_borders = geodata.borders(REGION, "l")
    red = to_pixels(geodata.clip_to_box(coast + land_borders, WEST, EAST, SOUTH, NORTH))
    lats = geodata.frange(SOUTH, NORTH, 0.05)
    lons = geodata.frange(WEST, EAST, 0.05)
    meridians = to_pixels([[(lon, lat) for lat in lats] for lon in MERIDIANS])
    parallels = to_pixels([[(lon, lat) for lon in lons] for lat in PARALLELS])

    for scale, out in outputs.items():
        canvas = Canvas(WIDTH, HEIGHT, PALETTE, scale)
        for line in red:
            canvas.polyline(line, RED)

        # Graticule on top of the coasts, so the frame is never broken.
        labels = font("Bold", 14)   # digits about 10 px high
        for lon, line in zip(MERIDIANS, meridians):
            top = _extend(line[-2], line[-1], TICK)
            canvas.polyline(line + [top], BLACK)
            width = labels.getlength(str(lon))
            canvas.text((top[0] - width / 2, top[1] - 2), f"{lon}°", labels, BLACK, "ls")
        for lat, line in zip(PARALLELS, parallels):
            left = _extend(line[1], line[0], TICK)
            canvas.polyline([left] + line, BLACK)
            canvas.text((left[0] - 2, left[1] + 5), f"{lat}°", labels, BLACK, "rs")

        canvas.save(out)
