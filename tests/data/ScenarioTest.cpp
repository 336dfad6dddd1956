/*
 * Exercises how scenario text files become SIM_Scenario objects and how those objects answer
 * questions about types, anomalies, supply limits, enemy fleet paths and forbidden ship designs.
 * Most tests build the file text with one helper, install it through the fixture, load it, then
 * compare fields, saved text or the debug log. Scenarios loaded by the helper or by the static
 * loaders live in the global SIM_Scenario::AllScenarios list, while a few tests use a local object
 * instead. Several expected log messages contain line numbers, so the layout of the generated text
 * and those expectations have to change together.
 */
#include "DataFixture.h"

#include "data/AnomalyTypes.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

namespace
{
std::string ScenarioFile(const std::string& name, int guiId, const std::string& extraConfig = "",
                         const std::string& variables = "")
{
    // Rows passed in need their own newlines. The guiname is derived from the name, so "s" gives
    // "G_s", which ConfigKeys relies on.
    return "[config]\ngui_id = " + std::to_string(guiId) + "\nname = " + name + "\nguiname = G_" +
           name + "\nmapsizex = 1000\nmapsizey = 800\n" + extraConfig + "\n[variables]\n" +
           variables;
}

class ScenarioTest : public DataFixture
{
protected:
    // Installs one file and loads it into a new entry of AllScenarios. The list owns the object,
    // and the returned raw pointer is for reading and changing it. Calling this twice with the
    // same file name adds a second scenario; it does not replace the first.
    SIM_Scenario* LoadOne(const std::string& text, const std::string& file = "data/scenarios/s.txt")
    {
        Install(file, text);
        // Ownership is handed to the list before loading, so the object stays in the list even if
        // Load reports failure. The expectation that follows does not stop the test, and the
        // pointer is returned either way.
        SIM_Scenario* scenario = SIM_Scenario::AllScenarios.Adopt(std::make_unique<SIM_Scenario>());
        EXPECT_TRUE(scenario->Load(file));
        return scenario;
    }

