#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_ShipDesign.h"

namespace fs = std::filesystem;

namespace
{
// How a turn ends: every world the player's is a victory; no world, or no ship and no
// shipyard on a held world, a defeat; otherwise the campaign is saved.
struct EndCase
{
    const char* name;
    // Territory of the fixture worlds 1 (home, shipyard) to 5 (shipyard): P, E or U.
    const char* territories;
    // The world a one-ship fleet stands at; 0 for no campaign ship at all.
    int shipAt;
    const char* expected;
};

class CampaignEndTurnTest : public CampaignFixture, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(CampaignEndTurnTest, VictoryDefeatOrSave)
{
    const EndCase& c = GetParam();
    ASSERT_TRUE(StartFixtureCampaign());
    SIM_CampaignProgress& progress = State().progress;
    const std::vector<SIM_CampaignFleet*> fleets = progress.fleets;
    for (SIM_CampaignFleet* fleet : fleets)
    {
        fleet->DestroyAllShips();
        fleet->DeleteIfEmpty();
    }
    ASSERT_TRUE(State().ShipList().empty());
    for (int id = 1; id <= 5; ++id)
    {
        const char mark = c.territories[id - 1];
        progress.campaign->GetEncounterById(id)->territory = mark == 'P'   ? TERRITORY_PLAYER
                                                             : mark == 'E' ? TERRITORY_ENEMY
                                                                           : TERRITORY_UNKNOWN;
    }
    if (c.shipAt > 0)
    {
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(progress.campaign->GetEncounterById(c.shipAt));
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
        ship->CreateModuleRecords();
        ship->id = State().NextShipId();
        fleet->AddShip(ship);
    }
    const std::string progressFile = CampaignFolder() + "/progress.txt";
    const std::string before = testsupport::ReadFile(progressFile);

    SIM_CampaignTurnDriver driver(State());
    SIM_CampaignTurnDriver::TurnSummary summary;
    driver.FinishTurn(summary);
    const std::string outcome = summary.victory ? "victory" : summary.defeat ? "defeat" : "saved";
    EXPECT_EQ(outcome, c.expected);
    // Every turn writes its save; an ending's save says how the campaign ended.
    EXPECT_TRUE(summary.saved);
    const std::string after = testsupport::ReadFile(progressFile);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.find("\noutcome = " + outcome + "\n") != std::string::npos, outcome != "saved")
        << after;
    EXPECT_EQ(after.find("\noutcome = ") != std::string::npos, outcome != "saved");
}

INSTANTIATE_TEST_SUITE_P(Table, CampaignEndTurnTest,
                         ::testing::Values(EndCase{"EveryWorldNoShip", "PPPPP", 0, "victory"},
                                           EndCase{"EveryWorldWithShips", "PPPPP", 1, "victory"},
                                           EndCase{"AllButOneWorld", "PPPPE", 1, "saved"},
                                           EndCase{"AllButOneUnknownWorld", "PPUPP", 1, "saved"},
                                           EndCase{"NoWorldWithShips", "EEEEE", 2, "defeat"},
                                           EndCase{"HomeShipyardNoShip", "PEEEE", 0, "saved"},
                                           EndCase{"FarShipyardNoShip", "EEEEP", 0, "saved"},
                                           EndCase{"FactoryOnlyNoShip", "EPEEE", 0, "defeat"},
                                           EndCase{"RepairYardOnlyNoShip", "EEPEE", 0, "defeat"},
                                           EndCase{"FactoryOnlyWithShip", "EPEEE", 2, "saved"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The campaign maps and their world files are the game's own data: a map that cannot be
// built stops the game, while a save naming a map that is not there only fails its own load.
class CampaignMapLoadTest : public CampaignFixture
{
protected:
    // A copy of the fixture map in the home whose first world is replaced by the text.
    std::string DamagedMap(const std::string& worldText, bool removeWorld)
    {
        const fs::path folder = home_ / "maps";
        fs::create_directories(folder / "fixture");
        const std::string source = "tests/fixtures/campaign/maps/fixture.txt";
        std::string map = testsupport::ReadFile(source);
        const std::string world = "tests/fixtures/campaign/maps/fixture/fx_home.txt";
        const std::string copy = (folder / "fixture" / "fx_home.txt").string();
        map.replace(map.find(world), world.size(), copy);
        if (!removeWorld)
        {
            testsupport::WriteFile(copy, worldText);
        }
        testsupport::WriteFile((folder / "fixture.txt").string(), map);
        return (folder / "fixture.txt").string();
    }
};

TEST_F(CampaignMapLoadTest, AMissingWorldFileIsFatal)
{
    const std::string map = DamagedMap("", true);
    EXPECT_FATAL(State().StartCampaign(map), "Failed to find encounter");
}

TEST_F(CampaignMapLoadTest, AWorldWithoutConfigIsFatal)
{
    const std::string map = DamagedMap("[terrain]\n", false);
    EXPECT_FATAL(State().StartCampaign(map), "Failed to find encounter");
}

TEST_F(CampaignMapLoadTest, NoMapAtAllIsFatal)
{
    GetCampaignMapManager().Clear();
    EXPECT_FATAL(GetCampaignMapManager().ScanMaps((home_ / "nomaps") + "/*.txt"),
                 "No campaign map of any kind found");
}

TEST_F(CampaignMapLoadTest, ASaveNamingAnUnknownMapOnlyFailsItsLoad)
{
    ASSERT_TRUE(StartFixtureCampaign());
    const std::string path = CampaignFolder() + "/progress.txt";
    std::string text = testsupport::ReadFile(path);
    const std::size_t at = text.find("map = fixture");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("map = fixture").size(), "map = elsewhere");
    testsupport::WriteFile(path, text);
    ScopedHook<FatalErrorHandler> throwOnFatal(FatalErrorHook(),
                                               testsupport::ThrowingFatalErrorHandler());
    EXPECT_FALSE(Reload("fixturerun"));
    EXPECT_NE(DebugLogText().find("Failed to find campaign map: [elsewhere]"), std::string::npos);
}
} // namespace
