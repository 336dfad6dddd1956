#include <gtest/gtest.h>

#include <string>

#include "GuiTestSupport.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
// The campaign's tutorial steps come up over its own modal dialogs (captured ships, the end
// of the turn) or over the star map: none of them washes the screen over, and one shown over
// a modal dialog still takes the clicks meant for it.
class CampaignTutorialWashTest : public guitest::GuiFixture
{
protected:
    void TearDown() override
    {
        CloseTutorialWindows();
        GetWindowManager().DeleteAllWindows();
        GuiFixture::TearDown();
    }
};

TEST_F(CampaignTutorialWashTest, NoCampaignStepDimsTheScreen)
{
    GUI_Tutorial tutorial;
    tutorial.LoadFile("data/tutorial.csv");
    int campaignSteps = 0;
    for (const auto& step : tutorial.unseenSteps)
    {
        if (step->id.rfind("CAMPAIGN_", 0) != 0)
            continue;
        ++campaignSteps;
        EXPECT_FALSE(step->modal) << step->id;
    }
    EXPECT_GE(campaignSteps, 10);
}

TEST_F(CampaignTutorialWashTest, AStepOverAModalDialogTakesItsClicksWithoutTheWash)
{
    GUI_Tutorial tutorial;
    tutorial.LoadFile("data/tutorial.csv");
    GUI_TutorialStep* step = tutorial.FindUnseenStep("CAMPAIGN_CAPTURE");
    ASSERT_NE(step, nullptr);
    auto* dialog = GetWindowManager().Open<GUI_Dialog>(false);
    dialog->SetRect(300, 300, 700, 500);
    dialog->MakeModal();
    GUI_TutorialWindow* window = OpenTutorialWindow(step);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->dimsScreen);
    EXPECT_TRUE(window->modal);
    // The screen outside both windows keeps its own colour.
    Render(0xFF102030u);
    EXPECT_EQ(Pixel(5, 700) & 0x00FFFFFFu, 0x00102030u);
}
} // namespace
