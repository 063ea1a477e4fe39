#!/bin/bash
# Start-up, memory and CPU of the real game, side by side in one run with a
# small peer (Debian's lmemory, a GTK pairs game), both under the same X server
# (an Xvfb of our own). Runs alternate between the two; each figure is the
# median of the runs, and the time figures are compared as ratios to the peer's,
# never as absolute limits.
#
#   bench/measure.sh [GAME]                  # build/quorrin, 3 runs each, on :219
#   RUNS=5 DISPLAY_NO=:57 SPAN=20 bench/measure.sh build/quorrin
#   START_ONLY=1 RUNS=21 bench/measure.sh     # start-up alone, many runs quickly
#
# Per run of the game: start → window mapped (the window is on screen) and
# → first frame drawn (the window shows a picture; the game also writes the
# moment of its first present to the file in QUORRIN_FIRST_FRAME_MARK), CPU
# during the 3.5 s title, RSS and threads 10 s after start (in the menu), idle
# CPU in the menu and on an untouched board (a game started with Enter, left
# alone while its counters tick), then every screen visited with xdotool (the
# credits, the settings, a gallery page and its viewer, the pause menu) and the
# peak RSS. The game runs with a fresh data folder in which all the gallery's
# pictures are unlocked, so that the viewer opens. Needs Xvfb, xdotool, xwd
# and ImageMagick's convert. The first picture is watched for by
# build/bench/quorrin_window_drawn when it is built (DRAWN names another).
set -u

GAME=${1:-build/quorrin}
PEER=${PEER:-/usr/games/lmemory}
RUNS=${RUNS:-3}
SPAN=${SPAN:-10}
START_ONLY=${START_ONLY:-0}
DISP=${DISPLAY_NO:-:219}

HAVE_PEER=1
[ -x "$PEER" ] || { echo "measure: no $PEER (apt-get install lmemory): the game alone" >&2; HAVE_PEER=0; }

NAME=measure
TOOLS="xwd convert"
# shellcheck source=bench/own_xvfb.sh
. "$(dirname "$0")/own_xvfb.sh"

