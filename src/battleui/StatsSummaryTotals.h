#pragma once
#include <string>
#include <vector>

#include "battle/SIM_DamageEvent.h"

class SIM_Fleet;

// The hull damage the player's designs and module types dealt in a battle, and which of
// each did the most and the least. Every design and module type that recorded a shot gets a
// total (misses and stopped shots add 0), so a design whose shots all missed can be least.
class StatsSummaryTotals
{
public:
    struct Total
    {
        std::string name;
        float total = 0.0f;
    };
    // The most and least damaging of a list; found is false for an empty list.
    struct Extremes
    {
        std::string most;
        std::string least;
        bool mostFound = false;
        bool leastFound = false;
    };

    void Build(const std::vector<SIM_DamageEvent>& events, const SIM_Fleet* playerFleet);
    const std::vector<Total>& DesignTotals() const { return designs_; }
    const std::vector<Total>& ModuleTotals() const { return modules_; }
    const Extremes& Designs() const { return designExtremes_; }
    const Extremes& Modules() const { return moduleExtremes_; }

    // Strict comparisons: of equal totals the earliest in the list wins.
    static Extremes PickExtremes(const std::vector<Total>& totals);

private:
    static void Add(std::vector<Total>& totals, const std::string& name, float damage);

    std::vector<Total> designs_;
    std::vector<Total> modules_;
    Extremes designExtremes_;
    Extremes moduleExtremes_;
};
