#!/usr/bin/env bash
# Installs what Torvik needs on Debian 12 (through apt-get, as root or with
# sudo), builds it, then starts the program ("run") or runs every test ("test").
set -euo pipefail

action=${1:-run}
case "$action" in
  run|test) ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")"

packages=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
  libnova-dev   # torvik-calc --presne
)
# For the tests only: some window tests run on a real X server (Xvfb), with a
# window manager (openbox) and without one, and under a headless Wayland
# compositor (weston) through Qt's Wayland platform; the screen-reader check reads the
# program through the AT-SPI bus; the package is checked by lintian and its
# manual pages by man; torvik-calc's tables are read back by parsers that are
# not ours; the fuzz targets need clang, and clang-format checks the layout
# of the sources.
if [ "$action" = test ]; then
  packages+=(
    xvfb openbox dbus-x11 at-spi2-core python3-pyatspi
    weston qt6-wayland   # the Wayland window tests (tests/wayland)
    lintian man-db
    python3-icalendar python3-astral
    clang libclang-rt-14-dev
    clang-format
  )
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

if [ "$action" = run ]; then
  exec ./build/app/torvik
else
  ctest --test-dir build --output-on-failure -j"$(nproc)"

  # The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
  # (a build of its own, no benchmarks); any report fails the test that made it.
  # Its time limits are four times the usual. The checks of the package's
  # files (install layout, .deb, lintian, validators) are left to the first run.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVIK_BUILD_BENCH=OFF -DTORVIK_TEST_TIME_SCALE=4 \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake --build build-asan -j"$(nproc)"
  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" \
      -E '^(install_layout|debian_package.*|metainfo_.*|man_page\..*|desktop_entry_valid|code_format)$'

  # Every fuzz target for a bounded time; a finding fails the run.
  if command -v clang++ >/dev/null; then
    fuzz/run.sh
  fi
fi
