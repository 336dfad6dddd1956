/*
 * Keeps the battle effects that matter when nothing is drawn. CreateShockWave queues waves, and
 * UpdateEffects ages them by frame time, lets each push the ships as its delay runs out and drops
 * it in the same step. Missile trails are only aged, to tell when they end.
 */
#include "battle/SIM_HeadlessBattleView.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_HeadlessDrawnShip.h"
#include "battle/SIM_Missile.h"

GHook<SIM_BattleView>& BattleViewHook()
{
    return StaticHook<SIM_BattleView, SIM_HeadlessBattleView>("battle view");
}

std::unique_ptr<SIM_DrawnShip> SIM_HeadlessBattleView::CreateDrawnShip(SIM_Ship& ship)
{
    // The drawn ship keeps a reference to this view for its break-up shockwaves, so the view must
    // outlive it.
    return std::make_unique<SIM_HeadlessDrawnShip>(ship, *this);
}

void SIM_HeadlessBattleView::CreateShockWave(float radius, float durationMs, bool immediate,
                                             float x, float y)
{
    // A wave that is not immediate starts after 400 ms; its blast pushes ships when it
    // starts, with the strength of its size.
    shockWaves_.push_back(ShockWave{radius, immediate ? 0.0f : 400.0f, 0.0f, x, y});
}

void SIM_HeadlessBattleView::UpdateEffects(SIM_Battle& battle, const SIM_BattleFrame& frame)
{
    for (std::size_t i = 0; i < shockWaves_.size();)
    {
        ShockWave& wave = shockWaves_[i];
        wave.elapsed += frame.frameTime;
        if (wave.elapsed < wave.delay)
        {
            ++i;
            continue;
        }
        // Waves of size 32 or less end without a push. Above that, size 128 gives strength 0.5,
        // and 256 or more gives 1.
        if (wave.size > 32.0f)
        {
            battle.ApplyShockwaveToAllShips(std::clamp(wave.size / 256.0f, 0.0f, 1.0f), wave.x,
                                            wave.y);
        }
        // Erasing moves the next wave into slot i, so i must not advance here.
        shockWaves_.erase(shockWaves_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool SIM_HeadlessBattleView::UpdateMissileTrail(SIM_Missile& missile, const SIM_BattleFrame& frame)
{
    missile.trailAge += frame.frameTime;
    if (missile.guidance == SIM_MissileGuidance::SPLINE)
    {
        constexpr float kSmokeLength = 256.0f;
        // At speed 0.5 the smoke lasts through age 512; at speed zero it ends at once.
        return missile.speed > 0.0f && missile.trailAge * missile.speed <= kSmokeLength;
    }
    return missile.trailAge < missile.trailFadeTime;
}
