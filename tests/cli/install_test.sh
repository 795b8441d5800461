#!/bin/sh
# The desktop install: what `make install DESTDIR=... PREFIX=/usr` runs (cmake --install
# of the build tree) puts a tree into a temporary folder whose menu entry passes
# desktop-file-validate, whose metainfo passes appstreamcli validate, whose icons have
# their sizes, and whose man page names every option of --help. Moved elsewhere, the tree
# still runs, from its own content.
# Usage: install_test.sh BUILD-DIR
BUILD="$1"
. "$(dirname "$0")/common.sh"
require_tools "make test installs desktop-file-utils, appstream and groff-base" desktop-file-validate appstreamcli groff
fails=0
fail() { echo "FAIL: $1"; fails=$((fails + 1)); }

if ! DESTDIR="$tmp/stage" cmake --install "$BUILD" --prefix /usr >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"; echo "FAIL: the install did not run"; exit 1
fi
root="$tmp/stage/usr"
id=org.quorlex.Quorlex
for f in bin/quorlex share/quorlex/content/game.toml share/quorlex/content/levels/LVL0.toml \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/quorlex.6; do
    [ -f "$root/$f" ] || fail "the install lacks $f"
done
[ -x "$root/bin/quorlex" ] || fail "bin/quorlex is not executable"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    { cat "$tmp/as.log"; fail "the metainfo does not validate"; }
grep -q "^Icon=$id$" "$root/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# Each icon is a PNG of its folder's size (the width and height of its IHDR chunk).
for size in 16 32 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$icon" ]; then fail "no ${size}x${size} icon"; continue; fi
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    want="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dims" = "$want" ] || fail "the ${size}x${size} icon is not ${size} pixels square ($dims)"
done

# The man page and --help name the same options, and the page renders without warnings.
man="$root/share/man/man6/quorlex.6"
"$root/bin/quorlex" --help | grep -o -- '--[a-z0-9-]*' | sort -u >"$tmp/help.opts"
sed 's/\\-/-/g' "$man" | grep -o -- '--[a-z0-9-]*' | sort -u >"$tmp/man.opts"
if ! diff "$tmp/help.opts" "$tmp/man.opts" >"$tmp/opts.diff"; then
    cat "$tmp/opts.diff"; fail "the man page and --help name different options"
fi
groff -man -Tutf8 -ww -z "$man" 2>"$tmp/groff.log"
[ -s "$tmp/groff.log" ] && { cat "$tmp/groff.log"; fail "the man page renders with warnings"; }

# The tree moved elsewhere runs from the content beside it: with a level taken out of
# that content, the level is gone for the moved game.
mkdir -p "$tmp/elsewhere/opt"
mv "$root" "$tmp/elsewhere/opt/quorlex"
moved="$tmp/elsewhere/opt/quorlex"
"$moved/bin/quorlex" --headless --data-dir "$tmp/data" --scene LVL3 --frames 5 || fail "the moved install does not run"
# It finds its window and drawing backends there too (a screenshot needs them), and its
# sound backends (a recording needs them).
"$moved/bin/quorlex" --headless --data-dir "$tmp/data" --scene LVL3 --frames 5 --screenshot "$tmp/moved.png" 2>"$tmp/err" ||
    { cat "$tmp/err"; fail "the moved install does not find its window and drawing backends"; }
"$moved/bin/quorlex" --headless --data-dir "$tmp/data" --scene LVL3 --frames 5 --audio-out "$tmp/moved.wav" 2>"$tmp/err" ||
    { cat "$tmp/err"; fail "the moved install does not find its sound backends"; }
rm "$moved/share/quorlex/content/levels/LVL3.toml"
"$moved/bin/quorlex" --headless --data-dir "$tmp/data" --scene LVL3 --frames 5 2>"$tmp/err"
grep -q "unknown scene 'LVL3'" "$tmp/err" || fail "the moved install did not read its own content"
"$moved/bin/quorlex" --check-level "$moved/share/quorlex/content/levels/LVL2.toml" >"$tmp/check" ||
    { cat "$tmp/check"; fail "--check-level fails in the moved install"; }

[ "$fails" = 0 ] || { echo "$fails failure(s)"; exit 1; }
echo "ok: the install validates, has its icons and man page, and runs moved from its own content"
