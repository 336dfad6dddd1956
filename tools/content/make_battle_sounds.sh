#!/bin/sh
# Synthesises the explosion sounds of drawn ships: hull impacts and final destruction, by hull
# size (cruiser, frigate, fighter) with a few variants each; and the bursts of missiles.
# Deterministic: sox is seeded with -R and every noise source is fixed.
# Run from the repository root: sh tools/content/make_battle_sounds.sh
set -eu
S=data/sounds
mkdir -p "$S"
fx() { sox -R -n -r 22050 -c 1 -C 3 "$@"; }

# Impacts: a dull thud with a crackle, lower and longer for the larger hulls.
fx "$S/explosion_impact_cruiser1.ogg" synth 0.6 brownnoise synth 0.6 sine mix 70-35 lowpass 900 fade 0 0.6 0.5 gain -4
fx "$S/explosion_impact_cruiser2.ogg" synth 0.7 brownnoise synth 0.7 sine mix 60-30 lowpass 800 fade 0 0.7 0.6 gain -4
fx "$S/explosion_impact_cruiser3.ogg" synth 0.55 pinknoise synth 0.55 sine mix 80-40 lowpass 1100 fade 0 0.55 0.45 gain -6
fx "$S/explosion_impact_cruiser4.ogg" synth 0.65 brownnoise synth 0.65 square mix 55-30 lowpass 700 fade 0 0.65 0.55 gain -6
fx "$S/explosion_impact_frigate1.ogg" synth 0.4 pinknoise synth 0.4 sine mix 110-50 lowpass 1500 fade 0 0.4 0.35 gain -6
fx "$S/explosion_impact_frigate2.ogg" synth 0.45 brownnoise synth 0.45 sine mix 95-45 lowpass 1300 fade 0 0.45 0.4 gain -6
fx "$S/explosion_impact_fighter1.ogg" synth 0.25 whitenoise lowpass 2500 fade 0 0.25 0.22 gain -10

# Destruction: a long roar that rumbles away; the fighters' is a short sharp pop.
fx "$S/explosion_destruction_cruiser1.ogg" synth 2.4 brownnoise synth 2.4 sine mix 45-22 lowpass 600 reverb 50 fade 0 2.4 2.0 gain -1
fx "$S/explosion_destruction_cruiser2.ogg" synth 2.8 brownnoise synth 2.8 sine mix 40-20 lowpass 500 reverb 60 fade 0 2.8 2.4 gain -1
fx "$S/explosion_destruction_frigate1.ogg" synth 1.5 brownnoise synth 1.5 sine mix 65-30 lowpass 900 reverb 40 fade 0 1.5 1.3 gain -2
fx "$S/explosion_destruction_frigate2.ogg" synth 1.7 pinknoise synth 1.7 sine mix 60-28 lowpass 800 reverb 40 fade 0 1.7 1.5 gain -3
fx "$S/explosion_destruction_fighter1.ogg" synth 0.5 whitenoise lowpass 3000 fade 0 0.5 0.45 gain -8
fx "$S/explosion_destruction_fighter2.ogg" synth 0.45 pinknoise lowpass 2500 fade 0 0.45 0.4 gain -8
fx "$S/explosion_destruction_fighter3.ogg" synth 0.55 whitenoise synth 0.55 sine mix 200-80 lowpass 2800 fade 0 0.55 0.5 gain -8

# Missiles: a warhead bursting on a shield bubble, a sharp crack with a fizzing tail; and a
# missile shot down or spent, a small hollow pop.
fx "$S/small_explosion.ogg" synth 0.4 whitenoise synth 0.4 sine mix 170-60 highpass 150 lowpass 3500 fade 0 0.4 0.34 gain -8
fx "$S/explosion_missile_destroyed.ogg" synth 0.5 pinknoise synth 0.5 sine mix 130-45 lowpass 1600 fade 0 0.5 0.42 gain -6

# A shield failing: a falling electric whine over a crackle that dies away.
fx "$S/shields_fail.ogg" synth 1.1 sawtooth 900-120 synth 1.1 whitenoise mix lowpass 2200 tremolo 18 60 fade 0 1.1 0.9 gain -9

# An ECM shock, looped while it lasts: a buzzing crackle of static with a wavering hum.
fx "$S/ecmshock.ogg" synth 1.0 whitenoise synth 1.0 square mix 110 gain -14 tremolo 31 80 highpass 300 lowpass 4500

# A tractor beam holding a ship, looped while it holds: a low throbbing hum with a thin
# shimmer over it.
fx "$S/tractorbeam.ogg" synth 2.0 sine 55 synth 2.0 sine mix 110 synth 2.0 sine mix 660 gain -10 tremolo 4 45 lowpass 1800
