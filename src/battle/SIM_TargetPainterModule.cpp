/*
 * Marks an enemy ship as painted for a set time by keeping this module on that ship's
 * targetPainters list. Fire starts a paint, SlowUpdate runs its clock, and Update follows the
 * target each frame and ends the paint when the target leaves range or play. While a paint lasts
 * autoTarget is off, so the base class does not search on its timer; StopPainting turns it on
 * again.
 */
#include "battle/SIM_TargetPainterModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/MathFunctions.h"

SIM_TargetPainterModule::SIM_TargetPainterModule(SIM_ShipModuleType& moduleType,
                                                 SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    paintDuration = moduleType.GetConfig().GetFloat("beam_duration", 0.0f);
}

SIM_TargetPainterModule::~SIM_TargetPainterModule()
{
    // The painted ship's list is left untouched while the battle resets.
    if (paintedShip_ != nullptr && ship != nullptr && !ship->GetBattle().IsResetting())
    {
        std::erase(paintedShip_->targetPainters, this);
    }
}

void SIM_TargetPainterModule::StopPainting()
{
    painting = false;
    autoTarget = true;
    // Works from paintedShip_ and not from target, which may be null or another ship by now.
    if (paintedShip_ != nullptr)
    {
        std::erase(paintedShip_->targetPainters, this);
        paintedShip_ = nullptr;
    }
}

void SIM_TargetPainterModule::Fire()
{
    // The base class restarts the charge and picks the aim point; it returns normally without a
    // target, hence the test below.
    SIM_TargetedModule::Fire();
    if (target == nullptr)
    {
        return;
    }
    painting = true;
    flickerOn = true;
    paintElapsed = 0.0f;
    flickerTimer = 0.0f;
    autoTarget = false;
    if (paintedShip_ != nullptr && paintedShip_ != target)
    {
        std::erase(paintedShip_->targetPainters, this);
    }
    paintedShip_ = target;
    target->targetPainters.push_back(this);
}

void SIM_TargetPainterModule::SlowUpdate(float dt)
{
    SIM_TargetedModule::SlowUpdate(dt);
    if (!painting)
    {
        return;
    }
    if (target == nullptr || target->IsOutOfPlay())
    {
        StopPainting();
        return;
    }
    paintElapsed += dt; // the time since this group's previous slow update
    // The clock moves only in slow updates, so a paint can outlast its duration by up to one of
    // them.
    if (paintElapsed > paintDuration)
    {
        StopPainting();
    }
}

void SIM_TargetPainterModule::Update(const SIM_BattleFrame& frame)
{
    SIM_TargetedModule::Update(frame);
    // While the ship's cloak is not fully down the painter's beam and turret rest: a paint
    // on the target stays until the painter shows again.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    if (painting && target != nullptr)
    {
        aimWorldX = target->x;
        aimWorldY = target->y;
        if (target->IsOutOfPlay())
        {
            StopPainting();
        }
        else
        {
            if (paintElapsed < paintDuration)
            {
                flickerTimer += frame.frameTime;
                if (flickerTimer > 15.0f)
                {
                    flickerTimer = 0.0f;
                    flickerOn = !flickerOn;
                    flickerOffset = ship->GetBattle().GetRandom().NextB();
                }
            }
            float mx = 0.0f;
            float my = 0.0f;
            GetWorldPosition(mx, my);
            // Only the maximum range ends a paint; a target that comes closer than the minimum
            // range stays painted.
            if (Distance(mx, my, target->x, target->y) > maxRange)
            {
                StopPainting();
            }
        }
    }
    // Asked again because the block above may just have stopped the paint.
    if (painting)
    {
        SnapTurretsToAimPoint();
    }
    UpdateTurrets(frame);
}

void SIM_TargetPainterModule::ForgetShip(const SIM_Ship& other)
{
    // The other ship is going away, so its painter list needs no clearing, unlike in StopPainting.
    if (paintedShip_ == &other)
    {
        paintedShip_ = nullptr;
        painting = false;
        autoTarget = true;
    }
    SIM_TargetedModule::ForgetShip(other);
}
