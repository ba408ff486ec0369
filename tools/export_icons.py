#!/usr/bin/python3
"""Export the program icon to PNGs for the desktop icon theme.

res/icons/torvik-32.png is the 32 x 32 pixel picture itself, taken from
res/icons/torvik.xpm as a palette PNG with the XPM's own 16 colours, in the
XPM's order. The larger sizes (48, 64, 128 and 256 pixels) are drawn from the
scalable icon res/icons/torvik.svg, which shows the same picture, so they are
smooth rather than enlarged blocks. Needs python3-pil and rsvg-convert
(librsvg2-bin).

Usage: tools/export_icons.py   (from anywhere; paths are relative to the repository)
"""
import pathlib
import re
import shutil
import subprocess
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent
PIXEL_SOURCE = ROOT / "res/icons/torvik.xpm"
SCALABLE_SOURCE = ROOT / "res/icons/torvik.svg"
DRAWN_SIZES = (48, 64, 128, 256)


def read_xpm(path: pathlib.Path) -> Image.Image:
    """Read a one-character-per-pixel XPM with #RRGGBB colours into a palette image.

    Pillow's own reader trips over comments between the colours and the pixels,
    so the quoted strings are taken out here and checked as we go.
    """
    strings = re.findall(r'"([^"]*)"', path.read_text(encoding="ascii"))
    width, height, ncolours, cpp = map(int, strings[0].split()[:4])
    if cpp != 1:
        sys.exit(f"{path}: expected one character per pixel")
    index, palette = {}, []
    for entry in strings[1:1 + ncolours]:
        match = re.fullmatch(r"(.)\s+c\s+#([0-9A-Fa-f]{6})", entry)
        if not match:
            sys.exit(f"{path}: unsupported colour entry {entry!r} (transparency is not allowed)")
        index[match[1]] = len(palette)
        palette.append(bytes.fromhex(match[2]))
    rows = strings[1 + ncolours:]
    if len(rows) != height or any(len(row) != width for row in rows):
        sys.exit(f"{path}: pixel rows do not match {width} x {height}")
    image = Image.new("P", (width, height))
    image.putpalette(b"".join(palette))
    image.putdata([index[ch] for row in rows for ch in row])
    return image


def main() -> int:
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("rsvg-convert not found: apt-get install librsvg2-bin")

    icon = read_xpm(PIXEL_SOURCE)
    if icon.size != (32, 32):
        sys.exit(f"{PIXEL_SOURCE}: expected 32 x 32 pixels, found {icon.size}")
    out = ROOT / "res/icons/torvik-32.png"
    icon.save(out, optimize=False)
    print(f"wrote {out.relative_to(ROOT)}")

    for size in DRAWN_SIZES:
        out = ROOT / f"res/icons/torvik-{size}.png"
        subprocess.run([rsvg, "--width", str(size), "--height", str(size),
                        "--output", str(out), str(SCALABLE_SOURCE)], check=True)
        print(f"wrote {out.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
