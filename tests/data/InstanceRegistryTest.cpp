// The class-wide data registries: order kept through removals, walks that survive deaths
// caused by their own body, and nothing left behind once the data is released.
#include "DataFixture.h"

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_Unlockable.h"

using testsupport::RegisteredDesignNames;

namespace
{
class InstanceRegistryTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Install("data/races/r.txt", RaceFile("r", 2));
        Install("data/races/q.txt", RaceFile("q", 1));
        Install("data/hulls/r/h3.txt", HullFile("h3", "r", "frigate", 3));
        Install("data/modules/engine.txt",
                ModuleFile("engine", "SIM_EngineModule", "thrust = 100\nweight = 25\n"));
        Install("data/scenarios/s.txt", "[config]\ngui_id = 1\nname = s\nguiname = G_s\n"
                                        "mapsizex = 1000\nmapsizey = 800\n\n[variables]\n");
        // Files load in name order: the registry lists a, b, c, d, e.
        for (const char* name : {"a", "b", "c", "d", "e"})
        {
            testsupport::WriteFile(UserPath(std::string("ships/") + name + ".txt"),
                                   std::string("[config]\nname = ") + name + "\nguiname = G_" +
                                       name + "\nhull = h3\n[modules]\n0 = engine,\n");
        }
    }

    static void LoadEverything()
    {
        SIM_Race::LoadAllRaces();
        SIM_ShipHull::LoadAllHulls();
        SIM_ShipModuleType::LoadAllModuleTypes();
        SIM_ShipDesign::LoadAllDesigns();
        SIM_Scenario::LoadAllScenarios();
    }

    static std::vector<std::size_t> Counts()
    {
        return {SIM_Race::AllRaces.Count(),
                SIM_ShipHull::AllHulls.Count(),
                SIM_ShipModuleType::AllModuleTypes.Count(),
                SIM_ShipDesign::AllDesigns.Count(),
                SIM_Scenario::AllScenarios.Count(),
                SIM_Unlockable::AllUnlockables.Count()};
    }
};
} // namespace

TEST_F(InstanceRegistryTest, ADesignDeletedDuringAWalkOverAllDesignsIsSkipped)
{
    SIM_ShipDesign::LoadAllDesigns();
    ASSERT_EQ(RegisteredDesignNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    // b deletes c (not yet visited) and then itself; d deletes a (already visited).
    std::vector<std::string> visited;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        const std::string name = design->name;
        visited.push_back(name);
        if (name == "b")
        {
            SIM_ShipDesign::AllDesigns.Destroy(SIM_ShipDesign::GetDesign("c"));
            SIM_ShipDesign::AllDesigns.Destroy(design);
        }
        if (name == "d")
        {
            SIM_ShipDesign::AllDesigns.Destroy(SIM_ShipDesign::GetDesign("a"));
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "d", "e"}));
    EXPECT_EQ(RegisteredDesignNames(), (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), 2u);
}

TEST_F(InstanceRegistryTest, RemovalKeepsTheSurvivorsInLoadOrderAndNewcomersJoinAtTheEnd)
{
    SIM_ShipDesign::LoadAllDesigns();
    SIM_ShipDesign::AllDesigns.Destroy(SIM_ShipDesign::GetDesign("a"));
    SIM_ShipDesign::AllDesigns.Destroy(SIM_ShipDesign::GetDesign("c"));
    SIM_ShipDesign::AllDesigns.Destroy(SIM_ShipDesign::GetDesign("e"));
    EXPECT_EQ(RegisteredDesignNames(), (std::vector<std::string>{"b", "d"}));

    testsupport::WriteFile(
        UserPath("ships/f.txt"),
        "[config]\nname = f\nguiname = G_f\nhull = h3\n[modules]\n0 = engine,\n");
    ASSERT_NE(SIM_ShipDesign::LoadDesignFile(UserPath("ships/f.txt"), true), nullptr);
    EXPECT_EQ(RegisteredDesignNames(), (std::vector<std::string>{"b", "d", "f"}));
    ASSERT_NE(SIM_ShipDesign::AllDesigns.Items()[2], nullptr);
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Items()[2]->name, "f");

    // Designs made elsewhere are listed but not owned; the registry never deletes them.
    {
        SIM_ShipDesign local;
        local.name = "local";
        EXPECT_EQ(RegisteredDesignNames(), (std::vector<std::string>{"b", "d", "f", "local"}));
        EXPECT_FALSE(SIM_ShipDesign::AllDesigns.Destroy(&local));
        EXPECT_TRUE(SIM_ShipDesign::AllDesigns.Contains(&local));
    }
    EXPECT_EQ(RegisteredDesignNames(), (std::vector<std::string>{"b", "d", "f"}));

    // Released while a walk holds the list: the walk sees nothing more and ends cleanly.
    std::vector<std::string> visited;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        visited.push_back(design->name);
        SIM_ShipDesign::ReleaseAllDesigns();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"b"}));
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), 0u);
}

TEST_F(InstanceRegistryTest, ReleasingTheDataLeavesEveryRegistryEmptyLoadAfterLoad)
{
    const std::vector<std::size_t> empty(6, 0);
    ASSERT_EQ(Counts(), empty);
    std::vector<std::size_t> firstLoad;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        LoadEverything();
        const std::vector<std::size_t> loaded = Counts();
        // Two races, one hull, one module type, five designs, one scenario; an unlockable
        // for each race, hull and module type.
        EXPECT_EQ(loaded, (std::vector<std::size_t>{2, 1, 1, 5, 1, 4}));
        if (round == 0)
        {
            firstLoad = loaded;
        }
        EXPECT_EQ(loaded, firstLoad) << "a second load finds nothing left from the first";
        // Sorted by their interface id, not by file name.
        ASSERT_EQ(SIM_Race::AllRaces.Count(), 2u);
        EXPECT_EQ(SIM_Race::AllRaces.Items()[0]->name, "q");

        GameData::Release();
        EXPECT_EQ(Counts(), empty);
    }
}
