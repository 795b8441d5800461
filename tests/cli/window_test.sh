#!/bin/sh
# The desktop window opens on a display (a virtual one here), runs, and writes its last
# frame. Usage: window_test.sh PATH-TO-QUORLEX
Q="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "FAIL: xvfb-run is missing (the xvfb package; make test installs it)"
    exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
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
