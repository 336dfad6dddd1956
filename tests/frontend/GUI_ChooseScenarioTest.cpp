/*
 * Exercises the scenario chooser on the loaded game data: which scenarios are listed and unlocked,
 * what the details window shows for them, and the hand-over to the deployment screen. Chooser()
 * creates and activates the screen, which also brings up the details window that tests reach
 * through GUI_ScenarioDetails::Live(). Progress and scenarios are shared global state, so a test
 * changes them first and then calls RebuildList or SetScenario to see the effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrontendDataFixture.h"
#include "NothingMadeAt.h"
#include "app/UserFolderService.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "frontend/GUI_Achievement.h"
#include "frontend/GUI_ChooseScenario.h"
#include "frontend/GUI_Scenario.h"
#include "frontend/GUI_ScenarioAchievements.h"
#include "frontend/GUI_ScenarioDetails.h"
#include "frontend/GUI_Scenario_Anomalies.h"
#include "frontend/GUI_ScrollingScreenshot.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
// Searches only the entries the chooser currently holds, so null means that the scenario has no
// entry there, not that it does not exist.
GUI_Scenario* EntryFor(GUI_ChooseScenario& chooser, const std::string& name)
{
    for (GUI_Scenario* entry : chooser.Entries())
        if (entry->scenario->name == name)
            return entry;
    return nullptr;
}

// Calls the entry's handler directly with a point 40 right of and 10 below its top left corner, so
// neither the mouse position nor other windows play a part.
void ClickEntry(GUI_Scenario& entry)
{
    entry.OnClick(static_cast<float>(entry.rect.left + 40),
                  static_cast<float>(entry.rect.top + 10));
}
} // namespace

class ChooseScenarioTest : public FrontendDataFixture
{
protected:
    // The chooser has to go before the base class drops the scenario data, because its entries
    // point to those scenarios. Left to the destructor, it would outlive them.
    void TearDown() override
    {
        chooser_.reset();
        FrontendDataFixture::TearDown();
    }
    // Built on first use, so a test can prepare progress or folders before the screen is
    // activated. Later calls return the same chooser without activating it again.
    GUI_ChooseScenario& Chooser()
    {
        if (!chooser_)
        {
            chooser_ = std::make_unique<GUI_ChooseScenario>();
            chooser_->Activate();
        }
        return *chooser_;
    }
    std::unique_ptr<GUI_ChooseScenario> chooser_;
};

TEST_F(ChooseScenarioTest, AScenarioStaysLockedUntilTheOneItWaitsForIsBeatenAtAnyDifficulty)
{
    // The whole test leans on this pair in the data; if the data changes, it stops here and not at
    // a puzzling lock state further down.
    ASSERT_EQ(Scenario("skirmish_deepfield").GetUnlockedAfter(), "skirmish_nebula");
    for (SIM_ScenarioDifficulty beatenAt :
         {SIM_ScenarioDifficulty::EASY, SIM_ScenarioDifficulty::MEDIUM,
          SIM_ScenarioDifficulty::HARD})
    {
        SCOPED_TRACE(static_cast<int>(beatenAt));
        SIM_ScenarioProgress* nebula = GetHighScores().GetProgress("skirmish_nebula");
        ASSERT_NE(nebula, nullptr);
        // Wiped on every pass, or the difficulty beaten in the pass before would already have
        // unlocked the scenario.
        nebula->beaten = {false, false, false};
        Chooser().RebuildList(false);
        GUI_Scenario* locked = EntryFor(Chooser(), "skirmish_deepfield");
        ASSERT_NE(locked, nullptr);
        EXPECT_FALSE(locked->unlocked);
        // The tooltip names the battle to win.
        EXPECT_NE(locked->tooltip->lines.front().find(Scenario("skirmish_nebula").guiname),
                  std::string::npos)
            << locked->tooltip->lines.front();
        // A click on it beeps and shows that reason at once: the details keep what they
        // showed.
        ASSERT_NE(GUI_ScenarioDetails::Live(), nullptr);
        SIM_Scenario* shownBefore = GUI_ScenarioDetails::Live()->scenario;
        // Zeroed so that the level checked after the click can only come from the click.
        locked->tooltip->level = 0.0f;
        ClickEntry(*locked);
        EXPECT_GT(locked->tooltip->level, 1.0f) << "shown for more than a frame";
        ASSERT_NE(GUI_ScenarioDetails::Live(), nullptr);
        EXPECT_EQ(GUI_ScenarioDetails::Live()->scenario, shownBefore);

        nebula->Beaten(beatenAt) = true;
        Chooser().RebuildList(false);
        // Looked up again because the list was rebuilt; the entry found earlier belongs to the
        // list before that.
        GUI_Scenario* opened = EntryFor(Chooser(), "skirmish_deepfield");
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->unlocked);
        ClickEntry(*opened);
        ASSERT_NE(GUI_ScenarioDetails::Live(), nullptr);
        EXPECT_EQ(GUI_ScenarioDetails::Live()->scenario, &Scenario("skirmish_deepfield"));
        EXPECT_TRUE(opened->IsChosen());
    }
}

// Showing a scenario makes its deployments folder; before start-up makes the player's folders
// that would be a folder of the scenario's name at the filesystem's root. It is not made, and
// the debug log says so.
TEST_F(ChooseScenarioTest, BeforeTheFoldersAreMadeNoDeploymentsFolderIsMade)
{
    // A folder of any scenario's name: the chooser shows its first scenario at once.
    std::vector<std::string> atTheRoot;
    for (const SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
        atTheRoot.push_back("/" + scenario->name);
    const auto showBeforeTheFolders = [&]
    {
        const std::string previousRoot = UserFolders().GetDirectory(0);
        UserFolders().UseUserRoot("");
        // The first call is what builds and activates the chooser, so it has to happen while the
        // root is swapped. A chooser made earlier would have shown its first scenario under the
        // normal root.
        Chooser();
        ASSERT_NE(GUI_ScenarioDetails::Live(), nullptr);
        GUI_ScenarioDetails::Live()->SetScenario(&Scenario("skirmish_outpost"));
        // Put back before the lambda returns, so that the rest of the test and the teardown work
        // with the test's own root again.
        UserFolders().UseUserRoot(previousRoot);
    };
    testsupport::ExpectNothingMadeAt(atTheRoot, showBeforeTheFolders);
    EXPECT_NE(
        DebugLogText().find(
            "Not written, the player's folders are not made yet: deployments/skirmish_outpost"),
        std::string::npos);
}

TEST_F(ChooseScenarioTest, EveryScenarioWithoutAPredecessorIsOpenFromTheStart)
{
    for (GUI_Scenario* entry : Chooser().Entries())
        EXPECT_EQ(entry->unlocked, entry->scenario->GetUnlockedAfter().empty())
            << entry->scenario->name;
}

TEST_F(ChooseScenarioTest, AwardsShowTheDifficultiesBeatenWithTheirBestHonour)
{
    SIM_ScenarioProgress* outpost = GetHighScores().GetProgress("skirmish_outpost");
    ASSERT_NE(outpost, nullptr);
    // Progress is written before the details show the scenario. Only hard is marked, which also
    // proves that beating it does not fill in the easier badges.
    outpost->Beaten(SIM_ScenarioDifficulty::HARD) = true;
    outpost->HighestHonour(SIM_ScenarioDifficulty::HARD) = 1234;
    Chooser();
    ASSERT_NE(GUI_ScenarioDetails::Live(), nullptr);
    GUI_ScenarioDetails::Live()->SetScenario(&Scenario("skirmish_outpost"));
    GUI_ScenarioAchievements* awards = GUI_ScenarioDetails::Live()->awards;
    ASSERT_NE(awards, nullptr);
    // The awards and the high score button exclude each other; a skirmish gets the awards.
    EXPECT_EQ(GUI_ScenarioDetails::Live()->highScoresButton, nullptr);
    struct Expected
    {
        const char* texture;
        std::string label;
        std::string tooltip;
    };
    const Expected expected[3] = {
        {"achieve_empty.dds", "", GetString("AWARD_TOOLTIP_EASY_NOTYET")},
        {"achieve_empty.dds", "", GetString("AWARD_TOOLTIP_MEDIUM_NOTYET")},
        {"achieve_gold.dds", GetString("AWARD_HARD"),
         GetString("AWARD_TOOLTIP_HARD") + " (" + GetString("AWARD_HONOR") + ": 1234)"},
    };
    // Badges are indexed in the order easy, medium, hard, the same as the expected rows above.
    for (int d = 0; d < 3; ++d)
    {
        const GUI_Achievement& badge = *awards->badges[static_cast<size_t>(d)];
        EXPECT_EQ(badge.badgeTexture, expected[d].texture) << d;
        EXPECT_EQ(badge.label, expected[d].label) << d;
        ASSERT_FALSE(badge.tooltip->lines.empty());
        EXPECT_EQ(badge.tooltip->lines.front(), expected[d].tooltip) << d;
    }
}

TEST_F(ChooseScenarioTest, ASurvivalScenarioShowsADisabledHighScoreButtonInsteadOfAwards)
{
    Chooser();
    // The reference is kept across several SetScenario calls: the window stays and only its
    // contents are swapped, so the awards and button pointers must be read anew after each call.
    GUI_ScenarioDetails& details = *GUI_ScenarioDetails::Live();
    details.SetScenario(&Scenario("survival_siege"));
    EXPECT_EQ(details.awards, nullptr);
    ASSERT_NE(details.highScoresButton, nullptr);
    EXPECT_FALSE(details.highScoresButton->enabled) << "no online name stored";
    // Back to a skirmish: the button goes and the badges return.
    details.SetScenario(&Scenario("skirmish_nebula"));
    EXPECT_EQ(details.highScoresButton, nullptr);
    EXPECT_NE(details.awards, nullptr);
}

TEST_F(ChooseScenarioTest, DetailsShowTheLimitsAndOnlyTheButtonsTheScenarioNeeds)
{
    Chooser();
    GUI_ScenarioDetails& details = *GUI_ScenarioDetails::Live();
    SIM_Scenario& convoy = Scenario("skirmish_convoy");
    // A fixed limit makes the expected text independent of the data: 25000 is shown with a
    // thousands separator and the currency.
    convoy.fleetcostlimit = 25000;
    details.SetScenario(&convoy);
    EXPECT_EQ(details.title, convoy.guiname);
    EXPECT_EQ(details.values[0], "25,000 CR");
    EXPECT_EQ(details.values[1], std::to_string(convoy.pilotlimit));
    EXPECT_EQ(details.values[3], convoy.size);
    ASSERT_NE(details.supplyLimitsButton, nullptr);
    EXPECT_EQ(details.anomaliesButton, nullptr) << "the convoy has no anomalies";
    const GUIRect& row = details.rows[0];
    // A single button is inset by 100 on both sides, which centres it; with a second one beside it
    // the layout changes, as checked further down.
    EXPECT_EQ(details.supplyLimitsButton->rect.left, row.left + 100) << "alone it is centred";
    EXPECT_EQ(details.supplyLimitsButton->rect.right, details.clientRect.right - 100);

    SIM_Scenario& nebula = Scenario("skirmish_nebula");
    ASSERT_TRUE(nebula.hasAnomalies);
    // The nebula already has anomalies. Adding a supply limit makes it need both buttons, which is
    // the side by side case.
    nebula.AddSupplyLimit("cruiser_missile", 1);
    details.SetScenario(&nebula);
    ASSERT_NE(details.anomaliesButton, nullptr);
    ASSERT_NE(details.supplyLimitsButton, nullptr);
    EXPECT_EQ(details.supplyLimitsButton->rect.left - details.anomaliesButton->rect.right, 20)
        << "side by side with a 20 px gap";

    // The deployments folder of the scenario exists once its details were shown.
    EXPECT_TRUE(std::filesystem::is_directory(UserRoot() + "/deployments/skirmish_nebula"));

    // The anomalies dialog counts as a dialog for Escape; the details do not.
    ASSERT_NE(OpenScenarioAnomalies(nebula), nullptr);
    // The dialog holds one line for each anomaly of the scenario.
    EXPECT_EQ(GUI_Scenario_Anomalies::Live()->lines.size(), nebula.anomalies.size());
    Chooser().OnKey(1);
    EXPECT_EQ(GUI_Scenario_Anomalies::Live(), nullptr);
    EXPECT_NE(GUI_ScenarioDetails::Live(), nullptr);
}

TEST_F(ChooseScenarioTest, FightHandsTheScenarioToDeploymentWithTheChooserToReturnTo)
{
    Chooser();
    GUI_ScenarioDetails& details = *GUI_ScenarioDetails::Live();
    details.SetScenario(&Scenario("skirmish_convoy"));
    // Set to another screen on purpose, so that the chooser found as return mode below must have
    // been put there by the fight button.
    GetDeploymentGUI().SetReturnMode(MODE_MAINMENU);
    details.fightButton->Activate();
    EXPECT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT);
    EXPECT_EQ(GetDeploymentGUI().GetScenario(), &Scenario("skirmish_convoy"));
    EXPECT_EQ(GetDeploymentGUI().returnMode, MODE_CHOOSESCENARIO);
}

TEST_F(ChooseScenarioTest, GeneratedAndCustomScenariosAreNeverListed)
{
    // Counted before the two extra scenarios exist, so any entry they gained would show up as a
    // difference.
    const size_t before = Chooser().Entries().size();
    SIM_Scenario custom;
    custom.name = "my_custom";
    custom.custom = true;
    SIM_Scenario encounter;
    encounter.name = "world_7";
    encounter.generated = true;
    // The list is built from the scenarios known at that moment, so without this call the check
    // would only see the old entries and prove nothing.
    Chooser().RebuildList(false);
    EXPECT_EQ(Chooser().Entries().size(), before);
    EXPECT_EQ(EntryFor(Chooser(), "my_custom"), nullptr);
    EXPECT_EQ(EntryFor(Chooser(), "world_7"), nullptr);
}

TEST_F(ChooseScenarioTest, TwentyScenariosScrollAndAScrollRebuildsFromTheNextOne)
{
    // Owns the added scenarios. Chooser entries hold plain pointers to them, so the vector must
    // not be emptied while the chooser is still in use with those entries.
    std::vector<std::unique_ptr<SIM_Scenario>> extra;
    size_t listed = 0;
    for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
        listed += GUI_ChooseScenario::IsListed(*scenario) ? 1 : 0;
    // Tops up whatever the data provides to exactly 20 listed scenarios, so the figures below hold
    // however many were loaded: with 8 listed, 12 are added.
    while (listed < 20)
    {
        auto scenario = std::make_unique<SIM_Scenario>();
        scenario->name = "extra_" + std::to_string(listed);
        scenario->guiname = "Extra " + std::to_string(listed);
        scenario->enemyrace = "federation";
        extra.push_back(std::move(scenario));
        ++listed;
    }
    GUI_ChooseScenario& chooser = Chooser();
    chooser.RebuildList(true);
    ASSERT_EQ(chooser.Entries().size(), 14u) << "the list holds 14 rows";
    // Rows are 35 apart, starting 5 below the top of the list, so the fourteenth begins at 5 + 35
    // * 13 = 460 from it.
    EXPECT_EQ(chooser.Entries()[13]->rect.top, chooser.ListRect().top + 5 + 35 * 13);
    GUI_ScrollingWindow& scroller = chooser.Scroller();
    EXPECT_TRUE(scroller.visible);
    // 20 scenarios less 14 rows leaves 6 as the furthest first line, at which the last scenario
    // sits in the bottom row.
    EXPECT_EQ(scroller.maxFirstLine, 6);
    EXPECT_EQ(chooser.Entries()[1]->startDelay, 100.0f) << "entries slide in one after another";
    EXPECT_EQ(chooser.Entries()[1]->state, GUI_Scenario::Waiting);

    // The scenario is remembered and not its entry, because the scroll replaces the entries while
    // the scenario stays.
    SIM_Scenario* second = chooser.Entries()[1]->scenario;
    scroller.ScrollDown();
    ASSERT_TRUE(scroller.changed);
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    // Drawing is what answers the scroll: it rebuilds the list from the new first line and clears
    // the changed mark.
    chooser.Render();
    EXPECT_FALSE(scroller.changed);
    ASSERT_FALSE(chooser.Entries().empty());
    EXPECT_EQ(chooser.Entries().front()->scenario, second);
    EXPECT_EQ(chooser.Entries().front()->state, GUI_Scenario::Shown) << "a scroll shows at once";
    chooser.Deactivate();
    EXPECT_EQ(GUI_ScenarioDetails::Live(), nullptr);
    // The scenarios are destroyed first and the list is rebuilt right after, so that no entry is
    // left pointing at one of them when the chooser is torn down.
    extra.clear();
    chooser.RebuildList(false);
}

TEST_F(ChooseScenarioTest, ThePictureFadesInPansAndFadesOut)
{
    struct Case
    {
        float elapsed;
        float brightness;
    };
    // Brightness rises evenly over the first 1000, so 500 gives 500 / 1000 = 0.5. It mirrors that
    // at the end: 15500 is 500 short of 16000, which gives 0.5 again.
    for (Case c : {Case{0.0f, 0.0f}, Case{500.0f, 0.5f}, Case{1000.0f, 1.0f}, Case{8000.0f, 1.0f},
                   Case{15500.0f, 0.5f}, Case{16000.0f, 0.0f}})
        EXPECT_FLOAT_EQ(GUI_ScrollingScreenshot::Brightness(c.elapsed), c.brightness) << c.elapsed;
}

TEST_F(ChooseScenarioTest, TheChooserDraws)
{
    GUI_ChooseScenario& chooser = Chooser();
    chooser.RebuildList(false);
    MoveMouse(300, 300);
    // Updated once with the mouse in place, so the frame is drawn from a state the screen has
    // worked out for that position.
    chooser.Update();
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    chooser.Render();
    EXPECT_NE(Pixel(5, 5), 0xFF000000u) << "the backdrop covers the screen";
    // With the variable unset getenv gives null and no picture is saved; the outcome of the test
    // does not depend on it.
    if (const char* keep = std::getenv("VELTRANE_KEEP_FRONTEND_SHOTS"))
        GetD3DEngine().SaveScreenshot(std::string(keep) + "/chooser.bmp");
}
