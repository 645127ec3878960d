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
# The fuzz targets, built with clang as the README says (so that command keeps compiling), each
# run for a few seconds from its seeds; what they find goes to a scratch folder.
fuzz_build="$root/build-fuzz"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANTINE_WERROR=ON -DCORVANTINE_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$fuzz_build" -j "$(nproc)" --target SaveLoadFuzz AssetReadersFuzz
for pair in SaveLoadFuzz:save AssetReadersFuzz:assets; do
  found=$(mktemp -d)
  if ! "$fuzz_build/${pair%%:*}" -max_total_time=3 -artifact_prefix="$fuzz_build/" "$found" \
      "$root/tests/fuzz/${pair##*:}" >"$fuzz_build/${pair%%:*}.log" 2>&1; then
    tail -n 40 "$fuzz_build/${pair%%:*}.log"
    echo "${pair%%:*} failed; the input that did it is in $fuzz_build" >&2
    exit 1
  fi
  rm -rf "$found"
done
# The same suite under AddressSanitizer and UBSan, with the engine's own list checks on.
BUILD_DIR="$root/build-asan" "$root/scripts/build.sh" -DCORVANTINE_SANITIZE=ON
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"
window_test_in_xvfb "$root/build-asan"
