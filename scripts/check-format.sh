#!/usr/bin/env bash
# Fails, naming each file, when a source is not formatted as .clang-format says
# (fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i).
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is missing: scripts/setup.sh installs it" >&2; exit 2; }
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find engine game kits app tests bench fuzz -name '*.cpp' -o -name '*.h')
bad=$(printf '%s\n' $files | xargs -P8 -n20 sh -c 'for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _)
if [ -n "$bad" ]; then
  printf '%s   <- not formatted\n' $bad >&2
  exit 1
fi
echo "format: every source as .clang-format says"
