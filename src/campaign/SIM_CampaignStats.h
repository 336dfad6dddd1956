#pragma once
#include <memory>
#include <string>
#include <vector>

// One named campaign total. A statistic counted with whole numbers keeps float total -1, one
// counted with fractions keeps int total -1.
struct SIM_CampaignStat
{
    float floatTotal = -1.0f;
    int intTotal = -1;
    std::string name;
};

// The campaign's named totals ("battles_fought", "ships_built" ...), in creation order.
class SIM_CampaignStats
{
public:
    void AddInt(const std::string& name, int amount);
    void AddFloat(const std::string& name, float amount);
    // Exact, case-sensitive name; null when there is none.
    SIM_CampaignStat* Find(const std::string& name);
    const SIM_CampaignStat* Find(const std::string& name) const;
    // The int total, 0 when the statistic does not exist yet.
    int GetInt(const std::string& name) const;

    const std::vector<std::unique_ptr<SIM_CampaignStat>>& All() const { return stats_; }

private:
    std::vector<std::unique_ptr<SIM_CampaignStat>> stats_;
};
