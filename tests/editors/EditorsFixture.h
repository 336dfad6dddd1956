#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../frontend/FrontendDataFixture.h"
#include "data/SIM_ShipHull.h"

#include "engine/ScreenSize.h"

// The front end's headless screen with the shipped data; hull files of the test's own are
// loaded as hulls of their own. The screen is a full-HD one, where the hull editor's edit
// area has its full 812 pixels.
class EditorsFixture : public FrontendDataFixture
{
protected:
    void SetUp() override
    {
        FrontendDataFixture::SetUp();
        ScreenSize() = {1920, 1080};
    }
    void TearDown() override
    {
        GetWindowManager().DeleteAllWindows();
        hulls_.clear();
        FrontendDataFixture::TearDown();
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

    std::vector<std::unique_ptr<SIM_ShipHull>> hulls_;
};
