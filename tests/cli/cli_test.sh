#!/bin/sh
# The executable's contract: exit codes and one clear line on standard error.
# Usage: cli_test.sh PATH-TO-QUORLEX
Q="$1"
. "$(dirname "$0")/common.sh"
fails=0

expect() {  # expect STATUS STDERR-SUBSTRING ARGS...
    want=$1; msg=$2; shift 2
    # A run that waits for ever (on a FIFO, say) is a failure too.
    timeout 120 "$Q" --data-dir "$tmp/data" "$@" >"$tmp/out" 2>"$tmp/err"
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: quorlex $* exited $got, wanted $want"; cat "$tmp/err"; fails=$((fails+1)); return
    fi
    if [ -n "$msg" ]; then
        if ! grep -qF -- "$msg" "$tmp/err"; then
            echo "FAIL: quorlex $*: stderr lacks '$msg':"; cat "$tmp/err"; fails=$((fails+1)); return
        fi
        if [ "$(wc -l <"$tmp/err")" != 1 ]; then
            echo "FAIL: quorlex $*: wanted one line on stderr:"; cat "$tmp/err"; fails=$((fails+1)); return
        fi
    fi
    echo "ok: quorlex $* -> $got"
}

printf 'wait 0.1\nfly away\n' >"$tmp/bad.txt"
printf 'wait 0.1\nquit\n' >"$tmp/good.txt"

expect 0 "" --headless --frames 10
expect 0 "" --headless --seconds 0.5
expect 0 "" --headless --script "$tmp/good.txt"
expect 0 "" --help
expect 0 "" --version
expect 2 "unknown argument '--bogus'" --headless --bogus
expect 2 "--frames needs a whole number" --headless --frames ten
expect 2 "--scene needs a scene name" --headless --scene
expect 2 "unknown scene 'NoSuchScene'" --headless --scene NoSuchScene
expect 2 "bad.txt:2: unknown command 'fly': fly away" --headless --script "$tmp/bad.txt"
expect 2 "cannot read the script" --headless --script "$tmp/missing.txt"
expect 2 "cannot be used together" --headless --frames 1 --seconds 1
expect 0 "" --headless --frames 1 --lang 12
expect 2 "--lang needs a language id from 0 to 12, not '13'" --headless --lang 13
expect 2 "--lang needs a language id from 0 to 12, not 'pl'" --headless --lang pl
expect 0 "" --headless --frames 1 --speed 1.5
expect 2 "--speed needs a game speed of 1, 1.5 or 2, not '3'" --headless --speed 3
expect 2 "--speed needs a game speed of 1, 1.5 or 2, not 'fast'" --headless --speed fast
expect 2 "--speed needs a game speed" --headless --speed
expect 2 "--vision needs grey, protanopia, deuteranopia or tritanopia, not 'sepia'" --headless --screenshot x.png --vision sepia
expect 2 "--vision needs --headless and --screenshot" --headless --vision grey
expect 2 "--size needs a width and height in pixels like 1280x720, not '640'" --headless --size 640
expect 2 "--size needs a width and height" --headless --size 0x480
expect 2 "--screenshot needs a PNG file" --headless --screenshot
expect 0 "" --headless --frames 2 --size 320x200 --screenshot "$tmp/shot.png"
if [ "$(head -c 8 "$tmp/shot.png" | od -An -c | tr -d ' ')" != "211PNG\r\n032\n" ]; then
    echo "FAIL: --screenshot wrote no PNG"; fails=$((fails+1))
else
    echo "ok: --screenshot wrote a PNG"
fi
expect 2 "cannot write" --headless --frames 1 --screenshot "$tmp/no/such/folder/shot.png"
# Without any OpenGL ES the screenshot fails at once, in one line.
__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent expect 2 "--screenshot: no OpenGL ES available" --headless --frames 1 --screenshot "$tmp/x.png"
expect 0 "" --headless --frames 10 --audio-out "$tmp/run.wav"
expect 2 "--audio-out needs a .wav file" --headless --audio-out
expect 2 "cannot write '$tmp/no/such/folder/x.wav'" --headless --frames 1 --audio-out "$tmp/no/such/folder/x.wav"