    // Keeps the order of the list, so comparing the result checks sorting as well as which
    // scenarios were accepted.
    std::vector<std::string> ScenarioNames() const
    {
        std::vector<std::string> names;
        for (const SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
        {
            names.push_back(scenario->name);
        }
        return names;
    }
};
} // namespace

TEST_F(ScenarioTest, ScenariosSortByGuiIdAndUnusableOnesAreRejected)
{
    // The files a and c share gui_id 3, so the expected order also pins how a tie comes out: a
    // before c.
    Install("data/scenarios/a.txt", ScenarioFile("a", 3));
    Install("data/scenarios/b.txt", ScenarioFile("b", 1));
    Install("data/scenarios/c.txt", ScenarioFile("c", 3));
    Install("data/scenarios/d.txt", "[config]\nname = d\nmapsizex = 0\nmapsizey = 10\n");
    // Names with a forward slash or a backslash must be refused, because a scenario's name becomes
    // a folder in the path of its enemy fleet. With gui_id 0 these two would sort to the front if
    // they were accepted by mistake.
    Install("data/scenarios/e.txt", ScenarioFile("../e", 0));
    Install("data/scenarios/f.txt", ScenarioFile("f\\g", 0));
    Install("data/scenarios/g.txt", "[config]\nname = g\nmapsizex = 10\nmapsizey = -1\n");
    // Has the same file name as the base a.txt but another scenario name. Both appear in the
    // expected list, so a file in the added install path does not hide its namesake in the base
    // folder.
    Install("mod/data/scenarios/a.txt", ScenarioFile("m", 2));
    UseInstallPaths({install_ / "mod"});

    SIM_Scenario::LoadAllScenarios();
    // The gui_ids behind this order are 1, 2, 3 and 3.
    EXPECT_EQ(ScenarioNames(), (std::vector<std::string>{"b", "m", "a", "c"}));
    const std::string log = DebugLogText();
    EXPECT_NE(log.find("data/scenarios/d.txt [config] line 3: Scenario rejected: its map size "
                       "is not positive"),
              std::string::npos);
    EXPECT_NE(log.find("data/scenarios/e.txt [config] line 3: Scenario rejected: its name"),
              std::string::npos);
    EXPECT_NE(log.find("data/scenarios/f.txt [config] line 3: Scenario rejected: its name"),
              std::string::npos);
    EXPECT_NE(log.find("data/scenarios/g.txt [config] line 4: Scenario rejected"),
              std::string::npos);

    // Marks "b", the head of the list, as generated. The first scenario must then be "m", which
    // shows that generated entries are passed over.
    SIM_Scenario::AllScenarios.Items()[0]->generated = true;
    EXPECT_EQ(SIM_Scenario::GetFirstScenario()->name, "m");
}

// Gives nearly every [config] key a value that differs from its default, so a key that is not read
// shows up as a failed comparison. A second scenario then covers defaults and keys that depend on
// a partner.
TEST_F(ScenarioTest, ConfigKeys)
{
    SIM_Scenario* scenario = LoadOne(ScenarioFile(
        "s", 7,
        "backdrop = b.jpg\nicon = i.dds\nstarfield = 1\nfleetcostlimit = 5000\npilotlimit = 12\n"
        "enemyrace = kar\nshader = sh\nsize = big\nunlocked_after = first\ntype = SURVIVAL\n"
        "asteroidcount = 30\nasteroidtopx = 1.5\nasteroidbottomx = 2.5\n"
        "lightningintensity = 0.7\nlightninginterval = 900\n"
        "player_deployment = 1, 2,3 ,4\nai_deployment = 10,20,30,40\n"));
    EXPECT_EQ(scenario->gui_id, 7);
    EXPECT_EQ(scenario->backdrop, "b.jpg");
    EXPECT_EQ(scenario->icon, "i.dds");
    EXPECT_EQ(scenario->guiname, "G_s");
    // Both map sizes come from the helper's fixed 1000 by 800 and not from the extra rows.
    EXPECT_FLOAT_EQ(scenario->mapsizex, 1000.0f);
    EXPECT_FLOAT_EQ(scenario->mapsizey, 800.0f);
    EXPECT_TRUE(scenario->starfield);
    EXPECT_EQ(scenario->fleetcostlimit, 5000);
    EXPECT_EQ(scenario->pilotlimit, 12);
    EXPECT_EQ(scenario->GetEnemyRace(), "kar");
    EXPECT_EQ(scenario->shader, "sh");
    EXPECT_EQ(scenario->size, "big");
    EXPECT_EQ(scenario->GetUnlockedAfter(), "first");
    EXPECT_EQ(scenario->GetType(), SIM_ScenarioType::SURVIVAL);
    EXPECT_EQ(scenario->asteroidcount, 30);
    EXPECT_FLOAT_EQ(scenario->asteroidtopx, 1.5f);
    EXPECT_FLOAT_EQ(scenario->asteroidbottomx, 2.5f);
    EXPECT_FLOAT_EQ(scenario->lightningintensity, 0.7f);
    EXPECT_FLOAT_EQ(scenario->lightninginterval, 900.0f);
    // The row was written as "1, 2,3 ,4", so these four checks also prove that blanks on either
    // side of a comma are accepted. The order of the numbers is left, top, right, bottom.
    EXPECT_EQ(scenario->playerDeployment.left, 1);
    EXPECT_EQ(scenario->playerDeployment.top, 2);
    EXPECT_EQ(scenario->playerDeployment.right, 3);
    EXPECT_EQ(scenario->playerDeployment.bottom, 4);
    EXPECT_EQ(scenario->aiDeployment.bottom, 40);

    // Without the keys the asteroid and lightning figures stay 0, even when the partner key
    // is present.
    SIM_Scenario* bare = LoadOne(ScenarioFile("t", 0, "asteroidtopx = 9\nlightninginterval = 9\n"),
                                 "data/scenarios/t.txt");
    // Here asteroidtopx = 9 is given without asteroidcount, and lightninginterval = 9 without
    // lightningintensity. Both values must be ignored.
    EXPECT_EQ(bare->asteroidcount, 0);
    EXPECT_FLOAT_EQ(bare->asteroidtopx, 0.0f);
    EXPECT_FLOAT_EQ(bare->lightninginterval, 0.0f);
    // With no type key the scenario becomes a skirmish, and the text form is filled in to match.
    // Saving depends on that text, as the exact-output test shows with "type = SKIRMISH".
    EXPECT_EQ(bare->GetType(), SIM_ScenarioType::SKIRMISH);
    EXPECT_EQ(bare->typeText, "SKIRMISH");
}

// Type words are matched by exact case. An empty value and the lower-case "survival" both fall
// back to SKIRMISH without failing the load.
TEST_F(ScenarioTest, TypeWords)
{
    const std::pair<const char*, SIM_ScenarioType> cases[] = {
        {"type = SKIRMISH\n", SIM_ScenarioType::SKIRMISH},
        {"type = SURVIVAL\n", SIM_ScenarioType::SURVIVAL},
        {"type = TUTORIAL\n", SIM_ScenarioType::TUTORIAL},
        {"type =\n", SIM_ScenarioType::SKIRMISH},
        {"type = survival\n", SIM_ScenarioType::SKIRMISH},
    };
    for (const auto& [line, type] : cases)
    {
        // Each pass overwrites the same file and loads it into a new object, so no type is carried
        // over from the case before.
        SIM_Scenario* scenario = LoadOne(ScenarioFile("s", 0, line));
        EXPECT_EQ(scenario->GetType(), type) << line;
    }
}

// Covers the row forms of [variables]: a name with a value sets a multiplier, a bare name sets a
// flag, and a "_sl_" prefix sets a supply limit for the module named after it. Text after "=" is
// dropped, and a row starting with "/" is skipped.
TEST_F(ScenarioTest, VariablesSetAnomaliesAndSupplyLimits)
{
    LoadStrings("ANOMALYDESC_WEAPON_RANGE_MULTIPLIER=Weapon range down <AMOUNT>%\n"
                "ANOMALYDESC_CLOAK_INOPERABLE=No cloaks <AMOUNT>\n"
                "ANOMALYDESC_ENGINE_SPEED_MULTIPLIER=<AMOUNT> and <AMOUNT>\n");
    SIM_Scenario* scenario =
        LoadOne(ScenarioFile("s", 0, "",
                             "WEAPON_RANGE_MULTIPLIER,0.80\nCLOAK_INOPERABLE\n_sl_laser,2.9\n"
                             "ENGINE_SPEED_MULTIPLIER,1.25 = ignored\n/commented out\n"));
    EXPECT_FLOAT_EQ(scenario->GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER), 0.8f);
    EXPECT_FLOAT_EQ(scenario->GetMultiplier(SIM_AnomalyMultiplier::ENGINE_SPEED_MULTIPLIER), 1.25f);
    // A multiplier that no row mentions stays at 1, so it has no effect when multiplied in.
    EXPECT_FLOAT_EQ(scenario->GetMultiplier(SIM_AnomalyMultiplier::SHIELD_STRENGTH_MULTIPLIER),
                    1.0f);
    EXPECT_TRUE(scenario->GetFlag(SIM_AnomalyFlag::CLOAK_INOPERABLE));
    EXPECT_FALSE(scenario->GetFlag(SIM_AnomalyFlag::SHIELDS_INOPERABLE));
    EXPECT_TRUE(scenario->hasAnomalies);

