#pragma once
#include "render/GUI_ExplosionType.h"

class SIM_Ship;

// What a ship leaves behind as it dies, beside the explosions' particle groups: debris
// bursts, the ring of burning plumes and the blast glares of the explosion types, escape
// pods during the destruction steps, and the hulks at the break-up (a fighter's when it is
// destroyed). The drawn ship calls these from its destruction steps; everything made here
// lives on its own, in class-wide lists, after the ship is gone.
class GUI_ShipWreckage
{
public:
    // The debris, plumes or glare the explosion type adds at (x, y) with direction (dx, dy)
    // (as CreateExplosion resolved them); answers whether the type added anything.
    static bool AddExplosionExtras(GUI_ExplosionType type, const SIM_Ship& ship, float x, float y,
                                   float dx, float dy);
    // A destruction step other than the break-up: larger ships launch an escape pod.
    static void OnDestructionStep(const SIM_Ship& ship);
    // The break-up step: the hulks replace the ship. Answers how many hulks it launched.
    static int OnBreakup(const SIM_Ship& ship);
    // The last step: a fighter leaves its hulk. Answers how many hulks it launched.
    static int OnDestroyed(const SIM_Ship& ship);
};
