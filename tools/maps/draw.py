#!/usr/bin/python3
"""Draw the program's maps into res/maps/. Usage: draw.py [slovakia] [europe]"""
import pathlib
import sys

import europe
import slovakia

MAPS = {"slovakia": slovakia.draw, "europe": europe.draw}


def main(argv: list[str]) -> int:
    names = argv or list(MAPS)
    unknown = [n for n in names if n not in MAPS]
    if unknown:
        print(f"unknown map: {' '.join(unknown)}; choose from {' '.join(MAPS)}", file=sys.stderr)
        return 2
    out_dir = pathlib.Path(__file__).resolve().parents[2] / "res" / "maps"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name in names:
        out = out_dir / f"{name}.png"
        MAPS[name](out)
        print(f"wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
