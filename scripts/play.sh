#!/usr/bin/env bash
# Builds the game and starts it in a window; extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "$root/build/corvantine" "$@"
