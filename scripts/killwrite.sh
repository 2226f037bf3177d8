#!/usr/bin/env bash
# Kills the converter with SIGKILL at random moments while it writes large
# outputs, and checks after each kill that every output is either the old file
# or the new one, whole, and that nothing else is left in the folder.
# Each kill waits until the converter has its first file in the output folder
# open (an unnamed temporary file shows in /proc as "<folder>/#<inode>
# (deleted)"), then comes at a random moment within the time the writes take.
# Usage: scripts/killwrite.sh TARVOK_CLI [KILLS]   (default 200)
set -euo pipefail
cli=$(realpath "$1")
kills="${2:-200}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out"
mkdir "$out"

# A list of 1,000,000 cues: about 40 MB in, 40 MB of ".vxl" and 180 MB of JSON out.
/usr/bin/python3 - "$work/in.vxl" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(1_000_000):
        f.write(f"{i}\t10:{i // 60 % 60:02d}:{i % 60:02d}:00\t\tJOHN\tLine {i}\t\n")
PY
args=(convert "$work/in.vxl" -o "$out/list.json" -o "$out/list.vxl")
now() { echo $(($(date +%s%N) / 1000000)); }

# Starts the converter in the background (itself, so that the kill reaches
# it) and returns once it writes: pid in $pid, the moment in $writing.
startwriting() {
  "$cli" "${args[@]}" 2>/dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && ! ls -l "/proc/$pid/fd" 2>/dev/null | grep -q -- "-> $out/"; do
    sleep 0.002
  done
  writing=$(now)
}

# The new outputs, and how long the writes take.
startwriting
wait "$pid"
writems=$(($(now) - writing))
for f in list.json list.vxl; do mv "$out/$f" "$work/new-$f"; printf 'old %s\n' "$f" >"$work/old-$f"; done
echo "the writes take ${writems} ms; $kills kills at random moments within them"

declare -A seen=()
bad=0 killed=0
for ((k = 1; k <= kills; k++)); do
  for f in list.json list.vxl; do cp "$work/old-$f" "$out/$f"; done
  delay=$(((RANDOM * 32768 + RANDOM) % writems))
  startwriting
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  [ "$status" -eq 137 ] && killed=$((killed + 1))
  state=""
  for f in list.json list.vxl; do
    if cmp -s "$out/$f" "$work/old-$f"; then
      state+="old "
    elif cmp -s "$out/$f" "$work/new-$f"; then
      state+="new "
    else
      state+="BROKEN "
      bad=$((bad + 1))
      echo "kill $k after ${delay} ms: $f is neither" >&2
    fi
  done
  left=$(ls -A "$out" | grep -vx -e list.json -e list.vxl || true)
  if [ -n "$left" ]; then
    bad=$((bad + 1))
    echo "kill $k after ${delay} ms: left in the folder: $left" >&2
    rm -f "$out"/.tarvok-*
  fi
  seen[$state]=$((${seen[$state]:-0} + 1))
done
echo "$killed runs killed while writing, $((kills - killed)) ended before the kill"
echo "outputs after the kills (list.json list.vxl):"
for s in "${!seen[@]}"; do echo "  $s: ${seen[$s]}"; done
echo "failures: $bad"
[ "$bad" -eq 0 ]
