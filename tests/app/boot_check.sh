#!/usr/bin/env bash
# Boots the real executable headless and checks the start-up road in its log and the screenshot.
set -euo pipefail
exe=$1
shots=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect() {  # expect LOGFILE TEXT...
    local log=$1; shift
    for text in "$@"; do
        grep -qF -- "$text" "$log" || { echo "missing in log: $text"; cat "$log"; exit 1; }
    done
}

# --debug 16: the game's own messages reach the log; nothing of the overlay is drawn.
"$exe" --headless --frames 240 --data-dir "$work/d1" --debug 16 --screenshot "$work/game.png" > "$work/main.log"
expect "$work/main.log" "============== Before scene load Main" "services ready" \
    "$(printf '=%.0s' $(seq 90))" "current scene = Main" "Scene loaded: UpdateCheck" "Scene loaded: Game"
[ "$(stat -c %s "$work/game.png")" -gt 2000 ] || { echo "screenshot too small"; exit 1; }

"$exe" --headless --frames 240 --data-dir "$work/d2" --debug 16 --scene Game > "$work/game.log"
expect "$work/game.log" "============== Before scene load Game" "Scene loaded: Main" "current scene = Main" "Scene loaded: Game"
if grep -qF "Scene loaded: UpdateCheck" "$work/game.log"; then echo "UpdateCheck visited with --scene Game"; exit 1; fi

if "$exe" --headless --frames 1 --data-dir "$work/d3" --scene NoSuchScene > "$work/bad.log" 2>&1; then
    echo "an unknown scene must fail"; exit 1
fi
expect "$work/bad.log" "NoSuchScene"
# A second game on a data folder in use says so and leaves; once it is free, the game starts.
mkdir -p "$work/d6"
if flock "$work/d6/.lock" "$exe" --headless --frames 1 --data-dir "$work/d6" > "$work/locked.log" 2>&1; then
    echo "a second game on a locked data folder must not start"; exit 1
fi
expect "$work/locked.log" "another copy of the game is using the data folder $work/d6"
# Started without a terminal to read, the second game says so in a window too, and still leaves.
if ! env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 flock "$work/d6/.lock" "$exe" --frames 1 --data-dir "$work/d6" \
        > "$work/nodisplay.log" 2>&1; then :; fi
expect "$work/nodisplay.log" "another copy of the game is using the data folder $work/d6"
if command -v Xvfb > /dev/null && command -v xwininfo > /dev/null && command -v xdotool > /dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(tr -dc 0-9 < "$work/display")"
    flock "$work/d6/.lock" env SDL_AUDIODRIVER=dummy "$exe" --frames 1 --data-dir "$work/d6" > "$work/box.log" 2>&1 &
    second=$!
    box=""
    for _ in $(seq 100); do
        box=$(xwininfo -root -tree 2> /dev/null | grep -F '"Corvantine cannot start"' | awk '{print $1}' | head -n1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] && xdotool key --window "$box" Return 2> /dev/null
    for _ in $(seq 50); do kill -0 "$second" 2> /dev/null || break; sleep 0.1; done
    if kill -0 "$second" 2> /dev/null; then kill "$second"; fi
    wait "$second" || true
    kill "$xvfb"; unset DISPLAY
    [ -n "$box" ] || { echo "the second game showed no message window"; cat "$work/box.log"; exit 1; }
    expect "$work/box.log" "another copy of the game is using the data folder $work/d6"
fi
"$exe" --headless --frames 30 --data-dir "$work/d6" > "$work/unlocked.log"
expect "$work/unlocked.log" "Scene loaded: Main"
# Key screens, kept for people to look at without a display.
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    cp "$work/game.png" "$shots/game.png"
    "$exe" --headless --frames 6 --data-dir "$work/d4" --screenshot "$shots/loading.png" > /dev/null
    mkdir -p "$work/d5"
    echo '{"versions": "{\"versions\":[{\"platform\":\"android\",\"buildName\":\"9.0.0\",\"buildNumber\":90,\"isRequiredUpdate\":true}]}"}' > "$work/d5/remote_config.json"
    "$exe" --headless --frames 200 --data-dir "$work/d5" --debug 16 --screenshot "$shots/required-update.png" > "$work/update.log"
    expect "$work/update.log" "Required update"
fi
echo "boot checks passed"
