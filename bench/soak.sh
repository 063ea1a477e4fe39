#!/bin/bash
# Memory over a long stretch of careless play: the real game under an Xvfb of
# our own, given random clicks and keys for SOAK_SECONDS seconds (300 by default), its
# RSS read from /proc every 30 s. Prints the RSS once the menu is up, at the
# end (with every screen the play left open closed again), the highest seen,
# and the growth, against the goal of at most 5 MB.
#
#   bench/soak.sh [GAME]                 # build/quorrin, 5 minutes, on :223
#   SOAK_SECONDS=60 DISPLAY_NO=:57 SEED=7 bench/soak.sh build/quorrin
#
# The gallery starts with enough points to buy pictures, links in the credits
# open nothing (a do-nothing opener comes first on PATH), and neither Ctrl+Q
# nor the window's close button is ever pressed. Needs Xvfb and xdotool.
set -u

GAME=${1:-build/quorrin}
SOAK=${SOAK_SECONDS:-${SOAK:-300}}
DISP=${DISPLAY_NO:-:223}
SEED=${SEED:-1}

NAME=soak
# shellcheck source=bench/own_xvfb.sh
. "$(dirname "$0")/own_xvfb.sh"
# shellcheck source=bench/save_file.sh
. "$(dirname "$0")/save_file.sh"

mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 0\n' >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
write_save "$WORK/data" bankScore=60000 cardBackChoice=1 cardFaceChoice=1 difficulty=1

rss() { awk '$1 == "VmRSS:" { printf "%.1f", $2 / 1024 }' "/proc/$PID/status" 2>/dev/null; }

PATH=$WORK/bin:$PATH XDG_DATA_HOME=$WORK/data HOME=$WORK/data "$GAME" >"$WORK/game.log" 2>&1 &
PID=$!
WIN=""
for _ in $(seq 1 2000); do
    WIN=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)
    [ -n "$WIN" ] && break
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.005
done
[ -n "$WIN" ] || { echo "soak: the game opened no window:" >&2; cat "$WORK/game.log" >&2; exit 1; }
sleep 10  # past the title, into the menu
START=$(rss)
HIGH=$START
echo "soak: $SOAK s of random play on $DISP (seed $SEED); RSS in the menu $START MB" >&2

KEYS=(Return space Escape Tab Left Right Up Down Return space)
RANDOM=$SEED
END=$(($(date +%s) + SOAK))
NEXT=$(($(date +%s) + 30))
actions=0
while [ "$(date +%s)" -lt "$END" ]; do
    kill -0 "$PID" 2>/dev/null || { echo "soak: the game ended during play:" >&2; tail -5 "$WORK/game.log" >&2; exit 1; }
    if [ $((RANDOM % 3)) -eq 0 ]; then
        xdotool key --window "$WIN" "${KEYS[$((RANDOM % ${#KEYS[@]}))]}" 2>/dev/null
    else
        xdotool mousemove --window "$WIN" $((RANDOM % 1280)) $((RANDOM % 800)) click 1 2>/dev/null
    fi
    actions=$((actions + 1))
    sleep 0.05
    if [ "$(date +%s)" -ge "$NEXT" ]; then
        now=$(rss)
        HIGH=$(awk -v a="$HIGH" -v b="$now" 'BEGIN { print (b > a) ? b : a }')
        echo "soak: $actions actions, RSS $now MB" >&2
        NEXT=$((NEXT + 30))
    fi
done
# Back out of whatever the play left open (a viewer, a page, the settings):
# Escape closes the screen on top, and on the board opens the menu, so the
# game ends on the menu or the board, as it began. The first two pages of
# the credits have no way back but their More button (bottom right, where
# the menu and the board have nothing): pressed through to the last page,
# which closes.
back_out() {
    for _ in 1 2 3 4 5 6; do
        xdotool key --window "$WIN" Escape 2>/dev/null
        sleep 0.6
    done
}
back_out
for _ in 1 2 3; do
    xdotool mousemove --window "$WIN" 1184 728 click 1 2>/dev/null
    sleep 0.8
done
back_out
sleep 3  # what the last actions started settles
FINAL=$(rss)
HIGH=$(awk -v a="$HIGH" -v b="$FINAL" 'BEGIN { print (b > a) ? b : a }')
GROWTH=$(awk -v a="$START" -v b="$FINAL" 'BEGIN { printf "%.1f", b - a }')

echo
echo "Quorrin ($GAME) under Xvfb $DISP: $actions random clicks and keys in $SOAK s"
echo
printf "| %-30s | %9s | %-10s |\n" "" "MB" "goal"
printf "| %-30s | %9s | %-10s |\n" "------------------------------" "---------" "----------"
printf "| %-30s | %9s | %-10s |\n" "RSS in the menu, before" "$START" ""
printf "| %-30s | %9s | %-10s |\n" "RSS after the play" "$FINAL" ""
printf "| %-30s | %9s | %-10s |\n" "highest RSS seen" "$HIGH" ""
printf "| %-30s | %9s | %-10s |\n" "growth" "$GROWTH" "<= 5 MB"
