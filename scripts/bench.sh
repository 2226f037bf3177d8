#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them: Google Benchmark over the
# import, the outputs and the rows view, then the whole command-line run on a
# generated list of 1,000,000 lines and 200,000 subtitles, with its time and
# peak memory. Usage: scripts/bench.sh [Google Benchmark options, e.g.
# --benchmark_filter=srt]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOK_BUILD_BENCH=ON \
  -DTARVOK_BUILD_UI=OFF -DTARVOK_BUILD_CLI=ON -DTARVOK_BUILD_TESTS=OFF \
  -DTARVOK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarvok_bench tarvok_gen tarvok_pipeline tarvok-cli

echo "=== machine ==="
grep -m1 'model name' /proc/cpuinfo || true
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "=== Google Benchmark ==="
"$build/bench/tarvok_bench" --benchmark_counters_tabular=false "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/tarvok_gen" text 1000000 "$work/list.txt"
"$build/bench/tarvok_gen" srt 200000 "$work/subs.srt"
echo "=== inputs ==="
wc -l -c "$work/list.txt" "$work/subs.srt"

# One converter run, timed; peak memory from /usr/bin/time when it is there.
timed() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "  %e s elapsed, %U s user, %S s system, peak memory %M KB" "$@"
  else
    local TIMEFORMAT="  %R s elapsed, %U s user, %S s system"
    time "$@"
  fi
}

echo "=== tarvok-cli: 1,000,000-line list to .mid (3 runs) ==="
for _ in 1 2 3; do
  timed "$build/src/cli/tarvok-cli" convert "$work/list.txt" --cue-len 5+ --include year \
    -o "$work/list.mid"
done
echo "=== tarvok-cli: 200,000 subtitles to .mid (3 runs) ==="
for _ in 1 2 3; do
  timed "$build/src/cli/tarvok-cli" convert "$work/subs.srt" --encoding cp1252 -o "$work/subs.mid"
done
echo "=== the same list through the document, step by step ==="
"$build/bench/tarvok_pipeline" "$work/list.txt" "$work/doc.mid" 2
cmp "$work/list.mid" "$work/doc.mid" && echo "  same MIDI file as the converter's"
