#pragma once
#include <memory>
#include <string>

#include "GuiTestSupport.h"
#include "StarterDataSupport.h"
#include "app/Game.h"
#include "data/SIM_ShipHull.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"

// The headless screen with the shipped data loaded below the test's own user root and no
// current game mode; hull files of the test's own are loaded as hulls of their own.
class EditorsFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        GetGame().SwitchMode(0, nullptr);
    }
    void TearDown() override
    {
        GUI_Transition& transition = GetTransition();
        transition.active = false;
        transition.restartPending = false;
        transition.mask = nullptr;
        GetWindowManager().DeleteAllWindows();
        GetGame().SwitchMode(0, nullptr);
        hulls_.clear();
        data_.reset();
        GuiFixture::TearDown();
    }
    // Writes the text as a hull file in the temporary home and loads it as a hull.
    SIM_ShipHull& LoadHullText(const std::string& fileName, const std::string& text)
    {
        const std::string path = home_ / fileName;
        testsupport::WriteFile(path, text);
        hulls_.push_back(std::make_unique<SIM_ShipHull>());
        hulls_.back()->Load(path);
        return *hulls_.back();
    }

    std::unique_ptr<testsupport::StarterData> data_;
    std::vector<std::unique_ptr<SIM_ShipHull>> hulls_;
};