now_ms() { date +%s%3N; }
ticks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
HZ=$(getconf CLK_TCK)
cpu_pct() {  # cpu_pct <ticks> <ms>
    awk -v t="$1" -v ms="$2" -v hz="$HZ" 'BEGIN { printf "%.2f", t / hz / (ms / 1000) * 100 }'
}
# The idle figures come from the run time of the program's threads in
# nanoseconds (/proc/PID/task/*/schedstat): the clock ticks of /proc/PID/stat
# (1/100 s) are as coarse as the goals over a span of 20 s. No thread comes or
# goes while the program idles; the title's figure, over which the sound
# device's worker may end, stays with the ticks, which count ended threads too.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
main_ns() { awk '{ printf "%.0f", $1 }' "/proc/$1/task/$1/schedstat" 2>/dev/null; }
ns_pct() {  # ns_pct <ns> <ms>
    awk -v n="$1" -v ms="$2" 'BEGIN { printf "%.3f", n / 1e6 / ms * 100 }'
}
# Idle CPU over SPAN seconds: the whole program as <figure>, and for the game
# its main thread and its other threads (the sound's) as <figure>_main and
# <figure>_rest.
idle_cpu() {  # idle_cpu <program> <figure>
    local a am b bm
    a=$(run_ns "$PID") am=$(main_ns "$PID")
    sleep "$SPAN"
    b=$(run_ns "$PID") bm=$(main_ns "$PID")
    record "$1" "$2" "$(ns_pct "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.0f", b - a }')" $((SPAN * 1000)))"
    [ "$1" = game ] || return 0
    record game "$2_main" "$(ns_pct "$(awk -v a="$am" -v b="$bm" 'BEGIN { printf "%.0f", b - a }')" $((SPAN * 1000)))"
    record game "$2_rest" "$(ns_pct "$(awk -v a="$a" -v b="$b" -v am="$am" -v bm="$bm" 'BEGIN { printf "%.0f", (b - a) - (bm - am) }')" $((SPAN * 1000)))"
}
mem_mb() {  # mem_mb <pid> VmRSS|VmHWM
    awk -v k="$2:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}
# A window shows a picture once it holds more than a few colours. The small
# watcher built beside the benchmarks looks at the window's centre every
# millisecond; without it the whole window is grabbed, which takes longer for
# a large window than for a small one, so the larger is seen later.
DRAWN=${DRAWN:-$(dirname "$GAME")/bench/quorrin_window_drawn}
drawn() { [ "$(xwd -id "$1" -silent 2>/dev/null | convert xwd:- -format %k info: 2>/dev/null || echo 0)" -gt 8 ]; }
record() { echo "$3" >>"$WORK/$1.$2"; }  # record <program> <figure> <value>
sleep_until() {  # sleep_until <ms since the epoch>
    local left=$(($1 - $(now_ms)))
    [ "$left" -gt 0 ] && sleep "$(awk -v l="$left" 'BEGIN { print l / 1000 }')"
}

# A fresh data folder, the gallery unlocked.
fresh_data() {
    local d=$WORK/data-$1
    rm -rf "$d"
    mkdir -p "$d/quorrin"
    local nine='[true,true,true,true,true,true,true,true,true]'
    local seven='[true,true,true,true,true,true,true]'
    cat >"$d/quorrin/quorrin_v1.save" <<EOF
{
  "bankScore": 0,
  "layout": 1,
  "cardBackChoice": 3,
  "cardFaceChoice": 2,
  "soundEnabled": true,
  "musicEnabled": true,
  "animationsEnabled": true,
  "animationsWasEnabled": true,
  "difficulty": 2,
  "g1": $nine,
  "g2": $nine,
  "g3": $nine,
  "g4": $seven
}
EOF
    echo "$d"
}

# One run: start, window, first frame, figures at 10 s, idle. For the game
# also the title, the board and every screen.
run_one() {  # run_one game|peer <run number>
    local who=$1 n=$2 prog win="" t0 tmap tdraw mark=""
    [ "$who" = game ] && prog=$GAME || prog=$PEER
    local data
    data=$(fresh_data "$n")
    rm -f "$WORK/mark"
    t0=$(now_ms)
    XDG_DATA_HOME=$data HOME=$data QUORRIN_FIRST_FRAME_MARK=$WORK/mark "$prog" >"$WORK/$who.log" 2>&1 &
    PID=$!
    for _ in $(seq 1 2000); do
        win=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)
        [ -n "$win" ] && break
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.002
    done
    tmap=$(now_ms)
    if [ -z "$win" ]; then
        echo "measure: $prog opened no window:" >&2
        cat "$WORK/$who.log" >&2
        exit 1
    fi
    local seen
    if [ -x "$DRAWN" ] && seen=$("$DRAWN" "$win" "$t0" 5000); then
        tdraw=$((t0 + seen))
    else
        for _ in $(seq 1 500); do
            drawn "$win" && break
            sleep 0.005
        done
        tdraw=$(now_ms)
    fi
    record "$who" window $((tmap - t0))
    record "$who" drawn $((tdraw - t0))
    if [ "$who" = game ] && [ "$START_ONLY" = 1 ]; then
        for _ in $(seq 1 500); do
            [ -s "$WORK/mark" ] && break
            sleep 0.002
        done
        record game mark $(($(cat "$WORK/mark") / 1000000 - t0))
    fi
    if [ "$START_ONLY" = 1 ]; then
        kill "$PID" 2>/dev/null
        wait "$PID" 2>/dev/null
        PID=""
        # Both programs start on a quiet X server: one just ended leaves it
        # busy for a while, which slows whatever starts next.
        sleep 2
        return
    fi
    if [ "$who" = game ]; then
        for _ in $(seq 1 500); do
            [ -s "$WORK/mark" ] && break
            sleep 0.002
        done
        local first c0 c1
        first=$(($(cat "$WORK/mark") / 1000000))
        c0=$(ticks "$PID")
        record game mark $((first - t0))
        sleep_until $((first + 3500))
        c1=$(ticks "$PID")
        record game title "$(cpu_pct $((c1 - c0)) 3500)"
    fi
    sleep_until $((t0 + 10000))
    record "$who" rss "$(mem_mb "$PID" VmRSS)"
    record "$who" threads "$(ls "/proc/$PID/task" | wc -l)"
    idle_cpu "$who" menu
    if [ "$who" = game ]; then
        xdotool mousemove --window "$win" 20 790
        xdotool key --window "$win" Return  # Start
        sleep 4                               # the deal lands
        idle_cpu game board
        visit_screens "$win"
        record game peak "$(mem_mb "$PID" VmHWM)"
    fi
    kill "$PID" 2>/dev/null
    wait "$PID" 2>/dev/null
    PID=""
}

