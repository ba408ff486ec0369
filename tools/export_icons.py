#!/usr/bin/python3
"""Export the program icon from its XPM source to PNGs for the desktop icon theme.

Writes res/icons/torvik-32.png and nearest-neighbour enlargements to 64, 128 and
256 pixels, as palette PNGs with the XPM's own 16 colours, in the XPM's order
(no smoothing, so the pixel art stays crisp at every size). Needs python3-pil.

Usage: tools/export_icons.py   (from anywhere; paths are relative to the repository)
"""
import pathlib
import re
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "res/icons/torvik.xpm"
SIZES = (32, 64, 128, 256)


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
    icon = read_xpm(SOURCE)
    if icon.size != (32, 32):
        sys.exit(f"{SOURCE}: expected 32 x 32 pixels, found {icon.size}")
    for size in SIZES:
        out = ROOT / f"res/icons/torvik-{size}.png"
        # NEAREST keeps every source pixel a solid square block.
        icon.resize((size, size), Image.NEAREST).save(out, optimize=False)
        print(f"wrote {out.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