    // The supply-limit row does not count as an anomaly, so five rows give three entries, kept in
    // file order.
    ASSERT_EQ(scenario->anomalies.size(), 3u);
    EXPECT_EQ(scenario->anomalies[0]->type, "WEAPON_RANGE_MULTIPLIER");
    EXPECT_TRUE(scenario->anomalies[0]->hasAmount);
    // The amount shown is the reduction in percent: 0.80 becomes (1 - 0.80) * 100 = 20.
    EXPECT_EQ(scenario->anomalies[0]->GetDescription(), "Weapon range down 20%");
    EXPECT_EQ(scenario->anomalies[1]->type, "CLOAK_INOPERABLE");
    EXPECT_FLOAT_EQ(scenario->anomalies[1]->value, 0.0f);
    EXPECT_FALSE(scenario->anomalies[1]->hasAmount);
    // A flag has no amount, so its placeholder is left in the text as it stands.
    EXPECT_EQ(scenario->anomalies[1]->GetDescription(), "No cloaks <AMOUNT>");
    // An increase comes out negative, since (1 - 1.25) * 100 = -25. The string holds the
    // placeholder twice, which proves that both occurrences are replaced.
    EXPECT_EQ(scenario->anomalies[2]->GetDescription(), "-25 and -25");

    // The limit 2.9 is cut down to 2, not rounded to 3.
    EXPECT_EQ(scenario->GetSupplyLimit("laser"), 2);
    // Names are compared with their case, and -1 is the answer for a module without a limit.
    EXPECT_EQ(scenario->GetSupplyLimit("Laser"), -1);
    // Adding a second limit for the same name must not change the answer: the first one, 2, still
    // holds.
    scenario->AddSupplyLimit("laser", 7);
    EXPECT_EQ(scenario->GetSupplyLimit("laser"), 2);
    scenario->ClearSupplyLimits();
    EXPECT_EQ(scenario->GetSupplyLimit("laser"), -1);
}

