#!/usr/bin/env bash
# Synthesises the interface sounds, the two engine drones and the title music with SoX,
# plus the small tones the sound tests play. Deterministic: SoX runs in repeatable mode
# (-R), so the same script gives the same bytes. Needs sox and libsox-fmt-all
# (scripts/install-deps.sh --tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/data/sounds"
fixtures="$root/tests/fixtures/sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/music" "$fixtures"

# Effects: mono, 22050 Hz, Vorbis at a modest quality.
fx() { sox -R -n -r 22050 -c 1 -C 3 "$@"; }

# A soft click for buttons.
fx "$out/gui_button.ogg" synth 0.05 sine 1800 synth 0.05 pinknoise mix fade q 0.002 0.05 0.04 gain -6
# A dry tick for key presses.
fx "$out/gui_key.ogg" synth 0.03 square 2600 gain -14 fade q 0.001 0.03 0.025 lowpass 5000
# A faint blip when the mouse enters something.
fx "$out/gui_mouseover.ogg" synth 0.06 sine 1200:1500 fade h 0.005 0.06 0.05 gain -14
# Two rising tones: accepted.
sox -R -n -r 22050 -c 1 "$work/a1.wav" synth 0.09 sine 660 fade q 0.005 0.09 0.03
sox -R -n -r 22050 -c 1 "$work/a2.wav" synth 0.16 sine 990 fade q 0.005 0.16 0.1
sox -R "$work/a1.wav" "$work/a2.wav" -C 3 "$out/gui_accepted.ogg" gain -4
# Three beeps, rising in pitch.
fx "$out/gui_beep1.ogg" synth 0.1 sine 880 synth 0.1 sine amod 30 fade q 0.005 0.1 0.05 gain -6
fx "$out/gui_beep2.ogg" synth 0.1 sine 1100 synth 0.1 sine amod 30 fade q 0.005 0.1 0.05 gain -6
fx "$out/gui_beep3.ogg" synth 0.12 sine 1320 synth 0.12 sine amod 40 fade q 0.005 0.12 0.06 gain -6
# A low double buzz for errors.
sox -R -n -r 22050 -c 1 "$work/e1.wav" synth 0.11 square 196 lowpass 1800 fade q 0.005 0.11 0.03
sox -R -n -r 22050 -c 1 "$work/gap.wav" trim 0 0.04
sox -R "$work/e1.wav" "$work/gap.wav" "$work/e1.wav" -C 3 "$out/gui_error.ogg" gain -8

# Engine drones: two-second loops. The tones hold whole cycles in two seconds and the
# rumble is low-passed noise, so the loop joins without a click.
fx "$out/fighter_engine_drone.ogg" synth 2 brownnoise synth 2 sawtooth mix 150 \
    lowpass 1400 tremolo 4 40 gain -n -10
fx "$out/cruiser_engine_drone.ogg" synth 2 brownnoise synth 2 sawtooth mix 55 \
    lowpass 500 tremolo 1.5 30 gain -n -6

# Title music: four slow pad chords, each a stack of slightly detuned sines swelling in and
# out, six seconds apart. The tail past 24 seconds is folded onto the start so the
# 24-second loop joins seamlessly.
chords=(
    "110 130.81 164.81 220 329.63"
    "87.31 130.81 174.61 220 349.23"
    "130.81 164.81 196 261.63 392"
    "98 146.83 196 246.94 293.66"
)
parts=()
i=0
for chord in "${chords[@]}"; do
    # Each extra synth effect mixes in another voice; a slight detune thickens the pad.
    args=()
    first=1
    for f in $chord; do
        detuned=$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 1.004 }')
        if ((first)); then
            args+=(synth 8 sine "$f")
            first=0
        else
            args+=(synth 8 sine mix "$f")
        fi
        args+=(synth 8 sine mix "$detuned")
    done
    sox -R -n -r 22050 -c 1 "$work/chord$i.wav" "${args[@]}" fade h 3 8 3 gain -n -15 \
        pad "$((i * 6))"
    parts+=("$work/chord$i.wav")
    i=$((i + 1))
done
sox -R -m "${parts[@]}" "$work/pads.wav" lowpass 2500 reverb 40 gain -n -3
sox -R "$work/pads.wav" "$work/body.wav" trim 0 24
sox -R "$work/pads.wav" "$work/tail.wav" trim 24
sox -R -m "$work/body.wav" "$work/tail.wav" -C 2 "$out/music/main_title.ogg"

# Test tones: a pure 441 Hz sine at 44100 Hz (100 samples a cycle) and a stereo one.
sox -R -n -r 44100 -c 1 -C 6 "$fixtures/sine441_mono.ogg" synth 1 sine 441 gain -6
sox -R -n -r 44100 -c 2 -C 6 "$fixtures/sine441_stereo.ogg" synth 0.5 sine 441 gain -6
echo "Sounds written to $out and $fixtures"
