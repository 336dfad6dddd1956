/*
 * Runs the bomb in two stages on two clocks. SlowUpdate gathers charge and looks for a swarm, and
 * Detonate then draws lots for the missiles in range and queues those hit in pendingKills. Update
 * works through that queue frame by frame against detonationTimer, so the kills trail the blast
 * instead of coinciding with it.
 */
#include "battle/SIM_SmartBombModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/MathFunctions.h"

SIM_SmartBombModule::SIM_SmartBombModule(SIM_ShipModuleType& moduleType)
    : SIM_TargetedModule(moduleType, nullptr)
{
    killChance = moduleType.GetConfig().GetFloat("sb_trigger_percentage", 0.0f);
    fireInterval = moduleType.GetConfig().GetFloat("fire_interval", 0.0f);
    LoadSounds();
}

void SIM_SmartBombModule::SetShip(SIM_Ship& owner)
{
    // Runs before maxRange is assigned, so the value read below is the one that stays.
    SIM_TargetedModule::SetShip(owner);
    // The pulse is drawn at the radius as read; the range tests use the scaled one.
    maxRange = type->GetConfig().GetFloat("max_range", 0.0f);
}

void SIM_SmartBombModule::SlowUpdate(float dt)
{
    // The charge is kept, not cleared, while the module cannot work, so charging resumes where it
    // stood.
    if (!enabled || ship->ecmShocked || healthRatio <= 0.0f)
    {
        return;
    }
    bombCharge += dt;
    const float damage = std::clamp(1.0f - healthRatio, 0.0f, 1.0f);
    // Damage stretches the interval up to nearly three times: at a healthRatio of 0.5, an interval
    // of 10000 becomes 20000.
    effectiveInterval = fireInterval * (1.0f + 2.0f * damage);
    if (!(effectiveInterval < bombCharge))
    {
        return;
    }
    int count = 0;
    for (const SIM_Missile* missile : ship->GetBattle().LiveMissiles())
    {
        if (missile->ownerFleet != ship->fleet &&
            DistanceSquared(missile->x, missile->y, ship->x, ship->y) < maxRangeSq &&
            ++count >= kTriggerCount)
        {
            Detonate();
            return;
        }
    }
}

void SIM_SmartBombModule::Detonate()
{
    // A blast heard from afar: full strength over four times the usual distance.
    PlayFireSound(ship->x, ship->y, SIM_BattleView::kHeavySounds,
                  4.0f * SIM_BattleView::kNearSound);
    ship->GetDrawnShip().StartSmartBomb(maxRange);
    // Friend or foe: the pulse does not ask whose missile it meets.
    for (SIM_Missile* missile : ship->GetBattle().LiveMissiles())
    {
        // The range test comes first, so missiles out of range draw no random numbers; swapping
        // the tests would change the battle's random sequence.
        if (DistanceSquared(missile->x, missile->y, ship->x, ship->y) < maxRangeSq &&
            ship->GetBattle().GetRandom().Next() < killChance)
        {
            // The queue holds plain pointers, so a missile object must outlive its delay even when
            // its flight ends sooner.
            pendingKills.push_back(
                PendingKill{missile, ship->GetBattle().GetRandom().Next() * 300.0f});
        }
    }
    bombCharge = 0.0f;
    detonating = true;
    detonationTimer = 0.0f;
    for (const auto& module : ship->modules)
    {
        if (module.get() != this)
        {
            if (auto* sibling = dynamic_cast<SIM_SmartBombModule*>(module.get()))
            {
                // Otherwise a second charged bomb could spend itself on the same swarm. Kills that
                // the sibling has already queued still run their course.
                sibling->bombCharge = 0.0f;
            }
        }
    }
}

void SIM_SmartBombModule::Update(const SIM_BattleFrame& frame)
{
    if (!detonating)
    {
        return;
    }
    detonationTimer += frame.frameTime;
    // Due missiles are gathered first and exploded after the erase, so nothing Explode sets off
    // can disturb the walk over pendingKills.
    std::vector<SIM_Missile*> due;
    std::erase_if(pendingKills,
                  [&](const PendingKill& kill)
                  {
                      if (kill.delay > detonationTimer)
                      {
                          return false;
                      }
                      due.push_back(kill.missile);
                      return true;
                  });
    // A missile whose flight already ended is left alone by Explode.
    for (SIM_Missile* missile : due)
    {
        AddStatPrevented(missile->GetWarheadDamage());
        missile->Explode();
    }
    if (pendingKills.empty())
    {
        detonating = false;
    }
}

float SIM_SmartBombModule::GetChargeRatio() const
{
    // effectiveInterval is zero until a slow update has computed it, so the undamaged interval
    // stands in; a charge of 3000 out of 12000 gives 0.25.
    const float interval = effectiveInterval > 0.0f ? effectiveInterval : fireInterval;
    return interval > 0.0f ? std::clamp(bombCharge / interval, 0.0f, 1.0f) : 0.0f;
}