# Playing a level headless: the log shows the turns, the snapshots and the next level.
expect_log() {  # expect_log STDOUT-SUBSTRING... -- ARGS...
    wants=""
    while [ "$1" != "--" ]; do wants="$wants
$1"; shift; done
    shift
    "$Q" --data-dir "$tmp/play" "$@" >"$tmp/out" 2>"$tmp/err"
    got=$?
    if [ "$got" != 0 ]; then
        echo "FAIL: quorlex $* exited $got"; cat "$tmp/err"; fails=$((fails+1)); return
    fi
    echo "$wants" | while IFS= read -r want; do
        [ -z "$want" ] && continue
        grep -qF -- "$want" "$tmp/out" || { echo "FAIL: quorlex $*: the log lacks '$want'"; echo x >>"$tmp/missing"; }
    done
    if [ -f "$tmp/missing" ]; then rm -f "$tmp/missing"; fails=$((fails+1)); return; fi
    echo "ok: quorlex $* logs what it played"
}

printf 'build 2 2\n' >"$tmp/solution0.txt"
printf 'build 2 2\nbuild 0 0\n' >"$tmp/overplayed.txt"
printf 'build 7 0\n' >"$tmp/offboard.txt"
cp "$(dirname "$0")/../../content/levels/LVL2.toml" "$tmp/MyLevel.toml"

expect_log "Next turn 0" "SaveHistory 0" "SaveHistory 1" "Preparing scene 'LVL1'" -- \
    --headless --scene LVL0 --log --script "$tmp/solution0.txt"
expect_log "Next turn 0" "SaveHistory 1" "Preparing scene 'LVL1'" -- --headless --scene LVL0 --log --play-solution
expect_log "Preparing scene 'MyLevel'" "Next turn 1" "Preparing scene 'LVL3'" -- \
    --headless --level "$tmp/MyLevel.toml" --log --play-solution
# A solution that plays out without winning its level is a faulty level file.
sed 's/^solution = .*/solution = ["build 1 1"]/' "$tmp/MyLevel.toml" >"$tmp/Unwon.toml"
expect 1 "the recorded solution does not win 'Unwon'" --headless --level "$tmp/Unwon.toml" --play-solution
expect 2 "overplayed.txt:2: the tower could not be built on cell 0 0: build 0 0" \
    --headless --scene LVL0 --script "$tmp/overplayed.txt"
expect 2 "offboard.txt:1: cell 7 0 is outside the board (X 0 to 4, Y 0 to 3): build 7 0" \
    --headless --scene LVL0 --script "$tmp/offboard.txt"
# Without --scene a run opens the loading scene, which resumes the first level not won
# (level 0 was won above).
expect_log "Loading scene LVL1" "LOADED 100%" "Preparing scene 'LVL1'" -- --headless --log --frames 30
expect 2 "--scene and --level cannot be used together" --headless --scene LVL0 --level "$tmp/MyLevel.toml"
expect 2 "--script and --play-solution cannot be used together" --headless --script "$tmp/good.txt" --play-solution
expect 2 "cannot read the level file '$tmp/none.toml': cannot open: No such file or directory" --headless --level "$tmp/none.toml"
expect 2 "--level needs a level file" --headless --level

