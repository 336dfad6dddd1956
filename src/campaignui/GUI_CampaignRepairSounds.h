#pragma once
#include <array>
#include <string>

#include "engine/GTimer.h"
#include "platform/AudioChannel.h"

// The drydock's noise: a workshop ambience looping while the repairs dialog is open, and a
// random clank or weld every 2 to 4 seconds.
class GUI_CampaignRepairSounds
{
public:
    static constexpr const char* kAmbience = "campaign/data/sounds/campaign_repair_ambience.ogg";

    GUI_CampaignRepairSounds();
    virtual ~GUI_CampaignRepairSounds();
    GUI_CampaignRepairSounds(const GUI_CampaignRepairSounds&) = delete;
    GUI_CampaignRepairSounds& operator=(const GUI_CampaignRepairSounds&) = delete;
    virtual void Update();

    GTimer timer;
    float nextNoise = 0.0f;
    platform::AudioChannel ambience;
    std::array<std::string, 6> noises;
    // Noises played so far (tests count them).
    int noisesPlayed = 0;
};
