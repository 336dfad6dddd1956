#pragma once
#include <string>
#include <vector>

#include "campaign/SIM_CampaignDamageDescriber.h"
#include "engine/GHashTable.h"

// Turns module damage into described items, each with a short description, the hit points
// it accounts for and its repair price, drawn from campaign/data/damage_desc.txt by the
// module's class. The campaign model reaches it through its damage hook.
class GUI_DamageDescGenerator : public SIM_CampaignDamageDescriber
{
public:
    static constexpr const char* kDefaultPath = "campaign/data/damage_desc.txt";

    explicit GUI_DamageDescGenerator(std::string path = kDefaultPath);

    void DescribeModuleDamage(SIM_CampaignModuleDamage& record, float health) override;
    void GenerateDamage(SIM_CampaignModuleDamage& record, float amount) override;
    std::string GetDescriptionText(const std::string& key);

    struct CandidateList
    {
        std::string name;
        std::vector<std::string> entries;
    };
    void LoadCandidateLists();
    const CandidateList* FindCandidateList(const std::string& name) const;
    const std::vector<CandidateList>& Lists() const { return lists_; }

private:
    void AddCandidatesForClass(const std::string& moduleClass, const char* listClass,
                               const char* listName);

    std::string path_;
    std::vector<CandidateList> lists_;
    GHashTable texts_;
    std::vector<std::string> working_;
};

GUI_DamageDescGenerator& GetDamageDescGenerator();
