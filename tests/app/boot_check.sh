#!/usr/bin/env bash
# Boots the real executable headless and checks the start-up road in its log and the screenshot.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect() {  # expect LOGFILE TEXT...
    local log=$1; shift
    for text in "$@"; do
        grep -qF -- "$text" "$log" || { echo "missing in log: $text"; cat "$log"; exit 1; }
    done
}

"$exe" --headless --frames 240 --data-dir "$work/d1" --screenshot "$work/game.png" > "$work/main.log"
expect "$work/main.log" "============== Before scene load Main" "services ready" \
    "$(printf '=%.0s' $(seq 90))" "current scene = Main" "Scene loaded: UpdateCheck" "Scene loaded: Game"
[ "$(stat -c %s "$work/game.png")" -gt 2000 ] || { echo "screenshot too small"; exit 1; }

"$exe" --headless --frames 240 --data-dir "$work/d2" --scene Game > "$work/game.log"
expect "$work/game.log" "============== Before scene load Game" "Scene loaded: Main" "current scene = Main" "Scene loaded: Game"
if grep -qF "Scene loaded: UpdateCheck" "$work/game.log"; then echo "UpdateCheck visited with --scene Game"; exit 1; fi

if "$exe" --headless --frames 1 --data-dir "$work/d3" --scene NoSuchScene > "$work/bad.log" 2>&1; then
    echo "an unknown scene must fail"; exit 1
fi
expect "$work/bad.log" "NoSuchScene"
echo "boot checks passed"