visit_screens() {  # every screen once: pause menu, credits, settings, gallery, viewer
    local w=$1
    click() { xdotool mousemove --window "$w" "$1" "$2" click 1; sleep "${3:-0.8}"; }
    xdotool key --window "$w" Escape  # the pause menu
    sleep 1
    click 640 660 # Credits
    click 1184 728
    click 1184 728
    click 1184 728 # closed: the menu again
    click 640 568 1.5 # Settings
    xdotool key --window "$w" Escape
    sleep 1
    click 640 476 1.5 # Gallery
    for page in 180 480 800 1100; do
        click "$page" 421 1.5 # a page
        click 128 239 1.5     # its first picture, in the viewer
        xdotool key --window "$w" Escape
        sleep 0.8
        xdotool key --window "$w" Escape
        sleep 0.8
    done
    xdotool key --window "$w" Escape
    sleep 1
}

median() {  # median <file>
    [ -s "$1" ] || { echo "-"; return; }
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for n in $(seq 1 "$RUNS"); do
    echo "measure: run $n of $RUNS" >&2
    [ "$HAVE_PEER" = 1 ] && run_one peer "$n"
    run_one game "$n"
done

fig() { median "$WORK/$1.$2"; }
ratio() {  # ratio <game figure> <peer figure>
    awk -v g="$1" -v p="$2" 'BEGIN { if (p == "-" || p + 0 == 0) print "-"; else printf "%.2fx", g / p }'
}
row() {  # row <label> <peer> <game> <ratio or -> <goal>
    printf "| %-42s | %9s | %9s | %7s | %-16s |\n" "$1" "$2" "$3" "$4" "$5"
}

echo
echo "Quorrin ($GAME) and $(basename "$PEER") under Xvfb $DISP, median of $RUNS runs each, interleaved"
echo
row "" "$(basename "$PEER")" "Quorrin" "ratio" "goal"
row "------------------------------------------" "---------" "---------" "-------" "----------------"
pw=$(fig peer window) gw=$(fig game window)
row "start -> window mapped (ms)" "$pw" "$gw" "$(ratio "$gw" "$pw")" "<= 1.1x peer"
pd=$(fig peer drawn) gd=$(fig game drawn)
row "start -> first frame drawn (ms)" "$pd" "$gd" "$(ratio "$gd" "$pd")" "<= 1.5x peer"
gm=$(fig game mark)
row "  the game's own mark of its first present" "-" "$gm" "$(ratio "$gm" "$pd")" ""
row "RSS at 10 s, in the menu (MB)" "$(fig peer rss)" "$(fig game rss)" "-" "<= 48 MB"
row "peak RSS after visiting every screen (MB)" "-" "$(fig game peak)" "-" "<= 64 MB"
row "threads" "$(fig peer threads)" "$(fig game threads)" "-" "<= 3"
row "CPU, idle main menu (% of a core)" "$(fig peer menu)" "$(fig game menu)" "-" "<= 0.05 %"
row "  the game's main thread" "-" "$(fig game menu_main)" "-" ""
row "  its other threads (the sound's)" "-" "$(fig game menu_rest)" "-" ""
row "CPU, untouched board (% of a core)" "-" "$(fig game board)" "-" "<= 0.2 %"
row "  the game's main thread" "-" "$(fig game board_main)" "-" ""
row "  its other threads (the sound's)" "-" "$(fig game board_rest)" "-" ""
row "CPU during the 3.5 s title (% of a core)" "-" "$(fig game title)" "-" "<= 20 %"
echo
echo "The heaviest frames are measured by the benchmarks: build/bench/quorrin_bench --benchmark_filter=Game"
