#!/usr/bin/env bash
# The cost of a headless frame of the race, as docs/PERFORMANCE.md quotes it: the run of 6000
# frames minus the run of 600, over the 5400 frames between (start-up and the race's first
# seconds cancel out). Instructions from callgrind (the stable figure on a shared machine), wall
# time as the best of five runs; and the instructions of start-up to the end of the first frame.
#   scripts/frame-cost.sh [WORLD] [extra game options...]      BIN picks the game (build/dev)
#   scripts/frame-cost.sh 4 --autoplay
#   scripts/frame-cost.sh 4 --runners 7
set -euo pipefail
cd "$(dirname "$0")/.."
world="${1:-1}"
shift || true
bin="${BIN:-build/dev/obstacle-rush}"
command -v valgrind >/dev/null || { echo "frame-cost: needs valgrind" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # frames, then the game's output on stdout
  rm -rf "$work/data"
  "$bin" --headless --world "$world" --seed 1 --no-log --data-dir "$work/data" --frames "$1" "${@:2}"
}
wall() {  # best of five, seconds
  local best=""
  for _ in 1 2 3 4 5; do
    local s
    s="$(run "$@" | sed -n 's/.*, \([0-9.]*\) s wall$/\1/p')"
    if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$s"; fi
  done
  echo "$best"
}
instructions() {
  rm -rf "$work/data"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" \
    "$bin" --headless --world "$world" --seed 1 --no-log --data-dir "$work/data" --frames "$1" "${@:2}" \
    >/dev/null 2>"$work/valgrind.log"
  awk '/^(summary|totals):/ { print $2; exit }' "$work/cg"
}

short="$(wall 600 "$@")"
long="$(wall 6000 "$@")"
first="$(instructions 1 "$@")"
i600="$(instructions 600 "$@")"
i6000="$(instructions 6000 "$@")"
awk -v w="$world" -v a="$short" -v b="$long" -v f="$first" -v i="$i600" -v j="$i6000" -v opts="$*" 'BEGIN {
  printf "world %s %s: %.1f us/frame, %.3f M instructions/frame, start-up to the first frame %.0f M instructions\n",
         w, opts, (b - a) / 5400 * 1e6, (j - i) / 5400 / 1e6, f / 1e6 }'
