#!/bin/bash
# Start-up, memory, CPU and weight of the real game, side by side in one run
# with a small peer (Debian's lmemory, a GTK pairs game) and with a reference
# decoder of the game's music (ogg123), all under the same X server (an Xvfb of
# our own). Runs alternate between the programs; each figure is the median of
# the runs. Start-up is judged as a ratio to the peer's, the music as a
# multiple of what decoding it costs, never as absolute times. One table at
# the end gives each figure beside its goal, with ✔ or ✘.
#
#   bench/measure.sh [GAME]                   # build/quorrin, 3 rounds, on :219
#   RUNS=5 DISPLAY_NO=:57 SPAN=20 bench/measure.sh build/quorrin
#   SOAK_SECONDS=60 bench/measure.sh           # a shorter soak
#   SOAK_SECONDS=0 PACKAGE=0 bench/measure.sh  # without the soak and the package
#   START_ONLY=1 RUNS=21 bench/measure.sh      # start-up alone, many runs quickly
#   PARTS="decks gl" RUNS=5 bench/measure.sh   # some rows again: the runs named
#
# One round is, in turn (every game run with a data folder and save of its own,
# see save_file.sh):
#   peer    lmemory: start → window mapped and → first frame drawn, RSS and
#           threads at 10 s, idle CPU over SPAN s.
#   game    music on, Medium: start-up as the peer's, CPU during the 3.5 s
#           title at 1280 × 800, RSS and threads at 10 s (in the menu), the
#           idle menu with music on, then every screen visited with xdotool
#           (the pause menu, the credits, the settings, the gallery's pages and
#           viewer) and the peak RSS.
#   music   ogg123 -q -d null decodes the game's music (music_reference.sh).
#   decks   music off, once per deck (Easy, Medium, Hard): the window resized
#           to 1920 × 1200 as it maps (as a window manager maximises it), the
#           title's CPU there, then back to 1280 × 800; in the Medium run the
#           idle menu with music off; a game started with Enter and left alone
#           while its counters tick, at 1280 × 800 and then resized to
#           1920 × 1200.
#   gl      music off, Medium, SDL_RENDER_DRIVER=opengl (Mesa's llvmpipe
#           here): the untouched board at 1280 × 800.
# After the rounds, once: the title frame's p99 from the benchmarks
# (quorrin_bench, BM_GameTitleFrame), the .deb's size (cpack -G DEB in the
# game's build folder, a Release one) and the RSS growth over a random soak
# (soak.sh, SOAK_SECONDS, 300 by default). PARTS names the parts to run, of
# peer, game, music, decks, gl, bench, package and soak (all by default); the
# rows of the others are left blank.
#
# The idle figures are the threads' run time in nanoseconds
# (/proc/PID/task/*/schedstat), the game's also split into its main thread and
# the others (the sound's). Needs Xvfb, xdotool and lmemory; ogg123, ogginfo
# and oggenc (vorbis-tools) for the music's reference. The first picture is
# watched for by build/bench/quorrin_window_drawn (DRAWN names another); when
# it is not built, xwd and ImageMagick's convert grab the whole window.
set -u

GAME=${1:-build/quorrin}
PEER=${PEER:-/usr/games/lmemory}
RUNS=${RUNS:-3}
SPAN=${SPAN:-10}
START_ONLY=${START_ONLY:-0}
SOAK_SECONDS=${SOAK_SECONDS:-300}
PACKAGE=${PACKAGE:-1}
DISP=${DISPLAY_NO:-:219}
PARTS=${PARTS:-peer game music decks gl bench package soak}
part() { [[ " $PARTS " == *" $1 "* ]]; }  # part <name>: is that part of the run asked for?
BUILD=$(dirname "$GAME")
DRAWN=${DRAWN:-$BUILD/bench/quorrin_window_drawn}
BENCH=${BENCH:-$BUILD/bench/quorrin_bench}
DECKS=("3 Easy" "2 Medium" "1 Hard")  # the save's difficulty, and its name
SMALL=(1280 800)
LARGE=(1920 1200)

HAVE_PEER=1
[ -x "$PEER" ] || { echo "measure: no $PEER (apt-get install lmemory): the game alone" >&2; HAVE_PEER=0; }

