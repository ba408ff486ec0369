#!/usr/bin/env bash
# Runs a widget test under a Wayland compositor of its own (weston, headless,
# no screen needed) through Qt's Wayland platform:
#   run_on_weston.sh QT-PLATFORMS-FOLDER SCALE TEST-PROGRAM [TEST ARGUMENTS...]
# QT-PLATFORMS-FOLDER is the folder of Qt's platform plugins (where qt6-wayland
# puts Qt's Wayland platform); SCALE the output's scale (1 or 2). Exits 77
# (skipped) when weston or Qt's Wayland platform is not installed.
set -euo pipefail

platforms=$1
scale=$2
shift 2
if ! command -v weston >/dev/null 2>&1; then
  echo "SKIP: weston is not installed" >&2
  exit 77
fi
if [ ! -e "$platforms/libqwayland-generic.so" ]; then
  echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed" >&2
  exit 77
fi

# The compositor's socket and lock live in a runtime folder of our own, so
# several runs may go at once and none meets a desktop's compositor.
work=$(mktemp -d)
chmod 700 "$work"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work

weston --backend=headless-backend.so --socket=torvik-test --no-config --idle-time=0 \
  --width=1280 --height=1024 --scale="$scale" --log="$work/weston.log" >"$work/weston.out" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -S "$work/torvik-test" ] && break
  sleep 0.1
done
if [ ! -S "$work/torvik-test" ]; then
  echo "run_on_weston: weston did not start" >&2
  cat "$work/weston.log" "$work/weston.out" >&2
  exit 1
fi

unset DISPLAY
export WAYLAND_DISPLAY=torvik-test QT_QPA_PLATFORM=wayland
# The headless compositor has no seat (no keyboard, no pointer), and Qt 6.4's
# text input reaches for the seat's keyboard at every key typed into a box:
# no input method, then (the tests send their keys to the widgets directly).
export QT_IM_MODULE=none
"$@"
