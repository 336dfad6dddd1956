/*
 * Exercises ship designs from text to registry and back: totals, validity, saving, lookup,
 * deletion, picking and file naming. SetUp installs races, hulls and modules whose numbers the
 * expected values are worked from, so a changed figure there shifts the results below. Tests of a
 * single design go through LoadDesign, which registers it directly and keeps it even when invalid;
 * tests of the folders call LoadAllDesigns, which drops invalid ones.
 */
#include "DataFixture.h"

#include <filesystem>

#include "app/SIM_Options.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

namespace fs = std::filesystem;

namespace
{
class DesignTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Install("data/races/r.txt", RaceFile("r", 1));
        Install("data/races/q.txt", RaceFile("q", 2));
        // The SPEEDBOOST of 0.1 turns an engine's thrust of 100 into 110 on this hull. Its three
        // slots and 10 units of power are the limits that the tests probe.
        Install("data/hulls/r/h3.txt",
                HullFile("h3", "r", "frigate", 3, "", "[bonuses]\n0 = SPEEDBOOST,0.1\n"));
        Install("data/hulls/q/q1.txt", HullFile("q1", "q", "cruiser", 2));
        Install("data/modules/engine.txt",
                ModuleFile("engine", "SIM_EngineModule",
                           "thrust = 100\nstack_effectiveness = 0.9\nweight = 25\ncost = 10\n"));
        Install("data/modules/power.txt",
                ModuleFile("power", "SIM_PowerModule",
                           "powerproduced = 5\npowerconsumed = 0\nweight = 1\n"));
        Install("data/modules/crew.txt",
                ModuleFile("crew", "SIM_CrewModule", "crewsupply = 3\ncrew_required = 1\n"));
        // hog asks for clearly more than the hull's 10 units of power and sip for a hair more,
        // which places them on either side of the validity limit.
        Install("data/modules/hog.txt", ModuleFile("hog", "X", "powerconsumed = 10.5\n"));
        Install("data/modules/sip.txt", ModuleFile("sip", "X", "powerconsumed = 10.004\n"));
        Install(
            "data/modules/frigate_armour.txt",
            ModuleFile("frigate_armour", "SIM_ArmourModule",
                       "maxdamageabsorbable = 10\nstack_effectiveness = 0.5\nhitpoints = 20\n"));
        Install("data/modules/shield.txt",
                ModuleFile("shield", "SIM_ShieldModule",
                           "shieldpoints = 30\nresistance = 0.25\nhitpoints = 5\n"));
        Install("data/modules/shield2.txt",
                ModuleFile("shield2", "SIM_ShieldModule", "shieldpoints = 10\nresistance = 0.5\n"));
    }

    std::string DesignText(const std::string& name, const std::string& hull,
                           const std::string& modules)
    {
        return "[config]\nname = " + name + "\nguiname = GUI_" + name + "\nhull = " + hull +
               "\n[modules]\n" + modules;
    }

    // Rewrites design.txt at each call and hands the design to AllDesigns, so the returned pointer
    // is borrowed and ends with the registry entry. Each design is named d, so a test that loads
    // two has to tell them apart by pointer, not by name.
    SIM_ShipDesign* LoadDesign(const std::string& modules, const std::string& hull = "h3")
    {
        Install("design.txt", DesignText("d", hull, modules));
        SIM_ShipDesign* design =
            SIM_ShipDesign::AllDesigns.Adopt(std::make_unique<SIM_ShipDesign>());
        design->Load("design.txt");
        return design;
    }

    std::string ErrorLogText() const { return testsupport::ReadFile(UserPath("debug/errors.txt")); }
};
} // namespace

