#pragma once
#include <memory>

#include "engine/GHook.h"

class SIM_Battle;
class SIM_DrawnShip;
class SIM_Ship;
class SIM_ShipModule;
struct SIM_BattleFrame;

// The one outward call of the battle simulation to the side that draws it: the drawn ships,
// the drawn effects whose timing changes the battle (shockwaves) and the end of a battle
// (the end-of-battle screens and music). The battle screen installs its own view; nothing
// installed means the headless view answers, which follows the same rules without drawing.
class SIM_BattleView
{
public:
    virtual ~SIM_BattleView() = default;

    virtual std::unique_ptr<SIM_DrawnShip> CreateDrawnShip(SIM_Ship& ship) = 0;
    // A drawn shockwave; its push reaches the ships when the wave starts.
    virtual void CreateShockWave(float radius, float durationMs, bool immediate, float x,
                                 float y) = 0;
    // Once per frame after the ships' module passes: the effects that push ships.
    virtual void UpdateEffects(SIM_Battle& battle, const SIM_BattleFrame& frame) = 0;
    // A battle was set up: effects of an earlier battle are dropped.
    virtual void OnBattleSetUp(SIM_Battle& battle) = 0;
    // The battle ended (victory, defeat or retreat): the end-of-battle screen and music.
    virtual void OnBattleEnded(SIM_Battle& battle) = 0;

    // What only the screen shows; a view without a screen has nothing to show.
    // A floating damage text for a hit on the ship at the hull-local point (x, y): the hull,
    // armour and shield amounts shown, lucky for an armour hit that got through by chance.
    virtual void ShowDamage(SIM_Ship& ship, float hull, float armour, float shield, bool lucky,
                            float x, float y)
    {
    }
    // The last damage text, when it was for this ship, gets the shockwave mark.
    virtual void MarkShockwave(SIM_Ship& ship) {}
    // A module's statistics changed: an open module statistics window on it refreshes.
    virtual void OnModuleStatsChanged(const SIM_ShipModule& module) {}
    // The ship is destroyed: an open ship inspector on it closes.
    virtual void OnShipDestroyed(SIM_Ship& ship) {}
};

GHook<SIM_BattleView>& BattleViewHook();
