#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SIM_ShipHull;

// The hulls the hull picker lists, in its order: races by ascending guiid, within a race the
// fighters, then the frigates, then the cruisers, within one class in load order. Only hulls
// of available races are listed, and only of the chosen race unless every race is offered.
class HullPickerList
{
public:
    struct RaceInfo
    {
        int guiid = 0;
        // The player may use the race (bought, not lockable, or the hull editor asks).
        bool available = false;
    };
    using RaceQuery = std::function<std::optional<RaceInfo>(const std::string& raceName)>;

    static std::vector<SIM_ShipHull*> Order(const std::vector<SIM_ShipHull*>& hulls,
                                            const RaceQuery& races, bool everyRace,
                                            const std::string& chosenRace);
    // The registered hulls, with the races and unlocks of the running game.
    static std::vector<SIM_ShipHull*> FromGame(bool everyRace, bool hullEditorMode);
    // The first hull that is not locked; null when all are.
    static SIM_ShipHull* FirstUnlocked(const std::vector<SIM_ShipHull*>& hulls);
};
