#!/bin/sh
# The real program on a virtual X server, driven by keys alone:
#  1. the cue-list window follows the splash window, and the process is gone
#     within 0.3 s of Quit, from either window;
#  2. "tarvok FILE.srt" and "tarvok FILE.vxl" show the file's cues (the list
#     saved with Ctrl+S holds them);
#  3. the import page from the keyboard: Return on "Text", a path typed in the
#     file dialog, Tab to a "Cue len" button, Space, Tab to "Build", Return;
#  4. at a scale factor of 2 the cue rows are drawn at full resolution: their
#     shot has more edge pixels than the scale-1 shot enlarged twice;
#  5. the cue list as an editor: Delete, Ctrl+S and Ctrl+Z on a list of five
#     cues; Ctrl+F finds a word of a second line; at 1400x1000 a line of 120
#     characters is shown whole (the shot is kept in TARVOK_SMOKE_SHOTS, when
#     set, to be looked at).
# Usage: smoke_test.sh PATH-TO-tarvok PATH-TO-shotedges
set -eu
program=$1
shotedges=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

exec xvfb-run -a -s "-screen 0 1920x1440x24 -noreset" sh -eu -c '
program=$1
shotedges=$2
work=$3
pid=""
fail() { echo "smoke: $1" >&2; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }

