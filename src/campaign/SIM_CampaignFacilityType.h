#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GAttributeList.h"

enum SIM_CampaignFacilityClass : int
{
    FACILITY_NONE = 0,
    FACILITY_FACTORY = 1,
    FACILITY_REPAIRYARD = 2,
    FACILITY_SHIPYARD = 3,
    FACILITY_ACADEMY = 4,
};

// A kind of facility a world can hold (factory, academy, shipyards, repair yard), read from
// campaign/data/facilities/*.txt. The types are install data and live for the whole run.
class SIM_CampaignFacilityType
{
public:
    static constexpr const char* kFolderPattern = "campaign/data/facilities/*.txt";

    // Loads the types on first use; the first type with exactly that name, or null.
    static SIM_CampaignFacilityType* FindByName(const std::string& name);
    static void LoadAll(const std::string& pattern = kFolderPattern);
    static void ReleaseAll();
    static const std::vector<std::unique_ptr<SIM_CampaignFacilityType>>& All();

    void Load(const std::string& path);
    // The picture of the type on the map: its "hideficon" when that names a texture file,
    // else the install's picture for its icon id ("facility_icon<iconid>.dds").
    std::string GetIconTexture() const;

    GAttributeList attributes;
    std::string hideIcon;
    std::string typeName;
    std::string guiName;
    std::string description;
    int iconId = 0;
    SIM_CampaignFacilityClass facilityClass = FACILITY_NONE;
};
