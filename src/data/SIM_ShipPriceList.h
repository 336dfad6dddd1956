#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// What ships cost by the game's rules, copied from the data loaded now, so that a fleet can be
// priced where the data must not be read (a campaign's worker sizing up an opponent while the
// main thread goes on): each hull's cost and cost boost and each module type's cost, for
// designs not registered yet (a downloaded challenge's own).
class SIM_ShipPriceList
{
public:
    // The prices of the hulls and module types loaded now (main thread).
    static SIM_ShipPriceList OfGameData();

    // What a design of the hull with these module types costs, as a design counts its cost;
    // nothing when the hull or one of the module types is unknown.
    std::optional<float> DesignCost(const std::string& hull,
                                    const std::vector<std::string>& moduleTypes) const;

private:
    struct HullPrice
    {
        float cost = 0.0f;
        float costBoost = 0.0f;
    };
    std::map<std::string, HullPrice> hulls_;
    std::map<std::string, float> moduleTypes_;
};
