#include "campaign/SIM_CampaignOptions.h"

void SIM_CampaignOptions::EnsureLoaded()
{
    if (!loaded_)
    {
        // A missing file or section leaves every key at 0, and is not tried again.
        settings_.Load(path_, "config");
        loaded_ = true;
    }
}

float SIM_CampaignOptions::GetFloat(const std::string& key)
{
    EnsureLoaded();
    return settings_.GetFloat(key, 0.0f);
}

int SIM_CampaignOptions::GetInt(const std::string& key)
{
    return static_cast<int>(GetFloat(key));
}

void SIM_CampaignOptions::UseFile(const std::string& path)
{
    path_ = path;
    loaded_ = false;
    settings_.Clear();
}

SIM_CampaignOptions& GetCampaignOptions()
{
    static SIM_CampaignOptions options;
    return options;
}