// Two failures end in a fatal error instead of a false return: a variable name that is not known,
// and a file that does not exist. Local objects are enough here because the global list plays no
// part.
TEST_F(ScenarioTest, UnknownVariableAndMissingFileAreFatal)
{
    Install("data/scenarios/s.txt", ScenarioFile("s", 0, "", "WARP_MULTIPLIER,2\n"));
    SIM_Scenario scenario;
    EXPECT_FATAL(scenario.Load("data/scenarios/s.txt"), "Failed to find variable name in scenario");
    SIM_Scenario missing;
    EXPECT_FATAL(missing.Load("data/scenarios/none.txt"), "Missing scenario file");
}

// Follows one scenario through load, save, rebuild and reload. It pins the exact bytes of the
// first save, then checks that both ways of rebuilding the variable rows read back with the same
// meaning.
TEST_F(ScenarioTest, SavedTextIsExactAndRebuiltVariablesReadBackTheSame)
{
    SIM_Scenario* scenario =
        LoadOne("[config]\ngui_id = 3\nbackdrop = b.jpg\nicon = i.dds\nname = s1\nguiname = G\n"
                "mapsizex = 1000\nmapsizey = 800.5\nstarfield = 1\nfleetcostlimit = 5000\n"
                "pilotlimit = 12\nenemyrace = r\nshader = sh\nsize = big\ntype =\n"
                "asteroidcount = 3\nplayer_deployment = 1,2,3,4\nai_deployment = 5,6,7,8\n"
                "[variables]\nWEAPON_RANGE_MULTIPLIER,0.8\nCLOAK_INOPERABLE\n_sl_laser,2\n"
                "[terrain]\n0 = 1,2,0.5,rock.dds,1,0,0,1,1,2,3,0,0\n");
    // Proves that the terrain row was read, so its absence from the saved file later is a result
    // of saving and not of a failed load.
    ASSERT_EQ(scenario->terrain.size(), 1u);
    // Save writes to filePath, so this redirects the output to the user folder and away from the
    // installed source file.
    scenario->filePath = UserPath("custom.txt");
    ASSERT_TRUE(scenario->Save());
    // Shows what saving normalises: sizes get four decimals (800.5 becomes 800.5000), an empty
    // unlocked_after is written as a bare key, and the empty type is written as SKIRMISH. The
    // asteroid count and the terrain are not written.
    const std::string config =
        "[config]\ngui_id = 3\nbackdrop = b.jpg\nicon = i.dds\nname = s1\nguiname = G\n"
        "mapsizex = 1000.0000\nmapsizey = 800.5000\nstarfield = 1\nfleetcostlimit = 5000\n"
        "pilotlimit = 12\nenemyrace = r\nshader = sh\nsize = big\nunlocked_after\n"
        "type = SKIRMISH\nplayer_deployment = 1,2,3,4\nai_deployment = 5,6,7,8\n\n";
    // Until they are rebuilt, the variable rows are written as they were read, so "0.8" keeps its
    // single decimal here.
    EXPECT_EQ(testsupport::ReadFile(UserPath("custom.txt")),
              config +
                  "[variables]\nWEAPON_RANGE_MULTIPLIER,0.8\nCLOAK_INOPERABLE\n_sl_laser,2\n\n");

    // Both rebuilds give a multiplier its value; only the one with values gives a flag one.
    scenario->RebuildVariables();
    // Rebuilding formats multipliers with two decimals, so 0.8 becomes "0.80". The flag stays a
    // bare name and the supply limit a whole number.
    EXPECT_EQ(scenario->variables, (std::vector<std::string>{"WEAPON_RANGE_MULTIPLIER,0.80",
                                                             "CLOAK_INOPERABLE", "_sl_laser,2"}));
    ASSERT_TRUE(scenario->Save());
    {
        SIM_Scenario bare;
        ASSERT_TRUE(bare.Load(UserPath("custom.txt")));
        ASSERT_EQ(bare.anomalies.size(), 2u);
        EXPECT_TRUE(bare.GetFlag(SIM_AnomalyFlag::CLOAK_INOPERABLE));
        EXPECT_FLOAT_EQ(bare.GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER), 0.8f);
        EXPECT_EQ(bare.GetSupplyLimit("laser"), 2);
    }
    scenario->RebuildVariablesWithValues();
    // This variant writes the flag as "CLOAK_INOPERABLE,0.00". The reload below must still treat
    // it as a flag that is set and has no amount, although a value of zero now follows its name.
    EXPECT_EQ(scenario->variables,
              (std::vector<std::string>{"WEAPON_RANGE_MULTIPLIER,0.80", "CLOAK_INOPERABLE,0.00",
                                        "_sl_laser,2"}));
    ASSERT_TRUE(scenario->Save());

    SIM_Scenario again;
    ASSERT_TRUE(again.Load(UserPath("custom.txt")));
    // The saved file has no terrain section and no asteroid count, so both come back empty or
    // zero.
    EXPECT_TRUE(again.terrain.empty());
    EXPECT_EQ(again.asteroidcount, 0);
    ASSERT_EQ(again.anomalies.size(), 2u);
    EXPECT_EQ(again.anomalies[1]->type, "CLOAK_INOPERABLE");
    EXPECT_FALSE(again.anomalies[1]->hasAmount);
    EXPECT_TRUE(again.GetFlag(SIM_AnomalyFlag::CLOAK_INOPERABLE));
    EXPECT_FLOAT_EQ(again.GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER), 0.8f);
    EXPECT_EQ(again.GetSupplyLimit("laser"), 2);
    // Parsing again does not pile up anomalies.
    again.ParseVariables();
    EXPECT_EQ(again.anomalies.size(), 2u);
}

