#!/usr/bin/env bash
# A newcomer's first contact, rehearsed on a fresh Debian 12 machine: makes a
# clean Debian 12 (bookworm) root with debootstrap, puts the tracked files of a
# commit into it and runs the README's commands there in the order a
# newcomer types them:
#
#   ./setup.sh run           on a private Xvfb: the main window must appear;
#                            then it is closed from its menu (Súbor > Koniec)
#   ./setup.sh test
#   ./setup.sh test --fast
#
# Prints each command's exit status and the number of tests each ctest run
# executed ("N tests failed out of M"). Nothing of this machine's builds,
# caches or installed packages reaches the root: only the package archive
# this machine's apt uses (the same mirror, suites bookworm, -updates and
# -security where configured here).
#
#   tools/rehearse_fresh_debian.sh [--keep-root] [--root DIR] [--log DIR] [--ccache] [COMMIT]
#
# COMMIT (default HEAD) is any tree-ish of this repository; uncommitted
# changes are not rehearsed. --root DIR (default a new folder under /tmp)
# must not exist yet; --keep-root leaves it in place afterwards (unmounted).
# The logs (each command's output, a screenshot of the window) go to --log
# DIR (default DIR-OF-ROOT.log). Needs root, debootstrap, git, Xvfb, xdotool
# and ImageMagick's import. Slow: everything is installed and built from
# nothing, sanitizer build included. --ccache lends the root this machine's
# compiler cache (ccache is installed into the root first, which a fresh
# machine lacks, and builds there reuse what was compiled here): faster on
# a busy machine, and only the build times differ.
#
# A developer's tool, not part of the test command. Other scripts may source
# it for its functions (make_root, mount_root, unmount_root, in_root): a
# clean bookworm root in one call, e.g. for trying the Debian package.
#
# The base system (debootstrap's packages) is kept in
# /var/cache/torvik-rehearsal (TORVIK_REHEARSAL_CACHE), so later runs do not
# download it again.

rehearsal_cache=${TORVIK_REHEARSAL_CACHE:-/var/cache/torvik-rehearsal}
rehearsal_suite=bookworm

# debian_mirrors: prints "MIRROR SECURITY-MIRROR" as this machine's apt has
# them (the security one may be empty); deb.debian.org where apt names none.
debian_mirrors() {
  local targets mirror security
  targets=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 2>/dev/null | sort -u)
  mirror=$(awk -v s="$rehearsal_suite" '$2 == s { print $1; exit }' <<<"$targets")
  security=$(awk -v s="$rehearsal_suite-security" '$2 == s { print $1; exit }' <<<"$targets")
  echo "${mirror:-http://deb.debian.org/debian/} ${security:--}"
}

# make_root ROOT: a clean bookworm root in ROOT (debootstrap's default
# variant, as an installed system has it), with apt pointed at this
# machine's mirrors and no services started by package installs.
make_root() {
  local root=$1 mirror security tarball
  read -r mirror security < <(debian_mirrors)
  tarball=$rehearsal_cache/$rehearsal_suite-base.tgz
  mkdir -p "$rehearsal_cache"
  if [ ! -s "$tarball" ]; then
    echo "rehearsal: downloading the base system into $tarball"
    local scratch
    scratch=$(mktemp -d)
    debootstrap --make-tarball="$tarball.part" "$rehearsal_suite" "$scratch" "$mirror" >&2 || {
      rm -rf "$scratch"
      return 1
    }
    rm -rf "$scratch"
    mv "$tarball.part" "$tarball"
  fi
  debootstrap --unpack-tarball="$tarball" "$rehearsal_suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -20 "$root.debootstrap.log" >&2
    return 1
  }
  rm -f "$root.debootstrap.log"
  {
    echo "deb $mirror $rehearsal_suite main"
    echo "deb $mirror $rehearsal_suite-updates main"
    [ "$security" = - ] || echo "deb $security $rehearsal_suite-security main"
  } >"$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  # A chroot has no init to start services with.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
}

# mount_root ROOT / unmount_root ROOT: the kernel's file systems a build and
# its tests need.
mount_root() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mkdir -p "$root/dev/shm"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount -t tmpfs -o mode=755 run "$root/run"
}
unmount_root() {
  local root=$1 proc
  # Whatever still runs in the root (a test's server, a D-Bus daemon left
  # behind) would keep its file systems busy.
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -9 "${proc#/proc/}" 2>/dev/null
  done
  sleep 1
  local m
  for m in root/.cache/ccache run dev/shm dev/pts dev sys proc; do
    mountpoint -q "$root/$m" && { umount "$root/$m" 2>/dev/null || umount -l "$root/$m"; }
  done
  return 0
}

# in_root ROOT DIR COMMAND...: runs COMMAND as root in ROOT's folder DIR with
# the bare environment of a login shell (variables given as NAME=VALUE
# before COMMAND are added).
in_root() {
  local root=$1 dir=$2
  shift 2
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c 'cd "$1" && shift && exec env "$@"' in_root "$dir" "$@"
}

# tests_counts LOG: "M executed (N failed)" for each ctest run in LOG.
tests_counts() {
  local counts
  counts=$(grep -aoE '[0-9]+ tests? failed out of [0-9]+' "$1" |
           sed -E 's/([0-9]+) tests? failed out of ([0-9]+)/\2 executed (\1 failed)/' | paste -sd ';' | sed 's/;/; /g')
  grep -aq 'No tests were found' "$1" && counts="${counts:+$counts; }no tests found"
  echo "${counts:-no ctest run}"
}

