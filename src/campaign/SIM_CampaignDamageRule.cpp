/*
 * Splits a module's lost hit points into described items with repair prices. The constructor reads
 * the candidate lists; DescribeModuleDamage works out how much damage is not yet described and
 * passes it to GenerateDamage, which draws keys from a pool of the general list and the lists for
 * the module's class. Items store the key, and GetDescriptionText finds its text, loading the
 * texts on first use. The pool is a member rebuilt by each GenerateDamage call, so calls on one
 * rule must not overlap.
 */
#include "campaign/SIM_CampaignDamageRule.h"

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignRandom.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"

#include <algorithm>

SIM_CampaignDamageRule::SIM_CampaignDamageRule(std::string path) : path_(std::move(path))
{
    LoadCandidateLists();
}

// Rebuilds the lists from the file, one per section, keeping only the values of its pairs.
// Pointers from FindCandidateList do not outlive this call.
void SIM_CampaignDamageRule::LoadCandidateLists()
{
    lists_.clear();
    GIniSection sections;
    sections.ListSections(path_);
    GIniSection section;
    for (const std::string& name : sections.SectionNames())
    {
        if (name == "strings")
        {
            continue;
        }
        section.Load(path_, name);
        CandidateList list;
        list.name = name;
        for (const GIniSection::Pair& pair : section.Pairs())
        {
            list.entries.push_back(pair.value);
        }
        lists_.push_back(std::move(list));
    }
    VLT_ASSERT(!lists_.empty());
}

const SIM_CampaignDamageRule::CandidateList*
SIM_CampaignDamageRule::FindCandidateList(const std::string& name) const
{
    for (const CandidateList& list : lists_)
    {
        if (list.name == name)
        {
            return &list;
        }
    }
    // Install data: logged, and the damage goes undescribed rather than ending the game.
    VLT_WARNING("Failed to find damage desc candidate list: " + name);
    return nullptr;
}

void SIM_CampaignDamageRule::AddCandidatesForClass(const std::string& moduleClass,
                                                   const char* listClass, const char* listName)
{
    if (moduleClass == listClass)
    {
        if (const CandidateList* list = FindCandidateList(listName))
        {
            working_.insert(working_.end(), list->entries.begin(), list->entries.end());
        }
    }
}

void SIM_CampaignDamageRule::DescribeModuleDamage(SIM_CampaignModuleDamage& record, float health,
                                                  SIM_CampaignRandom& random)
{
    const SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType(record.moduleName, false);
    VLT_ASSERT(type);
    if (!type)
    {
        return;
    }
    // Damage already described is taken off first. With a maximum of 80, health 0.5 and items
    // worth 30, 80 * 0.5 - 30 leaves 10 to describe; with items worth 40 or more nothing is added.
    float described = 0.0f;
    for (const SIM_CampaignDamageItem& item : record.items)
    {
        described += item.amount;
    }
    // Measured against the maximum the record's health is measured against.
    const float fresh = CampaignModuleMaximum(*type) * (1.0f - health) - described;
    if (fresh > 0.0f)
    {
        GenerateDamage(record, fresh, random);
    }
}

void SIM_CampaignDamageRule::GenerateDamage(SIM_CampaignModuleDamage& record, float amount,
                                            SIM_CampaignRandom& random)
{
    const SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType(record.moduleName, false);
    VLT_ASSERT(type);
    if (!type)
    {
        return;
    }
    float remaining = amount;
    // Tries the file again if the earlier read gave no lists.
    if (lists_.empty())
    {
        LoadCandidateLists();
    }
    working_.clear();
    if (const CandidateList* all = FindCandidateList("all"))
    {
        working_ = all->entries;
    }
    const std::string& moduleClass = type->classname;
    AddCandidatesForClass(moduleClass, "SIM_EngineModule", "engines");
    AddCandidatesForClass(moduleClass, "SIM_CrewModule", "crew");
    AddCandidatesForClass(moduleClass, "SIM_ArmourModule", "armor");
    AddCandidatesForClass(moduleClass, "SIM_ShieldModule", "shield");
    AddCandidatesForClass(moduleClass, "SIM_PowerModule", "power");
    AddCandidatesForClass(moduleClass, "SIM_TractorModule", "tractor");
    AddCandidatesForClass(moduleClass, "SIM_BeamWeaponModule", "laser");
    const float multiplier = GetCampaignOptions().GetFloat("repair_cost_multiplier");
    const float maxHp = CampaignModuleMaximum(*type);
    const float cost = type->cost;
    while (remaining > 0.0f)
    {
        // An index past the end, as with an empty pool, gives an empty key rather than a read
        // outside the list.
        const auto index =
            static_cast<std::size_t>(static_cast<float>(working_.size()) * random.NextB());
        const std::string key = index < working_.size() ? working_[index] : std::string();
        // With fewer than two candidates left, the item takes the whole remainder, which ends the
        // loop.
        float part = remaining;
        if (working_.size() >= 2)
        {
            // With a maximum of 50 and a draw of 0.5 the part is 0.375 * 50, cut to 18. If 30
            // remained, 12 are left, and the same draw is then capped at 12. The floor of 1 avoids
            // items worth nothing, and the cap comes last so that the items never exceed the
            // amount.
            part = static_cast<float>(static_cast<int>((0.25f + 0.25f * random.Next()) * maxHp));
            part = std::max(part, 1.0f);
            part = std::min(part, remaining);
        }
        SIM_CampaignDamageItem item;
        item.description = key;
        item.amount = part;
        // The price follows the share of the maximum lost: 18 of 50 on a module costing 200 gives
        // 72 at multiplier 1. The next line raises it to at least 10.
        const float price = maxHp > 0.0f ? cost * (part / maxHp) * multiplier : 0.0f;
        item.repairCost = static_cast<int>(std::max(10.0f, price));
        record.items.push_back(std::move(item));
        // Removes every copy of the key, so a description found in two lists is still used once
        // per call.
        working_.erase(std::remove(working_.begin(), working_.end(), key), working_.end());
        remaining -= part;
    }
}

std::string SIM_CampaignDamageRule::GetDescriptionText(const std::string& key)
{
    if (!texts_.IsLoaded())
    {
        texts_.LoadSection(path_, false);
    }
    return texts_.Lookup(key);
}

SIM_CampaignDamageRule& GetCampaignDamageRule()
{
    static SIM_CampaignDamageRule rule;
    return rule;
}
