/*
 * Checks that a faulty data file leaves a warning in the debug log with the right file, section
 * and line. Each row of kCases pairs one malformed file with the loader that reads it; the
 * parameterized test installs that file beside the good data from SetUp, runs the loader and
 * searches the log for the expected text. A last test, outside the table, checks what the
 * registries hold once a warned file has been loaded.
 */
#include "DataFixture.h"

#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

namespace
{
// A malformed data file, the loader that reads it and the warning that must send the reader
// to the right file, section and line.
struct DiagnosticCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* file;
    // Owns its text, because several rows are joined at run time from kHullConfig and a section.
    std::string text;
    void (*load)();
    // The game's own fatal text when the fault ends the game; null when loading goes on.
    const char* fatal;
    // Searched for as a substring of the log; where it ends in a line end, nothing may follow the
    // message on its line.
    const char* warning;
};

// The [config] of a usable hull: eight lines, so the hull's sections begin on line 9.
const std::string kHullConfig = "[config]\n"
                                "name = h\n"
                                "guiname = G\n"
                                "sprite = s.dds\n"
                                "damagetexture = d.dds\n"
                                "racename = r\n"
                                "classname = fighter\n"
                                "width = 256\n";

// These wrappers give the static loaders the plain void() shape that the load pointer of a table
// row needs.
void LoadHulls()
{
    SIM_ShipHull::LoadAllHulls();
}

void LoadModules()
{
    SIM_ShipModuleType::LoadAllModuleTypes();
}

void LoadScenarios()
{
    SIM_Scenario::LoadAllScenarios();
}

void LoadRaces()
{
    SIM_Race::LoadAllRaces();
}

void LoadDesigns()
{
    SIM_ShipDesign::LoadAllDesigns();
}

class DataDiagnosticsTest : public DataFixture, public ::testing::WithParamInterface<DiagnosticCase>
{
protected:
    // The design cases name hull base and module crew, so both must exist for the loader to reach
    // the intended fault. The faulty hulls go to data/hulls/t and leave base.txt alone.
    void SetUp() override
    {
        DataFixture::SetUp();
        Install("data/races/r.txt", RaceFile("r", 1));
        Install("data/hulls/r/base.txt", HullFile("base", "r", "fighter", 2));
        Install("data/modules/crew.txt",
                ModuleFile("crew", "SIM_CrewModule", "crewsupply = 3\ncrew_required = 1\n"));
    }
};

TEST_P(DataDiagnosticsTest, WarningNamesFileSectionAndLine)
{
    const DiagnosticCase& c = GetParam();
    Install(c.file, c.text);
    // The pointer decides the route: a row with a fatal text must end in that fatal, and a row
    // without one must come back from the loader normally.
    if (c.fatal != nullptr)
    {
        EXPECT_FATAL(c.load(), c.fatal);
    }
    else
    {
        c.load();
    }
    // Read after either route, so a fatal row also proves that the warning was logged before the
    // game gave up.
    const std::string log = DebugLogText();
    EXPECT_NE(log.find(c.warning), std::string::npos) << log;
}

