#pragma once
#include <cstdint>

class SIM_CampaignEncounter;
class SIM_CampaignFleet;

// The question asked the first time a dragged fleet would leave ships behind: it names the
// ships that go and those that stay, and only a yes moves the fleet. Once the player has said
// yes (remembered in config.txt), later splits are carried out at once and told on the map.
class GUI_FleetSplitQuestion
{
public:
    static constexpr const char* kOptionName = "CAMPAIGN_SPLIT_CONFIRMED";

    // True once the player has agreed to a split.
    static bool Answered();
    // Opens the question for the fleet and the world it was dropped on.
    static void Ask(const SIM_CampaignFleet& fleet, const SIM_CampaignEncounter& world);
    // The question's yes: the fleet (still at its world) splits and the rest warps.
    static void OnYes(intptr_t);
};
