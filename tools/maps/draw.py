#!/usr/bin/python3
"""Draw the program's maps into res/maps/. Usage: draw.py [slovakia] [europe]

Each map is drawn for screens of 1, 2 and 3 pixels to a point, as NAME.png,
NAME@2x.png and NAME@3x.png (Qt's names for the finer pictures).
"""
import pathlib
import sys

import europe
import slovakia

MAPS = {"slovakia": slovakia.draw, "europe": europe.draw}
SCALES = (1, 2, 3)


def main(argv: list[str]) -> int:
    names = argv or list(MAPS)
    unknown = [n for n in names if n not in MAPS]
    if unknown:
        print(f"unknown map: {' '.join(unknown)}; choose from {' '.join(MAPS)}", file=sys.stderr)
        return 2
    out_dir = pathlib.Path(__file__).resolve().parents[2] / "res" / "maps"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name in names:
        outputs = {scale: out_dir / (f"{name}.png" if scale == 1 else f"{name}@{scale}x.png") for scale in SCALES}
        MAPS[name](outputs)
        for out in outputs.values():
            print(f"wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
