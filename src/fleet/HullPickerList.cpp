/*
 * Decides which hulls the picker offers and in what order: by race, then by size class within each
 * race. FromGame gathers the hulls, the chosen race and the unlock state from the game and passes
 * them to Order, which reaches race data only through the query it is given. FirstUnlocked then
 * finds a usable hull in such a list.
 */
#include "fleet/HullPickerList.h"

#include <algorithm>
#include <array>

#include "app/SIM_Options.h"
#include "app/UserFolderTable.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"

std::vector<SIM_ShipHull*> HullPickerList::Order(const std::vector<SIM_ShipHull*>& hulls,
                                                 const RaceQuery& races, bool everyRace,
                                                 const std::string& chosenRace)
{
    struct RaceGroup
    {
        std::string race;
        int guiid = 0;
        std::array<std::vector<SIM_ShipHull*>, 3> byClass;
    };
    std::vector<RaceGroup> groups;
    for (SIM_ShipHull* hull : hulls)
    {
        const std::optional<RaceInfo> race = races(hull->racename);
        // A hull is dropped if its race is unknown or unavailable, or if it is not the chosen race
        // while only that one is wanted.
        if (!race || !race->available || (!everyRace && hull->racename != chosenRace))
        {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const RaceGroup& g) { return g.race == hull->racename; });
        if (group == groups.end())
        {
            groups.push_back({hull->racename, race->guiid, {}});
            // Adding a group may move the vector's storage, so the iterator is taken again.
            group = std::prev(groups.end());
        }
        // The class is used as an array index, so a value outside 0..2 goes to the nearest bucket:
        // 5 is filed under 2.
        const int sizeClass = std::clamp(static_cast<int>(hull->GetClass()), 0, 2);
        group->byClass[static_cast<std::size_t>(sizeClass)].push_back(hull);
    }
    // Races with equal ids stay in the order their first hulls appeared, and hulls of one class
    // keep their input order, so equal input gives an equal list.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const RaceGroup& a, const RaceGroup& b) { return a.guiid < b.guiid; });
    std::vector<SIM_ShipHull*> ordered;
    for (const RaceGroup& group : groups)
    {
        // Fighters first: the smallest ships head each race.
        for (int sizeClass = 2; sizeClass >= 0; --sizeClass)
        {
            const auto& list = group.byClass[static_cast<std::size_t>(sizeClass)];
            ordered.insert(ordered.end(), list.begin(), list.end());
        }
    }
    return ordered;
}

std::vector<SIM_ShipHull*> HullPickerList::FromGame(bool everyRace, bool hullEditorMode)
{
    const std::string chosenRace = GetOptions().GetChosenRaceName();
    VLT_ASSERT(!chosenRace.empty());
    RaceQuery query = [hullEditorMode](const std::string& name) -> std::optional<RaceInfo>
    {
        const SIM_Race* race = SIM_Race::GetRace(name, true);
        if (race == nullptr)
        {
            return std::nullopt;
        }
        // The hull editor treats each known race as available. Elsewhere a lockable race must have
        // been unlocked in the high scores.
        const bool available = hullEditorMode || !race->GetUnlockable().IsLockable() ||
                               GetHighScores().IsUnlocked(race->GetName());
        return RaceInfo{race->GetGuiId(), available};
    };
    return Order(SIM_ShipHull::AllHulls.Items().Snapshot(), query, everyRace, chosenRace);
}

// Order filters by race and not by a hull's own lock, so locked hulls can be in the list. The
// result is null when the list is empty or all its hulls are locked.
SIM_ShipHull* HullPickerList::FirstUnlocked(const std::vector<SIM_ShipHull*>& hulls)
{
    for (SIM_ShipHull* hull : hulls)
    {
        if (!hull->GetUnlockable().IsLocked())
        {
            return hull;
        }
    }
    return nullptr;
}
