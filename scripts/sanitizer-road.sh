#!/usr/bin/env bash
# A short road of the real game built with AddressSanitizer and UndefinedBehaviorSanitizer:
# each leg starts the game in a fresh home, drives it to one screen through its event script
# and ends it with SIGTERM there, as a desktop's log-out would. A leg passes when the game
# exits with status 0 and neither sanitizer said a word; any report fails the road.
#   sanitizer-road.sh [build-dir]   (default: build/asan; run from anywhere)
# Legs: the statistics screen of a skirmish fought unseen (-battlestats=), the main menu,
# the ship designer, a battle in progress, and a start from a player's folder in which every
# file is damaged (the log must name each).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/asan"}
binary="$build/veltrane"
[[ -x "$binary" ]] || {
    echo "sanitizer road: no game binary at $binary"
    exit 1
}
cd "$root"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Where the buttons stand on the offscreen display's 1024 x 768 desktop (as in the
# end-to-end skirmish test): nine buttons, Designer third (Campaign shows once its
# content is installed).
main_menu_designer="click 297 746"
# A sanitizer build draws few frames on a busy machine: generous bounds, which only a hang
# reaches.
bound=${SANITIZER_ROAD_BOUND:-240}

work=$(mktemp -d)
game=0
cleanup() {
    ((game > 0)) && kill -KILL "$game" 2>/dev/null
    exec 3>&- 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
returning=0

# wait_log LOG PATTERN: true once a line of the debug log matches the extended pattern.
wait_log() {
    local log=$1 pattern=$2 i
    for ((i = 0; i < bound * 10; ++i)); do
        grep -qE -- "$pattern" "$log" 2>/dev/null && return 0
        kill -0 "$game" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# leg NAME ARGS... : starts the game; the caller then drives it with send and wait_log.
start_leg() {
    local name=$1
    shift
    leg_home="$work/$name"
    mkdir -p "$leg_home/.cache" "$leg_home/.config"
    leg_log="$leg_home/Documents/My Games/Veltrane/debug/debug.txt"
    leg_err="$work/$name.stderr"
    mkfifo "$leg_home/events"
    if ((returning)); then
        # A returning player: the tutorial's windows, read before, stand over no button.
        local user="$leg_home/Documents/My Games/Veltrane"
        mkdir -p "$user"
        { echo "[seen]"; grep -E '^#,' "$root/data/tutorial.csv" | cut -d, -f2; } >"$user/tutorial_seen.ini"
    fi
    HOME="$leg_home" XDG_CONFIG_HOME="$leg_home/.config" XDG_CACHE_HOME="$leg_home/.cache" \
        XDG_DATA_HOME="$leg_home/.local/share" VELTRANE_EVENT_SCRIPT="$leg_home/events" \
        "$binary" "$@" >"$work/$name.stdout" 2>"$leg_err" &
    game=$!
    # Read and write: the open does not wait for the game's end of the pipe.
    exec 3<>"$leg_home/events"
}

send() { echo "$1" >&3; }

# end_leg NAME REACHED: SIGTERM, then the verdict.
end_leg() {
    local name=$1 reached=$2 status
    if ((reached)); then
        kill -TERM "$game" 2>/dev/null
    else
        echo "sanitizer road: $name: the screen was not reached"
        kill -KILL "$game" 2>/dev/null
    fi
    wait "$game"
    status=$?
    game=0
    exec 3>&-
    if ! ((reached)) || ((status != 0)) ||
        grep -qE 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' "$leg_err"; then
        echo "sanitizer road: $name: FAILED (exit status $status)"
        sed -n '1,80p' "$leg_err"
        failures=$((failures + 1))
    else
        echo "sanitizer road: $name: clean"
    fi
}

# The statistics of a skirmish fought unseen: the battle still holds its ships at the end.
start_leg statistics -battlestats=skirmish_convoy
reached=0
wait_log "$leg_log" "^Game mode 16( |$)" && reached=1
sleep 2
end_leg statistics $reached

# The main menu.
start_leg mainmenu
reached=0
wait_log "$leg_log" "^Entering main loop" && reached=1
send "wait 30"
sleep 3
end_leg mainmenu $reached

# The ship designer, opened from the main menu.
start_leg designer
reached=0
if wait_log "$leg_log" "^Entering main loop"; then
    send "wait 10"
    send "$main_menu_designer"
    wait_log "$leg_log" "^Game mode 1( |$)" && reached=1
fi
sleep 2
end_leg designer $reached

# A battle in progress: the sample fleet against the convoy, ended while it is fought.
returning=1
start_leg battle -skirmish=skirmish_convoy
returning=0
reached=0
# The switch sets the battle up and opens it at once.
wait_log "$leg_log" "^Game mode 0( |$)" && wait_log "$leg_log" "^Entering main loop" && reached=1
sleep 5
end_leg battle $reached

# A player's folder where every file is damaged: the game still reaches the main menu, and
# the log names each file.
start_damaged_leg() {
    local root="$work/damaged/Documents/My Games/Veltrane"
    mkdir -p "$root/ships" "$root/deployments/skirmish_convoy"
    printf '[config]\nname = lost\nguiname = Lost\nhull = removed_pack_hull\n' >"$root/ships/lost.txt"
    printf '[ship0]\nshipid = nan\ndesign = nothing\n' >"$root/deployments/skirmish_convoy/deployed.txt"
    printf '\n[s]\nbeaten_easy = nan\n' >"$root/sc.dat"
    printf '[unlocks]\nno_such_item\n[points]\npoints = 99999999999999\n' >"$root/unl.dat"
    printf '[config]\nOPTIONS_MUSIC_VOLUME = \0\0nan\n' >"$root/config.txt"
    head -c 100000 /dev/zero | tr '\0' 'x' >"$root/prefs.ini"
    printf '[seen]\nNO_SUCH_STEP\n' >"$root/tutorial_seen.ini"
    start_leg damaged
}
start_damaged_leg
reached=0
wait_log "$leg_log" "^Entering main loop" && reached=1
for file in ships/lost.txt sc.dat unl.dat config.txt prefs.ini tutorial_seen.ini; do
    if ! grep -qF "$file" "$leg_log"; then
        echo "sanitizer road: damaged: the log does not name $file"
        reached=0
    fi
done
end_leg damaged $reached

if ((failures)); then
    echo "sanitizer road: $failures leg(s) failed"
    exit 1
fi
echo "sanitizer road: every leg ended cleanly"