# Bad input gets one line and status 2, whatever it holds; nothing waits on a FIFO.
expect 2 "--seconds needs a number of seconds from 0 to 10000000, not 'nan'" --headless --seconds nan
expect 2 "--seconds needs a number of seconds from 0 to 10000000, not 'inf'" --headless --seconds inf
expect 2 "--seconds needs a number of seconds from 0 to 10000000, not '1e300'" --headless --seconds 1e300
expect 2 "--frames needs a whole number of frames from 0 to 600000000, not '600000001'" --headless --frames 600000001
expect 2 "--scene needs a scene name" --headless --scene ""
expect 2 "unknown argument '--a\\tb' (see --help)" --headless "$(printf -- '--a\tb')"
mkfifo "$tmp/fifo.txt" "$tmp/fifo.toml"
expect 2 "cannot read the script: not a regular file (a folder)" --headless --script "$tmp"
expect 2 "cannot read the script: not a regular file (a FIFO)" --headless --script "$tmp/fifo.txt"
expect 2 "/dev/zero: cannot read the script: not a regular file (a character device)" --headless --script /dev/zero
expect 2 "cannot read the level file '$tmp/fifo.toml': not a regular file (a FIFO)" --headless --level "$tmp/fifo.toml"
expect 2 "bad_worm.toml:3: worm segments not adjacent: 'w' in (0, 3) and 'w1' in (2, 3)" \
    --headless --level "$(dirname "$0")/../levels/bad_worm.toml"
sed 's/^towerPrefab1 = .*/towerPrefab1 = "a\\nb\\nc"/' "$tmp/MyLevel.toml" >"$tmp/Lines.toml"
expect 2 "unknown tower kind 'a\\nb\\nc' in towerPrefab1" --headless --level "$tmp/Lines.toml"
printf 'wait 36000000\n' >"$tmp/long.txt"
expect 2 "long.txt:1: wait needs a number of seconds from 0 to 10000000: wait 36000000" --headless --script "$tmp/long.txt"
expect 2 "--size 16384x16384 is larger than the game draws: at most 33177600 pixels (7680x4320)" \
    --headless --size 16384x16384 --frames 1 --screenshot "$tmp/huge.png"
expect 2 "--size 1x100000 is larger than this GPU draws: at most" --headless --size 1x100000 --frames 1 --screenshot "$tmp/tall.png"
# An undo before the level's first frame is a refused tap, not the end of the run.
printf 'undo\nundo-all\nwait 0.1\n' >"$tmp/first.txt"
expect 0 "" --headless --scene LVL3 --script "$tmp/first.txt"

# A misbehaving machine: progress is never lost without a word, in one line.
mkdir -p "$tmp/kept"
printf 'not progress' >"$tmp/kept/playerInfo.dat"
expect 0 "could not be read (the stream does not begin with a stream header" --headless --frames 5 --data-dir "$tmp/kept"
if [ "$(cat "$tmp"/kept/playerInfo.dat.unreadable-*)" = "not progress" ]; then
    echo "ok: the unreadable progress was kept aside"
else
    echo "FAIL: the unreadable progress was not kept aside"; ls -la "$tmp/kept"; fails=$((fails+1))
fi
expect 0 "progress and settings cannot be saved in /proc/quorlex-test: cannot create its folder" \
    --headless --scene LVL0 --play-solution --data-dir /proc/quorlex-test
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$tmp/no-fonts.conf"
FONTCONFIG_FILE="$tmp/no-fonts.conf" expect 0 "no usable font (fontconfig finds none of them; install fonts-unifont and fonts-noto-core): texts are drawn with" \
    --headless --frames 2 --size 320x200 --screenshot "$tmp/no-fonts.png"
if "$Q" --help | grep -qF "without HOME the account's home folder"; then
    echo "ok: --help says where the data goes without HOME"
else
    echo "FAIL: --help does not say where the data goes without HOME"; fails=$((fails+1))
fi
# The designers' tools, on a fixture level (tests/levels/designer.toml).
designer="$(dirname "$0")/../levels/designer.toml"
printf 'build 1 1\nwait-turn\n' >"$tmp/one_move.txt"
# Game time stamps: the belt offers the first tower 3.25 s into a level, in frame 195.
expect_log "f000195 3.250 : Unlock" "f000001 0.017 : Preparing scene 'designer'" -- \
    --headless --level "$designer" --log --log-time game --frames 200
