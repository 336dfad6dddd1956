/*
 * Runs several projectors as one ship module. The constructor builds them with a reference back to
 * the module, SetShip gives them their random draws, and from then on they receive the module's
 * own calls: slow updates, frame updates, anomalies and forgotten ships. The module takes no hold
 * itself; it copies the aim of a projector that has a target and turns its turret there.
 */
#include "battle/SIM_TractorModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TractorProjector.h"
#include "data/SIM_ShipModuleType.h"

SIM_TractorModule::SIM_TractorModule(SIM_ShipModuleType& moduleType)
    : SIM_TargetedModule(moduleType, nullptr)
{
    std::int32_t count = 0;
    GetConfigInt("projectors", count);
    // A count of zero or below still gives one projector.
    projectorCount = std::max<std::int32_t>(count, 1);
    for (int i = 0; i < projectorCount; ++i)
    {
        projectors.push_back(std::make_unique<SIM_TractorProjector>(moduleType, *this));
    }
}

// The projectors let go of their ships before the module goes.
SIM_TractorModule::~SIM_TractorModule() = default;

void SIM_TractorModule::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    // The projectors were built after the module, so they draw after it.
    for (auto& projector : projectors)
    {
        projector->TakeStartingDraws(owner.GetBattle().GetRandom());
    }
    // The turret reaches as far as its projectors, unscaled by the scenario.
    maxRange = type->GetConfig().GetFloat("range", 0.0f);
    maxRangeSq = maxRange * maxRange;
}

void SIM_TractorModule::Initialise()
{
    for (auto& projector : projectors)
    {
        projector->Initialise();
    }
}

void SIM_TractorModule::SlowUpdate(float dt)
{
    for (auto& projector : projectors)
    {
        projector->SlowUpdate(dt);
    }
}

void SIM_TractorModule::Update(const SIM_BattleFrame& frame)
{
    bool holding = false;
    for (auto& projector : projectors)
    {
        projector->Update(frame);
        // When several projectors hold ships, the last of them in the list decides where the
        // turret points.
        if (projector->target != nullptr)
        {
            aimWorldX = projector->aimWorldX;
            aimWorldY = projector->aimWorldY;
            holding = true;
        }
    }
    // The projectors have already been updated by now, so only the turret's turning is skipped for
    // a ship that is not fully visible.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    if (holding)
    {
        SnapTurretsToAimPoint();
        return;
    }
    UpdateTurrets(frame);
}

void SIM_TractorModule::ApplyAnomalies()
{
    for (auto& projector : projectors)
    {
        projector->ApplyAnomalies();
    }
}

float SIM_TractorModule::GetChargeRatio() const
{
    float lowest = 1.0f;
    for (const auto& projector : projectors)
    {
        // Ratios of 1.0, 0.4 and 0.7 make the module report 0.4.
        lowest = std::min(lowest, projector->GetChargeRatio());
    }
    return lowest;
}

void SIM_TractorModule::ForgetShip(const SIM_Ship& other)
{
    for (auto& projector : projectors)
    {
        projector->ForgetShip(other);
    }
    SIM_TargetedModule::ForgetShip(other);
}

void SIM_TractorModule::ReleaseAll()
{
    for (auto& projector : projectors)
    {
        // Release also zeroes the search timer, so calling it on an idle projector would make that
        // one wait longer for its next search.
        if (projector->IsHolding())
        {
            projector->Release();
        }
    }
}
