#pragma once
class SIM_CampaignEncounter;
class GUI_CampaignWormhole;

// The dots that run along a wormhole from one end to the other. A stand-in that draws
// nothing yet.
class GUI_WormholeDotGroup
{
public:
    GUI_WormholeDotGroup(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to,
                         GUI_CampaignWormhole* link)
        : from(from), to(to), link(link)
    {
    }
    virtual ~GUI_WormholeDotGroup() = default;
    static void DrawAll() {}

    SIM_CampaignEncounter* from = nullptr;
    SIM_CampaignEncounter* to = nullptr;
    GUI_CampaignWormhole* link = nullptr;
};
