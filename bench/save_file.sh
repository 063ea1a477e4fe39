# shellcheck shell=bash
# Sourced by the measuring scripts: the settings a run plays with. The game
# reads them from its save file, $XDG_DATA_HOME/quorrin/quorrin_v1.save, so a
# run gets a data folder of its own holding a save written here.
#
#   write_save DIR [KEY=VALUE ...]
#   write_save "$WORK/data" musicEnabled=false difficulty=3 gallery=unlocked
#
# KEY is one of the save's keys (bankScore, layout, cardBackChoice,
# cardFaceChoice, soundEnabled, musicEnabled, animationsEnabled,
# animationsWasEnabled, difficulty: 1 Hard, 2 Medium, 3 Easy), or gallery:
# unlocked marks every gallery picture bought (g1 … g4), locked none. The
# rest keep the game's defaults.
write_save() {
    local dir=$1 kv
    shift
    local -A setting=([bankScore]=0 [layout]=1 [cardBackChoice]=3 [cardFaceChoice]=2
        [soundEnabled]=true [musicEnabled]=true [animationsEnabled]=true
        [animationsWasEnabled]=true [difficulty]=2 [gallery]=locked)
    for kv in "$@"; do setting[${kv%%=*}]=${kv#*=}; done
    local bought=false
    [ "${setting[gallery]}" = unlocked ] && bought=true
    flags() {  # flags <count>: a JSON list of <count> times $bought
        local out="" i
        for ((i = 0; i < $1; i++)); do out+="${out:+,}$bought"; done
        echo "[$out]"
    }
    mkdir -p "$dir/quorrin"
    cat >"$dir/quorrin/quorrin_v1.save" <<EOF
{
  "bankScore": ${setting[bankScore]},
  "layout": ${setting[layout]},
  "cardBackChoice": ${setting[cardBackChoice]},
  "cardFaceChoice": ${setting[cardFaceChoice]},
  "soundEnabled": ${setting[soundEnabled]},
  "musicEnabled": ${setting[musicEnabled]},
  "animationsEnabled": ${setting[animationsEnabled]},
  "animationsWasEnabled": ${setting[animationsWasEnabled]},
  "difficulty": ${setting[difficulty]},
  "g1": $(flags 9),
  "g2": $(flags 9),
  "g3": $(flags 9),
  "g4": $(flags 7)
}
EOF
}
