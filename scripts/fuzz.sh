#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a given number
# of seconds, after replaying the inputs that once found faults.
# Usage: scripts/fuzz.sh [seconds per target] [target ...]   (default: 60, all)
# The growing corpus lives in build/fuzz/corpus/<target> (seeded from
# fuzz/corpus/); a crashing input is left in build/fuzz/findings/. A target
# with a dictionary (fuzz/dict/<target>.dict: timecodes, arrows, tags, header
# words) is given it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/install-deps.sh all

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTARVOK_BUILD_FUZZ=ON -DTARVOK_BUILD_UI=OFF \
  -DTARVOK_BUILD_CLI=OFF -DTARVOK_BUILD_TESTS=OFF -DTARVOK_WARNINGS_AS_ERRORS=ON >/dev/null
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(textbuild srt vxl config timecode midi spotting scan markers detx)
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  # Every input that ever found a fault must still pass.
  if compgen -G "fuzz/regressions/$t/*" >/dev/null; then
    echo "=== $t: regression inputs ==="
    "$bin" -runs=0 fuzz/regressions/"$t"/*
  fi
  # A target's dictionary gives the mutations the words its format is made of.
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  echo "=== $t: ${seconds} s ==="
  "$bin" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "${dict[@]}" "$corpus"
done
