#!/bin/sh
# The desktop window opens on a display (a virtual one here), runs, and writes its last
# frame. Usage: window_test.sh PATH-TO-QUORLEX
Q="$1"
. "$(dirname "$0")/common.sh"
require_tools "the xvfb package; make test installs it" xvfb-run
if ! xvfb-run -a -s "-screen 0 1600x900x24" "$Q" --data-dir "$tmp/data" --scene ArtSheet --seconds 0.5 \
        --screenshot "$tmp/window.png" 2>"$tmp/err"; then
    echo "FAIL: the window run failed:"; cat "$tmp/err"; exit 1
fi
if [ "$(head -c 4 "$tmp/window.png" | od -An -c | tr -d ' ')" != "211PNG" ]; then
    echo "FAIL: no PNG of the window's last frame"; exit 1
fi
# The art sheet is not all background: the PNG of a blank frame is far smaller.
size=$(wc -c <"$tmp/window.png")
if [ "$size" -lt 20000 ]; then
    echo "FAIL: the window's last frame looks empty ($size bytes)"; exit 1
fi
echo "ok: window opened, ran and wrote its last frame ($size bytes)"

# The frame follows the window: resized to a portrait shape while it runs, the game
# draws its last frame at the window's new size.
require_tools "make test installs it" xdotool
cat >"$tmp/resize.sh" <<'INNER'
Q="$1"; tmp="$2"
"$Q" --data-dir "$tmp/data" --scene LVL0 --seconds 6 --screenshot "$tmp/resized.png" 2>"$tmp/err2" &
game=$!
win=$(xdotool search --sync --name Quorlex | head -n 1)
xdotool windowsize "$win" 540 960
wait $game
INNER
if ! xvfb-run -a -s "-screen 0 1600x1200x24" sh "$tmp/resize.sh" "$Q" "$tmp"; then
    echo "FAIL: the resized window's run failed:"; cat "$tmp/err2"; exit 1
fi
# The PNG's width and height: big-endian words at bytes 16 and 20.
dims=$(od -An -tu1 -j16 -N8 "$tmp/resized.png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
if [ "$dims" != "540x960" ]; then
    echo "FAIL: after resizing the window to 540x960 the game drew $dims"; exit 1
fi
echo "ok: the frame followed the window to 540x960"
