"""The map of Slovakia: graticule, cyan country, red borders, place rings.

Projection: equidistant conic, central meridian 17.87, standard parallels
22.59 and 59.24. Those odd parallels give the graticule the spread it must
have on the picture: meridians 17 to 23 that fan out downwards between the
rows 48 and 425, and parallels 48 to 50 that rise to the right between the
columns 37 and 625. The plane is placed on the picture by a least-squares fit
to where those lines must end (CONTROL below); the fit is printed with its
residuals.
"""
from __future__ import annotations

import pathlib

import geodata
from raster import Canvas, font

WIDTH, HEIGHT = 644, 453

WHITE, BLACK, CYAN, RED, BLUE = range(5)
PALETTE = [(0xFC, 0xFE, 0xFC), (0x04, 0x02, 0x04), (0x04, 0xEE, 0xEC), (0xEC, 0x02, 0x04), (0x04, 0x02, 0xEC)]

PROJECTION = geodata.Projection("d17.87/48.8/22.59/59.24", "14/26/45/52")

MERIDIANS = range(17, 24)        # degrees east
PARALLELS = (50, 49, 48)         # degrees north
TOP, BOTTOM = 48, 425            # rows where the meridians end
LEFT, RIGHT = 37, 625            # columns where the parallels end

# Where the graticule lines end on the picture: meridian -> (x at TOP, x at BOTTOM),
# parallel -> (y at LEFT, y at RIGHT).
CONTROL_MERIDIANS = {17: (117, 111), 18: (197, 196), 19: (278, 281), 20: (359, 366),
                     21: (440, 452), 22: (519, 536), 23: (600, 620)}
CONTROL_PARALLELS = {50: (73, 58), 49: (205, 191), 48: (335, 322)}

NEIGHBOURS = ("AT", "CZ", "HU", "PL", "UA", "RO")

# Places: label and ring centre. Rings keep these positions; the preset towns
# of the calculator fall within about ten pixels of them. ("", ...) is Štúrovo,
# whose ring carries no name.
PLACES = [
    ("Krakov", (355, 65)), ("Ostrava", (222, 96)), ("Olomouc", (137, 130)), ("BJ", (465, 160)),
    ("ZA", (258, 175)), ("Brno", (83, 182)), ("RK", (304, 194)), ("PP", (385, 196)),
    ("PO", (464, 199)), ("TN", (201, 221)), ("MI", (521, 227)), ("PD", (251, 235)),
    ("KE", (467, 235)), ("BB", (294, 240)), ("RV", (407, 246)), ("SE", (145, 247)),
    ("PN", (182, 259)), ("TO", (215, 260)), ("ZV", (292, 261)), ("Mukačevo", (591, 263)),
    ("MA", (117, 278)), ("TT", (162, 288)), ("LC", (338, 292)), ("NR", (203, 296)),
    ("LV", (248, 307)), ("Viedeň", (60, 309)), ("BA", (123, 315)), ("Miškolc", (430, 317)),
    ("DS", (165, 339)), ("NZ", (211, 341)), ("", (256, 361)), ("Budapešť", (290, 401)),
]
HOME = ("Sliač", (295, 253))     # the calculator's starting place, in red

# Preset towns of the calculator (lon, lat) and the ring that stands for each.
PRESETS = {"BA": (17.21, 48.17), "KE": (21.24, 48.66), "MI": (21.93, 48.76), "PN": (17.83, 48.63),
           "PP": (20.36, 49.07), "PO": (21.33, 49.00), "RV": (20.53, 48.66), "Sliač": (19.14, 48.66),
           "": (18.69, 47.83), "ZA": (18.62, 49.23)}


def _lines_in_metres():
    meridians = {lon: PROJECTION.metres([(lon, 44.0), (lon, 53.0)]) for lon in MERIDIANS}
    lons = geodata.frange(13.0, 27.0, 0.02)
    parallels = {lat: PROJECTION.metres([(lon, lat) for lon in lons]) for lat in PARALLELS}
    return meridians, parallels


def _meridian_x(line, place: geodata.Placement, y: float) -> float:
    """x of a (straight) meridian at picture row y."""
    (e0, n0), (e1, n1) = line
    n = place.metres(0.0, y)[1]
    e = e0 + (n - n0) / (n1 - n0) * (e1 - e0)
    return place.pixel(e, n)[0]


def _parallel_y(curve, place: geodata.Placement, x: float) -> float:
    pixels = [place.pixel(e, n) for e, n in curve]
    hit = geodata.crossing(pixels, 0, x)
    return hit[1] if hit else float("inf")


