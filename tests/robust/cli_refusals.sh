#!/usr/bin/env bash
# The game's command line refuses what it cannot do, with a message and a non-zero exit, instead
# of crashing, hanging or reporting success. Each case: the command, the exit it must give and a
# text its output must hold.
#   cli_refusals.sh GAME FIXTURES
set -uo pipefail
game="$1"
fixtures="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failed=0

# expect CODE TEXT -- ARGS...: the run ends with CODE (within 60 s) and its output holds TEXT.
expect() {
  local want="$1" text="$2"
  shift 3
  timeout 60 "$game" "$@" >"$dir/out" 2>&1
  local got=$?
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" "$dir/out"; then
    echo "FAILED: obstacle-rush $* gave $got (want $want) and:"
    tail -5 "$dir/out" | sed 's/^/    /'
    echo "    (expected to read: $text)"
    failed=1
  else
    echo "ok    obstacle-rush $*"
  fi
}

# A world whose Map_Controller link is a number, an array or misspelt is refused, not a crash.
sed 's/"m_Check_Point_Manager": "Check_Points"/"m_Check_Point_Manager": 5/' "$fixtures/sound_world.json" >"$dir/link_number.json"
sed 's/"m_Check_Point_Manager": "Check_Points"/"m_Check_Point_Manager": [1]/' "$fixtures/sound_world.json" >"$dir/link_array.json"
sed 's/"m_Check_Point_Manager": "Check_Points"/"m_Check_Point_Manger": "Check_Points"/' "$fixtures/sound_world.json" >"$dir/link_misspelt.json"
for f in link_number link_array link_misspelt; do
  expect 1 "Map_Controller.m_Check_Poi" -- --validate "$dir/$f.json"
done
# Nesting deep enough to have cost gigabytes of line data.
python3 -c "print('[' * 50000 + ']' * 50000)" >"$dir/deep.json"
expect 1 "nested deeper than 1000" -- --validate "$dir/deep.json"

# Game time that is not a finite number of seconds.
for s in nan NaN 1e300 inf -1; do
  expect 105 "--seconds" -- --headless --seconds "$s" --data-dir "$dir/data"
done
expect 0 "30 frames" -- --headless --seconds 0.5 --data-dir "$dir/data"
# The same for the placeholder ads' numbers, whose range check once let NaN through.
for a in "--ad-fill nan" "--ad-fill 2" "--ad-latency nan" "--ad-latency -nan" "--ad-latency 1e9"; do
  expect 105 "${a% *}" -- --headless --frames 3 --data-dir "$dir/data" $a
done

# Seeds that are not what the game prints: read as another seed, they would replay another run.
for s in -1 18446744073709551616 99999999999999999999999 0x10 1e3 ""; do
  expect 105 "--seed" -- --headless --frames 3 --data-dir "$dir/data" --seed "$s"
done
expect 0 "seed 18446744073709551615" -- --headless --frames 3 --data-dir "$dir/data" --seed 18446744073709551615

# Input scripts that are not regular files, or far too long.
mkdir -p "$dir/a_folder"
expect 1 "not a regular file" -- --headless --frames 10 --data-dir "$dir/data" --input "$dir/a_folder"
expect 1 "not a regular file" -- --headless --frames 10 --data-dir "$dir/data" --input /dev/zero
expect 1 "No such file" -- --headless --frames 10 --data-dir "$dir/data" --input "$dir/missing.jsonl"
truncate -s 17M "$dir/huge.jsonl"
expect 1 "larger than 16 MiB" -- --headless --frames 10 --data-dir "$dir/data" --input "$dir/huge.jsonl"

# A trace that cannot be written fails the run instead of exiting 0 with nothing written.
expect 1 "the trace is incomplete" -- --headless --frames 30 --data-dir "$dir/data" --trace /dev/full
expect 1 "--trace" -- --headless --frames 30 --data-dir "$dir/data" --trace "$dir/no/such/folder/trace.jsonl"

# What the game writes is the player's alone, whatever the umask.
(umask 0 && "$game" --headless --frames 30 --data-dir "$dir/home/obstacle-rush" --trace "$dir/trace.jsonl" >/dev/null 2>&1)
mkdir -p "$dir/loose/obstacle-rush" && chmod 755 "$dir/loose/obstacle-rush"
"$game" --headless --frames 5 --data-dir "$dir/loose/obstacle-rush" >/dev/null 2>&1
for f in "$dir/trace.jsonl:600" "$dir/home/obstacle-rush:700" "$dir/home/obstacle-rush/prefs.sqlite3:600" \
         "$dir/loose/obstacle-rush:700"; do
  mode="$(stat -c %a "${f%:*}" 2>/dev/null)"
  if [ "$mode" != "${f##*:}" ]; then echo "FAILED: ${f%:*} has mode ${mode:-none}, want ${f##*:}"; failed=1; else echo "ok    ${f%:*} is ${f##*:}"; fi
done
for f in "$dir"/home/obstacle-rush/*; do
  mode="$(stat -c %a "$f")"
  [ "$mode" = 600 ] || { echo "FAILED: $f has mode $mode, want 600"; failed=1; }
done
exit "$failed"
