#!/usr/bin/env bash
# Fails when a file includes a folder above its own in the subsystem order or one its folder
# must not include, or when anything below the top includes Game.h. Lower folders never know
# the higher ones; the frame (Game, in game/) is the one place that knows every screen, and
# the rest reach it only through the navigation in gui/.
#   check-includes.sh [source-root]   (default: the repository's src/)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}

# Rank of each folder; folders of one rank may include each other.
declare -A rank=(
    [platform]=0
    [engine]=1
    [gui]=2
    [app]=3
    [tutorial]=4
    [data]=5
    [battle]=6
    [render]=7
    [battleui]=8
    [fleet]=9
    [frontend]=10
    [campaign]=11
    [campaignui]=12
    [online]=13
    [editors]=14
    [game]=15
)
# The top of the house: the frame that switches between all screens, and the program entry.
top=game
# Folders a folder must not include although they rank below it. The game data, the battle and
# the campaign take what the application keeps (the player's folders, the options, content
# packs) through engine/GDataSources.h, so a battle sets up, runs and replays and a campaign
# plays with nothing of app/ in place.
declare -A forbidden=(
    [data]="app"
    [battle]="app"
    [campaign]="app"
)

status=0
game_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+/)?Game\.h"'
folder_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)/'
# One grep over every file (a process per file took a minute on two cores); the lines it
# finds are judged here.
while IFS=: read -r file line text; do
    rel=${file#"$root"/}
    from=${rel%%/*}
    [[ -n "${rank[$from]+x}" ]] || continue
    [[ "$from" == "$top" ]] && continue
    if [[ $text =~ $game_include ]]; then
        echo "$rel:$line: includes Game.h from below the top ($top/)"
        status=1
    fi
    [[ $text =~ $folder_include ]] || continue
    to=${BASH_REMATCH[1]}
    [[ -n "${rank[$to]+x}" ]] || continue
    if ((rank[$to] > rank[$from])); then
        echo "$rel:$line: includes $to/ (rank ${rank[$to]}) from $from/ (rank ${rank[$from]})"
        status=1
    fi
    if [[ " ${forbidden[$from]:-} " == *" $to "* ]]; then
        echo "$rel:$line: includes $to/, which $from/ must not include"
        status=1
    fi
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include' /dev/null)

if ((status)); then
    echo "Includes must point down the subsystem order and avoid forbidden folders (see $0)."
fi
exit $status