const DiagnosticCase kCases[] = {
    {"MissingKeyNamesTheHeaderOnTheFirstLine", "data/hulls/t/h.txt",
     "[config]\n"
     "name = h\n"
     "guiname = G\n"
     "sprite = s.dds\n"
     "damagetexture = d.dds\n"
     "classname = fighter\n",
     LoadHulls, nullptr, "data/hulls/t/h.txt [config] line 1: Hull has no racename"},
    {"EmptyKeyNamesItsOwnLine", "data/hulls/t/h.txt",
     "[config]\n"
     "name = h\n"
     "guiname = G\n"
     "sprite =\n"
     "damagetexture = d.dds\n"
     "racename = r\n"
     "classname = fighter\n",
     LoadHulls, nullptr, "data/hulls/t/h.txt [config] line 4: Hull has no sprite"},
    {"BrokenFieldOnAMiddleLine", "data/hulls/t/h.txt",
     kHullConfig + "[slots]\n"
                   "0 = 128,128,STANDARD,\n"
                   "1 = 128,128,TURRET,(x,(1-2),\n"
                   "2 = 128,128,STANDARD,\n",
     LoadHulls, nullptr,
     "data/hulls/t/h.txt [slots] line 11: Skipping a broken bracketed field: "
     "128,128,TURRET,(x,(1-2),\n"},
    {"BadRowOnTheLastLineWithoutLineEnd", "data/hulls/t/h.txt",
     kHullConfig + "[bonuses]\n"
                   "0 = ARMOURBOOST,0.1\n"
                   "1 = ARMORBOOST,0.2",
     LoadHulls, "Unknown bonus value",
     "data/hulls/t/h.txt [bonuses] line 11: Bad bonus row: ARMORBOOST,0.2\n"},
    {"SectionEnteredAgainInAMultiSectionFile", "data/hulls/t/h.txt",
     kHullConfig + "[slots]\n"
                   "0 = 128,128,STANDARD,\n"
                   "[targets]\n"
                   "0 = 128,128,0,0,(x,\n"
                   "[slots]\n"
                   "1 = 128,128,BAY,\n",
     LoadHulls, "Unknown ship slot type",
     "data/hulls/t/h.txt [slots] line 14: Bad slot row: 128,128,BAY,\n"},
    {"TargetRowInTheMiddleOfAMultiSectionFile", "data/hulls/t/h.txt",
     kHullConfig + "[slots]\n"
                   "0 = 128,128,STANDARD,\n"
                   "[targets]\n"
                   "0 = 128,128,0,0,(x,\n"
                   "[explosions]\n"
                   "0 = 1,2,3,big\n",
     LoadHulls, nullptr,
     "data/hulls/t/h.txt [targets] line 12: Skipping a broken bracketed field: "
     "128,128,0,0,(x,\n"},
    {"UnknownHullClass", "data/hulls/t/h.txt",
     "[config]\n"
     "name = h\n"
     "guiname = G\n"
     "sprite = s.dds\n"
     "damagetexture = d.dds\n"
     "racename = r\n"
     "classname = frigates\n",
     LoadHulls, nullptr, "data/hulls/t/h.txt [config] line 7: Unknown hull class [frigates]"},
    {"ModuleSlotTypeWithCarriageReturnLineEnds", "data/modules/m.txt",
     "[config]\r\n"
     "name = m\r\n"
     "guiname = M\r\n"
     "classname = X\r\n"
     "slot_type = turret\r\n",
     LoadModules, "Unknown Slot Type for module",
     "data/modules/m.txt [config] line 5: Bad slot_type [turret]\n"},
    {"ModuleDataItemAfterACommentLine", "data/modules/m.txt",
     "[config]\n"
     "name = m\n"
     "slot_type = STANDARD\n"
     "\n"
     "[dataitems]\n"
     "0 = cost,INTEGER\n"
     "// 1 = weight,DECIMAL\n"
     "2 = hitpoints,FLOAT\n",
     LoadModules, "Unrecognised data type for module data item",
     "data/modules/m.txt [dataitems] line 8: Bad data item: hitpoints,FLOAT\n"},
    {"ScenarioVariableOnTheLastLineWithoutLineEnd", "data/scenarios/s.txt",
     "[config]\n"
     "name = s\n"
     "mapsizex = 100\n"
     "mapsizey = 100\n"
     "[variables]\n"
     "ENGINES_REQUIRED\n"
     "WARP_STORM,2",
     LoadScenarios, "Failed to find variable name in scenario",
     "data/scenarios/s.txt [variables] line 7: Unknown variable [WARP_STORM]\n"},
    {"ScenarioTypeIsAWarning", "data/scenarios/s.txt",
     "[config]\n"
     "name = s\n"
     "mapsizex = 100\n"
     "mapsizey = 100\n"
     "type = RAID\n",
     LoadScenarios, nullptr,
     "data/scenarios/s.txt [config] line 5: Unknown scenario type [RAID], using SKIRMISH"},
    {"RaceWithAnEmptyCrewSection", "data/races/x.txt",
     "[config]\n"
     "name = x\n"
     "defaultnames = x_names\n"
     "[crew]\n"
     "[turrets]\n",
     LoadRaces, nullptr, "data/races/x.txt [crew] line 4: Race has no crew names\n"},
    {"RaceWithoutACrewSection", "data/races/x.txt",
     "[config]\n"
     "name = x\n",
     LoadRaces, nullptr, "data/races/x.txt [crew]: Race has no crew names\n"},
    {"DesignNamesAMissingModule", "data/ships/d.txt",
     "[config]\n"
     "name = d\n"
     "guiname = D\n"
     "hull = base\n"
     "[modules]\n"
     "0 = crew,\n"
     "1 = warpcore,\n",
     LoadDesigns, "Module Type not found ->warpcore",
     "data/ships/d.txt [modules] line 7: Unknown module type [warpcore]\n"},
    {"DesignNamesAMissingHull", "data/ships/d.txt",
     "[config]\n"
     "name = d\n"
     "guiname = D\n"
     "hull = nothull\n",
     LoadDesigns, "Ship Hull not found ->nothull",
     "data/ships/d.txt [config] line 4: Unknown hull [nothull]\n"},
    {"InvalidDesignIsDroppedWithItsModulesLine", "data/ships/d.txt",
     "[config]\n"
     "name = d\n"
     "guiname = D\n"
     "hull = base\n"
     "\n"
     "[modules]\n"
     "0 =\n",
     LoadDesigns, nullptr,
     "data/ships/d.txt [modules] line 6: Design [D] deleted because it was not valid with "
     "this version\n"},
};

// The generator ends each test's name with the row's name; without it the rows would be numbered,
// and a failure would not say which fault it was about.
INSTANTIATE_TEST_SUITE_P(Snippets, DataDiagnosticsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DiagnosticCase>& info)
                         { return std::string(info.param.name); });

// Runs once without a parameter, so it must not call GetParam.
TEST_F(DataDiagnosticsTest, LoadingGoesOnPastAWarnedLine)
{
    // Row 1 holds an unclosed field, (x, and then a closed one, (1-2), so the test can tell a
    // dropped field from a dropped row.
    Install("data/hulls/t/h.txt", kHullConfig + "[slots]\n"
                                                "0 = 128,128,STANDARD,\n"
                                                "1 = 128,128,TURRET,(x,(1-2),\n"
                                                "2 = 128,128,STANDARD,\n");
    Install("data/scenarios/s.txt", "[config]\nname = s\nmapsizex = 100\nmapsizey = 100\n"
                                    "type = RAID\n");
    SIM_ShipHull::LoadAllHulls();
    SIM_Scenario::LoadAllScenarios();
    const SIM_ShipHull* hull = SIM_ShipHull::GetHull("h");
    ASSERT_NE(hull, nullptr);
    // Three slots mean the faulty row was kept; this is an ASSERT since the next line indexes
    // slots[1].
    ASSERT_EQ(hull->slots.size(), 3u);
    // The single point comes from (1-2); the broken (x is skipped.
    EXPECT_EQ(hull->slots[1].turretPoints.size(), 1u);
    // SetUp installs no scenario, so the one counted here is s, loaded in spite of its unknown
    // type.
    ASSERT_EQ(SIM_Scenario::AllScenarios.Count(), 1u);
    EXPECT_EQ(SIM_Scenario::AllScenarios.Items()[0]->GetType(), SIM_ScenarioType::SKIRMISH);
}
} // namespace
