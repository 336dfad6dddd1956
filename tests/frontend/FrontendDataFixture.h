#pragma once
#include <memory>

#include "GuiTestSupport.h"
#include "StarterDataSupport.h"
#include "data/SIM_HighScores.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"

// The headless screen with the shipped data loaded below the test's own user root, a fresh
// progress and unlock file, and no current game mode.
class FrontendDataFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        Navigation().SwitchMode(0, nullptr);
    }
    void TearDown() override
    {
        // A screen's way out starts a transition; it must not outlive this test's textures.
        GUI_Transition& transition = GetTransition();
        transition.active = false;
        transition.restartPending = false;
        transition.mask = nullptr;
        GetWindowManager().DeleteAllWindows();
        Navigation().SwitchMode(0, nullptr);
        // The deployment screen lives for the whole run; its scenario dies with this test's data.
        GetDeploymentGUI().SetScenario(nullptr);
        data_.reset();
        GuiFixture::TearDown();
    }

    static SIM_Scenario& Scenario(const std::string& name)
    {
        SIM_Scenario* found = testsupport::StarterData::FindScenario(name);
        if (!found)
            throw std::runtime_error("no scenario " + name);
        return *found;
    }

    std::unique_ptr<testsupport::StarterData> data_;
};
