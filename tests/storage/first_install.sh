#!/usr/bin/env bash
# Two starts of the game on one data directory leave exactly one first-install entry, in a store
# the sqlite3 shell reads as a sound database.
set -euo pipefail
game="$1"
app_id="${2:-com.obstaclerush.game}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  "$game" --headless --frames 60 --seed "$run" --data-dir "$dir/D" >/dev/null 2>"$dir/log$run" || {
    echo "start $run failed:"; cat "$dir/log$run"; exit 1; }
done
mode="$(stat -c %a "$dir/D")"
[ "$mode" = 700 ] || { echo "data directory mode $mode, expected 700"; exit 1; }
check="$(sqlite3 "$dir/D/prefs.sqlite3" 'PRAGMA integrity_check')"
[ "$check" = ok ] || { echo "integrity check: $check"; exit 1; }
count="$(sqlite3 "$dir/D/prefs.sqlite3" "SELECT count(*) FROM prefs WHERE key = 'First_Install_All_none_$app_id'")"
[ "$count" = 1 ] || { echo "First_Install_All entries: $count"; exit 1; }
if grep -q "preferences:" "$dir/log1" "$dir/log2"; then echo "the store complained:"; grep "preferences:" "$dir"/log*; exit 1; fi
echo "first install marked once"
