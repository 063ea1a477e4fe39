#!/bin/bash
# Full screen and back with F11, on a 1920 x 1080 Xvfb display of our own,
# with a window manager (openbox) or with none: the window covers the display
# with the canvas letterboxed in it, and comes back to its own size and
# place with the canvas whole in it. Pictures of both: <work>/full.png and
# <work>/back.png.
#
# Usage: fullscreen.sh <quorrin> <e2e_screen_pixels> <work folder> <openbox|none>
set -u

GAME=$1
PIXELS=$2
WORK=$3
WM=$4

fail() {
    echo "e2e fullscreen ($WM): FAILED: $*" >&2
    [ -f "$WORK/game.log" ] && { echo "--- game output" >&2; cat "$WORK/game.log" >&2; }
    exit 1
}

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool
[ "$WM" = none ] || need_tools "$WM"

rm -rf "$WORK"
mkdir -p "$WORK/data"
trap stop_all EXIT

own_display 1920x1080x24 "$WORK/xvfb.log" || fail "no display could be started: $(cat "$WORK/xvfb.log")"

if [ "$WM" != none ]; then
    "$WM" >"$WORK/wm.log" 2>&1 &
    WPID=$!
    # Running once it answers for the desktops, before the game's window maps.
    for _ in $(seq 1 100); do
        xdotool get_num_desktops >/dev/null 2>&1 && break
        kill -0 "$WPID" 2>/dev/null || break
        sleep 0.1
    done
    xdotool get_num_desktops >/dev/null 2>&1 ||
        fail "the window manager did not start: $(cat "$WORK/wm.log")"
fi

start_game

# The window's place and size on the display: X Y W H.
geometry() {
    xdotool getwindowgeometry "$WIN" | awk '/Position:/ {split($2, p, ",")}
        /Geometry:/ {split($2, g, "x")} END {print p[1], p[2], g[1], g[2]}'
}
# The menu as the eye finds it in a canvas drawn at X Y with scale S: the
# plates of its first and last buttons are bright, the place of the board's
# menu button dark (the title has no plate where the last button is).
menu_at() {  # menu_at X Y S
    local v plate last button
    v=$("$PIXELS" $(awk -v x="$1" -v y="$2" -v s="$3" 'BEGIN {
        printf "%d %d %d %d %d %d", x + 520 * s, y + 275 * s, x + 520 * s, y + 660 * s,
            x + 1184 * s, y + 700 * s}')) || return 1
    read -r plate last button <<<"$v"
    [ "$plate" -gt 180 ] && [ "$last" -gt 180 ] && [ "$button" -lt 150 ]
}
await() {  # await <what> <seconds> <check...>
    local what=$1 secs=$2
    shift 2
    for _ in $(seq 1 $((secs * 5))); do
        "$@" && return 0
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.2
    done
    "$PIXELS" --save "$WORK/failed.png" >/dev/null 2>&1
    fail "no $what after ${secs}s: the window is at $(geometry) (last picture: $WORK/failed.png)"
}
window_is() {  # window_is W H
    read -r _ _ w h <<<"$(geometry)"
    [ "$w" = "$1" ] && [ "$h" = "$2" ]
}
menu_in_window() {
    read -r x y w h <<<"$(geometry)"
    [ "$w" = 1280 ] && [ "$h" = 800 ] && menu_at "$x" "$y" 1
}

sleep 3
await "main menu in the window" 20 menu_in_window
read -r X0 Y0 _ _ <<<"$(geometry)"

xdotool windowactivate --sync "$WIN" 2>/dev/null || xdotool windowfocus --sync "$WIN" 2>/dev/null
xdotool key --window "$WIN" F11
await "a window over the whole display" 20 window_is 1920 1080
# 1280 x 800 in 1920 x 1080: scale 1.35, bars of 96 px left and right.
await "the menu letterboxed on the whole display" 20 menu_at 96 0 1.35
"$PIXELS" --save "$WORK/full.png" >/dev/null 2>&1

xdotool key --window "$WIN" F11
await "the window back at 1280 x 800" 20 window_is 1280 800
await "the menu whole in the window" 20 menu_in_window
window_at() {  # window_at X Y
    read -r x y _ _ <<<"$(geometry)"
    [ "$x $y" = "$1 $2" ]
}
await "the window back at $X0,$Y0" 20 window_at "$X0" "$Y0"
"$PIXELS" --save "$WORK/back.png" >/dev/null 2>&1
exit 0
