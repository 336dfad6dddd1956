#pragma once
#include <string>
#include <vector>

#include "engine/GHashTable.h"

struct SIM_CampaignModuleDamage;
class SIM_CampaignRandom;

// The rule that turns module damage into the described items a campaign ship carries: each
// item a short description, the hit points it accounts for and its repair price, the
// descriptions drawn from campaign/data/damage_desc.txt by the module's class. Battle damage
// and corrosion go through it wherever the campaign runs, on screen or headless; the picks
// draw from the campaign's own random streams.
class SIM_CampaignDamageRule
{
public:
    static constexpr const char* kDefaultPath = "campaign/data/damage_desc.txt";

    explicit SIM_CampaignDamageRule(std::string path = kDefaultPath);

    // Adds items for what a battle left of the module (its health fraction 0..1) beyond the
    // damage the record already describes.
    void DescribeModuleDamage(SIM_CampaignModuleDamage& record, float health,
                              SIM_CampaignRandom& random);
    // Adds items worth the amount (in hit points) to the record.
    void GenerateDamage(SIM_CampaignModuleDamage& record, float amount, SIM_CampaignRandom& random);
    // The text a description key shows ("" when it has none).
    std::string GetDescriptionText(const std::string& key);

    struct CandidateList
    {
        std::string name;
        std::vector<std::string> entries;
    };
    void LoadCandidateLists();
    const CandidateList* FindCandidateList(const std::string& name) const;

private:
    void AddCandidatesForClass(const std::string& moduleClass, const char* listClass,
                               const char* listName);

    std::string path_;
    std::vector<CandidateList> lists_;
    GHashTable texts_;
    std::vector<std::string> working_;
};

// The rule with the installed descriptions, read on first use.
SIM_CampaignDamageRule& GetCampaignDamageRule();
