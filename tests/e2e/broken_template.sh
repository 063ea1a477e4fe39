#!/bin/bash
# The real program with a damaged screen template: a number beyond a double's
# range in the title screen. Start-up must stop with one message naming the
# file, and an ordinary exit code, never an abort.
#
# Usage: broken_template.sh <quorrin> <built asset folder> <work folder>
set -u

GAME=$1
ASSETS=$2
WORK=$3

fail() {
    echo "broken template: FAILED: $*" >&2
    [ -f "$WORK/game.log" ] && { echo "--- game output" >&2; cat "$WORK/game.log" >&2; }
    exit 1
}

# The game finds its data beside the executable: a copy of it beside the
# generated art and a broken copy of the templates.
rm -rf "$WORK"
mkdir -p "$WORK/game/assets" "$WORK/data"
cp "$GAME" "$WORK/game/quorrin"
for part in "$ASSETS"/*; do
    [ "$(basename "$part")" = screens ] || ln -s "$part" "$WORK/game/assets/"
done
cp -r "$ASSETS/screens" "$WORK/game/assets/screens"
TITLE="$WORK/game/assets/screens/title.json"
sed -i '0,/"full_rect": true/s//"full_rect": true, "radius": 1e400/' "$TITLE"
grep -q 1e400 "$TITLE" || fail "could not break the title template"

# The player's error is what is counted here. A sanitized build names the
# frames of what it reports (its leak suppressions name the libraries'
# functions), so it needs its symbolizer; a missing one says so in a line the
# count leaves out.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
    timeout 60 "$WORK/game/quorrin" >"$WORK/game.log" 2>&1
rc=$?
[ $rc -eq 1 ] || fail "exit code $rc, not 1"
# The offscreen driver and a sanitizer runtime add notes of their own
# ("==PID==WARNING: ..."); everything else is the error.
grep -v -e "video driver 'offscreen'" -e '^==[0-9]*==WARNING: ' "$WORK/game.log" >"$WORK/error.log"
[ "$(wc -l <"$WORK/error.log")" -eq 1 ] || fail "not one line"
grep -q "title.json: .*1e400" "$WORK/error.log" || fail "the message does not name the file and the number"
echo "broken template: stopped with: $(cat "$WORK/error.log")"
