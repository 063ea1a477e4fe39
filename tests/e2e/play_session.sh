#!/bin/bash
# One session of the real game on a private Xvfb display, played with xdotool:
# wait for the menu, start with Enter, turn two cards, open the menu with the
# board's menu button, resume, start a second game on the same data folder
# (which must refuse), walk the three credits pages, close the window, and
# check the save file in the fresh data folder.
#
# Usage: play_session.sh <quorrin> <e2e_close_window> <e2e_screen_pixels> <work folder>
set -u

GAME=$1
CLOSER=$2
PIXELS=$3
WORK=$4

fail() {
    echo "e2e: FAILED: $*" >&2
    if [ -f "$WORK/game.log" ]; then
        echo "--- game output" >&2
        cat "$WORK/game.log" >&2
    fi
    exit 1
}

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool

rm -rf "$WORK"
mkdir -p "$WORK/data"
trap stop_all EXIT

own_display 1280x800x24 "$WORK/xvfb.log" || fail "no display could be started: $(cat "$WORK/xvfb.log")"

start_game

# The window fills the 1280 x 800 screen, so screen pixels are canvas pixels.
# Each look reads the brightness of every probe point below at once.
PROBES=(520 275 1184 700 1166 630 640 330 160 248)
declare -A SEEN
snap() {
    local values i
    values=$("$PIXELS" "${PROBES[@]}" 2>/dev/null) || return 1
    read -r -a values <<<"$values"
    for ((i = 0; i < ${#PROBES[@]}; i += 2)); do
        SEEN["${PROBES[i]},${PROBES[i + 1]}"]=${values[i / 2]:-0}
    done
}
pix() {  # brightness 0..255 of the pixel at x y in the last look
    echo "${SEEN["$1,$2"]:-0}"
}
# The same at every probe in two looks a moment apart: nothing fades any more.
steady() {
    snap || return 1
    local before="${SEEN[*]}"
    sleep 0.4
    snap && [ "${SEEN[*]}" = "$before" ]
}
# Places that tell the screens apart: the plate of the menu's first button,
# the board's menu button above its lines, the round next or close button of
# the credits pages above its sign (bright only while the pointer is off it:
# hovered, it takes the pink hover tint), the first link's plate on page 1
# and the first item's spark on page 2.
menu_shown() { snap && [ "$(pix 520 275)" -gt 180 ] && [ "$(pix 1184 700)" -lt 150 ]; }
board_shown() { snap && [ "$(pix 1166 630)" -gt 180 ] && [ "$(pix 520 275)" -lt 150 ]; }
credits_page() {  # credits_page 1|2|3
    snap && [ "$(pix 1184 700)" -gt 180 ] || return 1
    local plate spark
    plate=$(pix 640 330)
    spark=$(pix 160 248)
    case $1 in
        1) [ "$plate" -gt 180 ] ;;
        2) [ "$plate" -lt 150 ] && [ "$spark" -gt 150 ] ;;
        3) [ "$plate" -lt 150 ] && [ "$spark" -lt 150 ] ;;
    esac
}
await() {  # await <what> <seconds> <check...>
    local what=$1 secs=$2
    shift 2
    local tries=$((secs * 5))
    for _ in $(seq 1 "$tries"); do
        "$@" && return 0
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.2
    done
    "$PIXELS" --save "$WORK/failed.png" >/dev/null 2>&1
    fail "no $what after ${secs}s (last picture: $WORK/failed.png)"
}
click() {
    xdotool mousemove --window "$WIN" "$1" "$2" click 1
    sleep 0.3
}
# A click, then the pointer out of the way, so no hover tint hides a screen.
click_away() {
    click "$1" "$2"
    xdotool mousemove --window "$WIN" 20 790
    sleep 0.2
}

# The title lasts 3.5 s, then fades out over the menu, which takes keys once
# the title is gone.
sleep 3
await "main menu" 15 menu_shown
await "the title gone" 5 steady
xdotool key --window "$WIN" Return
await "board after Enter" 10 board_shown

# Two cards of the first row (Medium: ten columns of 120 px from x 40).
click 100 105
click 220 105
sleep 2.5  # a mismatch turns back, a match leaves the board; the menu button is free again

click 1166 669
await "menu from the board's menu button" 10 menu_shown
click 640 384  # Resume
await "board after Resume" 10 board_shown