expect_log "Sound sfx/startLvl pitch 1.00 volume 1.00" "Sound sfx/takeTower pitch 1.00 volume 1.00" -- \
    --headless --level "$designer" --log --log-sounds --script "$tmp/one_move.txt"
expect_log "Board after turn 1" "# house home at 1 3: needs energy, energy; has energy" "# worm w at 4 0, 3 0; tries left first" \
    "# rocks: fixed at 4 3; raised at 4 1" "# creep: at 0 1, 0 0, 1 0" "[tower.ta]" -- \
    --headless --level "$designer" --log --print-board --script "$tmp/one_move.txt"
# The board printed at the end of a run, pasted into a level file with the fixture's
# tables, is a level the game opens.
"$Q" --data-dir "$tmp/play" --headless --level "$designer" --print-board --script "$tmp/one_move.txt" >"$tmp/printed"
{ sed -n '/^board = """/,$p' "$tmp/printed"; sed -n '/^\[settings\]/,$p' "$designer"; } >"$tmp/pasted.toml"
if grep -q "Board after" "$tmp/printed"; then
    echo "FAIL: --print-board without --log printed the turns"; fails=$((fails+1))
fi
expect 0 "" --headless --level "$tmp/pasted.toml" --frames 2
# --check-level: one line per file, status 1 when any fails.
sed 's/^solution = .*/solution = ["build 1 1"]/' "$designer" >"$tmp/unwon.toml"
"$Q" --check-level "$designer" >"$tmp/check" 2>&1; got=$?
if [ $got != 0 ] || [ "$(cat "$tmp/check")" != "$designer: won in 2 turns; games 1, wins 1, random 1.000" ]; then
    echo "FAIL: --check-level of a good level: status $got:"; cat "$tmp/check"; fails=$((fails+1))
else
    echo "ok: --check-level of a good level"
fi
"$Q" --check-level "$designer" "$tmp/unwon.toml" "$tmp/none.toml" >"$tmp/check" 2>&1; got=$?
if [ $got != 1 ] || [ "$(wc -l <"$tmp/check")" != 3 ] ||
   ! grep -qF "$tmp/unwon.toml: not won after 1 turns; games 1, wins 1, random 1.000" "$tmp/check" ||
   ! grep -qF "$tmp/none.toml: " "$tmp/check"; then
    echo "FAIL: --check-level of a good, an unwon and a missing file: status $got:"; cat "$tmp/check"; fails=$((fails+1))
else
    echo "ok: --check-level fails an unwon and a missing file, one line each"
fi
# The worked example of docs/level-format.md is a level that wins, as the page says.
awk '/^## A worked example/ { on = 1 } on && /^```$/ && body { exit } body { print } on && /^```toml$/ { body = 1 }' \
    "$(dirname "$0")/../../docs/level-format.md" >"$tmp/mylevel.toml"
"$Q" --check-level "$tmp/mylevel.toml" >"$tmp/check" 2>&1
if ! grep -qxF "$tmp/mylevel.toml: won in 2 turns; games 1, wins 1, random 1.000" "$tmp/check"; then
    echo "FAIL: the worked example of docs/level-format.md:"; cat "$tmp/check"; fails=$((fails+1))
else
    echo "ok: the worked example of the level format wins as the page says"
fi
expect 2 "--check-level needs one level file or more" --check-level
expect 2 "--check-level takes only level files, not " --check-level "$designer" --headless
expect 2 "--log-time stamps the log: give --log too" --headless --frames 1 --log-time game
expect 2 "--log-time needs game or wall, not 'local'" --headless --frames 1 --log --log-time local
expect 2 "--log-sounds writes to the log: give --log too" --headless --frames 1 --log-sounds

[ "$fails" = 0 ] || { echo "$fails failure(s)"; exit 1; }
