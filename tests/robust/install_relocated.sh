#!/usr/bin/env bash
# The game installed with `cmake --install`, then moved elsewhere, finds its own content and
# sounds and never the source tree it was built from; a lone copy of the program says what is
# missing instead of starting without worlds.
#   install_relocated.sh BUILD_DIR
set -uo pipefail
build="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; [ -f "$dir/out" ] && tail -5 "$dir/out" | sed 's/^/    /'; exit 1; }

cmake --install "$build" --prefix "$dir/prefix" >"$dir/out" 2>&1 || fail "cmake --install"
mv "$dir/prefix" "$dir/moved"
game="$dir/moved/bin/obstacle-rush"
content="$dir/moved/share/obstacle-rush/content"
[ -f "$content/worlds/worlds.json" ] || fail "no content under the prefix"
[ -f "$content/sounds/click.wav" ] || fail "no sounds under the prefix"

"$game" --headless --frames 120 --seed 1 --data-dir "$dir/data" >"$dir/out" 2>&1 || fail "the installed game did not run"
grep -qF "content: $content" "$dir/data/debug.log" || fail "the installed game read another content folder: $(grep content: "$dir/data/debug.log")"
if grep -q "cannot load clip" "$dir/data/debug.log"; then fail "the installed game misses its sounds: $(grep -m1 'cannot load clip' "$dir/data/debug.log")"; fi
"$game" --validate "$content/worlds/world_1.json" >"$dir/out" 2>&1 || fail "the installed game cannot validate its own world"

mkdir -p "$dir/alone"
cp "$game" "$dir/alone/"
"$dir/alone/obstacle-rush" --headless --frames 10 --data-dir "$dir/data2" >"$dir/out" 2>&1
rc=$?
[ "$rc" = 1 ] || fail "a lone copy of the program exited $rc"
grep -q "cannot find the game's content" "$dir/out" || fail "a lone copy did not say what is missing"
echo "installed, moved and run from $dir/moved; a lone copy refuses with a clear message"
