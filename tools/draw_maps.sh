#!/bin/sh
# Redraw the program's maps, res/maps/slovakia.png and res/maps/europe.png,
# from GMT's coastline, border and country data. See tools/README.md.
#
# Usage: tools/draw_maps.sh [slovakia] [europe]     (both when none is named)
set -eu

missing=""
command -v gmt >/dev/null 2>&1 || missing="$missing gmt"
[ -f /usr/share/gmt-dcw/dcw-gmt.nc ] || missing="$missing gmt-dcw"
[ -f /usr/share/gmt/coast/binned_GSHHS_l.nc ] || missing="$missing gmt-gshhg-low"
[ -f /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf ] || missing="$missing fonts-liberation"
/usr/bin/python3 -c 'import PIL' 2>/dev/null || missing="$missing python3-pil"
if [ -n "$missing" ]; then
  echo "draw_maps.sh: missing Debian packages:$missing" >&2
  echo "  apt-get install$missing" >&2
  exit 1
fi

# GMT writes gmt.history and friends into the working folder: keep them out of the tree.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
cd "$work"
/usr/bin/python3 -B "$here/maps/draw.py" "$@"