def fit_placement(meridians, parallels) -> tuple[geodata.Placement, list[tuple[str, float]]]:
    """One scale and an offset that put the graticule's ends where they belong."""
    def residuals(params):
        s, tx, ty = params
        place = geodata.Placement(s, s, tx, ty)
        out = []
        for lon, (x_top, x_bottom) in CONTROL_MERIDIANS.items():
            out.append((f"{lon}E top", _meridian_x(meridians[lon], place, TOP) - x_top))
            out.append((f"{lon}E bottom", _meridian_x(meridians[lon], place, BOTTOM) - x_bottom))
        for lat, (y_left, y_right) in CONTROL_PARALLELS.items():
            out.append((f"{lat}N left", _parallel_y(parallels[lat], place, LEFT) - y_left))
            out.append((f"{lat}N right", _parallel_y(parallels[lat], place, RIGHT) - y_right))
        return out

    # Start from a rough placement: about 880 m a pixel, projection centre near (186, 231).
    start = [1 / 880.0, 186.0, 231.0]
    best = geodata.nelder_mead(lambda p: sum(r * r for _, r in residuals(p)), start,
                               [start[0] * 0.02, 5.0, 5.0])
    return geodata.Placement(best[0], best[0], best[1], best[2]), residuals(best)


def draw(outputs: dict[int, pathlib.Path]) -> None:
    """Draws the map at each scale (1, 2, 3: pixels to a pixel of the picture) into its file."""
    meridians, parallels = _lines_in_metres()
    place, residuals = fit_placement(meridians, parallels)
    print(f"slovakia: {1 / place.sx:.1f} m a pixel, centre at ({place.tx:.2f}, {place.ty:.2f})")
    print("  graticule ends off by " + ", ".join(f"{name} {r:+.1f}" for name, r in residuals))

    def to_pixels(lines):
        return [[place.pixel(e, n) for e, n in line] for line in PROJECTION.metres_of_lines(lines)]

    slovakia = to_pixels(geodata.country("SK"))
    borders = list(slovakia)
    for code in NEIGHBOURS:
        borders += to_pixels(geodata.country(code))
    check_presets(place)

    for scale, out in outputs.items():
        canvas = Canvas(WIDTH, HEIGHT, PALETTE, scale)
        for polygon in slovakia:
            canvas.fill_polygon(polygon, CYAN)

        # Graticule over the fill, so that it stays visible inside the country.
        for lon in MERIDIANS:
            canvas.polyline([(_meridian_x(meridians[lon], place, TOP), TOP),
                             (_meridian_x(meridians[lon], place, BOTTOM), BOTTOM)], BLACK)
        for lat in PARALLELS:
            pixels = [place.pixel(e, n) for e, n in parallels[lat]]
            inner = [p for p in pixels if LEFT < p[0] < RIGHT]
            canvas.polyline([geodata.crossing(pixels, 0, LEFT)] + inner + [geodata.crossing(pixels, 0, RIGHT)],
                            BLACK)

        canvas.thick_lines(borders, RED)

        # Degree labels: bold digits about 12 px high with a raised ring.
        digits = font("Bold", 17)
        for lon in MERIDIANS:
            x = _meridian_x(meridians[lon], place, TOP)
            width = digits.getlength(str(lon))
            canvas.text((x - width / 2, TOP - 5), f"{lon}°", digits, BLACK, "ls")
        for lat in PARALLELS:
            y = _parallel_y(parallels[lat], place, LEFT)
            canvas.text((LEFT - 4, y + 6), f"{lat}°", digits, BLACK, "rs")

        # Places: rings about six pixels across, names in small letters to their right.
        names = font("Regular", 10)
        for name, centre in PLACES + [HOME]:
            colour = RED if (name, centre) == HOME else BLUE
            canvas.ring(centre, colour)
            if name:
                canvas.text((centre[0] + 5, centre[1] + 4), name, names, colour, "ls")

        canvas.save(out)


def check_presets(place: geodata.Placement) -> None:
    """Report how far each preset town lies from its ring."""
    rings = dict(PLACES + [HOME])
    metres = PROJECTION.metres(list(PRESETS.values()))
    report = []
    for (name, _), (e, n) in zip(PRESETS.items(), metres):
        x, y = place.pixel(e, n)
        rx, ry = rings[name]
        report.append(f"{name or 'Štúrovo'} {((x - rx) ** 2 + (y - ry) ** 2) ** 0.5:.1f}")
    print("  preset towns from their rings (px): " + ", ".join(report))
