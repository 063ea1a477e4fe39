#!/bin/bash
# The generator writes the same bytes on every run: run it again, on two
# threads where the build ran one a core, and compare every file it writes
# with the build's own.
#
# Usage: same_bytes.sh <quorrin_assetgen> <built asset folder> <work folder>
set -u

GEN=$1
ASSETS=$2
WORK=$3

rm -rf "$WORK"
mkdir -p "$WORK/assets" "$WORK/screens"
QUORRIN_JOBS=2 "$GEN" "$WORK/assets" "$WORK/screens" >"$WORK/gen.log" 2>&1 ||
    { echo "same bytes: FAILED: the generator failed: $(tail -5 "$WORK/gen.log")" >&2; exit 1; }
(cd "$WORK/assets" && find . -type f | sort | xargs sha256sum) >"$WORK/again.sum"
(cd "$ASSETS" && sha256sum $(cut -c67- "$WORK/again.sum")) >"$WORK/built.sum" 2>&1
if ! diff "$WORK/built.sum" "$WORK/again.sum" >"$WORK/diff.log"; then
    echo "same bytes: FAILED: files differ between two runs:" >&2
    grep '^>' "$WORK/diff.log" | cut -c69- >&2
    exit 1
fi
echo "same bytes: $(wc -l <"$WORK/again.sum") files the same on a second run"
