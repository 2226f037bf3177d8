#!/usr/bin/env bash
# Kills programs with SIGKILL at random moments while they write, and checks
# after each kill that what they write is whole and that nothing else is left
# in the folder:
#  - the converter writing large outputs: every output is either the old file
#    or the new one, whole. Each kill waits until the converter has its first
#    file in the output folder open (an unnamed temporary file shows in /proc
#    as "<folder>/#<inode> (deleted)"), then comes at a random moment within
#    the time the writes take;
#  - with --settings, a program changing the settings as the window does, one
#    action of eleven settings after another: the settings file holds one
#    whole action (256 lines, every setting of one generation). A temporary
#    file a kill leaves between its two last steps is removed by the next
#    write, which runs before the folder is looked at.
# Usage: scripts/killwrite.sh [--cues N] [--settings WRITER [--settings-kills N]]
#                             TARVOK_CLI [KILLS]
#   (default: 1,000,000 cues, 200 kills of the converter, 200 of the writer)
set -euo pipefail
cues=1000000
writer=""
settingskills=200
while [ $# -gt 0 ]; do
  case "$1" in
    --cues) cues=$2; shift 2 ;;
    --settings) writer=$(realpath "$2"); shift 2 ;;
    --settings-kills) settingskills=$2; shift 2 ;;
    *) break ;;
  esac
done
cli=$(realpath "$1")
kills="${2:-200}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out"
mkdir "$out"
now() { echo $(($(date +%s%N) / 1000000)); }
# A random number of milliseconds below $1.
randomms() { echo $(((RANDOM * 32768 + RANDOM) % $1)); }
sleepms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
bad=0

# ---- The converter's outputs ------------------------------------------------
# A list of $cues cues: for a million, about 40 MB in, 40 MB of ".vxl" and
# 180 MB of JSON out.
/usr/bin/python3 - "$work/in.vxl" "$cues" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(int(sys.argv[2])):
        f.write(f"{i}\t10:{i // 60 % 60:02d}:{i % 60:02d}:00\t\tJOHN\tLine {i}\t\n")
PY
args=(convert "$work/in.vxl" -o "$out/list.json" -o "$out/list.vxl")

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
writems=$(($(now) - writing + 1))
for f in list.json list.vxl; do mv "$out/$f" "$work/new-$f"; printf 'old %s\n' "$f" >"$work/old-$f"; done
echo "the writes take ${writems} ms; $kills kills at random moments within them"

declare -A seen=()
killed=0
for ((k = 1; k <= kills; k++)); do
  for f in list.json list.vxl; do cp "$work/old-$f" "$out/$f"; done
  delay=$(randomms "$writems")
  startwriting
  sleepms "$delay"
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

# ---- The settings -------------------------------------------------------------
if [ -n "$writer" ]; then
  settings="$work/settings"
  mkdir "$settings"
  ini="$settings/tarvok.ini"
  "$writer" "$ini" once
  # Whether the file holds one whole action: 256 lines, every recent file of
  # the generation the file names. Prints the generation.
  wholeaction() {
    /usr/bin/python3 - "$1" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
if len(lines) != 257 or lines[256] != "":
    sys.exit(f"{len(lines) - 1} lines")
pairs = dict(zip(lines[0:256:2], lines[1:256:2]))
gen = pairs.get("generation")
for i in range(1, 11):
    if pairs.get(f"recent{i}") != f"/scripts/{gen}/reel{i}.txt":
        sys.exit(f"recent{i} is {pairs.get(f'recent{i}')!r} in generation {gen}")
print(gen)
PY
  }
  # A first run, killed, gives the generation the kills start from.
  "$writer" "$ini" &
  pid=$!
  sleep 0.2
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  startgen=$(wholeaction "$ini") || { echo "the settings file is not whole" >&2; exit 1; }
  echo "settings: $settingskills kills of a program changing them over and over"
  last=$startgen
  sgood=0
  for ((k = 1; k <= settingskills; k++)); do
    delay=$(randomms 60)
    "$writer" "$ini" &
    pid=$!
    sleepms "$delay"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if gen=$(wholeaction "$ini" 2>"$work/why"); then
      sgood=$((sgood + 1))
      if [ "$gen" -lt "$last" ]; then
        bad=$((bad + 1))
        echo "settings kill $k after ${delay} ms: generation $gen after $last" >&2
      fi
      last=$gen
    else
      bad=$((bad + 1))
      echo "settings kill $k after ${delay} ms: $(cat "$work/why")" >&2
    fi
    "$writer" "$ini" once
    left=$(ls -A "$settings" | grep -vx tarvok.ini || true)
    if [ -n "$left" ]; then
      bad=$((bad + 1))
      echo "settings kill $k: left in the folder after the next write: $left" >&2
      rm -f "$settings"/.tarvok-*
    fi
  done
  echo "settings: $sgood of $settingskills kills left one whole action; generations $startgen to $last"
fi

echo "failures: $bad"
[ "$bad" -eq 0 ]
