#!/bin/sh
# Runs read_result.py against PROGRAM in a display and a D-Bus session of its
# own (Xvfb, dbus-launch), so it needs neither a desktop nor a logged-in user.
# Exits 77 (skipped) when one of the tools is not installed.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

for tool in Xvfb dbus-launch "$python" /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed" >&2
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed" >&2
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=
bus_pid=
cleanup() {
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Whether a client can open the display in DISPLAY (through libX11, which
# Qt's xcb plugin brings anyway).
can_connect() {
    "$python" -c 'import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
sys.exit(0 if x.XOpenDisplay(None) else 1)' 2>/dev/null
}

# A display of our own: Xvfb picks a free number itself (-displayfd), so
# several runs may go at once; taken once a client can really connect to it.
# -noreset: dbus-launch and the probe connect and leave, and a reset then
# would refuse the program for a moment.
start_xvfb() {
    exec 5>"$work/display"
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    for _ in $(seq 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        n=$(head -n1 "$work/display" 2>/dev/null)
        if [ -n "$n" ] && DISPLAY=":$n" can_connect; then
            DISPLAY=":$n"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

if ! start_xvfb; then
    echo "FAIL: no Xvfb display could be started" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY

eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID
# The accessibility bus starts on demand; ask for it to be on.
export NO_AT_BRIDGE=0 XDG_RUNTIME_DIR="$work"

timeout 120 "$python" "$here/read_result.py" "$program"
