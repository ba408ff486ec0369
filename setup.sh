#!/usr/bin/env bash
# Installs what Torvik needs on Debian 12 (through apt-get: as root, or with
# sudo where it exists), builds it, then
#   ./setup.sh run           starts the program (builds only torvik and torvik-calc)
#   ./setup.sh test          runs every check, as CI does
#   ./setup.sh test --fast   builds what changed and runs the fast tier: the
#                            core, torvik-calc and the offscreen window tests
set -euo pipefail

action=${1:-run}
tier=${2:-}
case "$action $tier" in
  "run "|"test "|"test --fast") ;;
  *) echo "usage: $0 [run | test [--fast]]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")"

# What the two programs need to build and run.
packages=(
  build-essential cmake ninja-build lld
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation
  liberfa-dev   # torvik-calc --presne: the Sun's apparent place
  tzdata        # torvik-calc's calendar titles: the legal time of Slovakia
)
# For the tests: GoogleTest and Google Benchmark; some window tests run on a
# real X server (Xvfb), with a window manager (openbox) and without one, and
# under a headless Wayland compositor (weston) through Qt's Wayland platform;
# the screen-reader checks read the program through the AT-SPI bus and hear
# it through Orca (speech-dispatcher with espeak-ng's voice, keys sent by
# xdotool); the
# package is checked by lintian and the validators of its desktop files, its
# manual pages by man; torvik-calc's tables are read back by parsers that are
# not ours, its calendar files imported into calcurse and khal, its pictures
# drawn by librsvg; torvik-calc --presne is held against two ephemerides
# (PyEphem, and the Swiss Ephemeris with its files for the years 5401 BC to
# 5399 AD); the fuzz targets and the sanitizer build need clang, and
# clang-format checks the layout of the sources.
if [ "$action" = test ]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    locales   # a Slovak locale (decimal comma) made by the number tests
    desktop-file-utils appstream
    xvfb openbox dbus-x11 at-spi2-core python3-pyatspi
    fonts-dejavu-core   # openbox's title font: the screenshots' frames are measured in it
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng xdotool libglib2.0-bin   # tests/orca
    weston qt6-wayland   # the Wayland window tests (tests/wayland)
    x11-utils xdotool    # another program's window, and a minimise from outside (tests/x11)
    lintian man-db
    debhelper dpkg-dev git   # the package built the Debian way (tests/install)
    python3-icalendar python3-astral
    python3-ephem libswe-dev swe-standard-data
    calcurse khal librsvg2-bin
    jq faketime xdotool imagemagick qt6ct   # the documentation's examples and screenshots (tests/doc)
    ncal bash-completion python3-pexpect   # torvik-calc against ncal -o; completion in a pty
    clang libclang-rt-14-dev
    llvm   # llvm-symbolizer: sanitizer reports by function, which tests/lsan.supp names
    clang-format
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # apt-get as root; sudo only for another user, and only where it exists.
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Run this as root to install them (there is no sudo here)." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)

# ours DIR: whether DIR is a Ninja build of this source tree; a folder made
# by another generator (an older checkout built with make) or for a source
# tree elsewhere (a moved clone) cannot be configured again in place.
ours() {
  grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$1/CMakeCache.txt" 2>/dev/null &&
    grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)" "$1/CMakeCache.txt"
}

# configure PRESET DIR: every preset states each option it depends on, so
# configuring again undoes whatever an earlier command (or a hand) left in
# DIR's cache; a folder that is not ours is made anew.
configure() {
  local dir=$2
  if [ -f "$dir/CMakeCache.txt" ] && ! ours "$dir"; then
    rm -rf "$dir"
  fi
  cmake --preset "$1" >/dev/null
}

# Whether build/ holds the tests (made by ./setup.sh test or by hand).
has_tests() {
  grep -qx 'TORVIK_BUILD_TESTS:BOOL=ON' build/CMakeCache.txt 2>/dev/null
}

if [ "$action" = run ]; then
  # A build/ that holds the tests keeps them: switching it to the preset
  # program would only make the next ./setup.sh test build them again.
  if has_tests; then configure default build; else configure program build; fi
  cmake --build --preset program -j"$jobs"
  exec ./build/app/torvik
fi

if [ "$tier" = --fast ]; then
  # Between edits the configure step is skipped where build/ is already a
  # test build; ninja reconfigures by itself when a CMakeLists.txt changed.
  if [ -f build/build.ninja ] && ours build && has_tests; then :; else
    configure default build
  fi
  cmake --build --preset default -j"$jobs"
  exec ctest --preset fast -j"$jobs"
fi

configure default build
cmake --build --preset default -j"$jobs"
ctest --preset full -j"$jobs"

# The tests that run our C++ again under AddressSanitizer and
# UndefinedBehaviorSanitizer (a build of its own, no benchmarks, time limits
# four times the usual); any report fails the test that made it. Every fuzz
# target runs for a bounded time beside them: the sanitizer tests mostly wait
# on their windows and leave a core free, and the fuzzers yield to them.
configure asan build-asan
cmake --build --preset asan -j"$jobs"
fuzz_log=$(mktemp)
# All three at once: one after another they would outlast the sanitizer tests
# by a minute.
FUZZ_JOBS=3 setsid nice -n 10 fuzz/run.sh >"$fuzz_log" 2>&1 &
fuzz=$!
# The trap runs under set -e: a fuzz run already over must not turn into a
# failed exit.
trap 'kill -- -"$fuzz" 2>/dev/null || true; rm -f "$fuzz_log"' EXIT
status=0
ctest --preset asan -j"$jobs" || status=$?
wait "$fuzz" || status=$?
cat "$fuzz_log"
exit "$status"
