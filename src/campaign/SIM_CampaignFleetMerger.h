#pragma once
#include "campaign/SIM_CampaignRef.h"

class SIM_CampaignEncounter;
class SIM_CampaignFleet;

// The one fleet merge a frame may ask for: a fleet icon dropped onto another fleet's icon
// queues it, and the campaign carries it out once the frame's drawing is over, so no window
// of the frame sees a fleet vanish under it.
class SIM_CampaignFleetMerger
{
public:
    // Remembers the pair (a later call replaces it). Both fleets must exist; a fleet that goes
    // before the merge is carried out leaves nothing to merge.
    static void QueueMerge(SIM_CampaignFleet* source, SIM_CampaignFleet* target);
    // Moves every ship of the source into the target and deletes the source. Returns the
    // world whose fleets changed, or null when nothing was queued.
    static SIM_CampaignEncounter* ExecuteMerge();
    // Forgets a queued merge (a fleet of the pair is about to go).
    static void Clear();

    static SIM_CampaignFleet* QueuedSource() { return source_.Get(); }

private:
    static SIM_CampaignFleetRef source_;
    static SIM_CampaignFleetRef target_;
};