TEST_F(ScenarioTest, UnwritableScenarioIsReportedAndNothingIsWritten)
{
    SIM_Scenario* scenario = LoadOne(ScenarioFile("s", 0));
    // An ordinary file takes the place of a folder, so nothing can be created at "blocker/s.txt"
    // and the write has to fail.
    testsupport::WriteFile(UserPath("blocker"), "x");
    scenario->filePath = UserPath("blocker/s.txt");
    EXPECT_FALSE(scenario->Save());
    EXPECT_NE(GetLastAssertionText().find("SIM_Scenario"), std::string::npos);
}

// The path is built differently per type. A skirmish uses its scenario name and difficulty:
// "first" in one.txt gives the folder "first". A survival scenario uses the stem of its file and
// the current wave: "surv" in endless.txt gives the folder "endless".
TEST_F(ScenarioTest, EnemyFleetPaths)
{
    SIM_Scenario* scenario = LoadOne(ScenarioFile("first", 0), "data/scenarios/one.txt");
    // No difficulty has been set yet, so this also pins EASY as the default.
    EXPECT_EQ(scenario->GetAIDeploymentPath(), "data/deployments/first/aifleet_easy.txt");
    scenario->difficulty = SIM_ScenarioDifficulty::MEDIUM;
    EXPECT_EQ(scenario->GetAIDeploymentPath(), "data/deployments/first/aifleet_medium.txt");
    scenario->difficulty = SIM_ScenarioDifficulty::HARD;
    EXPECT_EQ(scenario->GetAIDeploymentPath(), "data/deployments/first/aifleet_hard.txt");

    SIM_Scenario* survival =
        LoadOne(ScenarioFile("surv", 0, "type = SURVIVAL\n"), "data/scenarios/endless.txt");
    // The fixture's wave_ is the wave file name that the survival path picks up.
    wave_ = "wave3.txt";
    EXPECT_EQ(survival->GetAIDeploymentPath(), "data/deployments/endless/wave3.txt");
    // A wave name with either kind of slash, or an empty one, must give an empty path, so a wave
    // cannot lead out of the scenario's own folder.
    for (const char* unsafe : {"../../x.txt", "a/b.txt", "a\\b.txt", ""})
    {
        wave_ = unsafe;
        EXPECT_EQ(survival->GetAIDeploymentPath(), "") << unsafe;
    }

    // A name set at run time is checked as well.
    scenario->name = "../up";
    EXPECT_EQ(scenario->GetAIDeploymentPath(), "");
}

