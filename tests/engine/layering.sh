#!/usr/bin/env bash
# The source tree's layers, as its includes show them. Inside engine/ each
# folder includes only itself and the folders beneath it; engine/ includes
# nothing of the game; and only engine/ includes SDL, among the game's folders.
set -euo pipefail
cd "${1:?usage: layering.sh <source folder>}"

# What each engine folder may include besides itself.
declare -A allowed=(
    [app]="scene input draw sound platform"
    [scene]="draw sound platform"
    [input]="scene draw sound platform"
    [draw]="platform"
    [sound]="platform"
    [platform]=""
)
status=0
for layer in "${!allowed[@]}"; do
    while IFS=: read -r file line used; do
        other=${used#*engine/}
        other=${other%%/*}
        [ "$other" = "$layer" ] && continue
        case " ${allowed[$layer]} " in *" $other "*) continue ;; esac
        echo "$file:$line: engine/$layer includes engine/$other, which lies above it"
        status=1
    done < <(grep -rnoE '#include "engine/[a-z_]+/' "engine/$layer" || true)
done
for found in $(ls engine); do
    [ -d "engine/$found" ] && [ -z "${allowed[$found]+set}" ] &&
        { echo "engine/$found is a folder the layers do not name"; status=1; }
done
if grep -rnE '#include "(match|persistence|shell|gallery|settings)/' engine; then
    echo "engine/ includes the game above"
    status=1
fi
if grep -rnE '#include <SDL' match persistence shell gallery settings; then
    echo "the game includes SDL, which only engine/ may"
    status=1
fi
exit $status
