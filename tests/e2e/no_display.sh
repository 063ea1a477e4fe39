#!/bin/bash
# The real program started where there is no display: with DISPLAY and
# WAYLAND_DISPLAY unset, and with DISPLAY naming a server that is not there.
# Each time it must say so in one line and exit with a failure at once,
# never run on in an invisible window.
#
# Usage: no_display.sh <quorrin> <work folder>
set -u

GAME=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK/data"

fail() {
    echo "no display: FAILED: $*" >&2
    [ -f "$WORK/game.log" ] && { echo "--- game output" >&2; cat "$WORK/game.log" >&2; }
    exit 1
}

# A display number nobody serves.
FREE=""
for n in $(seq 900 999); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { FREE=$n; break; }
done
[ -n "$FREE" ] || fail "no unused display number"

# A desktop session's own folder, as a player's login has one.
mkdir -p "$WORK/runtime"
chmod 700 "$WORK/runtime"
for display in "" ":$FREE"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${display:+DISPLAY=$display} \
        XDG_RUNTIME_DIR="$WORK/runtime" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
        timeout 20 "$GAME" >"$WORK/game.log" 2>&1
    rc=$?
    what="DISPLAY='$display'"
    [ $rc -ne 124 ] || fail "$what: still running after 20 s"
    [ $rc -ne 0 ] || fail "$what: exit code 0"
    [ "$(wc -l <"$WORK/game.log")" -eq 1 ] || fail "$what: not one line"
    grep -q "no display" "$WORK/game.log" || fail "$what: the line does not say there is no display"
    echo "no display ($what): exit $rc: $(cat "$WORK/game.log")"
done
