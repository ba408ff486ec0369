#!/usr/bin/env bash
# The committed screenshots (res/screenshots: the README's picture and the
# metainfo's) against a fresh set that tools/take_screenshots.sh takes of the
# program as built now, on Xvfb with openbox: the same size, and at most
# TOLERANCE pixels differing (ImageMagick's absolute error count) in each.
# On a difference the fresh pictures and a picture of the differences are
# kept in KEEP-FOLDER.
# Usage: check_screenshots.sh PATH/TO/torvik TOLERANCE KEEP-FOLDER
set -euo pipefail

program=$1
tolerance=$2
keep=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

"$root/tools/take_screenshots.sh" "$program" "$fresh" >"$fresh/take.log" 2>&1 || {
  cat "$fresh/take.log"
  exit 1
}

status=0
for committed in "$root"/res/screenshots/*.png; do
  name=$(basename "$committed")
  taken=$fresh/$name
  if [ ! -f "$taken" ]; then
    echo "$name: committed, but tools/take_screenshots.sh no longer takes it"
    status=1
    continue
  fi
  old_size=$(identify -format '%wx%h' "$committed")
  new_size=$(identify -format '%wx%h' "$taken")
  if [ "$old_size" != "$new_size" ]; then
    echo "$name: committed $old_size, the program shows $new_size now"
    status=1
    continue
  fi
  # compare prints the count on standard error and exits 1 when they differ.
  differing=$(compare -metric AE "$committed" "$taken" "$fresh/differences-$name" 2>&1 >/dev/null || true)
  differing=${differing%% *}
  if ! [[ "$differing" =~ ^[0-9]+$ ]]; then
    echo "$name: compare could not read it: $differing"
    status=1
  elif [ "$differing" -gt "$tolerance" ]; then
    echo "$name: $differing pixels differ from what the program shows now (at most $tolerance may)"
    status=1
  else
    echo "$name: $differing pixels differ"
  fi
done
for taken in "$fresh"/*.png; do
  case $(basename "$taken") in differences-*) continue ;; esac
  [ -f "$root/res/screenshots/$(basename "$taken")" ] || {
    echo "$(basename "$taken"): taken, but not committed"
    status=1
  }
done
if [ "$status" -ne 0 ]; then
  mkdir -p "$keep"
  cp "$fresh"/*.png "$keep"/
  echo "The pictures taken now and the differences are in $keep."
  echo "If the change is meant, take them again: tools/take_screenshots.sh, and commit res/screenshots."
fi
exit "$status"
