#pragma once
#include <string>
#include <vector>

// The campaign maps on offer: one descriptor per campaign/data/maps/*.txt, read once a run.
class SIM_CampaignMapManager
{
public:
    struct MapDescriptor
    {
        std::string filePath;
        std::string name;
        std::string guiName;
        std::string mapTexture;
        int planetCount = 0;
    };

    static constexpr const char* kMapPattern = "campaign/data/maps/*.txt";
    static constexpr const char* kOldMapPath = "campaign/data/campaign.txt";

    // Fills the list when it is empty.
    void ScanMaps(const std::string& pattern = kMapPattern);
    // The first map of that name; null (logged) when none matches.
    const MapDescriptor* FindMap(const std::string& name);
    void Clear() { maps_.clear(); }
    const std::vector<MapDescriptor>& Maps() const { return maps_; }

private:
    static MapDescriptor ReadDescriptor(const std::string& path);

    std::vector<MapDescriptor> maps_;
};

SIM_CampaignMapManager& GetCampaignMapManager();
