#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, the `fuzz` preset) and runs each for SECONDS (default 60).
#   scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET is a fuzz/<name>.cpp stem; default all of them
#   FUZZ_JOBS=N   targets fuzzed at once (default 2)      JOBS=N   build jobs (default 2)
# Each target starts from its seeds (fuzz/<name>.seeds) and the corpus it grew before, kept in
# build/fuzz/runs/<name>/. A crash, a leak, a sanitizer report or an input slower than 10 s fails
# the run; the input that did it is kept in build/fuzz/runs/<name>/artifacts/ and its log named.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build=build/fuzz
run_dir="$build/runs"

mkdir -p "$run_dir"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "${JOBS:-2}"; } >"$run_dir/build.log" 2>&1; then
  tail -30 "$run_dir/build.log" >&2
  echo "fuzz: the fuzz build failed (whole log: $run_dir/build.log)" >&2
  exit 2
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

run_one() {
  local t="$1" dir="$run_dir/$1"
  mkdir -p "$dir/corpus" "$dir/seeds" "$dir/artifacts"
  local corpora=("$dir/corpus" "$dir/seeds") args=()
  if [ -f "fuzz/$t.seeds" ]; then
    while read -r pattern; do
      [ -z "$pattern" ] || [ "${pattern:0:1}" = "#" ] && continue
      for p in $pattern; do
        if [ -d "$p" ]; then corpora+=("$p"); elif [ -f "$p" ]; then cp "$p" "$dir/seeds/"; fi
      done
    done <"fuzz/$t.seeds"
  fi
  [ -f "fuzz/$t.dict" ] && args+=("-dict=fuzz/$t.dict")
  [ -f "fuzz/$t.flags" ] && while read -r f; do [ -n "$f" ] && args+=("$f"); done <"fuzz/$t.flags"
  local code=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "${args[@]}" "${corpora[@]}" >"$dir/log" 2>&1 || code=$?
  echo "$code" >"$dir/status"
}

running=0
for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$t" ]; then echo "fuzz: no target fuzz_$t" >&2; exit 2; fi
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "${FUZZ_JOBS:-2}" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
printf '%-16s %12s %10s %8s  %s\n' target inputs "inputs/s" corpus result
for t in "${targets[@]}"; do
  dir="$run_dir/$t"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  if [ "$(cat "$dir/status")" = 0 ]; then
    result="clean"
  else
    result="FAILED (see $dir/log)"
    failed=1
  fi
  printf '%-16s %12s %10s %8s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$corpus" "$result"
done
exit "$failed"
