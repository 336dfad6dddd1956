// The one load and release of the game data: what start-up loads, what is loaded later on
// first use, and that a release leaves nothing behind for the next load to trip over.
#include "DataFixture.h"

#include <filesystem>
#include <sstream>

#include "data/AnomalyTypes.h"
#include "data/GameData.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "data/SIM_ShipTargetData.h"
#include "data/SIM_Unlockable.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"
#include "platform/RuntimeRandom.h"

namespace fs = std::filesystem;

namespace
{
class GameDataTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The shipped data, read from the repository as the game reads its install folder.
        fs::current_path(VELTRANE_SOURCE_DIR);
        // A player's own design and a captured one, so the user folders are read too.
        fs::copy_file("data/sampleships/" + FirstSampleShip(), UserPath("ships/mine.txt"));
        fs::copy_file("data/sampleships/" + FirstSampleShip(),
                      UserPath("campaigncaptureddesigns/took.txt"));
    }

    static std::string FirstSampleShip()
    {
        std::string first;
        for (const auto& entry : fs::directory_iterator("data/sampleships"))
        {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".txt" && (first.empty() || name < first))
            {
                first = name;
            }
        }
        return first;
    }

    // Start-up's load with a fixed seed (the designs bring every module type, and the high
    // scores the scenarios), then what the chooser loads on first use.
    static void LoadEverything(unsigned seed)
    {
        GetStringTable().LoadSection("data/strings.ini", false);
        platform::SeedRuntimeRandom(seed);
        GameData::Load();
        SIM_Scenario::LoadAllScenarios();
        GetHighScores();
    }

    // Everything loaded, in registry order, as one text to compare loads with.
    static std::string Describe()
    {
        std::ostringstream out;
        for (const auto& list : GetShipNameGenerator().GetLists())
        {
            out << "names " << list->GetName() << " " << list->GetNames().size() << "\n";
        }
        for (const SIM_Race* race : SIM_Race::AllRaces.Items())
        {
            out << "race " << race->GetName() << " crew";
            for (const std::string& crew : race->GetCrewNames())
            {
                out << " " << crew;
            }
            out << "\n";
        }
        for (const SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
        {
            out << "hull " << hull->name << " " << hull->slots.size() << " targets";
            for (const auto& target : hull->targets)
            {
                out << " " << target->x << "," << target->y;
            }
            out << "\n";
        }
        for (const SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
        {
            out << "module " << type->name << " " << type->cost << " "
                << type->GetDataItems().size() << "\n";
        }
        for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        {
            out << "design " << design->name << " " << design->filePath << " " << design->hull->name
                << " " << design->cost;
            for (const SIM_DesignSlot& slot : design->slots)
            {
                out << " " << slot.slotIndex << ":" << slot.moduleType->name;
            }
            out << "\n";
        }
        for (const SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
        {
            out << "scenario " << scenario->name << " " << scenario->variables.size() << "\n";
        }
        out << "unlockables " << SIM_Unlockable::AllUnlockables.Count() << "\n";
        out << "progress " << GetHighScores().GetAllProgress().size() << "\n";
        out << "anomaly " << GetAnomalyDisplayName("SHIELD_STRENGTH_MULTIPLIER") << "\n";
        return out.str();
    }

    static void ExpectNothingLeft(int round)
    {
        SCOPED_TRACE("after release " + std::to_string(round));
        EXPECT_EQ(GetShipNameGenerator().GetLists().size(), 0u);
        EXPECT_EQ(SIM_Race::AllRaces.Count(), 0u);
        EXPECT_EQ(SIM_ShipHull::AllHulls.Count(), 0u);
        EXPECT_EQ(SIM_ShipModuleType::AllModuleTypes.Count(), 0u);
        EXPECT_EQ(SIM_ShipModuleType::GetStatOrderIndex("cost"), 999) << "stat order table";
        EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), 0u);
        EXPECT_FALSE(SIM_ShipDesign::DesignsLoaded);
        EXPECT_EQ(SIM_Scenario::AllScenarios.Count(), 0u);
        EXPECT_FALSE(SIM_Scenario::ScenariosLoaded);
        EXPECT_EQ(SIM_Unlockable::AllUnlockables.Count(), 0u);
        EXPECT_EQ(GetAnomalyDisplayName("SHIELD_STRENGTH_MULTIPLIER"), "");
    }
};

TEST_F(GameDataTest, TwoSeededLoadsGiveTheSameDataAndEachReleaseLeavesNothingBehind)
{
    std::string first;
    for (int round = 1; round <= 2; ++round)
    {
        LoadEverything(777);
        const std::string loaded = Describe();
        // Every kind was really loaded, the user's own designs included.
        for (const char* kind : {"names ", "race ", "hull ", "module ", "design ", "scenario "})
        {
            EXPECT_NE(loaded.find(kind), std::string::npos) << kind;
        }
        EXPECT_NE(loaded.find(UserPath("ships/mine.txt")), std::string::npos);
        EXPECT_NE(loaded.find(UserPath("campaigncaptureddesigns/took.txt")), std::string::npos);
        EXPECT_EQ(loaded.find("unlockables 0\n"), std::string::npos);
        EXPECT_EQ(loaded.find("anomaly \n"), std::string::npos);
        if (round == 1)
        {
            first = loaded;
        }
        else
        {
            EXPECT_EQ(loaded, first);
        }

        GameData::Release();
        ReleaseStringTable();
        ExpectNothingLeft(round);
    }
}
} // namespace
