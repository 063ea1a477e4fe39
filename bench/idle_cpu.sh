#!/bin/bash
# Measures how much of a core an idle program uses: it starts the program under
# an Xvfb of our own, lets it settle, then reads its threads' run time
# (/proc/<pid>/task/*/schedstat, nanoseconds) over a span. The one figure of
# bench/measure.sh asked for alone, in any setting:
#
#   bench/idle_cpu.sh build/quorrin_demo                     # 20 s on :99
#   SECONDS_IDLE=60 SETTLE=8 DISPLAY_NO=:57 bench/idle_cpu.sh build/quorrin
#   SAVE="musicEnabled=false difficulty=3" BOARD=1 SIZE=1920x1200 bench/idle_cpu.sh build/quorrin
#   SDL_RENDER_DRIVER=opengl BOARD=1 bench/idle_cpu.sh build/quorrin
#
# The program gets a fresh data folder, so the player's own save is untouched;
# SAVE gives the settings of the save written into it (KEY=VALUE as
# save_file.sh takes them: musicEnabled=false, difficulty=1 Hard, 2 Medium,
# 3 Easy). After SETTLE s, BOARD=1 presses Enter (Start, in the game's menu)
# and waits 4 s for the deal; SIZE resizes the window before the span. The
# environment is handed to the program. Exit status 0 when the figure is under
# 1 % of a core.
set -eu

GAME=${1:?usage: idle_cpu.sh PROGRAM [ARGS...]}
GAME=$(command -v "$GAME" || echo "$GAME")
shift
span=${SECONDS_IDLE:-20}
settle=${SETTLE:-6}
DISP=${DISPLAY_NO:-:99}

NAME=idle_cpu
here=$(dirname "$0")
# shellcheck source=bench/own_xvfb.sh
. "$here/own_xvfb.sh"
# shellcheck source=bench/save_file.sh
. "$here/save_file.sh"

# shellcheck disable=SC2086
write_save "$WORK/data" ${SAVE:-}
XDG_DATA_HOME=$WORK/data HOME=$WORK/data "$GAME" "$@" >"$WORK/out.log" 2>&1 &
PID=$!
sleep "$settle"
if ! kill -0 "$PID" 2>/dev/null; then
    echo "idle_cpu: $GAME ended during start-up:" >&2
    cat "$WORK/out.log" >&2
    exit 2
fi
win=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)
if [ "${BOARD:-0}" = 1 ] && [ -n "$win" ]; then
    xdotool mousemove --window "$win" 20 790 key --window "$win" Return
    sleep 4
fi
if [ -n "${SIZE:-}" ] && [ -n "$win" ]; then
    xdotool windowmove "$win" 0 0 windowsize "$win" "${SIZE%x*}" "${SIZE#*x}"
    xdotool mousemove --window "$win" 5 $((${SIZE#*x} - 5))
    sleep 2
fi

run_ns() { cat /proc/"$PID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
before=$(run_ns)
sleep "$span"
after=$(run_ns)

awk -v a="$before" -v b="$after" -v s="$span" -v p="$GAME" 'BEGIN {
    pct = (b - a) / 1e7 / s
    printf "idle CPU of %s: %.3f %% of a core (%.1f ms of run time in %d s)\n", p, pct, (b - a) / 1e6, s
    exit pct < 1 ? 0 : 1
}'
