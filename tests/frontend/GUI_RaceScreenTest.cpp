/*
 * Checks the race screen and its selector: where the back button leads, which races can be chosen,
 * and when a choice is saved. The screen, or OpenRaceSelector directly, creates the selector, and
 * GUI_RaceSelector::Live() gives the open one or null. Choices go to GetOptions(), purchases to
 * GetHighScores() and mode changes to Navigation(). These are shared objects, so a case that swaps
 * the options or the screen height puts the old value back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrontendDataFixture.h"
#include "app/SIM_Options.h"
#include "data/SIM_Race.h"
#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "frontend/GUI_ChooseScenario.h"
#include "frontend/GUI_FrontendHooks.h"
#include "frontend/GUI_RaceDetails.h"
#include "frontend/GUI_RaceScreen.h"
#include "frontend/GUI_RaceSelector.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

class RaceScreenTest : public FrontendDataFixture
{
};

TEST_F(RaceScreenTest, EveryActivateSendsTheBackButtonToTheMainMenuUntilTheCallerSaysOtherwise)
{
    GUI_RaceScreen screen;
    // Set to something other than the main menu, so the check after Activate proves that it was
    // overwritten.
    screen.returnMode = MODE_DEPLOYMENT;
    screen.Activate();
    EXPECT_EQ(screen.returnMode, MODE_MAINMENU);
    ASSERT_NE(GUI_RaceSelector::Live(), nullptr);
    screen.Deactivate();
    EXPECT_EQ(GUI_RaceSelector::Live(), nullptr);

    // The chooser's change-race button switches first and sets the way back afterwards.
    GUI_ChooseScenario chooser;
    Navigation().SwitchMode(MODE_CHOOSESCENARIO, &chooser);
    chooser.ChangeRaceButton().Activate();
    EXPECT_EQ(Navigation().GetModeId(), MODE_RACESCREEN);
    // Opening the race screen resets the return mode to the main menu, so a value set before the
    // switch would be lost and this would read MODE_MAINMENU.
    EXPECT_EQ(GetRaceScreen().returnMode, MODE_CHOOSESCENARIO);
    ASSERT_NE(GUI_RaceSelector::Live(), nullptr) << "the screen opened its selector";
    GetRaceScreen().Deactivate();

    // Escape goes back to wherever the return mode points.
    Navigation().SwitchMode(0, nullptr);
    Navigation().SwitchMode(MODE_RACESCREEN, &screen);
    screen.Activate();
    // Has to follow Activate, which would reset it.
    screen.returnMode = MODE_DEPLOYMENT;
    GetDeploymentGUI().SetScenario(&Scenario("skirmish_convoy"));
    screen.OnKey(1);
    EXPECT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT);
    screen.Deactivate();
}

TEST_F(RaceScreenTest, ALockedRaceCannotBeChosenAndAChoiceIsSavedAtOnce)
{
    // The options the game keeps, writing config.txt below this test's user root.
    const SIM_Options before = GetOptions();
    GetOptions() = SIM_Options(UserRoot());
    // Starts from another race, so that picking korrath below is a real change.
    GetOptions().SetChosenRace(SIM_Race::GetRace("federation", true), "federation");
    GUI_RaceSelector* selector = OpenRaceSelector(GUI_RaceSelector::RaceScreenForm);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->rowsPerPage, 3) << "768 px high";
    ASSERT_EQ(selector->rows.size(), 3u);
    EXPECT_EQ(selector->scroller->maxFirstLine, 0) << "three races fit";
    GUI_RaceDetails* korrath = nullptr;
    GUI_RaceDetails* vhael = nullptr;
    // Rows are found by race name, so the case does not depend on their order.
    for (GUI_RaceDetails* row : selector->rows)
    {
        if (row->race->name == "korrath")
            korrath = row;
        if (row->race->name == "vhael")
            vhael = row;
    }
    ASSERT_NE(korrath, nullptr);
    ASSERT_NE(vhael, nullptr);
    EXPECT_FALSE(vhael->selectable) << "vhael has a price and was not bought";
    EXPECT_FALSE(vhael->selectButton->enabled);
    EXPECT_EQ(vhael->selectButton->label, GetString("RACE_LOCKED"));
    // Calls Select directly, past the disabled button: the row itself has to refuse a locked race.
    vhael->Select();
    EXPECT_NE(GetOptions().GetChosenRace(), vhael->race);

    korrath->selectButton->Activate();
    EXPECT_EQ(GetOptions().GetChosenRace(), korrath->race);
    // Read straight after the click, with the selector still open, so the choice cannot have
    // waited for the screen to close.
    const std::string config = testsupport::ReadFile(GetOptions().FilePath());
    EXPECT_NE(config.find("[race]\nrace = korrath"), std::string::npos) << config;
    EXPECT_EQ(GUI_RaceSelector::Live(), selector) << "the race screen keeps its selector open";
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    selector->Draw();
    EXPECT_FALSE(korrath->selectButton->visible) << "the current race shows its caption instead";
    GetOptions() = before;
}

TEST_F(RaceScreenTest, ATallScreenShowsFourRowsAndBuyingARaceOpensItsButton)
{
    // The selector takes its size from the screen height while it opens. The height can therefore
    // go back to 768 at once, and the checks still find four rows and 865 px.
    ScreenSize().height = 969;
    GUI_RaceSelector* selector = OpenRaceSelector(GUI_RaceSelector::RaceScreenForm);
    ScreenSize().height = 768;
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->rowsPerPage, 4);
    EXPECT_EQ(selector->height, 865);

    GetHighScores().SetPoints(2500);
    // Spends all 2500 points under the race's name, which is what unlocks vhael. The selector is
    // then opened anew, and the rows checked are those of the new one.
    GetHighScores().SpendPoints("vhael", 2500);
    selector = OpenRaceSelector(GUI_RaceSelector::RaceScreenForm);
    for (GUI_RaceDetails* row : selector->rows)
        EXPECT_TRUE(row->selectable) << row->race->name;
}

TEST_F(RaceScreenTest, TheCampaignFormClosesOnAChoiceAndCallsTheCampaignBack)
{
    // Stands in for the campaign and counts how often it is called back; the supply limits play no
    // part here.
    struct CampaignHooks final : GUI_FrontendHooks
    {
        void SupplyLimitsSaved() override {}
        void CampaignRaceSelectorClosed() override { ++reopened; }
        int reopened = 0;
    } hooks;
    // Declared after hooks, so it is destroyed first and the hook never points at an object that
    // is gone.
    ScopedHook<GUI_FrontendHooks> installed(FrontendHooks(), hooks);
    GUI_RaceSelector* selector = OpenRaceSelector(GUI_RaceSelector::CampaignForm);
    ASSERT_NE(selector, nullptr);
    EXPECT_NE(selector->closeButton, nullptr);
    ASSERT_FALSE(selector->rows.empty());
    // In this form a choice closes the selector, so neither the pointer nor its rows may be used
    // after this line; Live() is asked instead.
    selector->rows.front()->Select();
    EXPECT_EQ(GUI_RaceSelector::Live(), nullptr);
    EXPECT_EQ(hooks.reopened, 1) << "the new-campaign dialog opens again";
}