TEST_F(DesignTest, TotalsFollowHullBonusesAndEngineStacking)
{
    // Each thrust is 110 after the hull bonus. The weight is 25 + 25, the cost is 100 for the hull
    // plus 10 + 10, and the power is the hull's 10 alone.
    SIM_ShipDesign* design = LoadDesign("0 = engine,\n1 = engine,\n");
    // (110 + 110) x 0.9 / 50
    EXPECT_NEAR(design->speed, 3.96f, 1e-5);
    EXPECT_FLOAT_EQ(design->weight, 50.0f);
    EXPECT_FLOAT_EQ(design->cost, 120.0f);
    EXPECT_FLOAT_EQ(design->powerProduced, 10.0f);

    // Hull 10 plus module 5 make 15 power; two crew modules supply 2 x 3 and need 2 x 1. Without
    // an engine the speed is 0, and that does not make the design invalid.
    SIM_ShipDesign* mixed = LoadDesign("0 = power,\n1 = crew,\n2 = crew,\n");
    EXPECT_FLOAT_EQ(mixed->powerProduced, 15.0f);
    EXPECT_EQ(mixed->crewSupplied, 6);
    EXPECT_EQ(mixed->crewRequired, 2);
    EXPECT_FLOAT_EQ(mixed->speed, 0.0f);
    EXPECT_TRUE(mixed->IsValid());
    EXPECT_EQ(mixed->CountModulesOfClass("SIM_CrewModule"), 2);
    EXPECT_EQ(mixed->CountModulesOfClass("sim_crewmodule"), 0);
    EXPECT_EQ(mixed->CountModulesOfType("power"), 1);
}

TEST_F(DesignTest, ValidityEdgeCases)
{
    // Power is compared in whole hundredths: 10.004 counts as 1000, so the extra 0.004 is ignored,
    // while 10.5 counts as 1050.
    EXPECT_TRUE(LoadDesign("0 = sip,\n")->IsValid());  // 1000 hundredths against 1000
    EXPECT_FALSE(LoadDesign("0 = hog,\n")->IsValid()); // 1050 against 1000

    // With no modules the weight comes out as 1, not 0, which keeps the division by weight in the
    // speed defined. Such a design is not valid.
    SIM_ShipDesign* empty = LoadDesign("");
    EXPECT_FLOAT_EQ(empty->weight, 1.0f);
    EXPECT_FLOAT_EQ(empty->speed, 0.0f);
    EXPECT_FALSE(empty->IsValid());

    SIM_ShipDesign crewless;
    crewless.hull = SIM_ShipHull::GetHull("h3");
    crewless.slots.push_back({SIM_ShipModuleType::GetModuleType("crew", true), 0, 0, 0, {}});
    // This armour neither supplies nor needs crew, so the totals are 0 against 0, which passes.
    crewless.slots[0].moduleType = SIM_ShipModuleType::GetModuleType("frigate_armour", true);
    crewless.CalculateStats();
    EXPECT_TRUE(crewless.IsValid());
    // Set after CalculateStats, so this also shows that IsValid reads the stored total: 1 needed
    // against 0 supplied fails.
    crewless.crewRequired = 1;
    EXPECT_FALSE(crewless.IsValid());
}

TEST_F(DesignTest, SlotsComeFromTheHullAndSavedTextIsExact)
{
    // Hull h3 has slots 0 to 2. Slot 1 is left out, slot 2 has stray blanks around its comma, and
    // row 3 names a slot the hull lacks, so hog is ignored.
    SIM_ShipDesign* design = LoadDesign("0 = engine,\n2 = engine ,  \n3 = hog,\n");
    ASSERT_EQ(design->slots.size(), 2u);
    EXPECT_EQ(design->slots[0].slotIndex, 0);
    EXPECT_EQ(design->slots[1].slotIndex, 2);
    EXPECT_EQ(design->slots[1].moduleType->name, "engine");
    EXPECT_EQ(design->name, "d");
    EXPECT_EQ(design->guiname, "GUI_d");

    // Save writes a row for each hull slot, with no module after the equals sign where none is
    // fitted, and a blank after each [config] value.
    ASSERT_TRUE(design->Save(UserPath("ships/d.txt")));
    EXPECT_EQ(testsupport::ReadFile(UserPath("ships/d.txt")),
              "[config]\nname = d \nguiname = GUI_d \nhull = h3 \n\n[modules]\n"
              "0 = engine,\n1 = \n2 = engine,\n");

    // Reading the file back gives the names without the blank before the line end.
    SIM_ShipDesign again;
    again.Load(UserPath("ships/d.txt"));
    EXPECT_EQ(again.name, "d");
    EXPECT_EQ(again.guiname, "GUI_d");
    EXPECT_EQ(again.slots.size(), 2u);
}

TEST_F(DesignTest, MissingHullOrModuleIsFatal)
{
    EXPECT_FATAL(LoadDesign("0 = engine,\n", "nohull"), "Ship Hull not found ->nohull");
    EXPECT_FATAL(LoadDesign("0 = warp,\n"), "Module Type not found ->warp");
}

