#!/usr/bin/env bash
# Fails on any #include that points up the layers: app -> content -> game -> platform, and
# inside platform: engine <- store <- sdk <- framework <- window (packages keep their state in the saved profile). The build
# itself refuses such an include (each layer compiles against its own include root); this is the readable second check,
# run by scripts/test.sh and CI.
#   scripts/check-layers.sh          checks src/
set -euo pipefail
cd "$(dirname "$0")/.."

game='match|combat|progression|presentation|services'
# folder of the including file -> include prefixes it must not use
rule() {
    case "$1" in
        src/platform/engine/*)    echo "platform/(store|sdk|framework|window)/|($game|content|app)/" ;;
        src/platform/store/*)     echo "platform/(sdk|framework|window)/|($game|content|app)/" ;;
        src/platform/sdk/*)       echo "platform/(framework|window)/|($game|content|app)/" ;;
        src/platform/framework/*) echo "platform/window/|($game|content|app)/" ;;
        src/platform/window/*)    echo "($game|content|app)/" ;;
        src/match/* | src/combat/* | src/progression/* | src/presentation/* | src/services/*)
                                  echo "platform/window/|(content|app)/" ;;
        src/content/*)            echo "platform/window/|app/" ;;
        *)                        echo "" ;;
    esac
}

bad=0
while IFS= read -r -d '' f; do
    forbidden=$(rule "$f")
    [ -n "$forbidden" ] || continue
    while IFS=: read -r line inc; do
        inc=${inc#*\"}
        inc=${inc%%\"*}
        if [[ "$inc" =~ ^($forbidden) ]]; then
            echo "$f:$line: includes \"$inc\", a layer above it" >&2
            bad=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f" || true)
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ $bad -ne 0 ]; then
    echo "layers: upward includes found (see above); move the need behind a hook in platform/framework/GameHooks.h or down a layer" >&2
    exit 1
fi
echo "layers: every include points down"
