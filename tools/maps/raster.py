"""A palette picture drawn pixel by pixel: lines, fills, rings and hinted text.

Nothing is antialiased: every pixel takes one palette colour, so the saved PNG
has exactly the palette given here, in this order.
"""
from __future__ import annotations

import math
import pathlib
from typing import Sequence

from PIL import Image, ImageDraw, ImageFilter, ImageFont

Point = tuple[float, float]

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/liberation")


def font(style: str, pixels: int) -> ImageFont.FreeTypeFont:
    """Liberation Sans ("Regular" or "Bold") at a size in pixels."""
    path = FONT_DIR / f"LiberationSans-{style}.ttf"
    if not path.exists():
        raise SystemExit(f"{path} is missing: install fonts-liberation")
    return ImageFont.truetype(str(path), pixels)


def snap(p: Point) -> tuple[int, int]:
    """The pixel that holds a point given in pixel-centre coordinates."""
    return math.floor(p[0] + 0.5), math.floor(p[1] + 0.5)


class Canvas:
    def __init__(self, width: int, height: int, palette: Sequence[tuple[int, int, int]]):
        if len(palette) > 16:
            raise ValueError("at most 16 colours")
        self.image = Image.new("P", (width, height), 0)
        self.image.putpalette([c for rgb in palette for c in rgb])
        self.draw = ImageDraw.Draw(self.image)
        self.draw.fontmode = "1"  # hinted, one bit per pixel: no grey edges
        self.size = (width, height)

    def fill_polygon(self, points: Sequence[Point], colour: int) -> None:
        self.draw.polygon([snap(p) for p in points], fill=colour)

    def polyline(self, points: Sequence[Point], colour: int) -> None:
        """A one-pixel line through the points."""
        pixels = _dedup([snap(p) for p in points])
        if len(pixels) == 1:
            self.draw.point(pixels, fill=colour)
        elif pixels:
            self.draw.line(pixels, fill=colour, width=1)

    def thick_lines(self, lines: Sequence[Sequence[Point]], colour: int) -> None:
        """Lines three pixels wide, drawn as one layer so that shared borders do not double.

        Each line is drawn one pixel wide into a mask that is then grown by a
        pixel on every side, the way a round pen of that width would paint it.
        """
        mask = Image.new("L", self.size, 0)
        pen = ImageDraw.Draw(mask)
        for line in lines:
            pixels = _dedup([snap(p) for p in line])
            if len(pixels) > 1:
                pen.line(pixels, fill=255, width=1)
        grown = mask.filter(ImageFilter.MaxFilter(3))
        self.image.paste(colour, (0, 0), grown)

    def ring(self, centre: tuple[int, int], colour: int) -> None:
        """A one-pixel ring seven pixels across around `centre`."""
        cx, cy = centre
        for dx, dy in _RING:
            self.draw.point((cx + dx, cy + dy), fill=colour)

    def text(self, xy: Point, text: str, face: ImageFont.FreeTypeFont, colour: int, anchor: str) -> None:
        self.draw.text(snap(xy), text, font=face, fill=colour, anchor=anchor)

    def save(self, path: pathlib.Path) -> None:
        self.image.save(path, optimize=False)


def _dedup(pixels: list[tuple[int, int]]) -> list[tuple[int, int]]:
    out: list[tuple[int, int]] = []
    for p in pixels:
        if not out or out[-1] != p:
            out.append(p)
    return out


# The ring's pixels relative to its centre:
#   ..###..
#   .#...#.
#   #.....#
#   #..+..#
#   #.....#
#   .#...#.
#   ..###..
_RING = ([(dx, -3) for dx in (-1, 0, 1)] + [(dx, 3) for dx in (-1, 0, 1)]
         + [(-3, dy) for dy in (-1, 0, 1)] + [(3, dy) for dy in (-1, 0, 1)]
         + [(-2, -2), (2, -2), (-2, 2), (2, 2)])
