#!/bin/sh
# Synthesises the weapon sounds and race music the starter data names.
# Deterministic: sox is seeded with -R and every noise source is fixed.
# Run from the repository root: sh tools/content/make_content_sounds.sh
set -eu
S=data/sounds
M=data/sounds/music
mkdir -p "$S" "$M"
fx() { sox -R -n -r 22050 -c 1 -C 3 "$@"; }

# Weapons: short, mono, 22 kHz.
fx "$S/weapon_laser.ogg" synth 0.45 sine 1400-300 sine 2100-500 fade 0.005 0.45 0.3 gain -6
fx "$S/weapon_cannon.ogg" synth 0.25 brownnoise synth 0.25 sine mix 90-40 gain -8 lowpass 1800 fade 0 0.25 0.2
fx "$S/weapon_missile.ogg" synth 0.9 pinknoise gain -12 lowpass 1200 highpass 200 fade 0.05 0.9 0.6 tremolo 18 40 gain -6
fx "$S/weapon_plasma.ogg" synth 0.7 sine 220-900 sine 330-1300 tremolo 30 60 fade 0.01 0.7 0.4 gain -6
fx "$S/weapon_railgun.ogg" synth 0.5 square 60-30 whitenoise mix gain -8 lowpass 2500 fade 0 0.5 0.45
fx "$S/weapon_lightning.ogg" synth 0.6 whitenoise highpass 1500 tremolo 45 90 fade 0 0.6 0.5 gain -8
fx "$S/weapon_pd.ogg" synth 0.18 sine 2600-1800 fade 0 0.18 0.12 gain -8
fx "$S/weapon_ecm.ogg" synth 0.8 square 300 sine 307 tremolo 12 80 lowpass 2000 fade 0.02 0.8 0.5 gain -10
fx "$S/weapon_smartbomb.ogg" synth 1.2 brownnoise gain -8 lowpass 600 synth 1.2 sine mix 50-25 fade 0 1.2 1.0 gain -2

# Race music: layered pads over a slow pulse; each loop starts and ends at rest.
music() {
    out=$1; shift
    len=$1; shift
    sox -R -n -r 22050 -c 1 -C 2 "$out" synth "$len" "$@" remix - \
        tremolo 0.25 40 lowpass 1800 reverb 40 fade t 1.5 "$len" 1.5 gain -10
}
music "$M/federation_theme.ogg" 20 sine 220 sine 277.18 sine 329.63 sine 110
music "$M/korrath_theme.ogg" 20 sawtooth 98 sine 146.83 sine 196 square 49
music "$M/vhael_theme.ogg" 20 sine 233.08 sine 246.94 triangle 311.13 sine 116.54

# Menu music between the title and the battle screens: a calm, open fifth.
music "$M/setting_up_ships.ogg" 24 sine 196 sine 293.66 triangle 392 sine 98
