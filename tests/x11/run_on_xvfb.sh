#!/usr/bin/env bash
# Runs a widget test on a private X server (Xvfb), with a simple window
# manager (openbox) or with none, through Qt's xcb platform:
#   run_on_xvfb.sh openbox|none TEST-PROGRAM [TEST ARGUMENTS...]
# Xvfb picks a free display itself, so several runs may go at once.
set -euo pipefail

wm=$1
shift
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 10 s for a file to appear and hold something.
await() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  echo "run_on_xvfb: $2 did not start" >&2
  exit 1
}

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 5>&-
await "$work/display" Xvfb
export DISPLAY=":$(head -n1 "$work/display")"

case "$wm" in
  openbox)
    openbox --startup "sh -c 'echo up > $work/wm'" >"$work/wm.log" 2>&1 &
    pids+=($!)
    await "$work/wm" openbox
    export TORVIK_TEST_WINDOW_FRAME=1   # the tests may count on a frame
    ;;
  none) ;;
  *) echo "usage: $0 openbox|none TEST-PROGRAM [ARGS...]" >&2; exit 2 ;;
esac

export QT_QPA_PLATFORM=xcb
"$@"
