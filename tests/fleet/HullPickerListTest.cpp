/*
 * Checks how the hull picker orders ships and which one it selects first. Each test fills races_
 * and adds hulls, then hands the raw pointers and a lookup over races_ to HullPickerList::Order
 * and compares the resulting names or the first unlocked hull.
 */
#include "FleetFixture.h"

#include <map>

#include "fleet/HullPickerList.h"

namespace
{
class HullPickerListTest : public FleetFixture
{
protected:
    // Call order stands for load order, and pointers_[i] is the hull added by call i, counting
    // from zero.
    SIM_ShipHull* Add(const std::string& name, const std::string& race, SIM_ShipClass sizeClass,
                      bool locked = false)
    {
        hulls_.push_back(std::make_unique<SIM_ShipHull>());
        SIM_ShipHull* hull = hulls_.back().get();
        hull->name = name;
        hull->racename = race;
        hull->shipClass = sizeClass;
        hull->GetUnlockable().SetLocked(locked);
        pointers_.push_back(hull);
        return hull;
    }
    std::vector<std::string> Names(const std::vector<SIM_ShipHull*>& list) const
    {
        std::vector<std::string> names;
        for (const SIM_ShipHull* hull : list)
        {
            names.push_back(hull->name);
        }
        return names;
    }
    // The returned lambda captures this and reads races_ when called, so it must not outlive the
    // fixture. An unknown race yields nullopt.
    HullPickerList::RaceQuery Races() const
    {
        return [this](const std::string& name) -> std::optional<HullPickerList::RaceInfo>
        {
            auto it = races_.find(name);
            if (it == races_.end())
            {
                return std::nullopt;
            }
            return it->second;
        };
    }

    // Owns the hulls; holding them by unique_ptr keeps their addresses fixed when the vector
    // grows, so pointers_ stays valid.
    std::vector<std::unique_ptr<SIM_ShipHull>> hulls_;
    std::vector<SIM_ShipHull*> pointers_;
    std::map<std::string, HullPickerList::RaceInfo> races_;
};
} // namespace

TEST_F(HullPickerListTest, RacesByGuiidThenFightersFrigatesCruisersInLoadOrder)
{
    // Race a has the lower number (1 against 2), so its hulls lead although b_cruiser is added
    // first.
    races_ = {{"b", {2, true}}, {"a", {1, true}}, {"c", {3, false}}};
    Add("b_cruiser", "b", SIM_ShipClass::CRUISER);
    Add("a_cruiser", "a", SIM_ShipClass::CRUISER);
    Add("b_fighter", "b", SIM_ShipClass::FIGHTER);
    Add("a_frigate", "a", SIM_ShipClass::FRIGATE);
    Add("a_fighter", "a", SIM_ShipClass::FIGHTER);
    Add("a_fighter2", "a", SIM_ShipClass::FIGHTER);
    Add("b_frigate", "b", SIM_ShipClass::FRIGATE);
    Add("c_fighter", "c", SIM_ShipClass::FIGHTER); // race not available

    EXPECT_EQ(Names(HullPickerList::Order(pointers_, Races(), true, "b")),
              (std::vector<std::string>{"a_fighter", "a_fighter2", "a_frigate", "a_cruiser",
                                        "b_fighter", "b_frigate", "b_cruiser"}));
    // From deployment or campaign only the chosen race is offered.
    EXPECT_EQ(Names(HullPickerList::Order(pointers_, Races(), false, "b")),
              (std::vector<std::string>{"b_fighter", "b_frigate", "b_cruiser"}));
    // Choosing c explicitly does not override its false flag.
    EXPECT_TRUE(HullPickerList::Order(pointers_, Races(), false, "c").empty());
}

TEST_F(HullPickerListTest, FirstUnlockedHullIsSelectedAndAllLockedSelectsNothing)
{
    races_ = {{"a", {1, true}}};
    Add("locked_fighter", "a", SIM_ShipClass::FIGHTER, true);
    Add("frigate", "a", SIM_ShipClass::FRIGATE);
    const auto list = HullPickerList::Order(pointers_, Races(), true, "a");
    // The locked fighter sorts first but is skipped. ASSERT stops the test before a null result is
    // dereferenced below.
    ASSERT_NE(HullPickerList::FirstUnlocked(list), nullptr);
    EXPECT_EQ(HullPickerList::FirstUnlocked(list)->name, "frigate");

    // Index 1 is the frigate; list points to the same hull, so the lock shows without reordering.
    pointers_[1]->GetUnlockable().SetLocked(true);
    EXPECT_EQ(HullPickerList::FirstUnlocked(list), nullptr);
    EXPECT_EQ(HullPickerList::FirstUnlocked({}), nullptr);
}
