#!/bin/sh
# Measures how much of a core an idle program uses: it starts the program under
# an X server (Xvfb, started here unless one already answers on the display),
# lets it settle, then reads utime + stime from /proc/<pid>/stat over a span.
#
#   bench/idle_cpu.sh build/quorrin_demo            # 20 s on :99
#   SECONDS_IDLE=60 SETTLE=8 DISPLAY_NO=:57 bench/idle_cpu.sh build/quorrin
#
# The program gets a fresh data folder, so the player's own save is untouched.
# Exit status 0 when the figure is under 1 % of a core.
set -eu

prog=${1:?usage: idle_cpu.sh PROGRAM [ARGS...]}
shift
span=${SECONDS_IDLE:-20}
settle=${SETTLE:-6}
display=${DISPLAY_NO:-:99}

xvfb_pid=""
data=$(mktemp -d)
cleanup() {
    [ -n "${prog_pid:-}" ] && kill "$prog_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT INT TERM

if ! DISPLAY=$display xdpyinfo >/dev/null 2>&1 && ! DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
fi

DISPLAY=$display XDG_DATA_HOME=$data "$prog" "$@" >"$data/out.log" 2>&1 &
prog_pid=$!
sleep "$settle"
if ! kill -0 "$prog_pid" 2>/dev/null; then
    echo "idle_cpu: $prog ended during start-up:" >&2
    cat "$data/out.log" >&2
    exit 2
fi

# Fields 14 and 15 after the command name in parentheses, in clock ticks.
cpu_ticks() { sed 's/^.*) //' "/proc/$prog_pid/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
sleep "$span"
after=$(cpu_ticks)

awk -v d=$((after - before)) -v hz="$hz" -v s="$span" -v p="$prog" 'BEGIN {
    pct = d / hz / s * 100
    printf "idle CPU of %s: %.2f %% of a core (%d ticks of 1/%d s in %d s)\n", p, pct, d, hz, s
    exit pct < 1 ? 0 : 1
}'