TEST_F(DesignTest, LoadingWalksTheFoldersInOrderAndDropsInvalidDesigns)
{
    // One design for each folder in question, plus broken, whose hog draws 10.5 of 10 power. The
    // pack's sampleships folder is there to show that it is not read.
    Install("data/ships/ai.txt", DesignText("ai", "h3", "0 = engine,\n"));
    Install("pack/data/ships/pack.txt", DesignText("pack", "h3", "0 = engine,\n"));
    Install("data/sampleships/sample.txt", DesignText("sample", "h3", "0 = engine,\n"));
    Install("pack/data/sampleships/ignored.txt", DesignText("ignored", "h3", "0 = engine,\n"));
    Install("data/ships/broken.txt", DesignText("broken", "h3", "0 = hog,\n"));
    testsupport::WriteFile(UserPath("ships/mine.txt"), DesignText("mine", "q1", "0 = engine,\n"));
    testsupport::WriteFile(UserPath("campaigncaptureddesigns/took.txt"),
                           DesignText("took", "h3", "0 = engine,\n"));
    UseInstallPaths({install_ / "pack"});

    SIM_ShipDesign::LoadAllDesigns();
    std::vector<std::pair<std::string, bool>> loaded;
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        loaded.emplace_back(design->name, design->playerDesign);
    }
    // The order is install ships, pack ships, install samples, user ships, captured designs.
    // Samples and the user's own ships count as player designs; captured ones do not.
    EXPECT_EQ(
        loaded,
        (std::vector<std::pair<std::string, bool>>{
            {"ai", false}, {"pack", false}, {"sample", true}, {"mine", true}, {"took", false}}));
    EXPECT_NE(DebugLogText().find(
                  "Design [GUI_broken] deleted because it was not valid with this version"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(InstallPath("data/ships/broken.txt")));

    // Loading again does nothing until the file designs are released.
    SIM_ShipDesign::LoadAllDesigns();
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), 5u);
    // The challenge mark is what lets took outlive ReleaseFileDesigns.
    SIM_ShipDesign::GetDesign("took")->fromChallenge = true;
    SIM_ShipDesign::ReleaseFileDesigns();
    ASSERT_EQ(SIM_ShipDesign::AllDesigns.Count(), 1u);
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Items()[0]->name, "took");
    SIM_ShipDesign::LoadAllDesigns();
    // The release also lets the folders be read again: the five file designs join the one that was
    // kept, so took is there twice.
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), 6u);
}

TEST_F(DesignTest, LookupsByNameAndByFile)
{
    Install("data/ships/Alpha.txt", DesignText("alpha", "h3", "0 = engine,\n"));
    SIM_ShipDesign::LoadAllDesigns();
    SIM_ShipDesign* alpha = SIM_ShipDesign::GetDesign("alpha");
    ASSERT_NE(alpha, nullptr);
    // GetDesign matches the name with case and logs a miss, while GetDesignByFile below finds the
    // file whatever its case.
    EXPECT_EQ(SIM_ShipDesign::GetDesign("Alpha"), nullptr);
    EXPECT_NE(DebugLogText().find("Ship Design not found ->Alpha"), std::string::npos);
    EXPECT_EQ(SIM_ShipDesign::GetDesignByFile("DATA/ships/alpha.TXT"), alpha);
    EXPECT_EQ(SIM_ShipDesign::GetDesignByFile("data/ships/beta.txt"), nullptr);
}

TEST_F(DesignTest, DeletingAPlayersDesignRemovesFileAndDesign)
{
    testsupport::WriteFile(UserPath("ships/mine.txt"), DesignText("mine", "h3", "0 = engine,\n"));
    SIM_ShipDesign::LoadAllDesigns();
    SIM_ShipDesign* mine = SIM_ShipDesign::GetDesign("mine");
    ASSERT_NE(mine, nullptr);
    // An empty result means success; other text is the reason for refusing. The registry drops the
    // design, so mine must not be used after this.
    EXPECT_EQ(SIM_ShipDesign::DeletePlayersDesign(mine, {}), "");
    EXPECT_FALSE(fs::exists(UserPath("ships/mine.txt")));
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(), 0u);

    EXPECT_FATAL(SIM_ShipDesign::DeletePlayersDesign(nullptr, {}), "Failed to delete design");

    // A challenge design never deletes a file, whatever its path says: it stays, with the
    // reason.
    Install("keep.txt", "precious");
    SIM_ShipDesign* challenge = LoadDesign("0 = engine,\n");
    challenge->fromChallenge = true;
    challenge->filePath = InstallPath("keep.txt");
    EXPECT_NE(SIM_ShipDesign::DeletePlayersDesign(challenge, {}), "");
    EXPECT_TRUE(fs::exists(InstallPath("keep.txt")));
    EXPECT_TRUE(SIM_ShipDesign::AllDesigns.Contains(challenge));
}

