#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them: Google Benchmark over the
# import, the outputs and the rows view, then the converter's whole run on
# three generated inputs, side by side with the time it takes to read each
# file and with two other SRT readers, printing every ratio with its parts and
# the peak memory against the input's size.
# Usage: scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=srt]
#   TARVOK_BENCH_GBENCH=0 skips Google Benchmark; TARVOK_BENCH_CLI=path times
#   that converter instead of the one built here; TARVOK_BENCH_RUNS=n (5).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all

# The other SRT readers the converter is measured against; only this script needs them.
others=()
command -v ffmpeg >/dev/null || others+=(ffmpeg)
/usr/bin/python3 -c 'import srt' 2>/dev/null || others+=(python3-srt)
if [ "${#others[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${others[@]}"
fi

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOK_BUILD_BENCH=ON \
  -DTARVOK_BUILD_UI=OFF -DTARVOK_BUILD_CLI=ON -DTARVOK_BUILD_TESTS=OFF \
  -DTARVOK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarvok_bench tarvok_gen tarvok_pipeline tarvok-cli
cli="${TARVOK_BENCH_CLI:-$build/src/cli/tarvok-cli}"
runs="${TARVOK_BENCH_RUNS:-5}"

echo "=== machine ==="
grep -m1 'model name' /proc/cpuinfo || true
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ "${TARVOK_BENCH_GBENCH:-1}" != 0 ]; then
  echo "=== Google Benchmark ==="
  "$build/bench/tarvok_bench" --benchmark_counters_tabular=false "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/tarvok_gen" text 1000000 "$work/list.txt"
"$build/bench/tarvok_gen" srt 200000 "$work/subs.srt"
"$build/bench/tarvok_gen" vxl 1000000 "$work/cues.vxl"
echo "=== inputs ==="
wc -l -c "$work/list.txt" "$work/subs.srt" "$work/cues.vxl"

# The median of `runs` runs of a command: elapsed seconds (from the shell's
# microsecond clock; /usr/bin/time counts hundredths), and the largest peak
# memory in KB (/usr/bin/time), in the globals `secs` and `peakkb`.
measure() {
  local t=() m=0 i kb t0 t1
  for ((i = 0; i < runs; i++)); do
    t0=$EPOCHREALTIME
    /usr/bin/time -o "$work/time" -f '%M' "$@" >/dev/null 2>&1
    t1=$EPOCHREALTIME
    t+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')")
    kb=$(tail -1 "$work/time")
    [ "$kb" -gt "$m" ] && m=$kb
  done
  secs=$(printf '%s\n' "${t[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  peakkb=$m
}

# The read floor of a file: reading it whole (cat) plus finding its lines (wc -l).
readfloor() {
  measure cat "$1"
  local c=$secs
  measure wc -l "$1"
  floor=$(awk -v a="$c" -v b="$secs" 'BEGIN { printf "%.3f", a + b }')
  echo "  read floor: cat $c s + wc -l $secs s = $floor s"
}

# ratio NAME A B LIMIT KIND: prints A / B and whether it keeps within LIMIT
# (KIND "max": at most; "min": at least).
ratio() {
  awk -v n="$1" -v a="$2" -v b="$3" -v l="$4" -v k="$5" 'BEGIN {
    r = (b > 0) ? a / b : 0
    ok = (k == "max") ? (r <= l) : (r >= l)
    printf "  %s: %.3f / %.3f = %.2f (target %s %s) %s\n", n, a, b, r,
      (k == "max" ? "at most" : "at least"), l, (ok ? "met" : "NOT MET")
  }'
}

# memory NAME FILE: the peak against the input's size, at most 3 times.
memory() {
  local size
  size=$(stat -c %s "$2")
  awk -v n="$1" -v p="$peakkb" -v s="$size" 'BEGIN {
    mb = p * 1024 / 1e6; smb = s / 1e6; r = mb / smb
    printf "  peak memory, %s: %.1f MB / input %.1f MB = %.2f (target at most 3) %s\n", n, mb,
      smb, r, (r <= 3 ? "met" : "NOT MET")
  }'
}

echo "=== 200,000 subtitles to .vxl (median of $runs runs) ==="
readfloor "$work/subs.srt"
srtfloor=$floor
measure "$cli" convert "$work/subs.srt" --encoding cp1252 -o "$work/subs.vxl"
conv=$secs
echo "  tarvok-cli: $conv s, peak $peakkb KB"
memory "subtitles to .vxl" "$work/subs.srt"
measure ffmpeg -nostdin -v error -i "$work/subs.srt" -map 0:s -c copy -f null -
ff=$secs
echo "  ffmpeg's SRT demuxer: $ff s"
measure /usr/bin/python3 -c 'import srt, sys; list(srt.parse(open(sys.argv[1], encoding="cp1252").read()))' "$work/subs.srt"
py=$secs
echo "  Python srt: $py s"
ratio "converter / read floor" "$conv" "$srtfloor" 10 max
ratio "ffmpeg / converter" "$ff" "$conv" 5 min
ratio "Python srt / converter" "$py" "$conv" 10 min

echo "=== 1,000,000-line list to .mid (median of $runs runs) ==="
readfloor "$work/list.txt"
measure "$cli" convert "$work/list.txt" --cue-len 5+ --include year -o "$work/list.mid"
echo "  tarvok-cli: $secs s, peak $peakkb KB"
ratio "converter / read floor" "$secs" "$floor" 12 max
memory "list to .mid" "$work/list.txt"

echo "=== 1,000,000 cues from .vxl to .mid (median of $runs runs) ==="
readfloor "$work/cues.vxl"
measure "$cli" convert "$work/cues.vxl" -o "$work/cues.mid"
echo "  tarvok-cli: $secs s, peak $peakkb KB"
echo "  converter / read floor: $(awk -v a="$secs" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')"
memory ".vxl to .mid" "$work/cues.vxl"

echo "=== the same list through the document, step by step ==="
"$build/bench/tarvok_pipeline" "$work/list.txt" "$work/doc.mid" 2
cmp "$work/list.mid" "$work/doc.mid" && echo "  same MIDI file as the converter's"
