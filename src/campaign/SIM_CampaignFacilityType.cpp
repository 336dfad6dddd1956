/*
 * Reads facility types from text files into one process-wide list and answers lookups by name.
 * LoadAll empties the list and fills it again, one object per file found, each filled by Load;
 * FindByName starts that load when the list is empty. The list owns the objects, so a pointer
 * handed out holds until ReleaseAll or the next LoadAll.
 */
#include "campaign/SIM_CampaignFacilityType.h"

#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"

namespace
{
std::vector<std::unique_ptr<SIM_CampaignFacilityType>>& Types()
{
    static std::vector<std::unique_ptr<SIM_CampaignFacilityType>> types;
    return types;
}

SIM_CampaignFacilityClass ClassFromText(const std::string& text)
{
    // The match is exact and case-sensitive: "factory" ends as FACILITY_NONE, like any unknown
    // word.
    if (text == "FACTORY")
    {
        return FACILITY_FACTORY;
    }
    if (text == "REPAIRYARD")
    {
        return FACILITY_REPAIRYARD;
    }
    if (text == "SHIPYARD")
    {
        return FACILITY_SHIPYARD;
    }
    if (text == "ACADEMY")
    {
        return FACILITY_ACADEMY;
    }
    return FACILITY_NONE;
}
} // namespace

// Attributes are appended to what the object already has, so Load expects a fresh object.
void SIM_CampaignFacilityType::Load(const std::string& path)
{
    GIniSection config;
    config.Load(path, "config");
    typeName = config.GetString("typename");
    guiName = config.GetString("guiname");
    description = config.GetString("description");
    hideIcon = config.GetString("hideficon");
    iconId = config.GetInt("iconid");
    facilityClass = ClassFromText(config.GetString("class"));

    GIniSection section;
    section.Load(path, "attributes");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // A name, a separator and a number take at least three characters; a shorter value cannot
        // hold an attribute.
        if (pair.value.size() < 3)
        {
            continue;
        }
        GTokenizer fields;
        fields.Init(pair.value);
        const std::string name = fields.NextString();
        attributes.Append(name, fields.NextFloat());
    }
}

void SIM_CampaignFacilityType::LoadAll(const std::string& pattern)
{
    ReleaseAll();
    GFileList files;
    files.FindFiles(pattern);
    for (const std::string& path : files.Names())
    {
        auto type = std::make_unique<SIM_CampaignFacilityType>();
        type->Load(path);
        Types().push_back(std::move(type));
    }
}

void SIM_CampaignFacilityType::ReleaseAll()
{
    Types().clear();
}

const std::vector<std::unique_ptr<SIM_CampaignFacilityType>>& SIM_CampaignFacilityType::All()
{
    return Types();
}

SIM_CampaignFacilityType* SIM_CampaignFacilityType::FindByName(const std::string& name)
{
    // If the folder yields no types the list stays empty, and the next lookup searches the folder
    // again.
    if (Types().empty())
    {
        LoadAll();
    }
    for (const auto& type : Types())
    {
        if (type->typeName == name)
        {
            return type.get();
        }
    }
    return nullptr;
}

std::string SIM_CampaignFacilityType::GetIconTexture() const
{
    // Types written without a picture name carry a plain number there.
    if (hideIcon.find('.') != std::string::npos)
        return hideIcon;
    // An icon id of 3 gives "facility_icon3.dds".
    return "facility_icon" + std::to_string(iconId) + ".dds";
}