TEST_F(ScenarioTest, WithoutASurvivalBattleTheNullWaveSourceAnswersAndSaysSo)
{
    SIM_Scenario* survival =
        LoadOne(ScenarioFile("surv", 0, "type = SURVIVAL\n"), "data/scenarios/endless.txt");
    GHook<SIM_WaveDeploymentSource>& hook = WaveDeploymentHook();
    // Installing returns the source that was in place before. It is kept so that it can be put
    // back; the null source is active only for the single query in between.
    SIM_WaveDeploymentSource* fixtureWave = hook.Install(nullptr);
    // A non-stopping expectation is used on purpose of the order here: the fixture's source is
    // restored on the next line even when this check fails.
    EXPECT_EQ(survival->GetAIDeploymentPath(), "") << "no wave, no fleet";
    hook.Install(fixtureWave);
    EXPECT_NE(DebugLogText().find("No survival wave source installed: the null one answers"),
              std::string::npos)
        << DebugLogText();
}

// Checks the rules that forbid designs by hull class or missing engine, and those that forbid
// modules by class. Flags are set directly in the scenario's array, so no scenario file is needed.
TEST_F(ScenarioTest, DesignAndModuleRules)
{
    Install("data/races/r.txt", RaceFile("r", 1));
    Install("data/hulls/r/c.txt", HullFile("cruiser", "r", "cruiser", 2));
    Install("data/hulls/r/f.txt", HullFile("frigate", "r", "frigate", 2));
    Install("data/hulls/r/x.txt", HullFile("fighter", "r", "fighter", 2));
    Install("data/modules/e.txt", ModuleFile("engine", "SIM_EngineModule"));
    // Paired by index with disabledBy below: entry i is the module class that flag i must switch
    // off. Module type "d" + i is installed with that class, so the two arrays have to keep the
    // same order and length.
    const char* disabledClasses[] = {"SIM_ShieldModule", "SIM_CamoflageShieldModule",
                                     "SIM_TractorModule", "SIM_RepairModule"};
    const SIM_AnomalyFlag disabledBy[] = {
        SIM_AnomalyFlag::SHIELDS_INOPERABLE, SIM_AnomalyFlag::CLOAK_INOPERABLE,
        SIM_AnomalyFlag::TRACTOR_INOPERABLE, SIM_AnomalyFlag::REPAIR_INOPERABLE};
    for (int i = 0; i < 4; ++i)
    {
        Install("data/modules/d" + std::to_string(i) + ".txt",
                ModuleFile("d" + std::to_string(i), disabledClasses[i]));
    }
    SIM_Scenario scenario;
    // Builds the smallest design the rules can judge: a hull, and an engine in one slot if asked
    // for.
    auto design = [](const char* hull, bool withEngine)
    {
        auto d = std::make_unique<SIM_ShipDesign>();
        d->hull = SIM_ShipHull::GetHull(hull);
        if (withEngine)
        {
            d->slots.push_back({SIM_ShipModuleType::GetModuleType("engine", true), 0, 0, 0, {}});
        }
        return d;
    };
    auto cruiser = design("cruiser", false);
    auto frigate = design("frigate", false);
    auto fighter = design("fighter", true);
    auto engined = design("frigate", true);

    EXPECT_TRUE(scenario.IsDesignAllowed(*cruiser));
    // The flags set from here on add up in the same scenario, so every later check runs under all
    // the earlier bans as well.
    scenario.flags[static_cast<int>(SIM_AnomalyFlag::FIGHTERS_INOPERABLE)] = true;
    EXPECT_FALSE(scenario.IsDesignAllowed(*fighter));
    // Banning one class must leave the others alone. The frigate check after the cruiser ban
    // serves the same purpose.
    EXPECT_TRUE(scenario.IsDesignAllowed(*cruiser));
    scenario.flags[static_cast<int>(SIM_AnomalyFlag::CRUISERS_INOPERABLE)] = true;
    EXPECT_FALSE(scenario.IsDesignAllowed(*cruiser));
    EXPECT_TRUE(scenario.IsDesignAllowed(*frigate));
    // The two frigates differ only in their engine, so the pair isolates this rule.
    scenario.flags[static_cast<int>(SIM_AnomalyFlag::ENGINES_REQUIRED)] = true;
    EXPECT_FALSE(scenario.IsDesignAllowed(*frigate));
    EXPECT_TRUE(scenario.IsDesignAllowed(*engined));

    for (int i = 0; i < 4; ++i)
    {
        // A new scenario for each pass, so exactly one flag is set when the module is tested.
        SIM_Scenario rules;
        SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("d" + std::to_string(i), true);
        EXPECT_FALSE(rules.IsModuleDisabled(*type)) << i;
        rules.flags[static_cast<int>(disabledBy[i])] = true;
        EXPECT_TRUE(rules.IsModuleDisabled(*type)) << i;
        // The engine acts as a control: a flag must disable its own module class and not modules
        // in general.
        EXPECT_FALSE(rules.IsModuleDisabled(*SIM_ShipModuleType::GetModuleType("engine", true)));
        auto carrier = design("frigate", true);
        // The design passes before the forbidden module is added and fails after, so the change of
        // answer comes from that one slot.
        EXPECT_FALSE(rules.UsesDisabledModule(*carrier));
        carrier->slots.push_back({type, 0, 0, 1, {}});
        EXPECT_TRUE(rules.UsesDisabledModule(*carrier)) << i;
    }
}

