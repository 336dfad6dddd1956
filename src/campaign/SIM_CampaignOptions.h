#pragma once
#include <string>

#include "engine/GIniSection.h"

// The campaign's tuning numbers: section [config] of campaign/data/campaign_opt.ini, read once
// on first use and kept for the run. Every rule reads its key at the moment it needs it; a
// missing key (or file) reads 0.
class SIM_CampaignOptions
{
public:
    static constexpr const char* kDefaultPath = "campaign/data/campaign_opt.ini";

    float GetFloat(const std::string& key);
    // Integer settings: the number truncated toward zero (2.9 counts as 2).
    int GetInt(const std::string& key);

    // Forgets what was read; the next use reads this file (tests, tools, mods).
    void UseFile(const std::string& path);

private:
    void EnsureLoaded();

    bool loaded_ = false;
    std::string path_ = kDefaultPath;
    GIniSection settings_;
};

SIM_CampaignOptions& GetCampaignOptions();
