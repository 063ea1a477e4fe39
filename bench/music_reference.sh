# shellcheck shell=bash
# Sourced by the measuring scripts: what decoding the game's music costs, the
# reference the idle menu with music on is judged against. ogg123 (package
# vorbis-tools) decodes the file to its null device as fast as it can; its CPU
# time over the music's length is the share of a core that playing it takes.
#
#   ogg=$(music_reference "$(dirname "$GAME")/assets" "$WORK")
#   decode_cost "$ogg"        # prints a % of a core, e.g. 0.196
#
# music_reference prints the Ogg file to decode: the game's own music/*.ogg,
# or, while its music is a WAV, that WAV encoded to Ogg Vorbis at quality 5
# (oggenc) into the work folder, once. It prints nothing when there is no music
# or no oggenc; and says which it chose on stderr.
music_reference() {  # music_reference <asset folder> <work folder>
    local ogg wav
    ogg=$(find "$1/music" -maxdepth 1 -name '*.ogg' 2>/dev/null | sort | head -1)
    if [ -n "$ogg" ]; then
        echo "music: the game's own $ogg" >&2
        echo "$ogg"
        return
    fi
    wav=$(find "$1/music" -maxdepth 1 -name '*.wav' 2>/dev/null | sort | head -1)
    if [ -z "$wav" ] || ! command -v oggenc >/dev/null; then
        echo "music: no music/*.ogg in $1${wav:+ and no oggenc to encode $wav}: no reference" >&2
        return
    fi
    ogg=$2/music-reference.ogg
    [ -s "$ogg" ] || oggenc -Q -q 5 -o "$ogg" "$wav" || return
    echo "music: the game's music is a WAV; the reference is $wav encoded to Ogg (q 5)" >&2
    echo "$ogg"
}

decode_cost() {  # decode_cost <ogg file>
    local length cpu
    command -v ogg123 >/dev/null || return
    # "Playback length: 2m:08.000s"
    length=$(ogginfo "$1" 2>/dev/null | awk -F': ' '/Playback length/ {
        n = split($2, p, ":"); s = 0
        for (i = 1; i <= n; i++) { v = p[i]; u = substr(v, length(v)); sub(/[hms]$/, "", v)
            s += v * (u == "h" ? 3600 : u == "m" ? 60 : 1) }
        print s }')
    [ -n "$length" ] || return
    local TIMEFORMAT='%3U %3S'
    cpu=$({ time ogg123 -q -d null "$1" >/dev/null 2>&1; } 2>&1)
    awk -v c="$cpu" -v l="$length" 'BEGIN { split(c, t, " "); printf "%.3f", (t[1] + t[2]) / l * 100 }'
}
