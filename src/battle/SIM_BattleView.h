#pragma once
#include <memory>
#include <string>

#include "engine/GHook.h"

class SIM_Battle;
class SIM_DrawnShip;
class SIM_Ship;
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

    // Weapon effects that only show, so a view that does not draw ignores them: a fire sound
    // at a place, a shot turned back by a shield bubble, a shot through it, and the point the
    // next damage text of the ship rises from.
    virtual void PlayWeaponSound(const std::string& name, float volume, float x, float y) {}
    virtual void ShowShieldImpact(SIM_Ship& ship, float size, float x, float y) {}
    virtual void ShowPenetratingHit(SIM_Ship& ship, float x, float y) {}
    virtual void SetImpactDamage(SIM_Ship& ship, float x, float y) {}
};

GHook<SIM_BattleView>& BattleViewHook();
