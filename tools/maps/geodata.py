"""Coastlines, borders and projections from GMT, as plain Python lists.

GMT does the geography: it reads GSHHG coastlines and borders (gmt-gshhg-low)
and the DCW country polygons (gmt-dcw), and projects longitude/latitude to
metres on the map plane. Everything after that (placing the plane on the
picture, clipping, drawing) happens in Python, so each pixel is under our
control and the result does not depend on a PostScript rasteriser.
"""
from __future__ import annotations

import math
import subprocess
from dataclasses import dataclass
from typing import Callable, Iterable, Sequence

LonLat = tuple[float, float]
Line = list[LonLat]


def _gmt(*args: str, stdin: str | None = None) -> str:
    result = subprocess.run(["gmt", *args], input=stdin, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"gmt {' '.join(args)} failed:\n{result.stderr}")
    return result.stdout


def _segments(text: str) -> list[Line]:
    """Split GMT's multi-segment text ('>' header lines) into lines of points."""
    lines: list[Line] = []
    current: Line = []
    for row in text.splitlines():
        if row.startswith(">"):
            if current:
                lines.append(current)
            current = []
        elif row.strip():
            lon, lat = row.split()[:2]
            current.append((float(lon), float(lat)))
    if current:
        lines.append(current)
    return lines


def shorelines(region: str, resolution: str, min_area_km2: float, max_level: int) -> list[Line]:
    """GSHHG shorelines in `region` ("w/e/s/n"), clipped to it by GMT.

    Level 1 is the sea coast, 2 adds lake shores; features smaller than
    `min_area_km2` are left out.
    """
    return _segments(_gmt("coast", f"-R{region}", f"-D{resolution}", f"-A{min_area_km2}/1/{max_level}",
                          "-W", "-M"))


def borders(region: str, resolution: str) -> list[Line]:
    """GSHHG national boundaries touching `region` (not clipped: GMT returns whole bins)."""
    return _segments(_gmt("coast", f"-R{region}", f"-D{resolution}", "-N1", "-M"))


def country(code: str) -> list[Line]:
    """Outline polygons of one DCW country (ISO 3166 two-letter code), each closed."""
    polygons = _segments(_gmt("coast", f"-E{code}", "-M"))
    for polygon in polygons:
        if polygon[0] != polygon[-1]:
            polygon.append(polygon[0])
    return polygons


def clip_to_box(lines: Iterable[Line], west: float, east: float, south: float, north: float) -> list[Line]:
    """Clip polylines to a longitude/latitude box, cutting segments at its edges.

    Segments are short (well under a pixel at our scales), so cutting them in
    geographic coordinates is as good as cutting them on the map.
    """
    def inside(p: LonLat) -> bool:
        return west <= p[0] <= east and south <= p[1] <= north

    def cut(a: LonLat, b: LonLat) -> tuple[LonLat, LonLat] | None:
        # Liang-Barsky: the part of segment a-b inside the box, if any.
        t0, t1 = 0.0, 1.0
        dx, dy = b[0] - a[0], b[1] - a[1]
        for p, q in ((-dx, a[0] - west), (dx, east - a[0]), (-dy, a[1] - south), (dy, north - a[1])):
            if p == 0:
                if q < 0:
                    return None
            else:
                t = q / p
                if p < 0:
                    t0 = max(t0, t)
                else:
                    t1 = min(t1, t)
        if t0 > t1:
            return None
        return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)

    out: list[Line] = []
    for line in lines:
        current: Line = []
        for a, b in zip(line, line[1:]):
            piece = cut(a, b)
            if piece is None:
                if current:
                    out.append(current)
                current = []
                continue
            if not current:
                current = [piece[0]]
            current.append(piece[1])
            if not inside(b):
                out.append(current)
                current = []
        if current:
            out.append(current)
    return [line for line in out if len(line) > 1]


