#!/usr/bin/env bash
# Takes the screenshots that the AppStream metainfo shows, from the real
# program under a virtual X server with a window manager, on a fixed day
# (21 June 2002, so the pictures do not change with the date):
#   res/screenshots/main-window.png      sunrise and sunset at Sliač
#   res/screenshots/map-of-slovakia.png  the map of Slovakia
#   res/screenshots/easter-sunday.png    the Easter Sunday of 2002
#   res/screenshots/main-window-dark.png the main window again, in qt6ct's
#                                        dark colour scheme "darker"
# Needs xvfb, openbox, xdotool, imagemagick, faketime and qt6ct; run it after
# a build. Usage: tools/take_screenshots.sh [path/to/torvik [FOLDER]]
# writes into FOLDER instead of res/screenshots when it is given (the test
# doc_screenshots compares such a fresh set with the committed one).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${1:-$root/build/app/torvik}
out=${2:-$root/res/screenshots}

missing=()
for tool in Xvfb openbox xdotool import faketime; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
darker=/usr/share/qt6ct/colors/darker.conf
[ -f "$darker" ] || missing+=(qt6ct)
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (apt-get install xvfb openbox xdotool imagemagick faketime qt6ct)" >&2
  exit 1
fi
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
openbox --sm-disable --startup "sh -c 'echo up > $work/wm'" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/wm" ] && break; sleep 0.1; done

# The window of the given title, once it is shown.
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n1; }
# The window with its frame, as the user sees it, once two pictures taken
# 0.3 s apart agree (on a busy machine a window may still be drawing).
shoot() {
  import -window "$1" -frame "$work/shot.png"
  for _ in $(seq 20); do
    sleep 0.3
    import -window "$1" -frame "$work/again.png"
    if compare -metric AE "$work/shot.png" "$work/again.png" null: 2>/dev/null; then
      break
    fi
    mv "$work/again.png" "$work/shot.png"
  done
  convert "$work/shot.png" -strip "$out/$2"
  echo "wrote $out/$2"
}

# Starts the program with the Slovak date format and today's date fixed (the
# monotonic clock is left alone, so Qt's timers keep running), and any
# further environment given.
start() {
  env FAKETIME_DONT_FAKE_MONOTONIC=1 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$@" \
    faketime '2002-06-21 10:00:00' "$program" >"$work/torvik.log" 2>&1 &
  pids+=($!)
}
# Sunrise and sunset at Sliač, chosen at start-up: "Vypočítať" (232, 72,
# 121 x 33 in the form), whose hint then shows in the status bar.
calculate() {
  xdotool windowactivate --sync "$1"
  xdotool mousemove --window "$1" 292 110 click 1
}
mkdir -p "$out"

# qt6ct's scheme "darker", as a user of a dark desktop chooses it; in a
# configuration folder of our own, so the user's own settings do not count.
mkdir -p "$work/config/qt6ct"
printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$darker" \
  >"$work/config/qt6ct/qt6ct.conf"
start XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=qt6ct
dark=$(window " Torvik")
calculate "$dark"
shoot "$dark" main-window-dark.png
# Closed by its own menu (Súbor > Koniec), so the next one starts alone.
xdotool key --window "$dark" alt+s k 2>/dev/null || true
wait "${pids[-1]}"

start
main=$(window " Torvik")
calculate "$main"
shoot "$main" main-window.png

xdotool key --window "$main" alt+s s
map=$(window " Mapa Slovenska")
shoot "$map" map-of-slovakia.png
xdotool windowclose "$map" 2>/dev/null || xdotool key --window "$map" alt+F4

xdotool windowactivate --sync "$main"
xdotool key --window "$main" alt+s v
dialog=$(window " Výpočet veľkonočnej nedele")
# OK (48, 96, 75 x 25) with the year 2002 in the box.
xdotool mousemove --window "$dialog" 85 108 click 1
result=$(window " Veľkonočná nedeľa")
shoot "$result" easter-sunday.png
