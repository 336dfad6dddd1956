#include "DataFixture.h"

#include "data/AnomalyTypes.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/GDebugLog.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"
#include "platform/RuntimeRandom.h"

namespace fs = std::filesystem;

void DataFixture::SetUp()
{
    HomeFixture::SetUp();
    ReleaseAllData();
    oldCwd_ = fs::current_path();
    fs::current_path(install_.path());
    userRoot_ = (home_.path() / "user").string();
    for (const char* folder : {"", "/ships", "/campaigncaptureddesigns", "/orders"})
    {
        fs::create_directories(userRoot_ + folder);
    }
    DataHooks hooks;
    hooks.userDirectory = [root = userRoot_](int index)
    {
        static const char* const kFolders[] = {"",
                                               "/ships",
                                               "/deployments",
                                               "/orders",
                                               "/campaignprogress",
                                               "/campaigncaptureddesigns",
                                               "/web/challengedata"};
        return root + kFolders[index];
    };
    hooks.installPaths = [this] { return installPaths_; };
    hooks.chosenRace = [this] { return chosenRace_; };
    hooks.currentWaveDeployment = [this] { return wave_; };
    oldHooks_ = SetDataHooks(std::move(hooks));
    GetDebugLog().Open(userRoot_);
    platform::SeedRuntimeRandom(12345);
}

void DataFixture::TearDown()
{
    ReleaseAllData();
    SetDataHooks(std::move(oldHooks_));
    fs::current_path(oldCwd_);
    HomeFixture::TearDown();
}

void DataFixture::ReleaseAllData()
{
    SIM_ShipDesign::ReleaseAllDesigns();
    SIM_Scenario::ReleaseAllScenarios();
    SIM_ShipModuleType::ReleaseAllModuleTypes();
    SIM_ShipHull::ReleaseAllHulls();
    SIM_Race::ReleaseAllRaces();
    GetShipNameGenerator().Clear();
    ReleaseHighScores();
    ReleaseAnomalyTypes();
    ReleaseStringTable();
}

void DataFixture::Install(const std::string& relativePath, const std::string& text)
{
    testsupport::WriteFile(InstallPath(relativePath), text);
}

std::string DataFixture::InstallPath(const std::string& relativePath) const
{
    return install_ / relativePath;
}

std::string DataFixture::UserPath(const std::string& relativePath) const
{
    return userRoot_ + "/" + relativePath;
}

std::string DataFixture::DebugLogText() const
{
    return testsupport::ReadFile(userRoot_ + "/debug/debug.txt");
}

void DataFixture::LoadStrings(const std::string& lines)
{
    Install("test_strings.ini", "[strings]\n" + lines);
    GetStringTable().LoadSection(InstallPath("test_strings.ini"), false);
}

std::string RaceFile(const std::string& name, int guiid, const std::string& extra)
{
    std::string text = "[config]\nname = " + name + "\nguiname = RACE_" + name +
                       "\ndefaultnames = " + name + "_names\n";
    if (guiid >= 0)
    {
        text += "guiid = " + std::to_string(guiid) + "\n";
    }
    text += extra;
    text += "\n[crew]\n0 = Ada\n1 = Bo\n2 = Cy\n";
    return text;
}

std::string HullFile(const std::string& name, const std::string& race, const std::string& classname,
                     int slots, const std::string& extraConfig, const std::string& extraSections)
{
    std::string text = "[config]\nname = " + name + "\nguiname = HULL_" + name +
                       "\nsprite = " + name + ".dds\ndamagetexture = dmg.dds\nracename = " + race +
                       "\nclassname = " + classname +
                       "\nwidth = 256\nheight = 256\ncost = 100\npowerproduced = 10\n" +
                       extraConfig + "\n[slots]\n";
    for (int i = 0; i < slots; ++i)
    {
        text += std::to_string(i) + " = 128,128,STANDARD,\n";
    }
    text += extraSections;
    return text;
}

std::string ModuleFile(const std::string& name, const std::string& classname,
                       const std::string& extraConfig, const std::string& slotType)
{
    return "[config]\nname = " + name + "\nguiname = MOD_" + name + "\nclassname = " + classname +
           "\nslot_type = " + slotType + "\n" + extraConfig + "\n";
}
