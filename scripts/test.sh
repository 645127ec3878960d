#!/usr/bin/env bash
# Builds everything and runs every test, then a short benchmark pass and a headless boot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The window test skips without a display; where there is none, it runs again in a virtual one
# (if one starts here at all).
window_test_in_xvfb() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null && xvfb-run -a true 2>/dev/null; then
    xvfb-run -a ctest --test-dir "$1" --output-on-failure -R '^WindowRoadTest\.'
  fi
}
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
window_test_in_xvfb "$root/build"
"$root/build/corvantine_bench" --benchmark_min_time=0.01 >/dev/null
# The same suite under AddressSanitizer and UBSan, with the engine's own list checks on.
BUILD_DIR="$root/build-asan" "$root/scripts/build.sh" -DCORVANTINE_SANITIZE=ON
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"
window_test_in_xvfb "$root/build-asan"
