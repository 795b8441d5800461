#!/bin/sh
# Idle CPU of the game in a window: a still level on a virtual display (Xvfb, so the
# software OpenGL of Mesa draws it), how many cores the game's process keeps busy over a
# span of seconds. Usage: bench/idle_cpu.sh PATH-TO-QUORLEX [FROM SPAN [SIZE [SCENE]]]
# FROM: seconds into the level when the count starts (the first level's hints play for
# about 40 s); SPAN: how long it counts.
Q="$1"; FROM=${2:-45}; SPAN=${3:-15}; SIZE=${4:-1280x720}; SCENE=${5:-LVL0}
if [ ! -x "$Q" ]; then echo "usage: $0 PATH-TO-QUORLEX [FROM SPAN [SIZE [SCENE]]]"; exit 2; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/measure.sh" <<'INNER'
Q="$1"; FROM=$2; SPAN=$3; SIZE=$4; SCENE=$5; data=$6
"$Q" --data-dir "$data/d" --scene "$SCENE" --size "$SIZE" --seconds $((FROM + SPAN + 5)) >/dev/null 2>&1 &
game=$!
sleep "$FROM"
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
a=$(ticks); t0=$(date +%s.%N)
sleep "$SPAN"
b=$(ticks); t1=$(date +%s.%N)
wait $game
echo "$SCENE at $SIZE, from $FROM s for $SPAN s: $(echo "($b - $a) / $(getconf CLK_TCK) / ($t1 - $t0)" | bc -l | cut -c1-4) cores"
INNER
xvfb-run -a -s "-screen 0 2600x1400x24" sh "$data/measure.sh" "$Q" "$FROM" "$SPAN" "$SIZE" "$SCENE" "$data"
