"""A palette picture drawn pixel by pixel: lines, fills, rings and hinted text.

Nothing is antialiased: every pixel takes one palette colour, so the saved PNG
has exactly the palette given here, in this order.

A canvas of scale 2 or 3 draws the same picture for screens of that many
pixels to a point: the callers give every position, size and width in the
pixels of scale 1, and the canvas draws lines that many pixels wide, text that
many times larger, from the same geometry. Scale 1 draws exactly as it always
has.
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
    def __init__(self, width: int, height: int, palette: Sequence[tuple[int, int, int]], scale: int = 1):
        if len(palette) > 16:
            raise ValueError("at most 16 colours")
        self.scale = scale
        self.image = Image.new("P", (width * scale, height * scale), 0)
        self.image.putpalette([c for rgb in palette for c in rgb])
        self.draw = ImageDraw.Draw(self.image)
        self.draw.fontmode = "1"  # hinted, one bit per pixel: no grey edges
        self.size = self.image.size

    def _pixel(self, p: Point):
        """Where a point given in pixel-centre coordinates of scale 1 lies on this canvas.

        At scale 1 the pixel that holds it; at a finer scale the point itself,
        in that scale's pixel-centre coordinates, so that a line as wide as a
        pixel of scale 1 covers exactly the finer pixels of that one.
        """
        s = self.scale
        if s == 1:
            return snap(p)
        return (s * (p[0] + 0.5) - 0.5, s * (p[1] + 0.5) - 0.5)

    def fill_polygon(self, points: Sequence[Point], colour: int) -> None:
        self.draw.polygon([self._pixel(p) for p in points], fill=colour)

    def polyline(self, points: Sequence[Point], colour: int) -> None:
        """A line one pixel of scale 1 wide through the points."""
        pixels = _dedup([self._pixel(p) for p in points])
        if self.scale > 1:
            self._wide_line(self.draw, pixels, colour)
        elif len(pixels) == 1:
            self.draw.point(pixels, fill=colour)
        elif pixels:
            self.draw.line(pixels, fill=colour, width=1)

    def thick_lines(self, lines: Sequence[Sequence[Point]], colour: int) -> None:
        """Lines three pixels wide, drawn as one layer so that shared borders do not double.

        Each line is drawn one pixel (of scale 1) wide into a mask that is then
        grown by a pixel on every side, the way a round pen of that width would
        paint it.
        """
        mask = Image.new("L", self.size, 0)
        pen = ImageDraw.Draw(mask)
        for line in lines:
            pixels = _dedup([self._pixel(p) for p in line])
            if len(pixels) > 1:
                if self.scale > 1:
                    self._wide_line(pen, pixels, 255)
                else:
                    pen.line(pixels, fill=255, width=1)
        grown = mask.filter(ImageFilter.MaxFilter(2 * self.scale + 1))
        self.image.paste(colour, (0, 0), grown)

    def ring(self, centre: tuple[int, int], colour: int) -> None:
        """A one-pixel ring seven pixels across around `centre`."""
        if self.scale > 1:
            # The same ring, round at the finer grid: its outer edge 3.5 pixels
            # of scale 1 from the centre, its line one of them wide.
            cx, cy = self._pixel(centre)
            r = 3.5 * self.scale - 0.5
            self.draw.ellipse([cx - r, cy - r, cx + r, cy + r], outline=colour, width=self.scale)
            return
        cx, cy = centre
        for dx, dy in _RING:
            self.draw.point((cx + dx, cy + dy), fill=colour)

    def text(self, xy: Point, text: str, face: ImageFont.FreeTypeFont, colour: int, anchor: str) -> None:
        """Text in `face` (a size of scale 1, see font()), at a point of scale 1."""
        if self.scale > 1:
            face = face.font_variant(size=face.size * self.scale)
            x, y = snap(xy)
            xy = (x * self.scale, y * self.scale)
        self.draw.text(snap(xy), text, font=face, fill=colour, anchor=anchor)

    def _wide_line(self, draw: ImageDraw.ImageDraw, points: list[Point], colour: int) -> None:
        """A line `scale` pixels wide through the points, with round joints and ends."""
        if not points:
            return
        if len(points) > 1:
            draw.line(points, fill=colour, width=self.scale, joint="curve")
        r = 0.5 * (self.scale - 1)
        for x, y in (points[0], points[-1]):
            draw.ellipse([x - r, y - r, x + r, y + r], fill=colour)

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
