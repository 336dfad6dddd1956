#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonLabelFit.h"
#include "FrontendDataFixture.h"
#include "engine/D3DEngine.h"
#include "engine/GCommandLine.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DesignLoader.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "frontend/GUI_MainMenu.h"
#include "frontend/GUI_ScenarioDetails.h"
#include "frontend/GUI_Scenario_Anomalies.h"
#include "frontend/GUI_SupplyLimits.h"
#include "frontend/GUI_UnlockWindow.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
// A screen with nothing on it, current between the screens looked at, so that each is
// activated and deactivated as the game does.
class NeutralMode : public GUI_GameModeBase
{
};
} // namespace

// Every text button of the front-end screens, their windows and the dialogs they open keeps
// its label inside its frame, at the smallest screen the game runs at.
class ButtonLabelFitTest : public FrontendDataFixture
{
protected:
    void SetUp() override
    {
        FrontendDataFixture::SetUp();
        Navigation().SwitchMode(0, &neutral_);
    }
    void TearDown() override
    {
        Leave();
        GetCommandLineArgs() = savedCommandLine_;
        FrontendDataFixture::TearDown();
    }
    // The labels that run past their buttons on the current screen and its windows.
    static void ExpectLabelsFit(const std::string& screen)
    {
        SCOPED_TRACE(screen);
        // Some windows place their buttons as they draw: one frame of the windows first.
        D3DEngine& engine = GetD3DEngine();
        engine.Device()->SetRenderTarget(nullptr);
        engine.BeginScene();
        GetWindowManager().UpdateWindows();
        GetWindowManager().DrawWindows();
        engine.EndScene();
        std::vector<guitest::OverflowingLabel> over = guitest::OverflowingWindowLabels();
        if (const auto* list = dynamic_cast<const GUIButtonList*>(Navigation().GetMode()))
        {
            const std::vector<guitest::OverflowingLabel> own = guitest::OverflowingLabels(*list);
            over.insert(over.end(), own.begin(), own.end());
        }
        EXPECT_TRUE(over.empty()) << screen << ":\n" << guitest::Describe(over);
    }
    void Enter(int mode)
    {
        Leave();
        Navigation().SetMode(mode);
        ASSERT_EQ(Navigation().GetModeId(), mode);
    }
    // The current screen deactivated, its windows gone.
    void Leave()
    {
        Navigation().SwitchMode(0, &neutral_);
        GetWindowManager().DeleteAllWindows();
    }

    NeutralMode neutral_;
    GCommandLine savedCommandLine_ = GetCommandLineArgs();
};

TEST_F(ButtonLabelFitTest, TheMainMenuRowWithAndWithoutTheEditorButton)
{
    Enter(MODE_MAINMENU);
    ExpectLabelsFit("main menu");
    // "-editor" adds a button, so every button of the row is narrower.
    GetCommandLineArgs().Parse("veltrane , -editor");
    GetMainMenu().Activate();
    ASSERT_TRUE(GetMainMenu().GetButton(GUI_MainMenu::HullEditor).visible);
    ExpectLabelsFit("main menu with the hull editor");
}

TEST_F(ButtonLabelFitTest, TheScenarioChooserItsDetailsAndTheirDialogs)
{
    Enter(MODE_CHOOSESCENARIO);
    ASSERT_NE(GUI_ScenarioDetails::Live(), nullptr);
    SIM_Scenario& scenario = Scenario("skirmish_nebula");
    GUI_ScenarioDetails::Live()->SetScenario(&scenario);
    ExpectLabelsFit("scenario chooser");
    OpenScenarioAnomalies(scenario);
    ExpectLabelsFit("anomalies");
    GetWindowManager().CloseTopDialog();
    OpenSupplyLimits(&scenario, 0);
    ExpectLabelsFit("supply limits");
}

TEST_F(ButtonLabelFitTest, TheRaceOptionsAndUnlockScreens)
{
    Enter(MODE_RACESCREEN);
    ExpectLabelsFit("race screen");
    Enter(MODE_OPTIONS);
    ExpectLabelsFit("options");
    Enter(MODE_UNLOCKSHOP);
    ExpectLabelsFit("unlock shop");
}

TEST_F(ButtonLabelFitTest, TheDeploymentScreen)
{
    GetDeploymentGUI().SetScenario(&Scenario("skirmish_convoy"));
    Enter(MODE_DEPLOYMENT);
    ExpectLabelsFit("deployment");
}

TEST_F(ButtonLabelFitTest, TheDesignerFromEveryWayInAndItsDialogs)
{
    for (DesignerEntry from :
         {DesignerEntry::MainMenu, DesignerEntry::Deployment, DesignerEntry::Campaign})
    {
        Leave();
        GetShipDesignGUI().Enter(from);
        ASSERT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
        ExpectLabelsFit("designer entered from " + std::to_string(static_cast<int>(from)) +
                        ", back button \"" + GetShipDesignGUI().BackButton()->label + "\"");
    }
    Leave();
    GetShipDesignGUI().Enter(DesignerEntry::MainMenu);
    OpenHullPicker(true);
    ExpectLabelsFit("hull picker");
    GetWindowManager().CloseTopDialog();
    OpenDesignLoader({"*.txt"});
    ExpectLabelsFit("design loader");
}
