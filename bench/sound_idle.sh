#!/bin/bash
# What the game's sound costs in the idle menu on the desktop's sound server:
# the game runs under an Xvfb of our own but plays through the sound server of
# the session it is started from (XDG_RUNTIME_DIR), music going. Per run, over
# SPAN seconds after SETTLE: the game's CPU (its threads' run time,
# /proc/PID/task/*/schedstat), its wake-ups a second (voluntary context
# switches of all its threads), its threads, and the CPU of the sound daemons
# of this user (pipewire, pipewire-pulse, wireplumber, pulseaudio); with pactl,
# also the server's request size and target length for the game's stream. The
# last lines hold the medians, and beside them what decoding the same music
# costs (ogg123 -q -d null, see music_reference.sh) with the goal it sets: at
# most 2.5 times that, + 0.05 points for the open device.
#
#   bench/sound_idle.sh [GAME]                        # build/quorrin, 3 runs, on :225
#   RUNS=5 SDL_AUDIODRIVER=pipewire bench/sound_idle.sh
#
# The environment is passed on to the game, so variants are compared by running
# the script once for each. Without a sound server the game plays through SDL's
# dummy driver, and the daemons' figure is 0. Needs Xvfb and xdotool; ogg123,
# ogginfo and oggenc (vorbis-tools) for the reference.
set -u

GAME=${1:-build/quorrin}
RUNS=${RUNS:-3}
SETTLE=${SETTLE:-12}
SPAN=${SPAN:-20}
DISP=${DISPLAY_NO:-:225}

NAME=sound_idle
here=$(dirname "$0")
# shellcheck source=bench/own_xvfb.sh
. "$here/own_xvfb.sh"
# shellcheck source=bench/save_file.sh
. "$here/save_file.sh"
# shellcheck source=bench/music_reference.sh
. "$here/music_reference.sh"

run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
wakes() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '$1 == "voluntary_ctxt_switches:" { s += $2 } END { printf "%.0f", s }'
}
daemons() {
    local p
    for name in pipewire pipewire-pulse wireplumber pulseaudio; do
        for p in $(pgrep -u "$(id -u)" -x "$name"); do echo "$p"; done
    done
}
daemons_ns() {
    local t=0 p
    for p in $DAEMONS; do t=$((t + $(run_ns "$p"))); done
    echo "$t"
}
stream_attrs() {
    command -v pactl >/dev/null || return 0
    pactl list sink-inputs 2>/dev/null | awk -v pid="$PID" '
        /^Sink Input/ { m = ""; t = ""; mine = 0 }
        /pulse.attr.minreq = / { m = $3 }
        /pulse.attr.tlength = / { t = $3 }
        /application.process.id = / { mine = ($3 == "\"" pid "\"") }
        /^$/ { if (mine) print "minreq " m " tlength " t }
        END { if (mine) print "minreq " m " tlength " t }' | tr -d '"' | head -1
}

: >"$WORK/figures"
: >"$WORK/reference"
MUSIC=$(music_reference "$(dirname "$GAME")/assets" "$WORK")
for n in $(seq 1 "$RUNS"); do
    write_save "$WORK/data-$n" musicEnabled=true
    XDG_DATA_HOME=$WORK/data-$n HOME=$WORK/data-$n "$GAME" >"$WORK/game.log" 2>&1 &
    PID=$!
    sleep "$SETTLE"
    if ! kill -0 "$PID" 2>/dev/null; then
        echo "sound_idle: the game ended:" >&2
        cat "$WORK/game.log" >&2
        exit 1
    fi
    DAEMONS=$(daemons)
    g0=$(run_ns "$PID") w0=$(wakes "$PID") d0=$(daemons_ns)
    sleep "$SPAN"
    g1=$(run_ns "$PID") w1=$(wakes "$PID") d1=$(daemons_ns)
    threads=$(ls /proc/"$PID"/task | wc -l)
    attrs=$(stream_attrs)
    kill "$PID"
    wait "$PID" 2>/dev/null
    PID=""
    awk -v g=$((g1 - g0)) -v w=$((w1 - w0)) -v d=$((d1 - d0)) -v s="$SPAN" -v t="$threads" \
        'BEGIN { printf "%.3f %.1f %d %.3f\n", g / 1e7 / s, w / s, t, d / 1e7 / s }' >>"$WORK/figures"
    read -r g w t d <<<"$(tail -1 "$WORK/figures")"
    [ -n "$MUSIC" ] && decode_cost "$MUSIC" >>"$WORK/reference" && echo >>"$WORK/reference"
    echo "run $n: game $g % of a core, $w wake-ups/s, $t threads, sound daemons $d %${attrs:+ ($attrs)}"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median: game $(cut -d' ' -f1 "$WORK/figures" | median) % of a core," \
    "$(cut -d' ' -f2 "$WORK/figures" | median) wake-ups/s," \
    "$(cut -d' ' -f3 "$WORK/figures" | median) threads," \
    "sound daemons $(cut -d' ' -f4 "$WORK/figures" | median) %"
if [ -s "$WORK/reference" ]; then
    ref=$(grep . "$WORK/reference" | median)
    awk -v r="$ref" -v g="$(cut -d' ' -f1 "$WORK/figures" | median)" 'BEGIN {
        l = 2.5 * r + 0.05
        printf "ogg123 decoding the same music: %.3f %% of a core; the goal for the game: <= %.3f %% %s\n",
            r, l, (g <= l) ? "(met)" : "(missed)" }'
fi
