# shellcheck shell=bash
# Sourced by the measuring scripts: a work folder of their own and an Xvfb of
# their own on $DISP, both gone when the script ends, with the program in $PID
# (if any) stopped first. $NAME prefixes the messages. First it checks for
# Xvfb, xdotool and the script's own $TOOLS, and for the game at $GAME.
#
# The screen is 2560 x 1600 (XVFB_SCREEN names another): large enough for the
# game's window to be resized to 1920 x 1200 with xdotool. The game still opens
# at its own 1280 x 800, which fits.
for tool in Xvfb xdotool ${TOOLS:-}; do
    command -v "$tool" >/dev/null || { echo "$NAME: '$tool' is missing" >&2; exit 2; }
done
[ -x "$GAME" ] || { echo "$NAME: no game at $GAME (build it first)" >&2; exit 2; }

WORK=$(mktemp -d)
XPID=""
PID=""
cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
# Stopped from outside, the script ends (and so cleans up) instead of going on.
trap 'exit 130' INT TERM

if DISPLAY=$DISP xdotool getmouselocation >/dev/null 2>&1; then
    echo "$NAME: $DISP is taken by another X server; choose one with DISPLAY_NO" >&2
    exit 2
fi
Xvfb "$DISP" -screen 0 "${XVFB_SCREEN:-2560x1600x24}" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 1 100); do
    DISPLAY=$DISP xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.05
done
export DISPLAY=$DISP
