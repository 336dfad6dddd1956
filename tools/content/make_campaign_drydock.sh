#!/bin/sh
# Synthesises the drydock's sounds: a looping workshop ambience, six clanks and welds played at
# random while the repairs dialog is open, and the weld of a finished repair.
# Deterministic: sox is seeded with -R and every noise source is fixed.
# Run from the repository root: sh tools/content/make_campaign_drydock.sh
set -eu
S=campaign/data/sounds
mkdir -p "$S"
fx() { sox -R -n -r 22050 -c 1 -C 3 "$@"; }

# A low hum with a slow air-handling swell; starts and ends at the same level so it loops.
fx "$S/campaign_repair_ambience.ogg" synth 8 brownnoise synth 8 sine mix 55 gain -8 \
    lowpass 500 tremolo 0.25 30 gain -16
fx "$S/campaign_repair_snd1.ogg" synth 0.35 square 180-120 brownnoise mix gain -6 lowpass 2200 fade 0 0.35 0.3 gain -8
fx "$S/campaign_repair_snd2.ogg" synth 0.6 whitenoise gain -8 highpass 2500 tremolo 40 70 fade 0.01 0.6 0.4 gain -12
fx "$S/campaign_repair_snd3.ogg" synth 0.25 sine 900-700 sine 1350-1000 fade 0 0.25 0.22 gain -10
fx "$S/campaign_repair_snd4.ogg" synth 0.5 pinknoise gain -8 lowpass 900 synth 0.5 sine mix 70-50 fade 0 0.5 0.45 gain -8
fx "$S/campaign_repair_snd5.ogg" synth 0.9 sawtooth 60-66 lowpass 700 tremolo 8 50 fade 0.05 0.9 0.5 gain -12
fx "$S/campaign_repair_snd6.ogg" synth 0.15 square 2400-1800 fade 0 0.15 0.1 gain -14
fx "$S/campaign_weld.ogg" synth 0.8 whitenoise gain -8 highpass 1800 tremolo 55 85 synth 0.8 sine mix 3000 fade 0.01 0.8 0.3 gain -10
