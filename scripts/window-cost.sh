#!/usr/bin/env bash
# Process CPU of the game idling in a real window, per scene, against a bare SDL loop in the same
# kind of window (polls its events, presents its unchanged surface, sleeps to 60 Hz).
#   scripts/window-cost.sh [SECONDS] [WxH]     (default 10 s a scene, 540x960)
# Runs on $DISPLAY, or starts its own Xvfb. Slow (about a minute), so not part of the suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
size=${2:-540x960}
game="$root/build/corvantine"
[ -x "$game" ] || { echo "build the game first (scripts/build.sh)" >&2; exit 2; }
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb" >&2; exit 2; }
    w=${size%x*} h=${size#*x}
    Xvfb -displayfd 3 -screen 0 "$((w > 1180 ? w + 100 : 1280))x$((h > 1020 ? h + 80 : 1100))x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The floor: a window of the same size that draws nothing.
cat >"$work/bare.c" <<'C'
#include <SDL.h>
int main(int argc, char** argv) {
    int w = 540, h = 960;
    if (argc > 1) SDL_sscanf(argv[1], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (!window || !SDL_GetWindowSurface(window)) return 1;
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_UpdateWindowSurface(window);
        const double spent = (double)(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        if (spent < 1.0 / 60) SDL_Delay((Uint32)((1.0 / 60 - spent) * 1000));
    }
}
C
cc -O2 -o "$work/bare" "$work/bare.c" $(sdl2-config --cflags --libs)

# % of a core process $1 used over $seconds, after $2 seconds to settle.
cpu() {
    sleep "$2"
    local a b
    a=$(awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null) || { echo "exited"; return; }
    sleep "$seconds"
    b=$(awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null) || { echo "exited"; return; }
    python3 -c "print(round(100*($b-$a)/$(getconf CLK_TCK)/$seconds, 3))"
}

run() {  # name, settle seconds, command...
    local name=$1 settle=$2
    shift 2
    "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    local pct
    pct=$(cpu "$pid" "$settle")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$pct"
}

bare=$(run bare 2 "$work/bare" "$size")
printf '%-28s %8s %8s\n' "window $size" "core_%" "x_bare"
printf '%-28s %8s %8s\n' "bare SDL loop" "$bare" "1"
# Each scene on fresh data, as a new player finds it; the cafe's first visit pans, then its talk opens.
for entry in "title:Game:4" "district:Harlem:6" "apartment:HarlemApartment:6" "cafe, dialogue open:UptownCafe:12" \
    "wardrobe:DressUp:6"; do
    IFS=: read -r label scene settle <<<"$entry"
    mkdir -p "$work/data-$scene"
    pct=$(run "$scene" "$settle" "$game" --scene "$scene" --data-dir "$work/data-$scene" --window "$size")
    ratio=-
    [ "$pct" != exited ] && ratio=$(python3 -c "print(round($pct / $bare, 1) if $bare > 0 else '-')")
    printf '%-28s %8s %8s\n' "$label" "$pct" "$ratio"
done
