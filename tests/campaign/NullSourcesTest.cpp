// A program that never installed the application's sources has no player's folders. The null
// sources answer an empty folder, and "" + "/<name>" is a folder at the filesystem's root: a
// campaign save once went to "/<name>/progress.txt". Every write through the player's folders
// is refused instead, and each refusal logs the line naming the missing install.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "battle/SIM_DefaultOrders.h"
#include "battle/SIM_DeployedFleet.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignBattlePreparation.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignOpponentChooser.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "engine/GDataSources.h"

namespace fs = std::filesystem;

namespace
{
class NullSourcesTest : public CampaignFixture
{
};

TEST_F(NullSourcesTest, NothingIsWrittenAndEachRefusalNamesTheMissingInstall)
{
    const std::string name = "nullsources" + std::to_string(::getpid());
    // What the writes below made of an empty folder before: files and folders at the root.
    const std::vector<std::string> atTheRoot = {"/" + name, "/sc.dat", "/unl.dat",
                                                "/web",     "/orders", "/campaigncaptureddesigns"};
    std::map<std::string, bool> thereBefore;
    for (const std::string& path : atTheRoot)
        thereBefore[path] = fs::exists(path);
    SIM_ShipDesign* captured = SIM_ShipDesign::AllDesigns.Items().front();
    ASSERT_NE(captured, nullptr);

    GHook<GDataSources>& hook = DataSources();
    GDataSources* installed = hook.Install(nullptr);
    ASSERT_NE(installed, nullptr) << "the tests' main installs the application's sources";
    const bool created = SIM_CampaignTurnDriver(State()).CreateCampaign(name, "fixture");
    State().progress.NewProgress(name); // as a new campaign begins
    const bool saved = State().progress.Save();
    const bool loaded = SIM_CampaignTurnDriver(State()).LoadCampaign(name);
    SIM_HighScores scores; // a first start writes the records
    scores.SpendPoints("nullsources_unlock", 0);
    SIM_DefaultOrders orders;
    orders.designName = "nullsources_design";
    const bool ordersSaved = orders.Save();
    captured->SaveCapturedDesign();
    const std::string listPath = SIM_CampaignOpponentChooser::ListPath();
    SIM_Scenario world;
    SIM_DeployedFleet fleet;
    const std::string fleetFile = Opponents().WriteFleetFile(world, fleet, "ann");
    hook.Install(installed);

    EXPECT_FALSE(created);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(ordersSaved);
    EXPECT_EQ(listPath, "");
    EXPECT_EQ(fleetFile, "");
    for (const std::string& path : atTheRoot)
    {
        if (thereBefore[path])
            continue;
        EXPECT_FALSE(fs::exists(path)) << path << " written at the filesystem's root";
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    EXPECT_FALSE(fs::exists(CampaignFolder(name))) << "the null knows no user root either";

    const std::string log = DebugLogText();
    const std::string refused =
        "Not written, no player's folders (InstallAppDataSources was never called): ";
    for (const std::string& what :
         {"campaignprogress/" + name, std::string("sc.dat"), std::string("unl.dat"),
          std::string("orders/nullsources_design.txt"),
          "campaigncaptureddesigns/" + captured->name + ".txt", std::string("web/camp_chall.txt"),
          std::string("web/challenge.vlt")})
        EXPECT_NE(log.find(refused + what + "\n"), std::string::npos) << what << "\n" << log;
}

// A campaign battle set up while no sources are installed has nowhere to fetch its opponent
// list and challenge to (they went to "/web" before): the battle is called off, nothing is
// fetched, neither at the root nor into the working folder, and the log says why.
TEST_F(NullSourcesTest, ABattleSetUpWithNoFolderFetchesNothing)
{
    ASSERT_TRUE(StartFixtureCampaign());
    SIM_CampaignEncounter* world = State().Map()->Worlds().front();
    SIM_CampaignPendingBattle battle;
    battle.target = world;
    const auto fetched = []
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path()))
            if (entry.path().extension() == ".vlt" || entry.path().extension() == ".txt")
                names.push_back(entry.path().filename().string());
        return names;
    };
    const std::vector<std::string> before = fetched();
    const bool webThereBefore = fs::exists("/web");
    GHook<GDataSources>& hook = DataSources();
    GDataSources* installed = hook.Install(nullptr);
    SIM_CampaignBattlePreparation preparation(State(), *world, battle);
    preparation.Run();
    SIM_DeployedFleet enemy;
    const bool applied = preparation.Apply(*world, battle, enemy);
    hook.Install(installed);
    EXPECT_FALSE(applied) << "no opponent, the battle is called off";
    EXPECT_EQ(fetched(), before) << "nothing fetched into the working folder";
    if (!webThereBefore)
    {
        EXPECT_FALSE(fs::exists("/web")) << "fetched to the filesystem's root";
        std::error_code ignored;
        fs::remove_all("/web", ignored);
    }
    EXPECT_NE(DebugLogText().find("Not written, no player's folders (InstallAppDataSources was "
                                  "never called): web/challenges\n"),
              std::string::npos);
}
} // namespace
