#!/usr/bin/env bash
# Every command shown in README.md (its indented blocks; "$ " prompts and
# "\" continuations taken as a shell would) is run, so that a command the
# README teaches cannot go stale:
#   - the converter's commands run on copies of the examples under the names
#     the README uses (reel1.txt, reels/, delivery.zip), each with status 0
#     and every file it names with -o or ">" written and not empty;
#   - the window's command runs offscreen and must still be up after 5 s;
#   - the commands that install, build, test, fuzz or package the whole
#     project take minutes: they run only with --slow (from the source tree,
#     as written; CI runs scripts/test.sh and scripts/fuzz.sh itself).
# A command that fits none of these fails the test: a new one needs a rule.
# Usage: readme_test.sh [--slow] SOURCE_DIR TARVOK_CLI [TARVOK]
set -euo pipefail
source "$(dirname "$0")/common.sh"
slow=no
if [ "${1:-}" = --slow ]; then slow=yes; shift; fi
src=$1 cli=$2 gui=${3:-}
need awk unzip zip jq timeout

# The commands, one a line, continuations joined.
awk '
  /^    / && (prev_blank || in_block) { in_block = 1; line = substr($0, 5)
    sub(/^\$ /, "", line)
    if (cont != "") line = cont " " line
    if (line ~ /\\$/) { sub(/[ ]*\\$/, "", line); cont = line; next }
    cont = ""; gsub(/  +/, " ", line); print line; next }
  { in_block = 0 }
  { prev_blank = ($0 ~ /^[ \t]*$/) }
' "$src/README.md" >"$scratch/commands"
[ "$(wc -l <"$scratch/commands")" -ge 10 ] || fail "found only $(wc -l <"$scratch/commands") commands in README.md"

# The converter's world: the names the README uses, the programs on PATH and
# where the README's own build puts the converter.
work=$scratch/work
mkdir -p "$work/bin" "$work/reels" "$work/build/default/src/cli"
ln -s "$cli" "$work/bin/tarvok-cli"
ln -s "$cli" "$work/build/default/src/cli/tarvok-cli"
ln -s "$src/examples" "$work/examples"
cp "$src/examples/night_shift.txt" "$work/reel1.txt"
cp "$src/examples/night_shift.txt" "$work/reels/reel1.txt"
cp "$src/examples/night_shift.srt" "$work/reels/reel1.srt"
cp "$src/examples/night_shift.srt" "$work/reels/reel2.srt"
cp "$src/examples/night_shift.srt" "$scratch/reel1.srt"
(cd "$scratch" && zip -q "$work/delivery.zip" reel1.srt)
if [ -n "$gui" ]; then ln -s "$gui" "$work/bin/tarvok"; fi

# The files a command says it writes: -o NAME and > NAME, placeholders and
# standard output left out.
written() {
  grep -oE '(-o|>) +[^ |]+' <<<"$1" | awk '{print $2}' | grep -vE '^-|\{' | tr -d "'\"" || true
}

ran=0 slowones=0
while IFS= read -r cmd; do
  case "$cmd" in
    "tarvok-cli "* | "build/default/src/cli/tarvok-cli "* | "unzip "*)
      # The installed examples are those of the source tree here; the system
      # test runs the README's example on the installed ones.
      run=${cmd//\/usr\/share\/doc\/tarvok\/examples/$src/examples}
      (cd "$work" && PATH="$work/bin:$PATH" bash -euo pipefail -c "$run" >"$scratch/out" 2>"$scratch/err") ||
        { cat "$scratch/err" >&2; fail "README command failed: $cmd"; }
      for f in $(written "$run"); do
        [ -s "$work/$f" ] || [ -s "$f" ] || fail "README command wrote no $f: $cmd"
      done
      ran=$((ran + 1)) ;;
    "tarvok "*)
      [ -n "$gui" ] || { echo "no window program given: not run: $cmd"; continue; }
      run=${cmd//\/usr\/share\/doc\/tarvok\/examples/$src/examples}
      status=0
      (cd "$work" && PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen timeout 5 bash -c "$run" \
        >"$scratch/out" 2>"$scratch/err") || status=$?
      [ "$status" -eq 124 ] || { cat "$scratch/err" >&2; fail "the window did not stay up ($status): $cmd"; }
      ran=$((ran + 1)) ;;
    "bash scripts/"* | "cmake "* | "(cd build/"* | "apt-get install ./build/package/"*)
      slowones=$((slowones + 1))
      if [ "$slow" = yes ]; then
        echo "running: $cmd"
        status=0
        (cd "$src" && QT_QPA_PLATFORM=offscreen timeout 3600 bash -euo pipefail -c "$cmd") || status=$?
        # The window's script ends by starting the window, which stays up.
        case "$cmd" in "bash scripts/run.sh"*) [ "$status" -eq 124 ] && status=0 ;; esac
        [ "$status" -eq 0 ] || fail "README command failed ($status): $cmd"
      fi ;;
    *) fail "README.md shows a command this test does not know how to run: $cmd" ;;
  esac
done <"$scratch/commands"

echo "README: $ran commands run, $slowones that install, build or test the project" \
     "$([ "$slow" = yes ] && echo run || echo 'left to --slow')"
