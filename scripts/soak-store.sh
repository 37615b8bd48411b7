#!/usr/bin/env bash
# Kills saved-state writers N times (default 5000) and checks the store after every kill.
#   scripts/soak-store.sh [N]        BUILD_DIR selects the build (default build/dev)
#   OR_STORE_SEED=S scripts/soak-store.sh N   replays the kill timing of a reported run
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-5000}"
build="${BUILD_DIR:-build/dev}"
if [ ! -x "$build/tests/test_storage" ]; then
  cmake --preset dev >/dev/null
  cmake --build "$build" --target test_storage -j "${JOBS:-2}"
fi
OR_STORE_KILLS="$kills" exec "$build/tests/test_storage" --gtest_filter='StoreCrash.*'
