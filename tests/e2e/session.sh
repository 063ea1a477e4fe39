# Sourced by the end-to-end scripts.
#
# need_tools <program> ...: the script fails (its own fail) on one that is
# missing.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "'$tool' is missing (see deps/test-packages.txt)"
    done
}

# stop_all stops the game, the window manager and the display the script
# started (GPID, WPID, XPID); the scripts run it on exit, however they end.
XPID=""
WPID=""
GPID=""
stop_all() {
    local pid
    for pid in "$GPID" "$WPID" "$XPID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
}

# own_display <WxHxD> <log> starts an Xvfb display of our own, sets XPID and
# exports DISPLAY. The first number whose server starts and answers is ours
# (another test may take a number between our look and our start).
own_display() {
    local n found=""
    for n in $(seq 171 240); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "$1" -nolisten tcp >"$2" 2>&1 &
        XPID=$!
        for _ in $(seq 1 100); do
            kill -0 "$XPID" 2>/dev/null || break
            DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && found=$n && break
            sleep 0.1
        done
        # A server that answers while ours is gone is someone else's.
        sleep 0.3
        kill -0 "$XPID" 2>/dev/null || found=""
        [ -n "$found" ] && break
        kill "$XPID" 2>/dev/null
        wait "$XPID" 2>/dev/null
        XPID=""
    done
    [ -n "$found" ] || return 1
    export DISPLAY=":$found"
}

# start_game runs $GAME with its data in $WORK/data and its output in
# $WORK/game.log, sets GPID, and WIN once its window is there (the script's
# fail says why when it is not).
start_game() {
    export XDG_DATA_HOME="$WORK/data"
    export SDL_AUDIODRIVER=dummy
    "$GAME" >"$WORK/game.log" 2>&1 &
    GPID=$!
    WIN=""
    for _ in $(seq 1 200); do
        # By its process: under a UTF-8 locale the title is a UTF8_STRING, which
        # xdotool's --name does not read.
        WIN=$(xdotool search --pid "$GPID" 2>/dev/null | head -1)
        [ -n "$WIN" ] && break
        kill -0 "$GPID" 2>/dev/null || fail "the game ended before its window opened"
        sleep 0.1
    done
    [ -n "$WIN" ] || fail "no game window"
}