# A smaller window (the canvas drawn at 1000/1280 of its size, 625 pixels
# high in the middle of 650): the HUD panel shows, dark, across its left end
# and down it, without a seam where its corners meet its edges and middle.
xdotool windowsize "$WIN" 1000 650
hud_seam() {  # prints a seam's place, or nothing
    local points=() values i left=69  # the panel's left edge on the canvas
    for x in $(seq $((left + 10)) 2 $((left + 90))); do points+=("$((x * 1000 / 1280))" "$((12 + 700 * 1000 / 1280))"); done
    for y in $(seq 596 2 744); do points+=("$(((left + 12) * 1000 / 1280))" "$((12 + y * 1000 / 1280))"); done
    values=$("$PIXELS" "${points[@]}" 2>/dev/null) || { echo "no look"; return; }
    read -r -a values <<<"$values"
    for ((i = 0; i < ${#values[@]}; ++i)); do
        [ "${values[i]}" -lt 90 ] || { echo "panel not dark at ${points[2 * i]},${points[2 * i + 1]}"; return; }
        ((i < 2 || i + 2 >= ${#values[@]} || (i >= 39 && i <= 42))) && continue
        local a=${values[i - 2]} b=${values[i + 2]} v=${values[i]}
        local d=$((a - b)) m=$((v - (a + b) / 2))
        ((d < 0)) && d=$((-d))
        ((m < 0)) && m=$((-m))
        if ((d <= 4 && m > 10)); then echo "seam at ${points[2 * i]},${points[2 * i + 1]}"; return; fi
    done
}
hud_whole() { steady && [ -z "$(hud_seam)" ]; }
await "the HUD panel whole in a 1000 x 650 window" 10 hud_whole
"$PIXELS" --save "$WORK/board-1000x650.png" >/dev/null 2>&1
xdotool windowsize "$WIN" 1280 800
await "board back at 1280 x 800" 10 board_shown

# A second game on the same data folder says so in one line and stops before
# its window opens; the first one's save stays as it wrote it.
SAVE="$WORK/data/quorrin/quorrin_v1.save"
cp "$SAVE" "$WORK/first.save" || fail "no save file while the first game runs"
timeout 20 "$GAME" >"$WORK/second.log" 2>&1
RC=$?
[ "$RC" -ne 124 ] || fail "a second game is still running after 20 s"
[ "$RC" -ne 0 ] || fail "a second game on the same folder exited with 0"
[ "$(wc -l <"$WORK/second.log")" -eq 1 ] || fail "the second game said: $(cat "$WORK/second.log")"
grep -q "another Quorrin is using" "$WORK/second.log" || fail "the second game said: $(cat "$WORK/second.log")"
cmp -s "$SAVE" "$WORK/first.save" || fail "the second game changed the first one's save"
kill -0 "$GPID" 2>/dev/null || fail "the first game ended when the second started"

click 1166 669
await "menu before the credits" 10 menu_shown
click_away 640 660  # Credits
await "credits page 1" 10 credits_page 1
click_away 1184 728  # next
await "credits page 2" 10 credits_page 2
click_away 1184 728  # next
await "credits page 3" 10 credits_page 3
click_away 1184 728  # close
await "the menu back after the credits" 10 menu_shown

"$CLOSER" "$WIN" || fail "could not ask the window to close"
for _ in $(seq 1 100); do
    kill -0 "$GPID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GPID" 2>/dev/null && fail "the game is still running after its window was closed"
wait "$GPID"
RC=$?
GPID=""
[ "$RC" -eq 0 ] || fail "the game exited with $RC"

[ -f "$SAVE" ] || fail "no save file at $SAVE"
for key in bankScore layout cardBackChoice cardFaceChoice soundEnabled musicEnabled \
    animationsEnabled animationsWasEnabled difficulty g1 g2 g3 g4; do
    grep -q "\"$key\":" "$SAVE" || fail "the save file lacks '$key'"
done
KEYS=$(grep -cE '^  "[A-Za-z0-9_]+":' "$SAVE")
[ "$KEYS" -eq 13 ] || fail "the save file holds $KEYS keys, not 13"
grep -qE '"animationsEnabled": true' "$SAVE" || fail "Resume did not bring the animations back"
# A session on a machine without a sound card says that once, and nothing
# else: a picture or a sound that failed to load would be listed here.
SAID=$(grep -v "no sound device" "$WORK/game.log")
[ -z "$SAID" ] || fail "the game said more than it should on stderr"
echo "e2e: the session played through; the save file holds the thirteen keys"
exit 0