@dataclass
class Projection:
    """A GMT projection (-J without scale) that maps lon/lat to metres from its centre."""
    j_option: str  # GMT -J without the scale, e.g. "d17.87/48.8/22.59/59.24"
    region: str    # any region around the map; GMT needs one to set up the projection

    def metres(self, points: Sequence[LonLat]) -> list[tuple[float, float]]:
        if not points:
            return []
        text = "".join(f"{lon:.10f} {lat:.10f}\n" for lon, lat in points)
        out = _gmt("mapproject", f"-J{self.j_option}/1:1", f"-R{self.region}", "-C", "-Fe", stdin=text)
        rows = [row.split() for row in out.splitlines() if row.strip()]
        if len(rows) != len(points):
            raise SystemExit("gmt mapproject dropped points")
        return [(float(r[0]), float(r[1])) for r in rows]

    def metres_of_lines(self, lines: Sequence[Line]) -> list[list[tuple[float, float]]]:
        """Project many lines with one call to GMT."""
        flat = [p for line in lines for p in line]
        projected = iter(self.metres(flat))
        return [[next(projected) for _ in line] for line in lines]


@dataclass
class Placement:
    """Where the map plane lies on the picture: pixels per metre and the offset.

    x grows to the right and y downwards; sx and sy may differ to stretch the map.
    """
    sx: float
    sy: float
    tx: float
    ty: float

    def pixel(self, e: float, n: float) -> tuple[float, float]:
        return self.sx * e + self.tx, self.ty - self.sy * n

    def metres(self, x: float, y: float) -> tuple[float, float]:
        return (x - self.tx) / self.sx, (self.ty - y) / self.sy


def least_squares(rows: Sequence[Sequence[float]], values: Sequence[float]) -> list[float]:
    """Solve the normal equations of a small linear least-squares problem."""
    n = len(rows[0])
    a = [[sum(r[i] * r[j] for r in rows) for j in range(n)] + [sum(r[i] * v for r, v in zip(rows, values))]
         for i in range(n)]
    for i in range(n):
        pivot = max(range(i, n), key=lambda r: abs(a[r][i]))
        a[i], a[pivot] = a[pivot], a[i]
        for r in range(n):
            if r != i:
                f = a[r][i] / a[i][i]
                a[r] = [x - f * y for x, y in zip(a[r], a[i])]
    return [a[i][n] / a[i][i] for i in range(n)]


def nelder_mead(cost: Callable[[list[float]], float], start: list[float], steps: list[float],
                iterations: int = 2000) -> list[float]:
    """Minimise a smooth cost of a few parameters without derivatives."""
    n = len(start)
    simplex = [list(start)] + [[start[j] + (steps[j] if j == i else 0.0) for j in range(n)] for i in range(n)]
    costs = [cost(s) for s in simplex]
    for _ in range(iterations):
        order = sorted(range(n + 1), key=costs.__getitem__)
        simplex = [simplex[i] for i in order]
        costs = [costs[i] for i in order]
        centre = [sum(s[j] for s in simplex[:-1]) / n for j in range(n)]
        worst = simplex[-1]
        reflected = [2 * c - w for c, w in zip(centre, worst)]
        fr = cost(reflected)
        if fr < costs[0]:
            expanded = [3 * c - 2 * w for c, w in zip(centre, worst)]
            fe = cost(expanded)
            simplex[-1], costs[-1] = (expanded, fe) if fe < fr else (reflected, fr)
        elif fr < costs[-2]:
            simplex[-1], costs[-1] = reflected, fr
        else:
            contracted = [(c + w) / 2 for c, w in zip(centre, worst)]
            fc = cost(contracted)
            if fc < costs[-1]:
                simplex[-1], costs[-1] = contracted, fc
            else:
                best = simplex[0]
                simplex = [best] + [[(b + x) / 2 for b, x in zip(best, s)] for s in simplex[1:]]
                costs = [costs[0]] + [cost(s) for s in simplex[1:]]
    return simplex[min(range(n + 1), key=costs.__getitem__)]


def crossing(curve: Sequence[tuple[float, float]], axis: int, value: float) -> tuple[float, float] | None:
    """The first point where a polyline reaches `value` on `axis` (0: x, 1: y), interpolated."""
    for a, b in zip(curve, curve[1:]):
        if (a[axis] - value) * (b[axis] - value) <= 0 and a[axis] != b[axis]:
            t = (value - a[axis]) / (b[axis] - a[axis])
            return a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])
    return None


def frange(start: float, stop: float, step: float) -> list[float]:
    """start, start+step, ... up to and including stop."""
    count = int(math.floor((stop - start) / step + 1e-9))
    return [start + i * step for i in range(count + 1)]
