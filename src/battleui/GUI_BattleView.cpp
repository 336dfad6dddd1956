/*
 * Connects the simulation's view calls to the drawn ships, effects, damage feedback and mixer.
 * Setting up a battle clears what the last one left in these shared objects. Sounds are handed to
 * the simulation as plain numbers, which a ring of recent channels turns back into something that
 * can be stopped. The bullet tests convert map positions to screen points first, so their answers
 * depend on the current camera.
 */
#include "battleui/GUI_BattleView.h"

#include <limits>

#include "battle/SIM_Bullet.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_DamageFeedbackManager.h"
#include "engine/BaseSprite.h"
#include "gui/GUI_SoundManager.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_BattleScenery.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ProjectileRenderer.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShockWave.h"

// The simulation names the banks it plays on without knowing the mixer; they are the mixer's.
static_assert(SIM_BattleView::kWeaponSounds == GUI_SoundManager::kWeaponBank);
// Bank numbers reach the sound manager unconverted, so a mismatch has to fail the build.
static_assert(SIM_BattleView::kImpactSounds == GUI_SoundManager::kImpactBank);
static_assert(SIM_BattleView::kHeavySounds == GUI_SoundManager::kHeavyBank);

std::unique_ptr<SIM_DrawnShip> GUI_BattleView::CreateDrawnShip(SIM_Ship& ship)
{
    return std::make_unique<GUI_Ship>(ship, *this);
}

void GUI_BattleView::CreateShockWave(float radius, float durationMs, bool immediate, float x,
                                     float y)
{
    // The base call does the pushing and the global function the drawing; without the leading ::
    // the second call would recurse into this method.
    SIM_HeadlessBattleView::CreateShockWave(radius, durationMs, immediate, x, y);
    ::CreateShockWave(radius, durationMs, immediate, x, y);
}

void GUI_BattleView::OnBattleSetUp(SIM_Battle& battle)
{
    SIM_HeadlessBattleView::OnBattleSetUp(battle);
    GetDamageFeedback().Clear();
    GUI_ShockWave::DeleteAll();
    // Assigning a fresh object drops any shake still running from the previous battle.
    GetCameraShake() = GUI_CameraShake{};
    GUI_BattleScenery::Reset(battle);
    GetSoundManager().ForgetRecentSounds();
}

void GUI_BattleView::OnBattleEnded(SIM_Battle& battle)
{
    GetBattleGUI().OnBattleEnded();
}

void GUI_BattleView::ShowDamage(SIM_Ship& ship, float hull, float armour, float shield, bool lucky,
                                float x, float y)
{
    if (GetBattleGUI().damageFeedbackShown)
    {
        GetDamageFeedback().AddDamage(ship, hull, armour, shield, lucky, x, y);
    }
}

void GUI_BattleView::MarkShockwave(SIM_Ship& ship)
{
    GetDamageFeedback().MarkShockwave(ship);
}

void GUI_BattleView::SetImpactDamage(SIM_Ship& ship, float x, float y)
{
    GetDamageFeedback().SetImpactDamage(ship, x, y);
}

int GUI_BattleView::PlayBattleSound(int bank, const std::string& file, float volume,
                                    float minDistance, float x, float y)
{
    platform::AudioChannel channel =
        GetSoundManager().PlayBattleSound(false, bank, file, volume, minDistance, x, y);
    if (!channel.IsValid())
    {
        // A sound that did not start takes no number and no slot; StopBattleSound ignores negative
        // numbers.
        return -1;
    }
    const int number = nextSound_;
    // Wrapping to 0 keeps numbers from going negative, so -1 stays free for "no sound" and the
    // slot index stays valid.
    nextSound_ = nextSound_ == std::numeric_limits<int>::max() ? 0 : nextSound_ + 1;
    // Number 70 goes to slot 70 % 64 = 6 and overwrites sound 6.
    sounds_[static_cast<std::size_t>(number % kRememberedSounds)] = {number, channel};
    return number;
}

void GUI_BattleView::StopBattleSound(int sound)
{
    if (sound < 0)
    {
        return;
    }
    PlayingSound& playing = sounds_[static_cast<std::size_t>(sound % kRememberedSounds)];
    // The slot may have been reused: a late stop for sound 6 finds number 70 there and must leave
    // that one playing.
    if (playing.number == sound)
    {
        // A sound that has ended already leaves nothing to stop.
        playing.channel.Stop();
        playing = PlayingSound{};
    }
}

void GUI_BattleView::ShowMissileBlast(float x, float y)
{
    // As far off screen as a missile is still drawn.
    if (GetBattleMap().IsOffScreen(x, y, 128.0f))
    {
        return;
    }
    SpawnParticleEffect("smallexp2_smoke", x, y, 0.0f, 0.0f);
    SpawnParticleEffect("smallexp2_flames", x, y, 0.0f, 0.0f);
    SpawnParticleEffect("smallexp2_sparks", x, y, 0.0f, 0.0f);
}

bool GUI_BattleView::IsBulletOnScreen(const SIM_Bullet& bullet)
{
    // Builds the same kind of quad the renderer uses, so the test follows the bullet's drawn shape
    // and not just its centre.
    BaseSprite quad;
    GUI_ProjectileRenderer::BulletQuad(bullet, 0, true, quad.vertices.data());
    return quad.IsOnScreen();
}

bool GUI_BattleView::BulletHitsDebris(const SIM_Bullet& bullet)
{
    const GUI_Map& map = GetBattleMap();
    const float sx = map.ToScreenX(bullet.x);
    const float sy = map.ToScreenY(bullet.y);
    for (GUI_DebrisPool& pool : GetDebrisPools())
    {
        // The first pool that reports a hit settles it; the others are not asked.
        if (pool.HitTest(sx, sy))
        {
            return true;
        }
    }
    return false;
}

bool GUI_BattleView::BulletHitsAsteroid(const SIM_Bullet& bullet)
{
    const GUI_Map& map = GetBattleMap();
    return GetAsteroidField().HitTest(map.ToScreenX(bullet.x), map.ToScreenY(bullet.y));
}
