#pragma once

class SIM_CampaignEncounter;
class SIM_CampaignFleet;

// The one fleet merge a frame may ask for: a fleet icon dropped onto another fleet's icon
// queues it, and the campaign carries it out once the frame's drawing is over, so no window
// of the frame sees a fleet vanish under it.
class SIM_CampaignFleetMerger
{
public:
    // Remembers the pair (a later call replaces it). Both fleets must exist.
    static void QueueMerge(SIM_CampaignFleet* source, SIM_CampaignFleet* target);
    // Moves every ship of the source into the target and deletes the source. Returns the
    // world whose fleets changed, or null when nothing was queued.
    static SIM_CampaignEncounter* ExecuteMerge();
    // Forgets a queued merge (a fleet of the pair is about to go).
    static void Clear();

    static SIM_CampaignFleet* QueuedSource() { return source_; }
    static SIM_CampaignFleet* QueuedTarget() { return target_; }

private:
    static SIM_CampaignFleet* source_;
    static SIM_CampaignFleet* target_;
};
