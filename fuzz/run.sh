#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default). A finding fails the run; its input is kept
# as build-fuzz/crash-* (replay: ./build-fuzz/NAME_fuzzer build-fuzz/crash-...).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$(nproc)"

# run NAME [OPTION...] [-- SEED_FOLDER...]: new inputs go to the first
# corpus folder, build-fuzz/corpus/NAME; seed folders are only read.
run() {
  local name=$1
  shift
  local options=() seeds=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  seeds=("$@")
  local corpus=build-fuzz/corpus/$name log=build-fuzz/$name.log
  mkdir -p "$corpus"
  echo "== ${name}_fuzzer for $seconds s"
  if ! "./build-fuzz/${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix=build-fuzz/ "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    cat "$log"
    echo "${name}_fuzzer: FINDING (see above)" >&2
    exit 1
  fi
  grep -E '^Done|number_of_executed_units|peak_rss' "$log"
}

run conversions -max_len=4096 -dict=fuzz/conversions.dict -- fuzz/seeds
run real48 -max_len=11
run easter -max_len=2
