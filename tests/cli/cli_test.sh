#!/bin/sh
# The executable's contract: exit codes and one clear line on standard error.
# Usage: cli_test.sh PATH-TO-QUORLEX
Q="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0

expect() {  # expect STATUS STDERR-SUBSTRING ARGS...
    want=$1; msg=$2; shift 2
    "$Q" --data-dir "$tmp/data" "$@" >"$tmp/out" 2>"$tmp/err"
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
expect 2 "cannot read the level file '$tmp/none.toml'" --headless --level "$tmp/none.toml"
expect 2 "--level needs a level file" --headless --level

[ "$fails" = 0 ] || { echo "$fails failure(s)"; exit 1; }
