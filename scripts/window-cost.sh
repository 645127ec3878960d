#!/usr/bin/env bash
# Process CPU of the game idling in a real window, per scene, against a bare SDL loop in the same
# kind of window (polls its events, presents its unchanged surface, sleeps to 60 Hz).
#   scripts/window-cost.sh [SECONDS] [WxH] [ROUNDS]     (default 10 s a scene, 540x960, 1 round)
# Each round measures the bare loop and then every scene; with several rounds each scene's line is
# the median, and its ratio the median of its ratios to the bare loop of the same round (a shared
# machine's load moves both). Runs on $DISPLAY, or starts its own Xvfb. Slow (about a minute a
# round), so not part of the suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
size=${2:-540x960}
rounds=${3:-1}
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

# % of a core process $1 used over $seconds, after $2 seconds to settle: its threads' time on a
# CPU, in nanoseconds (a clock tick is 0.05% of a core over 20 s, as much as the bare loop's cost).
cpu() {
    sleep "$2"
    local a b
    a=$(oncpu "$1") || { echo "exited"; return; }
    sleep "$seconds"
    b=$(oncpu "$1") || { echo "exited"; return; }
    python3 -c "print(round(($b - $a) / 1e7 / $seconds, 3))"
}
oncpu() {
    [ -d "/proc/$1/task" ] || return 1
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {print t + 0}'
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

# Each scene on fresh data, as a new player finds it; the cafe's first visit pans, then its talk opens.
scenes=("title:Game:4" "district:Harlem:6" "apartment:HarlemApartment:6" "cafe, dialogue open:UptownCafe:12"
    "wardrobe:DressUp:6")
for round in $(seq "$rounds"); do
    echo "bare $(run bare 2 "$work/bare" "$size")" >"$work/round$round"
    for entry in "${scenes[@]}"; do
        IFS=: read -r label scene settle <<<"$entry"
        rm -rf "$work/data-$scene" && mkdir -p "$work/data-$scene"
        echo "$scene $(run "$scene" "$settle" "$game" --scene "$scene" --data-dir "$work/data-$scene" --window "$size")" \
            >>"$work/round$round"
    done
done

median() { python3 -c "import statistics, sys; v = [float(x) for x in sys.argv[1:]]; print(round(statistics.median(v), 3) if v else '-')" "$@"; }
# The values of key $1 over the rounds ("exited" left out), or their ratios to that round's bare.
values() { for r in $(seq "$rounds"); do awk -v k="$1" '$1 == k && $2 != "exited" {print $2}' "$work/round$r"; done; }
ratios() {
    for r in $(seq "$rounds"); do
        awk -v k="$1" '$1 == "bare" {b = $2} $1 == k && $2 != "exited" && b > 0 {print $2 / b}' "$work/round$r"
    done
}
printf '%-28s %8s %8s\n' "window $size, $rounds round(s)" "core_%" "x_bare"
printf '%-28s %8s %8s\n' "bare SDL loop" "$(median $(values bare))" "1"
for entry in "${scenes[@]}"; do
    IFS=: read -r label scene settle <<<"$entry"
    pct=$(median $(values "$scene"))
    [ "$pct" = - ] && pct=exited
    printf '%-28s %8s %8s\n' "$label" "$pct" "$(median $(ratios "$scene"))"
done
