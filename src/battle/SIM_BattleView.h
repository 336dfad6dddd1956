#pragma once
#include <memory>
#include <string>

#include "engine/GHook.h"

class SIM_Battle;
class SIM_Bullet;
class SIM_DrawnShip;
class SIM_Missile;
class SIM_Ship;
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
    // The last damage text, when it was for this ship, rises from this world point instead
    // (a projectile met the ship's bubble there).
    virtual void SetImpactDamage(SIM_Ship& ship, float x, float y) {}

    // The banks the battle's sounds play on, which the screen's mixer keeps apart.
    static constexpr int kWeaponSounds = 0; // weapons firing
    static constexpr int kImpactSounds = 1; // missiles bursting or shot down
    static constexpr int kHeavySounds = 2;  // smart bombs going off
    // A battle sound is heard at full strength within this distance of its place, fading
    // beyond it (a louder one is heard from further off).
    static constexpr float kNearSound = 64.0f;
    // A sound of the battle played once at a place on the map: the file on that bank at that
    // share of the player's effects volume, heard at full strength within minDistance. The
    // screen drops it when it happens far off screen or when the file played too often of
    // late. The answer names the sound for StopBattleSound; -1 when nothing plays.
    virtual int PlayBattleSound(int bank, const std::string& file, float volume, float minDistance,
                                float x, float y)
    {
        return -1;
    }
    // Cuts short a sound PlayBattleSound started, if it still plays; -1 does nothing.
    virtual void StopBattleSound(int sound) {}
    // A missile burst in flight (shot down, out of fuel, its target gone) at the world point:
    // the small blast of smoke, flames and sparks. A missile that hits or ends quietly has
    // none.
    virtual void ShowMissileBlast(float x, float y) {}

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
