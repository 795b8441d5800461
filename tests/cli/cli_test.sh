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

[ "$fails" = 0 ] || { echo "$fails failure(s)"; exit 1; }
