/*
 * Keeps a ship's radiation sources and, at each update, deals their doses, weakens them and drops
 * the spent ones. The doses are summed so that the ship shows one mark and one impact per update,
 * however many sources it has.
 */
#include "battle/SIM_RadiationManager.h"

#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Ship.h"
#include "engine/ErrorFunctions.h"

void SIM_RadiationManager::AddSource(float damage, float decay)
{
    auto source = std::make_unique<SIM_RadiationSource>();
    source->amount = damage * decay;
    source->decay = decay;
    source->active = true;
    source->ship = &ship_;
    sources_.push_back(std::move(source));
}

void SIM_RadiationManager::Update()
{
    float total = 0.0f;
    for (const auto& source : sources_)
    {
        ship_.DamageModules(source->amount);
        // A ship put out of play by a dose needs no new figures, though the remaining sources
        // still run.
        if (!ship_.IsOutOfPlay())
        {
            ship_.RecalculateStats();
        }
        total += source->amount;
        source->amount *= source->decay;
        // Tested after the dose, so even a first dose of 0.5 is dealt once. The source is only
        // flagged here, because erasing it would upset the loop.
        if (source->amount < 1.0f)
        {
            source->active = false;
        }
    }
    if (total > 0.0f)
    {
        const SIM_ShipTargetData* point = ship_.NextDamagePoint();
        VLT_ASSERT(point != nullptr);
        SIM_DrawnShip& drawn = ship_.GetDrawnShip();
        drawn.AddRadiationMark(point);
        // The impact is shown at the point marked in the previous update; the first time there is
        // none, so another point is drawn.
        if (lastMarkPoint_ == nullptr)
        {
            lastMarkPoint_ = ship_.NextDamagePoint();
        }
        drawn.ShowHullImpact(lastMarkPoint_, total, 0.0f, 0.0f);
        lastMarkPoint_ = point;
    }
    std::erase_if(sources_, [](const std::unique_ptr<SIM_RadiationSource>& source)
                  { return !source->active; });
}
