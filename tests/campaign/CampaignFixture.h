#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "StarterDataSupport.h"
#include "TestSupport.h"
#include "campaign/CampaignSamples.h"
#include "campaign/SIM_Campaign.h"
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
// the local opponent source, and a fresh campaign in play; undone when it goes. For fixtures
// that make their own user root (the campaign screens' tests). The case plays the campaign in
// play, as the campaign screen shows it: State() is the one place a case takes it from, and
// everything else is handed it.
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
        State().difficulty.level = 1;
        SIM_CampaignTurnDriver(State()).SeedCampaign(20261215);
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

    // The campaign in play; a reload replaces it, so a case takes it anew after one.
    static SIM_CampaignState& State() { return GetCampaignState(); }
    // The world of that id on the map of the campaign in play.
    static SIM_CampaignEncounter* World(int id) { return State().Map()->GetEncounterById(id); }
    // A new campaign on the fixture map, saved and loaded back as the game does.
    bool StartFixtureCampaign(const std::string& name = "fixturerun", int level = 1)
    {
        State().difficulty.level = level;
        return SIM_CampaignTurnDriver(State()).CreateCampaign(name, "fixture") && Reload(name);
    }
    // The campaign in play let go of and the save read into the new one, as the game loads a
    // campaign (the difficulty level carries over).
    static bool Reload(const std::string& name = "fixturerun")
    {
        ReleaseCampaignState();
        return SIM_CampaignTurnDriver(State()).LoadCampaign(name);
    }
    std::string CampaignFolder(const std::string& name = "fixturerun") const
    {
        return userRoot_ + "/campaignprogress/" + name;
    }
    // A new player fleet at the world of count ships of the design.
    static SIM_CampaignFleet* FleetWith(SIM_CampaignEncounter* world, const std::string& design,
                                        int count = 1)
    {
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(world);
        for (int i = 0; i < count; ++i)
        {
            fleet->AddShip(NewSampleShip(State(), design));
        }
        return fleet;
    }

    SIM_CampaignLocalOpponents opponents_;

private:
    std::string userRoot_;
    std::unique_ptr<testsupport::StarterData> data_;
    std::optional<ScopedHook<SIM_CampaignOnline>> online_;
};

// A campaign played in states of its own, apart from the one in play: made and saved once by a
// state seeded for it, then loaded, as the game loads a campaign, into a fresh state each time
// (the difficulty level carries over, as the game carries it). Two of them play side by side.
class OwnCampaign
{
public:
    OwnCampaign(std::string name, int level) : name_(std::move(name)), level_(level) {}

    // The new campaign on the map from a state seeded with the seed; false when not saved.
    bool Create(const std::string& map, std::uint32_t seed)
    {
        SIM_CampaignState made;
        made.difficulty.level = level_;
        SIM_CampaignTurnDriver maker(made);
        maker.SeedCampaign(seed);
        return maker.CreateCampaign(name_, map);
    }
    // The save read into a new state; the one before is let go of first.
    bool Load()
    {
        if (state_)
            level_ = state_->difficulty.level;
        driver_.reset();
        state_.reset();
        state_ = std::make_unique<SIM_CampaignState>();
        state_->difficulty.level = level_;
        driver_ = std::make_unique<SIM_CampaignTurnDriver>(*state_);
        return driver_->LoadCampaign(name_);
    }
    SIM_CampaignState& State() { return *state_; }
    SIM_CampaignTurnDriver& Driver() { return *driver_; }

private:
    std::string name_;
    int level_;
    std::unique_ptr<SIM_CampaignState> state_;
    std::unique_ptr<SIM_CampaignTurnDriver> driver_;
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
    static SIM_CampaignState& State() { return CampaignTestWorld::State(); }
    static SIM_CampaignEncounter* World(int id) { return CampaignTestWorld::World(id); }
    static bool Reload(const std::string& name = "fixturerun")
    {
        return CampaignTestWorld::Reload(name);
    }
    std::string CampaignFolder(const std::string& name = "fixturerun") const
    {
        return world_->CampaignFolder(name);
    }
    SIM_CampaignLocalOpponents& Opponents() { return world_->opponents_; }

    std::optional<CampaignTestWorld> world_;
};