# waitwin PATTERN: the id of the first visible window whose name matches.
waitwin() {
    for i in $(seq 1 100); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# waitgone PATTERN: until no visible window matches.
waitgone() {
    for i in $(seq 1 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
keys() { xdotool key --delay 60 "$@"; }
# typeinto DIALOG TEXT: types a path into a file dialog and accepts it.
typeinto() {
    d=$(waitwin "$1") || fail "no \"$1\" dialog"
    focus "$d"
    sleep 0.3
    xdotool type --delay 20 "$2"
    keys Return
    waitgone "^$1\$" || fail "the \"$1\" dialog stayed"
}
# waitfile FILE: until it exists and is not empty.
waitfile() {
    for i in $(seq 1 50); do [ -s "$1" ] && return 0; sleep 0.1; done
    fail "$1 was not written"
}
start() {
    "$@" &
    pid=$!
}
# quit WINDOW: Ctrl+Q, and the process must be gone within TARVOK_QUIT_MS
# milliseconds (0.3 s unless the build says otherwise).
quitms="${TARVOK_QUIT_MS:-300}"
quit() {
    focus "$1"
    t0=$(date +%s%N)
    xdotool key ctrl+q
    while kill -0 "$pid" 2>/dev/null; do
        [ $(( $(date +%s%N) - t0 )) -gt 5000000000 ] && fail "the program did not end after Quit"
        sleep 0.01
    done
    ms=$(( ($(date +%s%N) - t0) / 1000000 ))
    wait "$pid" || true
    pid=""
    echo "smoke: the program ended ${ms} ms after Quit"
    [ "$ms" -le "$quitms" ] || fail "the program took ${ms} ms to end after Quit"
}

cat > "$work/subs.srt" <<EOF
1
00:00:01,000 --> 00:00:02,000
Hello

2
00:00:03,000 --> 00:00:04,500
There
EOF
printf "9\t02:00:00:00\t02:00:01:00\t\tOne\t\n3\t02:00:05:00\t02:00:06:00\t\tTwo\t\n" > "$work/list.vxl"
for i in 1 2 3 4 5 6 7 8 9; do
    printf "10$i\t01:00:0$i:00\t01:00:0$i:12\tCHARACTER $i\tThe quick brown fox jumps over the lazy dog\tWaltz, bad nymph, for quick jigs vex\n"
done > "$work/shot.vxl"
printf "REEL 1\n101 JOHN 10:00:00:00 10:00:05:00\nHello there\n102 MARY 10:00:06:00 10:00:09:00\nHow are you\n103 JOHN 10:00:10:00 10:00:12:00\nFine thanks\n" > "$work/dialogue.txt"

# 1. Quit from the splash window, then splash, window, Quit.
start "$program"
splash=$(waitwin "^Untitled$") || fail "the splash window did not show"
sleep 0.3
quit "$splash"

start "$program"
waitwin "^Untitled$" >/dev/null || fail "the splash window did not show"
win=$(waitwin "^Cue List") || fail "the cue-list window did not show"
waitgone "^Untitled$" || fail "the splash window is still showing"
echo "smoke: cue-list window $win is showing"
sleep 0.3
quit "$win"

# 2. Files from the command line.
start "$program" "$work/subs.srt"
win=$(waitwin "^Cue List - subs.srt") || fail "subs.srt did not open"
sleep 2.3 # the splash hides
focus "$win"
keys ctrl+s
typeinto "^Save As$" "$work/fromsrt.vxl"
waitfile "$work/fromsrt.vxl"
grep -q "^1	00:00:01:00	00:00:02:00		Hello	" "$work/fromsrt.vxl" || fail "the SRT cues are not in the list"
grep -q "^2	00:00:03:00	00:00:04:12		There	" "$work/fromsrt.vxl" || fail "the second SRT cue is missing"
echo "smoke: tarvok subs.srt shows its two cues"
quit "$win"

start "$program" "$work/list.vxl"
win=$(waitwin "^Cue List - list.vxl") || fail "list.vxl did not open"
sleep 2.3
focus "$win"
keys alt+r ctrl+s # "Renum", then "Save" to the file itself
for i in $(seq 1 50); do grep -q "^1	02:00:00:00" "$work/list.vxl" && break; sleep 0.1; done
grep -q "^2	02:00:05:00	02:00:06:00		Two	" "$work/list.vxl" || fail "the cue-list file was not shown or not saved"
echo "smoke: tarvok list.vxl shows its cues, and Ctrl+S writes them back"
quit "$win"

# 3. The import page from the keyboard alone.
start "$program"
win=$(waitwin "^Cue List") || fail "the cue-list window did not show"
waitgone "^Untitled$" || true
focus "$win"
sleep 0.3
keys Return # "Text" has the focus when the window opens
typeinto "^Open$" "$work/dialogue.txt"
waitwin "^Cue List - dialogue.txt" >/dev/null || fail "the text was not taken in"
focus "$win"
keys Tab Tab Tab Tab Tab space # to "Cue len" 3
keys Tab Tab Tab Tab Tab Tab Tab Return # past the options and "Encoding" to "Build"
sleep 0.3
keys ctrl+s
typeinto "^Save As$" "$work/built.vxl"
waitfile "$work/built.vxl"
[ "$(wc -l < "$work/built.vxl")" -eq 3 ] || fail "the Build from the keyboard did not give three cues"
grep -q "^103	10:00:10:00	10:00:12:00		|JOHN|Fine thanks	" "$work/built.vxl" ||
    fail "the built cues are not as in the list"
echo "smoke: the import page works from the keyboard alone"
quit "$win"

# 5. The cue list as an editor, from the keyboard.
long="Station four, this is the tower: the storm front has reached the ridge and every road down to the harbour is closed now."
printf "101\t01:00:01:00\t01:00:04:00\tNORA\t%s\tare you there?\n" "$long" > "$work/five.vxl"
printf "102\t01:00:05:00\t01:00:06:00\tSAM\tLoud and clear\t\n" >> "$work/five.vxl"
printf "103\t01:00:07:00\t01:00:08:00\tNORA\tGood\t\n" >> "$work/five.vxl"
printf "104\t01:00:09:00\t01:00:10:00\tSAM\tThe storm is coming\tclose the shutters\n" >> "$work/five.vxl"
printf "105\t01:00:11:00\t01:00:12:00\tNORA\tAlready done\t\n" >> "$work/five.vxl"
[ ${#long} -eq 120 ] || fail "the long line is ${#long} characters, not 120"
# until_saved N: until five.vxl holds N lines (cues).
until_saved() {
    for i in $(seq 1 50); do
        [ "$(wc -l < "$work/five.vxl")" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "five.vxl does not hold $1 cues after Ctrl+S: $(cat "$work/five.vxl")"
}
start "$program" "$work/five.vxl"
win=$(waitwin "^Cue List - five.vxl") || fail "five.vxl did not open"
sleep 2.3
focus "$win"
keys Down Delete ctrl+s # cue 2 selected, deleted, saved
until_saved 4
grep -q "^102	" "$work/five.vxl" && fail "cue 102 is still in the list after Delete"
keys ctrl+z ctrl+s
until_saved 5
grep -q "^102	01:00:05:00	01:00:06:00	SAM	Loud and clear	" "$work/five.vxl" ||
    fail "Undo did not give cue 102 back"
echo "smoke: Delete, Ctrl+S, Ctrl+Z, Ctrl+S: 4 cues, then 5 again"
# Ctrl+F a word of the second line of cue 104, Return finds it; Escape closes the
# find bar; Delete and Ctrl+S show which cue was selected.
keys ctrl+f
xdotool type --delay 20 "shutters"
keys Return Escape Delete ctrl+s
until_saved 4
grep -q "^104	" "$work/five.vxl" && fail "Ctrl+F \"shutters\" did not select cue 104"
echo "smoke: Ctrl+F selects the cue whose second line holds the word"
keys ctrl+z ctrl+s
until_saved 5
xdotool windowsize --sync "$win" 1400 1000 2>/dev/null || xdotool windowsize "$win" 1400 1000
sleep 0.8
"$shotedges" grab "$win" "$work/editor1400.png" || fail "no shot at 1400x1000"
if [ -n "${TARVOK_SMOKE_SHOTS:-}" ]; then cp "$work/editor1400.png" "$TARVOK_SMOKE_SHOTS/"; fi
echo "smoke: the editor at 1400x1000 is in editor1400.png"
quit "$win"

# 4. Sharp rows at a scale factor of 2.
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$program" "$work/shot.vxl" &
    pid=$!
    win=$(waitwin "^Cue List - shot.vxl") || fail "shot.vxl did not open at scale $scale"
    sleep 2.5
    env -u QT_SCALE_FACTOR "$shotedges" grab "$win" "$work/scale$scale.png" ||
        fail "no shot at scale $scale"
    quit "$win"
done
"$shotedges" compare "$work/scale1.png" "$work/scale2.png" ||
    fail "the rows at scale 2 are no sharper than the scale-1 rows enlarged"
echo "smoke: the rows are drawn at full resolution at scale 2"
' smoke "$program" "$shotedges" "$work"
