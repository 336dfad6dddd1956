/*
 * Carries out a fleet merge in two steps: one call stores the pair, a later one moves the ships
 * and deletes the emptied source. The pair lives in static members, so one merge at most is
 * pending for the whole program.
 */
#include "campaign/SIM_CampaignFleetMerger.h"

#include <vector>

#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "engine/ErrorFunctions.h"

SIM_CampaignFleetRef SIM_CampaignFleetMerger::source_;
SIM_CampaignFleetRef SIM_CampaignFleetMerger::target_;

void SIM_CampaignFleetMerger::QueueMerge(SIM_CampaignFleet* source, SIM_CampaignFleet* target)
{
    VLT_ASSERT(source != nullptr);
    VLT_ASSERT(target != nullptr);
    if (source == nullptr || target == nullptr || source == target)
        return;
    source_ = source;
    target_ = target;
}

void SIM_CampaignFleetMerger::Clear()
{
    source_ = nullptr;
    target_ = nullptr;
}

SIM_CampaignEncounter* SIM_CampaignFleetMerger::ExecuteMerge()
{
    // Both pointers are taken before Clear() empties the pair, so a merge refused below is
    // dropped, not retried.
    SIM_CampaignFleet* source = source_.Get();
    SIM_CampaignFleet* target = target_.Get();
    Clear();
    if (source == nullptr || target == nullptr)
        return nullptr;
    // A fleet committed to a battle keeps its ships; the merge would take them out of it.
    if (source->committed || target->committed || source->location != target->location)
        return nullptr;
    // Iterates over a copy, so the loop does not depend on what AddShip does to the source's own
    // list.
    const std::vector<SIM_CampaignShip*> moving = source->ships;
    for (SIM_CampaignShip* ship : moving)
        target->AddShip(ship);
    target->UpdateTotals();
    // DeleteIfEmpty() below deletes only a fleet without ships.
    source->ships.clear();
    source->UpdateTotals();
    // Read now, because source may not be used after DeleteIfEmpty().
    SIM_CampaignEncounter* world = source->location;
    CampaignScreensHook()->InvalidateFleetIcons();
    CampaignScreensHook()->CloseFleetWindow(*source);
    source->DeleteIfEmpty();
    CampaignScreensHook()->RefreshFleetDetails();
    CampaignScreensHook()->RefreshFleetManager();
    return world;
}
