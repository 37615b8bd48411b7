#!/usr/bin/env bash
# Autoplay across all four worlds under ASan + UBSan for MINUTES of wall time (default 20), a
# quarter of it in each world, reporting the object count and the resident memory every minute
# of game time (stats events, sampled by frame count). Fails on any sanitizer report, on a run
# that does not end cleanly, and on growth.
#   scripts/soak.sh [MINUTES]        JOBS=N build jobs (default 2); SOAK_DIR keeps the run's files
# Growth: within one world (three samples or more), the last third of the samples may not exceed
# the earlier samples' largest value by more than 64 objects, or by 10% + 32 MiB of memory.
set -uo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-20}"
build=build/asan
work="${SOAK_DIR:-$(mktemp -d)}"
mkdir -p "$work"

if ! { cmake --preset asan && cmake --build --preset asan -j "${JOBS:-2}" --target obstacle-rush; } >"$work/build.log" 2>&1; then
  tail -30 "$work/build.log" >&2
  echo "soak: the asan build failed (whole log: $work/build.log)" >&2
  exit 2
fi
# A small quarantine, so that the resident memory settles within the first minutes.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=32:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

seconds_each=$((minutes * 60 / 4))
failed=0
echo "soak: ${minutes} min under ASan + UBSan, ${seconds_each} s per world; files in $work"
for world in 0 1 2 3; do
  data="$work/world_$world"
  rm -rf "$data" && mkdir -p "$data"
  trace="$work/world_$world.jsonl"
  "$build/obstacle-rush" --headless --autoplay --world "$((world + 1))" --seed "$((world + 1))" --seconds 10000000 \
    --data-dir "$data" --trace "$trace" --trace-every 1000000 >"$work/world_$world.out" 2>"$work/world_$world.err" &
  pid=$!
  sleep "$seconds_each"
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  rc=$?
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/world_$world.err"; then
    echo "FAILED world $((world + 1)): a sanitizer report, see $work/world_$world.err"
    grep -m3 -E "ERROR: |runtime error:|SUMMARY" "$work/world_$world.err" | sed 's/^/    /'
    failed=1
  elif [ "$rc" != 0 ]; then
    echo "FAILED world $((world + 1)): the game exited $rc, see $work/world_$world.err"
    failed=1
  fi
  python3 - "$trace" "$((world + 1))" <<'EOF' || failed=1
import json, sys
path, world = sys.argv[1], sys.argv[2]
samples = []
for line in open(path):
    if '"stats"' in line:
        e = json.loads(line)
        if e.get("event") == "stats":
            samples.append(e)
finished = sum(1 for line in open(path) if '"world_finished"' in line)
print(f"world {world}: {len(samples)} minutes of game time, {finished} worlds finished")
print("  minute  game_t  world  objects  rss_MiB")
for i, s in enumerate(samples):
    print(f"  {i + 1:6d} {s['t']:7.0f} {s['world'] + 1:6d} {s['objects']:8d} {s['rss_kib'] / 1024:8.1f}")
bad = []
by_world = {}
for s in samples:
    by_world.setdefault(s["world"], []).append(s)
for w, ss in by_world.items():
    if len(ss) < 3:
        continue
    cut = len(ss) * 2 // 3
    early, late = ss[:cut], ss[cut:]
    objects = max(s["objects"] for s in early)
    rss = max(s["rss_kib"] for s in early)
    if max(s["objects"] for s in late) > objects + 64:
        bad.append(f"objects in world {w + 1} grew from {objects} to {max(s['objects'] for s in late)}")
    if max(s["rss_kib"] for s in late) > rss * 1.10 + 32 * 1024:
        bad.append(f"resident memory in world {w + 1} grew from {rss / 1024:.0f} to {max(s['rss_kib'] for s in late) / 1024:.0f} MiB")
for b in bad:
    print("FAILED: " + b)
sys.exit(1 if bad else 0)
EOF
done
[ "$failed" = 0 ] && echo "soak: clean" || echo "soak: FAILED"
exit "$failed"
