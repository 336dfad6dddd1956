#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "StarterDataSupport.h"
#include "TestSupport.h"
#include "campaign/SIM_CampaignDamageDescriber.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_DamageDescGenerator.h"

// A user root with the starter data, the five-world fixture map and its options, the local
// opponent source and the damage descriptions; a fresh campaign state for every case.
class CampaignFixture : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        GetCampaignOptions().UseFile("tests/fixtures/campaign/campaign_opt.ini");
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("tests/fixtures/campaign/maps/*.txt");
        ReleaseCampaignState();
        GetCampaignState().difficulty.level = 1;
        SIM_CampaignTurnDriver::SeedCampaign(20261215);
        online_.emplace(CampaignOnlineHook(), opponents_);
        describer_.emplace(CampaignDamageDescriberHook(), GetDamageDescGenerator());
    }
    void TearDown() override
    {
        ReleaseCampaignState();
        describer_.reset();
        online_.reset();
        GetCampaignMapManager().Clear();
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        data_.reset();
        UserRootFixture::TearDown();
    }
    // A new campaign on the fixture map, saved and loaded back as the game does.
    bool StartFixtureCampaign(const std::string& name = "fixturerun", int level = 1)
    {
        GetCampaignState().difficulty.level = level;
        return SIM_CampaignTurnDriver::CreateCampaign(name, "fixture") &&
               SIM_CampaignTurnDriver::LoadCampaign(name);
    }
    std::string CampaignFolder(const std::string& name = "fixturerun") const
    {
        return UserRoot() + "/campaignprogress/" + name;
    }

    std::unique_ptr<testsupport::StarterData> data_;
    SIM_CampaignLocalOpponents opponents_;
    std::optional<ScopedHook<SIM_CampaignOnline>> online_;
    std::optional<ScopedHook<SIM_CampaignDamageDescriber>> describer_;
};