// Display names are looked up under "UI_" plus the type. A type without a string shows the key
// itself, while a word that is no known type, here because of its case, gives an empty name.
TEST_F(ScenarioTest, AnomalyDisplayNamesComeFromTheStringTableOnce)
{
    LoadStrings("UI_CLOAK_INOPERABLE=Cloaks fail\nUI_SHIELD_STRENGTH_MULTIPLIER=Shields\n");
    InitAnomalyTypes();
    EXPECT_EQ(GetAnomalyDisplayName("CLOAK_INOPERABLE"), "Cloaks fail");
    EXPECT_EQ(GetAnomalyDisplayName("SHIELD_STRENGTH_MULTIPLIER"), "Shields");
    EXPECT_EQ(GetAnomalyDisplayName("REPAIR_INOPERABLE"), "UI_REPAIR_INOPERABLE");
    EXPECT_EQ(GetAnomalyDisplayName("cloak_inoperable"), "");
    LoadStrings("UI_CLOAK_INOPERABLE=Changed\n");
    // The second call must not replace names that are already filled in, so the changed string has
    // no effect.
    InitAnomalyTypes();
    EXPECT_EQ(GetAnomalyDisplayName("CLOAK_INOPERABLE"), "Cloaks fail");
}

// A skirmish whose enemy fleet file is missing would stop the game when its battle starts:
// it is named at load, with the line of its name, and not offered. A survival scenario's
// waves come from elsewhere.
TEST_F(ScenarioTest, AScenarioWithoutItsEnemyFleetIsNamedAtLoadAndNotPlayable)
{
    // Three cases: a skirmish with all its fleet files, one that will lack its medium fleet, and a
    // survival scenario that gets none.
    Install("data/scenarios/whole.txt", ScenarioFile("whole", 1));
    Install("data/scenarios/holed.txt", ScenarioFile("holed", 2));
    Install("data/scenarios/waves.txt", ScenarioFile("waves", 3, "type = SURVIVAL\n"));
    for (const char* level : {"easy", "medium", "hard"})
    {
        Install(std::string("data/deployments/whole/aifleet_") + level + ".txt", "");
        // The fleet files are empty because the check is about whether they exist, not what they
        // hold.
        if (std::string(level) != "medium")
        {
            Install(std::string("data/deployments/holed/aifleet_") + level + ".txt", "");
        }
    }
    // No loader was called before this, and the list is filled afterwards, so this call loads the
    // scenarios as well as reporting on them.
    SIM_Scenario::ReportMissingEnemyFleets();
    ASSERT_EQ(ScenarioNames(), (std::vector<std::string>{"whole", "holed", "waves"}));
    EXPECT_TRUE(SIM_Scenario::AllScenarios.Items()[0]->IsPlayable());
    EXPECT_FALSE(SIM_Scenario::AllScenarios.Items()[1]->IsPlayable());
    EXPECT_TRUE(SIM_Scenario::AllScenarios.Items()[2]->IsPlayable());
    const std::string log = DebugLogText();
    EXPECT_NE(log.find("data/scenarios/holed.txt [config] line 3: Scenario not offered: its enemy "
                       "fleet file is missing: data/deployments/holed/aifleet_medium.txt"),
              std::string::npos)
        << log;
    // Here npos is the expected result: the complete scenario must not be mentioned in the log.
    EXPECT_EQ(log.find("whole/aifleet"), std::string::npos) << log;
}
