#!/usr/bin/env bash
# Builds the fuzz targets with clang (the preset `fuzz`, in build-fuzz/) and
# runs each for a bounded time (FUZZ_SECONDS, 60 by default), FUZZ_JOBS at
# once (by default as many as there are cores, each on a core of its own). A
# finding fails the run; its input is kept as build-fuzz/crash-* (replay:
# ./build-fuzz/fuzz/NAME_fuzzer build-fuzz/crash-...).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}

# A folder left by an older layout of this build (its own project, make) is made anew.
if [ -f build-fuzz/CMakeCache.txt ] && ! grep -q '^TORVIK_FUZZ:BOOL=ON$' build-fuzz/CMakeCache.txt; then
  rm -rf build-fuzz
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"

# run NAME [OPTION...]: new inputs go to the corpus folder
# build-fuzz/corpus/NAME; the seeds fuzz/seeds/NAME are only read.
run() {
  local name=$1
  shift
  local corpus=build-fuzz/corpus/$name log=build-fuzz/$name.log
  mkdir -p "$corpus"
  if ! "./build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix=build-fuzz/ "$@" "$corpus" "fuzz/seeds/$name" >"$log" 2>&1; then
    echo FINDING >>"$log"
    return 1
  fi
}

targets=(conversions real48 easter)
declare -A options=(
  [conversions]="-max_len=4096 -dict=fuzz/conversions.dict"
  [real48]="-max_len=11"
  [easter]="-max_len=2"
)
status=0
pids=()
for name in "${targets[@]}"; do
  # Wait for a free core.
  while [ "${#pids[@]}" -ge "$jobs" ]; do
    wait -n || status=1
    running=()
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running+=("$pid"); done
    pids=("${running[@]}")
  done
  echo "== ${name}_fuzzer for $seconds s"
  # shellcheck disable=SC2086
  run "$name" ${options[$name]} &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for name in "${targets[@]}"; do
  log=build-fuzz/$name.log
  if grep -q '^FINDING$' "$log"; then
    cat "$log"
    echo "${name}_fuzzer: FINDING (see above)" >&2
  else
    echo "${name}_fuzzer: $(grep -E '^Done|number_of_executed_units|peak_rss' "$log" | tr '\n' ' ')"
  fi
done
exit "$status"
