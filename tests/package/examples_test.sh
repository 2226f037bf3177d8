#!/usr/bin/env bash
# The examples go the whole road through tarvok-cli: the dialogue list gives its
# 20 cues, each with a character and a line, and both files give a MIDI file
# with one marker per cue after the start marker.
# Usage: examples_test.sh TARVOK_CLI EXAMPLES_DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
cli=$1 examples=$2
need midicsv

markers() { midicsv "$1" | grep -c ', Marker_t, '; }

"$cli" convert "$examples/night_shift.txt" --template character=1,line1=2,line2=3 \
  -o "$scratch/list.mid" -o "$scratch/list.vxl" || fail "tarvok-cli rejects night_shift.txt"
[ "$(markers "$scratch/list.mid")" -eq 21 ] ||
  fail "night_shift.txt: $(markers "$scratch/list.mid") markers, expected the start and 20 cues"
[ "$(wc -l <"$scratch/list.vxl")" -eq 20 ] || fail "night_shift.txt: not 20 cues in the .vxl"
awk -F'\t' '$1 !~ /^1[0-9][0-9]$/ || $2 == "" || $3 == "" || $4 == "" || $5 == "" {
  print "incomplete cue: " $0; bad = 1 } END { exit bad }' "$scratch/list.vxl" >&2 ||
  fail "night_shift.txt: a cue lacks its number, timecodes, character or line"
midicsv "$scratch/list.mid" | grep -q 'Marker_t, "101 - 01:00:04:10"' ||
  fail "night_shift.txt: the first cue's marker is not 101 at 01:00:04:10"

"$cli" convert "$examples/night_shift.srt" -o "$scratch/subs.mid" ||
  fail "tarvok-cli rejects night_shift.srt"
[ "$(markers "$scratch/subs.mid")" -eq 13 ] ||
  fail "night_shift.srt: $(markers "$scratch/subs.mid") markers, expected the start and 12 subtitles"

echo "examples convert"
