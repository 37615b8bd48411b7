#!/usr/bin/env bash
# Takes the camera and depth-readability pictures of docs/screenshots/feel/ from the game in a
# window under Xvfb: world 1 with scripted input (the ad-free build, no start-up loading screen,
# seed 1), each picture the last frame of a run stopped at the given game time.
#   scripts/feel_screenshots.sh [build dir] [output dir]
set -euo pipefail
GAME="${1:-build/dev}/obstacle-rush"
OUT="${2:-docs/screenshots/feel}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# Play, run straight ahead, and jump (or not) at the first two gaps.
cat > "$WORK/run.jsonl" <<'JSON'
{"t":0.5,"click":"Btn_Play"}
{"t":1.0,"move":[0,1]}
JSON
cat > "$WORK/jumps.jsonl" <<'JSON'
{"t":0.5,"click":"Btn_Play"}
{"t":1.0,"move":[0,1]}
{"t":2.85,"jump":true}
{"t":3.0,"jump":false}
{"t":5.95,"jump":true}
{"t":6.1,"jump":false}
JSON
# From checkpoint 1: step off the side, die, come back at its spawn point.
cat > "$WORK/respawn.jsonl" <<'JSON'
{"t":0.5,"click":"Btn_Play"}
{"t":1.0,"move":[1,0]}
{"t":2.6,"move":[0,0]}
JSON

shot() {  # name, seconds, script, [saved level of world 1]
  local data="$WORK/data_$1"
  mkdir -p "$data"
  if [ -n "${4:-}" ]; then
    "$GAME" --headless --frames 1 --data-dir "$data" --no-log > /dev/null
    sqlite3 "$data/prefs.sqlite3" \
      "insert or replace into prefs values('KEY_Current_Level_0_none_com.obstaclerush.game', 1, $4)"
  fi
  xvfb-run -a -s "-screen 0 1280x1024x24" "$GAME" --ad-free --skip-loading --seed 1 --data-dir "$data" \
    --input "$WORK/$3" --seconds "$2" --screenshot "$OUT/$1.png" > /dev/null 2>&1
  echo "$OUT/$1.png"
}

shot 01_start_view 0.9 run.jsonl
shot 02_gap_1_ahead 2.5 run.jsonl
shot 03_gap_1_jump 3.2 jumps.jsonl
shot 04_gap_2_ahead 5.5 jumps.jsonl
shot 05_gate_ahead 9.6 jumps.jsonl
shot 06_gate_passing 10.6 jumps.jsonl
shot 07_gate_passed 12.4 jumps.jsonl
shot 08_pit_fall 3.12 run.jsonl
shot 09_pit_fall_deeper 3.3 run.jsonl
shot 10_respawn_checkpoint_1 5.6 respawn.jsonl 1