// DeleteDesign deletes any registered design with its file (a challenge's design keeps the
// file its path names); one that is not registered is fatal. The setters set the file path and
// the shown name, which a save then writes.
TEST_F(DesignTest, DeleteDesignAndTheSetters)
{
    struct Case
    {
        const char* what;
        bool fromChallenge;
        bool fileStays;
    };
    const Case cases[] = {
        {"a design of the install data", false, false},
        {"a design of a challenge", true, true},
    };
    for (const Case& c : cases)
    {
        // Written afresh in each round, because the first one deletes it.
        Install("kept.txt", "the design's file");
        SIM_ShipDesign* design = LoadDesign("0 = engine,\n");
        design->fromChallenge = c.fromChallenge;
        design->SetFilePath(InstallPath("kept.txt"));
        EXPECT_EQ(design->filePath, InstallPath("kept.txt")) << c.what;
        // Unlike DeletePlayersDesign, this removes a challenge design from the registry and spares
        // just its file. The pointer must not be followed afterwards; it serves only for the
        // membership check.
        SIM_ShipDesign::DeleteDesign(design);
        EXPECT_FALSE(SIM_ShipDesign::AllDesigns.Contains(design)) << c.what;
        EXPECT_EQ(fs::exists(InstallPath("kept.txt")), c.fileStays) << c.what;
    }
    EXPECT_FATAL(SIM_ShipDesign::DeleteDesign(nullptr), "Failed to delete design");

    SIM_ShipDesign* named = LoadDesign("0 = engine,\n");
    named->SetGuiName("Lance Mk II");
    EXPECT_EQ(named->guiname, "Lance Mk II");
    ASSERT_TRUE(named->Save(UserPath("named.txt")));
    EXPECT_NE(testsupport::ReadFile(UserPath("named.txt")).find("guiname = Lance Mk II"),
              std::string::npos);
}

TEST_F(DesignTest, UnwritableDesignIsReportedAndTheGameGoesOn)
{
    SIM_ShipDesign* design = LoadDesign("0 = engine,\n");
    // A plain file stands where a folder is needed, so the write fails whatever the access rights
    // are.
    testsupport::WriteFile(UserPath("blocker"), "a file, not a folder");
    EXPECT_FALSE(design->Save(UserPath("blocker/d.txt")));
    EXPECT_NE(
        ErrorLogText().find("Failed to write ship design: [" + UserPath("blocker/d.txt") + "]"),
        std::string::npos);
    EXPECT_FALSE(design->Save(""));
}

TEST_F(DesignTest, FileNamesFromDesignNamesStayInTheirFolder)
{
    SIM_ShipDesign* design = LoadDesign("0 = engine,\n");
    // Each of the six characters in ../../ becomes an underscore, so the name no longer leads out
    // of the folder.
    design->name = "../../evil";
    design->SaveCapturedDesign();
    const std::string captured = UserPath("campaigncaptureddesigns");
    EXPECT_EQ(design->filePath, captured + "/______evil.txt");
    EXPECT_TRUE(fs::exists(captured + "/______evil.txt"));
    EXPECT_FALSE(fs::exists(home_.path() / "evil.txt"));

    // An existing captured design is not overwritten.
    testsupport::WriteFile(captured + "/kept.txt", "old");
    design->name = "kept";
    design->SaveCapturedDesign();
    EXPECT_EQ(testsupport::ReadFile(captured + "/kept.txt"), "old");

    // Separators, the colon and the line end each become one underscore. A single leading dot is
    // kept behind an added underscore, while .. turns into two, and an empty name still gives a
    // file name.
    const std::pair<const char*, const char*> names[] = {
        {"plain", "plain"}, {"a/b\\c:d", "a_b_c_d"},      {"..", "__"}, {".hidden", "_.hidden"},
        {"", "_"},          {"line\nbreak", "line_break"}};
    for (const auto& [name, file] : names)
    {
        EXPECT_EQ(SIM_ShipDesign::MakeDesignFilePath("ships", name),
                  std::string("ships/") + file + ".txt")
            << name;
    }
}

