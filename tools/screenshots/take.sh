#!/usr/bin/env bash
# Takes a picture of every screen from the windowed game under Xvfb into docs/screenshots/.
#   tools/screenshots/take.sh [path to obstacle-rush] [output folder]
# A headless autoplay run first finishes world 1, so that the home screen shows a finished, an
# open (current) and locked worlds; a shorter one stops at world 1's last level, from which the
# bot reaches the next world's loading screen.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../../build/dev/obstacle-rush}"
out="${2:-$here/../../docs/screenshots}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

# Saved state with world 1 finished and world 2 current.
"$game" --headless --autoplay --seconds 100 --seed 3 --data-dir "$work/finished" --no-log >/dev/null
# Saved state at world 1's last level (its fourth checkpoint reached, before the time break).
"$game" --headless --autoplay --seconds 58 --seed 3 --data-dir "$work/last_level" --no-log >/dev/null
shot() {  # name, data directory to start from (copied), then game options
  local name="$1" data="$2"
  shift 2
  rm -rf "$work/run" && mkdir -p "$work/run"
  if [ -n "$data" ]; then cp -r "$data/." "$work/run/"; fi
  xvfb "$game" --seed 5 --data-dir "$work/run" --no-log --screenshot "$out/$name.png" "$@" >/dev/null
  echo "$out/$name.png"
}
shot home "$work/finished" --skip-loading --frames 40
shot settings "" --skip-loading --frames 90 --input "$here/settings.jsonl"
shot gameplay "" --skip-loading --seconds 2.2 --input "$here/gameplay.jsonl"
shot pause "" --skip-loading --frames 150 --input "$here/pause.jsonl"
shot skip_level "" --skip-loading --seconds 24 --input "$here/skip_level.jsonl"
shot loading "" --frames 45
# The bot runs the last level through the end portal; the next world's loading screen shows from
# about 23.7 s to 25.2 s of game time.
shot loading_ingame "$work/last_level" --skip-loading --autoplay --seconds 24.3
