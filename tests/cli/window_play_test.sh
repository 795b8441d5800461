#!/bin/sh
# A player's mouse in the desktop window, on a virtual display: the first level opens,
# the offered tower is dragged from the build button onto the energy below the house
# and let go there; it lands, the level is won and the next level opens. Then, on level
# 5, a tower is built and a click on the restart button takes the turn back.
# Usage: window_play_test.sh PATH-TO-QUORLEX
Q="$1"
. "$(dirname "$0")/common.sh"
require_tools "make test installs xvfb and xdotool" xvfb-run xdotool stdbuf

cat >"$tmp/play.sh" <<'EOF'
Q="$1"; tmp="$2"
log="$tmp/log"
# Starts the game with the arguments given; the log is written a line at a time, so
# that it can be watched while the game runs.
start() {
    : >"$log"
    stdbuf -oL "$Q" --data-dir "$tmp/data" --log "$@" >"$log" 2>"$tmp/err" &
    game=$!
}
# Waits up to $2 seconds (default 20) for a log line holding $1.
wait_for() {
    n=0
    limit=$(( ${2:-20} * 10 ))
    while ! grep -q "$1" "$log"; do
        n=$((n + 1))
        if [ $n -gt $limit ] || ! kill -0 $game 2>/dev/null; then
            echo "FAIL: no log line '$1' within ${2:-20} s"; tail -n 20 "$log"; cat "$tmp/err"
            kill $game 2>/dev/null; return 1
        fi
        sleep 0.1
    done
}
# At 1280 x 720 the view is 10.67 x 6 units, 120 pixels a unit around (640, 360): the
# build button stands at (4.58, -2.19), the restart button at (-4.58, -2.19), cell
# (2, 2) at (0.1, 0.5) and cell (2, 1) at (0.1, -0.7).
drag_to() {
    xdotool mousemove --window "$win" 1190 623 mousedown 1
    sleep 0.2
    xdotool mousemove --window "$win" 900 450
    sleep 0.2
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.3
    xdotool mouseup 1
}

start
wait_for "Preparing scene 'LVL0'" || exit 1
win=$(xdotool search --sync --name Quorlex | head -n 1)
# The belt hands the first tower over 3.25 s into the level.
wait_for "Unlock" || exit 1
sleep 0.3
drag_to 652 300
wait_for "Placed tower" 5 || exit 1
wait_for "Preparing scene 'LVL1'" 20 || exit 1
kill $game 2>/dev/null
wait $game 2>/dev/null

start --scene LVL5
wait_for "Preparing scene 'LVL5'" || exit 1
win=$(xdotool search --sync --name Quorlex | head -n 1)
wait_for "Unlock" || exit 1
sleep 0.3
drag_to 652 444
wait_for "Next tower 1" 5 || exit 1
# A quick click, as a touchpad's tap gives it; the restart button takes clicks once the
# turn's lock has run out, so a click too early on a slow machine is tried again.
for attempt in 1 2 3 4; do
    sleep 0.5
    xdotool mousemove --window "$win" 90 623 click 1
    sleep 0.5
    grep -q "Undo turn 0" "$log" && break
done
wait_for "Undo turn 0" 3 || exit 1
kill $game 2>/dev/null
wait $game 2>/dev/null
echo "ok: with the mouse a tower was dragged and landed, the level won and the next one opened; a click undid a turn"
EOF
xvfb-run -a -s "-screen 0 1600x900x24" sh "$tmp/play.sh" "$Q" "$tmp"
