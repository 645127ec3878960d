#!/usr/bin/env bash
# Fails, naming the file and the line, when a module includes what its layer may not:
# the engine knows nothing of the kits or the game, the kits nothing of the game, and SDL stays
# inside the backend folders. Lower layers never include upper ones.
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 2
status=0
# rule: folder, pattern of a forbidden include, why
check() {
  local dir=$1 pattern=$2 why=$3 hits
  [ -d "$dir" ] || return 0
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$dir" | grep -vE "$EXEMPT" || true)
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s|\$|   <- $why|" >&2
    status=1
  fi
}
EXEMPT='^$'
check engine '"(game|kits)/' "the engine may not include the game or the kits"
check kits '"game/' "the kits may not include the game"
EXEMPT='^engine/[a-z]+/backend/'
check engine '<SDL' "SDL belongs in a backend folder"
check kits '<SDL' "SDL belongs in an engine backend folder"
check game '<SDL' "SDL belongs in an engine backend folder"
EXEMPT='^$'
check game/core '"game/(gameplay|scenes|ui)/' "the core may not include gameplay, scenes or screens"
check game/gameplay '"game/scenes/' "gameplay may not include the scene builders"
# Inside the gameplay: contexts use services, services use components, never the other way.
check game/gameplay/services '"game/gameplay/contexts/' "a service or screen asks its scene through an interface, not its context"
check game/gameplay/components '"game/gameplay/(contexts|services)/' "a component asks through an interface or an event, not a service or context"
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
