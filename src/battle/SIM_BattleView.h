#pragma once
#include <memory>
#include <string>

#include "engine/GHook.h"

class SIM_Battle;
class SIM_Bullet;
class SIM_DrawnShip;
class SIM_Missile;
class SIM_Ship;
class SIM_ShipModule;
struct SIM_BattleFrame;

// The one outward call of the battle simulation to the side that draws it: the drawn ships,
// the drawn effects whose timing changes the battle (shockwaves) and the end of a battle
// (the end-of-battle screens and music). The battle screen installs its own view; nothing
// installed means the headless view answers, which follows the same rules without drawing.
// Draws that only decide how something looks come from the battle's own generator
// (SIM_Battle::GetLooksRandom, reached through the battle each call is given or a drawn
// ship's ship), never from the simulation's streams.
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
    // Every frame of a missile whose flight ended while its trail (ribbon or smoke) fades:
    // true while any of it is still visible. The launcher fires again only once it is gone.
    virtual bool UpdateMissileTrail(SIM_Missile& missile, const SIM_BattleFrame& frame) = 0;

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

    // A weapon's fire sound at a place on the map.
    virtual void PlayWeaponSound(const std::string& name, float volume, float x, float y) {}
    // The world point the ship's next damage text rises from (a bullet met its bubble there).
    virtual void SetImpactDamage(SIM_Ship& ship, float x, float y) {}

    // The scenery a bullet meets on the screen, asked in the screen's spare time
    // (SIM_Bullet::CheckObstacleHit); a view without a screen shows no bullet and no scenery.
    // The bullet's picture lies on the screen.
    virtual bool IsBulletOnScreen(const SIM_Bullet& bullet) { return false; }
    // A settled piece of debris lies under the bullet on the screen; the piece breaks.
    virtual bool BulletHitsDebris(const SIM_Bullet& bullet) { return false; }
    // A foreground asteroid (larger than 8) lies under the bullet on the screen.
    virtual bool BulletHitsAsteroid(const SIM_Bullet& bullet) { return false; }
};

GHook<SIM_BattleView>& BattleViewHook();