NAME=measure
TOOLS=""
[ -x "$DRAWN" ] || TOOLS="xwd convert"  # to see the first picture without the watcher
here=$(dirname "$0")
# shellcheck source=bench/own_xvfb.sh
. "$here/own_xvfb.sh"
# shellcheck source=bench/save_file.sh
. "$here/save_file.sh"
# shellcheck source=bench/music_reference.sh
. "$here/music_reference.sh"

# ---- reading the programs ------------------------------------------------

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
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a - b }'; }
# Idle CPU over SPAN seconds: the whole program as <figure>, and for the game
# its main thread and its other threads (the sound's) as <figure>_main and
# <figure>_rest.
idle_cpu() {  # idle_cpu <program> <figure>
    local a am b bm ms=$((SPAN * 1000))
    a=$(run_ns "$PID") am=$(main_ns "$PID")
    sleep "$SPAN"
    b=$(run_ns "$PID") bm=$(main_ns "$PID")
    record "$1" "$2" "$(ns_pct "$(minus "$b" "$a")" $ms)"
    [ "$1" = game ] || return 0
    record game "$2_main" "$(ns_pct "$(minus "$bm" "$am")" $ms)"
    record game "$2_rest" "$(ns_pct "$(minus "$(minus "$b" "$a")" "$(minus "$bm" "$am")")" $ms)"
}
threads_of() { local t=(/proc/"$1"/task/*); echo "${#t[@]}"; }
mem_mb() {  # mem_mb <pid> VmRSS|VmHWM
    awk -v k="$2:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}
record() { echo "$3" >>"$WORK/$1.$2"; }  # record <program> <figure> <value>
sleep_until() {  # sleep_until <ms since the epoch>
    local left=$(($1 - $(now_ms)))
    [ "$left" -gt 0 ] && sleep "$(awk -v l="$left" 'BEGIN { print l / 1000 }')"
}

# ---- starting, looking at and steering a program -------------------------

# Starts a program with a data folder of its own (its save written from the
# settings given) and waits for its window: sets PID, WIN and T0 (ms) and
# TMAP, the moment the window was seen mapped. Environment settings for the
# program come before the settings of the save, through env.
launch() {  # launch <program> <run name> [VAR=value ... --] [save KEY=VALUE ...]
    local prog=$1 data=$WORK/data-$2 vars=()
    shift 2
    if [[ " $* " == *" -- "* ]]; then
        while [ "$1" != -- ]; do vars+=("$1"); shift; done
        shift
    fi
    rm -rf "$data" "$WORK/mark"
    write_save "$data" "$@"
    LOG=$WORK/$(basename "$prog").log
    T0=$(now_ms)
    env "${vars[@]}" XDG_DATA_HOME="$data" HOME="$data" QUORRIN_FIRST_FRAME_MARK="$WORK/mark" \
        "$prog" >"$LOG" 2>&1 &
    PID=$!
    WIN=""
    for _ in $(seq 1 2000); do
        WIN=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)
        [ -n "$WIN" ] && break
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.002
    done
    TMAP=$(now_ms)
    if [ -z "$WIN" ]; then
        echo "measure: $prog opened no window:" >&2
        cat "$LOG" >&2
        exit 1
    fi
}

stop() {
    kill "$PID" 2>/dev/null
    wait "$PID" 2>/dev/null
    PID=""
    # What the game said of its save, its sound or its drawing, once per kind.
    [ -s "$LOG" ] && sort -u "$LOG" | sed 's/^/measure: the program said: /' | sort -u >>"$WORK/said"
}

# A window shows a picture once it holds more than a few colours. The small
# watcher built beside the benchmarks looks at the window's centre every
# millisecond; without it the whole window is grabbed, which takes longer for
# a large window than for a small one, so the larger is seen later.
drawn() { [ "$(xwd -id "$1" -silent 2>/dev/null | convert xwd:- -format %k info: 2>/dev/null || echo 0)" -gt 8 ]; }
first_drawn_ms() {  # ms from T0 to the window's first picture
    local seen
    if [ -x "$DRAWN" ] && seen=$("$DRAWN" "$WIN" "$T0" 5000); then
        echo "$seen"
        return
    fi
    for _ in $(seq 1 500); do
        drawn "$WIN" && break
        sleep 0.005
    done
    echo $(($(now_ms) - T0))
}
# The game's own mark of its first present, in ms since the epoch.
first_frame_mark() {
    for _ in $(seq 1 1000); do
        [ -s "$WORK/mark" ] && break
        sleep 0.002
    done
    echo $(($(cat "$WORK/mark") / 1000000))
}
# CPU of the 3.5 s title, from the first present on, into <figure>.
title_cpu() {  # title_cpu <figure>
    local first c0 c1
    first=$(first_frame_mark)
    # Seeing the first picture without the watcher (xwd) can take longer
    # than the title lasts: a late start would count the quiet menu instead.
    if [ $(($(now_ms) - first)) -gt 500 ]; then
        echo "measure: the title was half over before its CPU could be read: $1 left out" >&2
        return
    fi
    c0=$(ticks "$PID")
    sleep_until $((first + 3500))
    c1=$(ticks "$PID")
    record game "$1" "$(cpu_pct $((c1 - c0)) 3500)"
}

# The window at a size: under a bare Xvfb (no window manager) xdotool sets it
# at once. Moved to the corner first, so that 1920 × 1200 fits on the screen.
resize() {  # resize <width> <height>
    xdotool windowmove "$WIN" 0 0 windowsize "$WIN" "$1" "$2" 2>/dev/null
    local got
    got=$(xdotool getwindowgeometry "$WIN" 2>/dev/null | awk '/Geometry/ { print $2 }')
    [ "$got" = "${1}x${2}" ] || echo "measure: the window is $got, not ${1}x${2}" >&2
}
# The pointer to the bottom left corner, where no card or button is hovered.
park_pointer() {  # park_pointer <width> <height>
    xdotool mousemove --window "$WIN" $(($1 * 20 / 1280)) $(($2 * 790 / 800))
}
# From the main menu: Enter presses Start, and the deal lands. A key lost while
# the machine is busy would leave the menu, whose idle figure is near nothing,
# to be taken for the board's: when the window's picture (xwd) is the same
# after Enter as before, Enter is pressed again. Nothing else is pressed: on
# the board a key would turn a card.
start_game() {  # start_game <window width> <height>
    local before try
    park_pointer "$@"
    for try in 1 2 3; do
        before=$(picture_sum)
        xdotool key --window "$WIN" Return
        sleep 4
        [ -z "$before" ] || [ "$(picture_sum)" != "$before" ] && return
        echo "measure: Enter changed nothing in the menu (try $try of 3)" >&2
    done
}
picture_sum() {  # a checksum of the window's picture; empty without xwd
    command -v xwd >/dev/null && xwd -id "$WIN" -silent 2>/dev/null | md5sum | cut -c1-32
}

visit_screens() {  # every screen once: pause menu, credits, settings, gallery, viewer
    click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; sleep "${3:-0.8}"; }
    xdotool key --window "$WIN" Escape  # the pause menu
    sleep 1
    click 640 660 # Credits
    click 1184 728
    click 1184 728
    click 1184 728 # closed: the menu again
    click 640 568 1.5 # Settings
    xdotool key --window "$WIN" Escape
    sleep 1
    click 640 476 1.5 # Gallery
    for page in 180 480 800 1100; do
        click "$page" 421 1.5 # a page
        click 128 239 1.5     # its first picture, in the viewer
        xdotool key --window "$WIN" Escape
        sleep 0.8
        xdotool key --window "$WIN" Escape
        sleep 0.8
    done
    xdotool key --window "$WIN" Escape
    sleep 1
}

# ---- the runs of a round ------------------------------------------------

startup() {  # startup peer|game: the start-up figures of the program just launched
    record "$1" window $((TMAP - T0))
    record "$1" drawn "$(first_drawn_ms)"
}

run_peer() {
    launch "$PEER" peer
    startup peer
    if [ "$START_ONLY" = 1 ]; then
        stop
        # Both programs start on a quiet X server: one just ended leaves it
        # busy for a while, which slows whatever starts next.
        sleep 2
        return
    fi
    sleep_until $((T0 + 10000))
    record peer rss "$(mem_mb "$PID" VmRSS)"
    record peer threads "$(threads_of "$PID")"
    idle_cpu peer menu
    stop
}

run_game() {  # music on, Medium: start-up, the title, the menu, every screen
    launch "$GAME" game gallery=unlocked
    startup game
    if [ "$START_ONLY" = 1 ]; then
        record game mark $(($(first_frame_mark) - T0))
        stop
        sleep 2
        return
    fi
    record game mark $(($(first_frame_mark) - T0))
    title_cpu title
    sleep_until $((T0 + 10000))
    record game rss "$(mem_mb "$PID" VmRSS)"
    record game threads "$(threads_of "$PID")"
    idle_cpu game menu_music
    start_game "${SMALL[@]}"
    visit_screens
    record game peak "$(mem_mb "$PID" VmHWM)"
    stop
}

run_music() {
    [ -n "$MUSIC" ] || return 0
    local c
    c=$(decode_cost "$MUSIC")
    [ -n "$c" ] && record ref music "$c"
}

run_deck() {  # run_deck <difficulty> <name>: music off, the title large, the board at both sizes
    launch "$GAME" "deck-$2" musicEnabled=false difficulty="$1"
    resize "${LARGE[@]}"
    title_cpu title_large
    sleep_until $((T0 + 10000))
    resize "${SMALL[@]}"
    sleep 1
    [ "$2" = Medium ] && idle_cpu game menu_quiet
    start_game "${SMALL[@]}"
    idle_cpu game "board_$2"
    resize "${LARGE[@]}"
    park_pointer "${LARGE[@]}"
    sleep 2
    idle_cpu game "board_large_$2"
    stop
}

run_gl() {  # music off, Medium, the accelerated renderer: the untouched board
    launch "$GAME" gl SDL_RENDER_DRIVER=opengl -- musicEnabled=false
    sleep_until $((T0 + 10000))
    # SDL makes the window again for OpenGL, so the one seen first may be gone.
    WIN=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | tail -1)
    start_game "${SMALL[@]}"
    idle_cpu game board_gl
    record game threads_gl "$(threads_of "$PID")"
    record game rss_gl "$(mem_mb "$PID" VmRSS)"
    stop
}

# What is measured: the commit the game's build folder was made from, as the
# run starts, and the machine's load then and at the end.
source_dir=$(awk -F= '/^CMAKE_HOME_DIRECTORY:/ { print $2 }' "$BUILD/CMakeCache.txt" 2>/dev/null)
commit=$(git -C "${source_dir:-.}" rev-parse --short HEAD 2>/dev/null || echo "?")
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

MUSIC=""
[ "$START_ONLY" = 1 ] || MUSIC=$(music_reference "$BUILD/assets" "$WORK")
for n in $(seq 1 "$RUNS"); do
    echo "measure: round $n of $RUNS" >&2
    [ "$HAVE_PEER" = 1 ] && part peer && run_peer
    part game && run_game
    [ "$START_ONLY" = 1 ] && continue
    part music && run_music
    if part decks; then
        for deck in "${DECKS[@]}"; do
            run_deck "${deck% *}" "${deck#* }"
        done
    fi
    part gl && run_gl
done

# ---- once: the benchmark, the package, the soak ---------------------------

# The title frame's p99 (ms) from the benchmarks' JSON, per title benchmark.
title_p99() {
    [ -x "$BENCH" ] || { echo "measure: no $BENCH: no title frame p99" >&2; return; }
    "$BENCH" --benchmark_filter='GameTitleFrame' --benchmark_format=json 2>/dev/null |
        awk -F'"' '/"name":/ { n = $4 } /"p99_ms":/ { v = $3; gsub(/[:, ]/, "", v); printf "%s %.2f\n", n, v }'
}
# The .deb's size in MB, packed from the game's build folder.
package_mb() {
    local type
    type=$(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$BUILD/CMakeCache.txt" 2>/dev/null)
    [ "$type" = Release ] || echo "measure: $BUILD is a ${type:-unknown} build, not Release: the package is not the one shipped" >&2
    cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
        { echo "measure: cpack failed: $(tail -3 "$WORK/cpack.log")" >&2; return; }
    local debs=("$WORK"/package/*.deb)
    local deb=${debs[0]}
    [ -f "$deb" ] && awk -v b="$(stat -c %s "$deb")" 'BEGIN { printf "%.1f", b / 1e6 }'
}
# RSS growth (MB) over a random soak on an X server of its own.
soak_growth() {
    SOAK_SECONDS=$SOAK_SECONDS DISPLAY_NO=${SOAK_DISPLAY_NO:-:223} "$here/soak.sh" "$GAME" \
        >"$WORK/soak.out" 2>"$WORK/soak.err" ||
        { echo "measure: the soak failed: $(tail -3 "$WORK/soak.err")" >&2; return; }
    awk -F'|' '$2 ~ /growth/ { gsub(/ /, "", $3); print $3 }' "$WORK/soak.out"
}
P99=""
PACKAGE_MB=""
GROWTH=""
if [ "$START_ONLY" != 1 ]; then
    echo "measure: the title frame benchmark" >&2
    part bench && P99=$(title_p99)
    if [ "$PACKAGE" = 1 ] && part package; then
        echo "measure: cpack -G DEB" >&2
        PACKAGE_MB=$(package_mb)
    fi
    if [ "$SOAK_SECONDS" -gt 0 ] && part soak; then
        echo "measure: a soak of $SOAK_SECONDS s" >&2
        GROWTH=$(soak_growth)
    fi
fi

# ---- the table -----------------------------------------------------------

median() {  # median <file>
    [ -s "$1" ] || { echo "-"; return; }
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
fig() { median "$WORK/$1.$2"; }
ratio() {  # ratio <game figure> <peer figure>
    awk -v g="$1" -v p="$2" 'BEGIN { if (p == "-" || p == "" || p + 0 == 0 || g == "-") print "-"; else printf "%.2f", g / p }'
}
times_() { [ "$1" = - ] && echo - || echo "${1}x"; }  # a ratio as "1.05x"
# ✔ when <value> is at most <limit>, ✘ when above, nothing when either is missing.
verdict() {  # verdict <value> <limit>
    awk -v v="$1" -v l="$2" 'BEGIN { if (v == "-" || v == "" || l == "") print ""; else print (v + 0 <= l + 0) ? "✔ " : "✘ " }'
}
# Columns: what, the peer's or the reference's figure, the game's, the
# comparison the goal is on (a ratio, or blank), the goal, and ✔/✘.
row() {  # row <label> <peer or reference> <game> <vs> <goal> [<verdict>]
    printf "| %-50s | %11s | %9s | %7s | %-30s | %s |\n" "$1" "$2" "$3" "$4" "$5" "${6:-  }"
}
line() { row "$(printf '%.0s-' {1..50})" "-----------" "---------" "-------" "$(printf '%.0s-' {1..30})" "--"; }
peer=$(basename "$PEER")

echo
echo "Quorrin ($GAME, built from $commit) and $peer" \
    "under Xvfb $DISP, median of $RUNS rounds, interleaved;" \
    "load $load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end ($(nproc) cores)"
echo
row "" "$peer/ref" "Quorrin" "ratio" "goal" "ok"
line
pw=$(fig peer window) gw=$(fig game window) r=$(ratio "$(fig game window)" "$(fig peer window)")
row "start -> window mapped (ms)" "$pw" "$gw" "$(times_ "$r")" "<= 1.1 x $peer" "$(verdict "$r" 1.1)"
pd=$(fig peer drawn) gd=$(fig game drawn) r=$(ratio "$(fig game drawn)" "$(fig peer drawn)")
row "start -> first frame drawn (ms)" "$pd" "$gd" "$(times_ "$r")" "<= 1.5 x $peer" "$(verdict "$r" 1.5)"
gm=$(fig game mark)
row "  the game's own mark of its first present" "" "$gm" "$(times_ "$(ratio "$gm" "$pd")")" "" ""
if [ "$START_ONLY" = 1 ]; then
    exit 0
fi
v=$(fig game rss)
row "RSS at 10 s in the menu (MB)" "$(fig peer rss)" "$v" "" "<= 56 MB" "$(verdict "$v" 56)"
v=$(fig game peak)
row "peak RSS after visiting every screen (MB)" "" "$v" "" "<= 64 MB" "$(verdict "$v" 64)"
v=$(fig game threads)
row "threads" "$(fig peer threads)" "$v" "" "<= 3" "$(verdict "$v" 3)"
v=$(fig game menu_quiet)
row "idle main menu, music off (% of a core)" "$(fig peer menu)" "$v" "" "<= 0.05 %" "$(verdict "$v" 0.05)"
row "  the game's main thread" "" "$(fig game menu_quiet_main)" "" "" ""
row "  its other threads (the sound's)" "" "$(fig game menu_quiet_rest)" "" "" ""
ref=$(fig ref music) v=$(fig game menu_music)
limit=$(awk -v r="$ref" 'BEGIN { if (r != "-") printf "%.3f", 2.5 * r + 0.05 }')
r=$(ratio "$v" "$ref")
row "idle main menu, music on (%; ref: ogg123 -d null)" "${ref/-/n\/a}" "$v" "$(times_ "$r")" \
    "<= ${limit:-?} % (2.5 x ref + 0.05)" "$(verdict "$v" "$limit")"
row "  the game's main thread" "" "$(fig game menu_music_main)" "" "" ""
row "  its other threads (the sound's)" "" "$(fig game menu_music_rest)" "" "" ""
for deck in "${DECKS[@]}"; do
    d=${deck#* }
    v=$(fig game "board_$d")
    row "untouched board, music off, $d, 1280x800 (%)" "" "$v" "" "<= 0.2 %" "$(verdict "$v" 0.2)"
done
for deck in "${DECKS[@]}"; do
    d=${deck#* }
    v=$(fig game "board_large_$d")
    row "untouched board, music off, $d, 1920x1200 (%)" "" "$v" "" "<= 0.4 %" "$(verdict "$v" 0.4)"
done
v=$(fig game board_gl)
row "untouched board, opengl (llvmpipe), Medium (%)" "" "$v" "" "<= 1.5 %" "$(verdict "$v" 1.5)"
row "  its threads; its RSS (MB)" "" "$(fig game threads_gl); $(fig game rss_gl)" "" "" ""
v=$(fig game title)
row "the 3.5 s title, 1280x800 (% of a core)" "" "$v" "" "<= 20 %" "$(verdict "$v" 20)"
v=$(fig game title_large)
row "the 3.5 s title, 1920x1200 (% of a core)" "" "$v" "" "<= 35 %" "$(verdict "$v" 35)"
if [ -n "$P99" ]; then
    while read -r name p99; do
        # The goal is the 1280 x 800 title's; the larger one is shown beside it.
        if [[ $name == *:100 ]]; then
            row "title frame p99 (ms), $name" "" "$p99" "" "<= 6 ms" "$(verdict "$p99" 6)"
        else
            row "title frame p99 (ms), $name" "" "$p99" "" "" ""
        fi
    done <<<"$P99"
else
    row "title frame p99 (ms), benchmark" "" "-" "" "<= 6 ms" ""
fi
row "the Debian package, cpack -G DEB (MB)" "" "${PACKAGE_MB:--}" "" "<= 12 MB" "$(verdict "${PACKAGE_MB:--}" 12)"
row "RSS growth over a ${SOAK_SECONDS} s random soak (MB)" "" "${GROWTH:--}" "" "<= 5 MB" "$(verdict "${GROWTH:--}" 5)"
echo
echo "Each round's figures, in the order run (a median hides one that is off: run its part again):"
for f in "$WORK"/game.* "$WORK"/peer.* "$WORK"/ref.*; do
    [ -s "$f" ] && printf '  %-28s %s\n' "${f##*/}" "$(tr '\n' ' ' <"$f")"
done
echo
echo "Deck runs: the title at 1920x1200 and the boards with music off; the 1280x800 title and the"
echo "music-on menu come from the run with music on. Frames in detail: $BENCH --benchmark_filter=Game"
[ -s "$WORK/said" ] && { echo; sort -u "$WORK/said" | head -20; }
exit 0