TEST_F(DesignTest, DefaultDesignUsesTheChosenRace)
{
    GetOptions().SetChosenRace(nullptr, "r");
    SIM_ShipDesign* design = SIM_ShipDesign::CreateDefaultDesign();
    EXPECT_EQ(design->hull->GetName(), "h3");
    EXPECT_EQ(design->name, "h3");
    EXPECT_EQ(design->guiname, "HULL_h3");
    // One slot of three is filled with armour. The design is saved at once under the hull's name,
    // with rows 1 and 2 empty.
    ASSERT_EQ(design->slots.size(), 1u);
    EXPECT_EQ(design->slots[0].moduleType->name, "frigate_armour");
    EXPECT_EQ(design->filePath, UserPath("ships/h3.txt"));
    EXPECT_EQ(testsupport::ReadFile(UserPath("ships/h3.txt")),
              "[config]\nname = h3 \nguiname = HULL_h3 \nhull = h3 \n\n[modules]\n"
              "0 = frigate_armour,\n1 = \n2 = \n");
}

TEST_F(DesignTest, PickingPlayerDesigns)
{
    // ai is on a hull of race r but comes from data/ships, so it is no player design; qs is one,
    // on a hull of race q.
    Install("data/ships/ai.txt", DesignText("ai", "h3", "0 = engine,\n"));
    Install("data/sampleships/q.txt", DesignText("qs", "q1", "0 = engine,\n"));
    SIM_ShipDesign::LoadAllDesigns();
    SIM_Race::LoadAllRaces();
    // No player design of race r: the last player design of another race.
    EXPECT_EQ(SIM_ShipDesign::PickPlayerDesignForRace(SIM_Race::GetRace("r", true))->name, "qs");
    EXPECT_EQ(SIM_ShipDesign::PickPlayerDesignForRace(SIM_Race::GetRace("q", true))->name, "qs");
    EXPECT_EQ(SIM_ShipDesign::PickRandomPlayerDesign()->name, "qs");

    // The design is still registered, yet a random pick passes it over once its file is gone.
    fs::remove(InstallPath("data/sampleships/q.txt"));
    EXPECT_EQ(SIM_ShipDesign::PickRandomPlayerDesign(), nullptr);
    // Now no player design is left at all, so the pick for a race gives null and logs the reason.
    SIM_ShipDesign::GetDesign("qs")->playerDesign = false;
    EXPECT_EQ(SIM_ShipDesign::PickPlayerDesignForRace(SIM_Race::GetRace("r", true)), nullptr);
    EXPECT_NE(DebugLogText().find("Every player ship design has been deleted"), std::string::npos);
}

TEST_F(DesignTest, DesignerStatistics)
{
    // The average armour comes to 2.5, and the hitpoints are 20 + 20 + 5, from the modules alone.
    SIM_ShipDesign* design = LoadDesign("0 = frigate_armour,\n1 = frigate_armour,\n2 = shield,\n");
    // Two armour modules of 10 with stacking 0.5, over three modules + 1.
    EXPECT_FLOAT_EQ(design->GetAverageArmour(), 20.0f * 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(design->GetShieldPoints(), 30.0f);
    EXPECT_FLOAT_EQ(design->GetShieldResistance(), 0.25f);
    EXPECT_FLOAT_EQ(design->GetTotalHitpoints(), 45.0f);
    EXPECT_FALSE(design->IsFighter());

    // The points add up, 30 + 10, but the resistance does not: the result is shield2's 0.5,
    // neither the sum of 0.75 nor the mean of 0.375.
    SIM_ShipDesign* shields = LoadDesign("0 = shield,\n1 = shield2,\n");
    EXPECT_FLOAT_EQ(shields->GetShieldPoints(), 40.0f); // the last one stacks at 1.0
    EXPECT_FLOAT_EQ(shields->GetShieldResistance(), 0.5f);
}
