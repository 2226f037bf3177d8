#!/bin/sh
# Starts the real program on a virtual X server, waits for the cue-list window
# to follow the splash window, then quits the program from the keyboard and
# checks that it ends. Usage: smoke_test.sh PATH-TO-tarvok
set -eu
program=$1
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export XDG_CONFIG_HOME="$settings"

exec xvfb-run -a sh -eu -c '
program=$1
"$program" &
pid=$!
fail() { echo "smoke: $1" >&2; kill "$pid" 2>/dev/null || true; exit 1; }

splash=""
for i in $(seq 1 50); do
    splash=$(xdotool search --onlyvisible --name "^Untitled$" 2>/dev/null | head -n 1) || true
    [ -n "$splash" ] && break
    sleep 0.1
done
[ -n "$splash" ] || fail "the splash window did not show"

win=""
for i in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name "^Cue List" 2>/dev/null | head -n 1) || true
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || fail "the cue-list window did not show"
if xdotool search --onlyvisible --name "^Untitled$" >/dev/null 2>&1; then
    fail "the splash window is still showing"
fi
echo "smoke: cue-list window $win is showing"

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key ctrl+q
for i in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "smoke: the program ended"; exit 0; }
    sleep 0.1
done
fail "the program did not end after Quit"
' smoke "$program"
