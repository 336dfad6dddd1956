#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "StarterDataSupport.h"
#include "TestSupport.h"
#include "campaign/CampaignSamples.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "data/SIM_ShipDesign.h"
#include "platform/RuntimeRandom.h"

// The campaign side of a test: the starter data, the five-world fixture map and its options,
// the local opponent source, and a fresh campaign state; undone
// when it goes. For fixtures that make their own user root (the campaign screens' tests).
class CampaignTestWorld
{
public:
    explicit CampaignTestWorld(const std::string& userRoot) : userRoot_(userRoot)
    {
        // Hulls shuffle their damage targets with the runtime generator as they load, and the
        // battles hit them in that order: every case starts the data from the same draw,
        // whatever the cases before it drew, so a campaign replays in any process.
        platform::SeedRuntimeRandom(kDataSeed);
        data_ = std::make_unique<testsupport::StarterData>(userRoot);
        GetCampaignOptions().UseFile("tests/fixtures/campaign/campaign_opt.ini");
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("tests/fixtures/campaign/maps/*.txt");
        ReleaseCampaignState();
        GetCampaignState().difficulty.level = 1;
        SIM_CampaignTurnDriver::SeedCampaign(20261215);
        online_.emplace(CampaignOnlineHook(), opponents_);
    }
    ~CampaignTestWorld()
    {
        ReleaseCampaignState();
        online_.reset();
        GetCampaignMapManager().Clear();
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        data_.reset();
    }
    static constexpr std::uint32_t kDataSeed = 4117;

    CampaignTestWorld(const CampaignTestWorld&) = delete;
    CampaignTestWorld& operator=(const CampaignTestWorld&) = delete;

    // A new campaign on the fixture map, saved and loaded back as the game does.
    bool StartFixtureCampaign(const std::string& name = "fixturerun", int level = 1)
    {
        GetCampaignState().difficulty.level = level;
        return SIM_CampaignTurnDriver::CreateCampaign(name, "fixture") &&
               SIM_CampaignTurnDriver::LoadCampaign(name);
    }
    std::string CampaignFolder(const std::string& name = "fixturerun") const
    {
        return userRoot_ + "/campaignprogress/" + name;
    }
    // A new player fleet at the world of count ships of the design.
    static SIM_CampaignFleet* FleetWith(SIM_CampaignEncounter* world, const std::string& design,
                                        int count = 1)
    {
        SIM_CampaignFleet* fleet = GetCampaignProgress().CreateFleet();
        fleet->SetLocation(world);
        for (int i = 0; i < count; ++i)
        {
            fleet->AddShip(NewSampleShip(design));
        }
        return fleet;
    }

    SIM_CampaignLocalOpponents opponents_;

private:
    std::string userRoot_;
    std::unique_ptr<testsupport::StarterData> data_;
    std::optional<ScopedHook<SIM_CampaignOnline>> online_;
};

// A user root with the campaign side above; a fresh campaign state for every case.
class CampaignFixture : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        world_.emplace(UserRoot());
    }
    void TearDown() override
    {
        world_.reset();
        UserRootFixture::TearDown();
    }
    bool StartFixtureCampaign(const std::string& name = "fixturerun", int level = 1)
    {
        return world_->StartFixtureCampaign(name, level);
    }
    std::string CampaignFolder(const std::string& name = "fixturerun") const
    {
        return world_->CampaignFolder(name);
    }
    SIM_CampaignLocalOpponents& Opponents() { return world_->opponents_; }

    std::optional<CampaignTestWorld> world_;
};