# Sourced: the functions only.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then
  return 0
fi

set -euo pipefail

keep=false
ccache=false
root=
log=
commit=HEAD
while [ $# -gt 0 ]; do
  case $1 in
    --keep-root) keep=true ;;
    --root) root=$2; shift ;;
    --log) log=$2; shift ;;
    --ccache) ccache=true ;;
    -h|--help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "rehearse: unknown option $1" >&2; exit 2 ;;
    *) commit=$1 ;;
  esac
  shift
done
if [ "$(id -u)" -ne 0 ]; then
  echo "rehearse: needs root (debootstrap, chroot, mount)" >&2
  exit 1
fi
for tool in debootstrap git Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "rehearse: $tool is not installed" >&2; exit 1; }
done
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
tree=$(git -C "$repo" rev-parse --verify "$commit^{tree}")
# Named once: HEAD may move while the rehearsal runs.
short=$(git -C "$repo" rev-parse --short "$commit")
if [ -z "$root" ]; then
  root=$(mktemp -d /tmp/torvik-rehearsal.XXXXXX)
  rmdir "$root"
fi
[ -e "$root" ] && { echo "rehearse: $root exists already" >&2; exit 1; }
root=$(realpath -m "$root")
log=$(realpath -m "${log:-$root.log}")
mkdir -p "$log"

xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  unmount_root "$root"
  if [ "$keep" = true ]; then
    echo "rehearsal: the root stays in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

echo "rehearsal: $short ($commit) in $root, logs in $log"
mkdir -p "$root"
make_root "$root"
mount_root "$root"
mkdir -p "$root/root/torvik"
# Every tracked file, as a clone has it: `git archive` would leave out what
# .gitattributes marks export-ignore for the release tarball (debian/).
index=$(mktemp)
GIT_INDEX_FILE=$index git -C "$repo" read-tree "$tree"
GIT_INDEX_FILE=$index git -C "$repo" --work-tree="$root/root/torvik" checkout-index -a
rm -f "$index"
if [ "$ccache" = true ]; then
  in_root "$root" /root sh -c 'apt-get update -q && apt-get install -y -q --no-install-recommends ccache' \
    >"$log/ccache.log" 2>&1
  mkdir -p "$root/root/.cache/ccache" "$root/root/.config/ccache"
  mount --bind "$(ccache -k cache_dir)" "$root/root/.cache/ccache"
  # Paths under the tree are hashed relative to the build folder, as here.
  printf 'base_dir = /root/torvik\nhash_dir = false\nmax_size = %s\n' "$(ccache -k max_size)" \
    >"$root/root/.config/ccache/ccache.conf"
fi

# A private X server for the window; the chroot shares the network, so the
# program reaches it through its abstract socket.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$log/display" 2>"$log/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$log/display" ] && break
  sleep 0.1
done
display=$(cat "$log/display")
[ -n "$display" ] || { echo "rehearse: Xvfb did not start" >&2; exit 1; }

declare -A status
# run: the program appears; its window is found by its title, shown on
# screen (a screenshot in the log) and closed from its menu.
started=$(date +%s)
in_root "$root" /root/torvik DISPLAY=":$display" ./setup.sh run >"$log/run.log" 2>&1 &
run_pid=$!
window=
while kill -0 "$run_pid" 2>/dev/null; do
  window=$(DISPLAY=":$display" xdotool search --onlyvisible --name 'Torvik' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 5
done
if [ -n "$window" ]; then
  sleep 5 # the first paint
  echo "rehearsal: run: the window \"$(DISPLAY=":$display" xdotool getwindowname "$window")\" appeared after $(($(date +%s) - started)) s"
  DISPLAY=":$display" import -window root "$log/run.png"
  DISPLAY=":$display" timeout 20 xdotool windowfocus --sync "$window" key alt+s sleep 1 key k || true
  for _ in $(seq 30); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$run_pid" 2>/dev/null; then
    echo "rehearsal: run: the window did not close from its menu; ended with SIGTERM"
    for pid in $(pgrep -x torvik); do
      [ "$(readlink "/proc/$pid/root")" = "$root" ] && kill "$pid"
    done
  fi
else
  echo "rehearsal: run: no window appeared"
fi
status[run]=0
wait "$run_pid" || status[run]=$?
kill "$xvfb" 2>/dev/null || true
xvfb=

# The tests need no display: they start their own servers.
for command in "test" "test --fast"; do
  name=${command// /}
  started=$(date +%s)
  status[$name]=0
  # shellcheck disable=SC2086
  in_root "$root" /root/torvik ./setup.sh $command >"$log/$name.log" 2>&1 || status[$name]=$?
  echo "rehearsal: $command: $(($(date +%s) - started)) s"
done

echo
echo "rehearsal of $short on a fresh Debian 12 root:"
printf '  %-24s status %s\n' "./setup.sh run" "${status[run]}"
printf '  %-24s status %-4s ctest: %s\n' "./setup.sh test" "${status[test]}" "$(tests_counts "$log/test.log")"
printf '  %-24s status %-4s ctest: %s\n' "./setup.sh test --fast" "${status[test--fast]}" "$(tests_counts "$log/test--fast.log")"
[ "${status[run]}" = 0 ] && [ "${status[test]}" = 0 ] && [ "${status[test--fast]}" = 0 ]
