#pragma once
class SIM_CampaignEncounter;

// The ship traffic along a wormhole. A stand-in that draws nothing yet.
class GUI_WormholeFluffCollection
{
public:
    GUI_WormholeFluffCollection(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to)
        : from(from), to(to)
    {
    }
    virtual ~GUI_WormholeFluffCollection() = default;
    static void DrawAll() {}

    SIM_CampaignEncounter* from = nullptr;
    SIM_CampaignEncounter* to = nullptr;
};
