#!/bin/sh
# A player's keyboard in the desktop window, on a virtual display: level 5 is played by
# keys alone (Space takes the offered tower, the arrows move it, Enter drops it) and won.
# On the way Z undoes one turn, and holding R undoes every turn at the pace of the
# restart button held by the mouse: the log's game-time stamps (--log-time game) show the
# undos 0.1 s apart either way.
# Usage: window_keys_test.sh PATH-TO-QUORLEX
Q="$1"
. "$(dirname "$0")/common.sh"
require_tools "make test installs xvfb and xdotool" xvfb-run xdotool stdbuf

cat >"$tmp/play.sh" <<'EOF2'
Q="$1"; tmp="$2"
log="$tmp/log"
: >"$log"
stdbuf -oL "$Q" --data-dir "$tmp/data" --log --log-time game --scene LVL5 >"$log" 2>"$tmp/err" &
game=$!
fail() { echo "FAIL: $1"; tail -n 25 "$log"; cat "$tmp/err"; kill $game 2>/dev/null; exit 1; }
# Waits up to 20 s until the log holds at least $2 lines with $1.
wait_count() {
    n=0
    while [ "$(grep -c -- "$1" "$log")" -lt "$2" ]; do
        n=$((n + 1))
        if [ $n -gt 200 ] || ! kill -0 $game 2>/dev/null; then fail "no $2 log lines '$1' within 20 s"; fi
        sleep 0.1
    done
}
keys() {
    for k in "$@"; do xdotool key "$k"; sleep 0.15; done
}
# The game time of the n-th line holding $1.
stamp() { grep -- "$1" "$log" | sed -n "${2}p" | cut -d' ' -f2; }
# The gap in game time between the n-th and the next line holding $1, in milliseconds.
gap_ms() {
    a=$(stamp "$1" "$2"); b=$(stamp "$1" $(($2 + 1)))
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%d", (b - a) * 1000 + 0.5 }'
}
seen=0
# Waits for a tower to be offered since the last one was dropped, takes it with Space
# (and waits until it is in hand, however slowly frames come), then plays the keys given.
next_tower() {
    wait_count "Unlock$" $((seen + 1))
    sleep 0.3
    picked=$(grep -c "picked  tower" "$log")
    keys space
    wait_count "picked  tower" $((picked + 1))
    dropped=$(grep -c "PlaceOrReturnTower" "$log")
    keys "$@"
    wait_count "PlaceOrReturnTower" $((dropped + 1))
    seen=$(grep -c "Unlock$" "$log")
}

wait_count "Preparing scene 'LVL5'" 1
win=$(xdotool search --sync --name Quorlex | head -n 1)
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
# The keys' tower starts over cell (2, 1); level 5 is won by 2 1, 3 1, 2 2.
next_tower Return
wait_count "Next turn 0" 1
next_tower Right Return
wait_count "Next turn 1" 1
# Z: one turn back.
sleep 0.6
keys z
wait_count "Undo turn 1" 1
sleep 1
[ "$(grep -c "Undo turn" "$log")" = 1 ] || fail "Z undid more than one turn"
next_tower Return
wait_count "Next turn 1" 2
# R held: every turn back, one every 0.1 s.
sleep 0.6
xdotool keydown r; sleep 0.5; xdotool keyup r
wait_count "Undo turn 0" 1
keys_gap=$(gap_ms "Undo turn" 2)
sleep 1  # the towers fly back
# The same by the mouse on the restart button (at 1280 x 720 it stands at 90, 623).
next_tower Left Return
wait_count "Next turn 0" 2
next_tower Right Return
wait_count "Next turn 1" 3
sleep 0.6
xdotool mousemove --window "$win" 90 623 mousedown 1; sleep 0.5; xdotool mouseup 1
wait_count "Undo turn 0" 2
mouse_gap=$(gap_ms "Undo turn" 4)
sleep 1
echo "undo all: keys $keys_gap ms, mouse $mouse_gap ms between the two undos"
for g in "$keys_gap" "$mouse_gap"; do
    if [ "$g" -lt 90 ] || [ "$g" -gt 200 ]; then fail "the undos of a hold were $g ms apart, not 0.1 s"; fi
done
d=$((keys_gap - mouse_gap)); [ $d -lt 0 ] && d=$((-d))
[ $d -le 50 ] || fail "holding R undid at another pace ($keys_gap ms) than the mouse ($mouse_gap ms)"
# Now the whole level by keys, to the win.
next_tower Left Return
next_tower Right Return
next_tower Left Up Return
wait_count "Preparing scene 'LVL6'" 1
kill $game 2>/dev/null
wait $game 2>/dev/null
echo "ok: level 5 played and won by keys; Z undid one turn, R held undid all at the mouse's pace"
EOF2
xvfb-run -a -s "-screen 0 1600x900x24" sh "$tmp/play.sh" "$Q" "$tmp"
