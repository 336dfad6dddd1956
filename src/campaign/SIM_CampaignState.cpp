#include "campaign/SIM_CampaignState.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignDebugLog.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_ShipNameGenerator.h"
#include "platform/Clock.h"

#include <algorithm>
#include <optional>

namespace
{
std::unique_ptr<SIM_CampaignState>& CurrentState()
{
    static std::unique_ptr<SIM_CampaignState> state;
    return state;
}

std::optional<std::uint32_t>& NewCampaignSeed()
{
    static std::optional<std::uint32_t> seed;
    return seed;
}
} // namespace

void SetNewCampaignSeed(std::uint32_t seed)
{
    NewCampaignSeed() = seed;
}

SIM_CampaignState::SIM_CampaignState()
{
    const std::optional<std::uint32_t>& seed = NewCampaignSeed();
    random.Seed(seed ? *seed : static_cast<std::uint32_t>(platform::MillisecondClock()));
}

SIM_CampaignState::~SIM_CampaignState()
{
    // Fleets list ships and worlds; everything goes in one sweep, the lists first.
    battles.pending.clear();
    battles.SetCurrentBattle(nullptr);
    captures.captured.clear();
    progress.fleets.clear();
    progress.campaign = nullptr;
    ReleaseShips();
    map_.reset();
}

SIM_Campaign* SIM_CampaignState::StartCampaign(const std::string& mapPath)
{
    auto map = std::make_unique<SIM_Campaign>();
    map->LoadMap(mapPath);
    // The worlds' AI fleets depend on the difficulty level, which a new map must know.
    SIM_Campaign* raw = map.get();
    progress.campaign = nullptr;
    map_ = std::move(map);
    raw->LoadEncounters();
    progress.AttachCampaign(raw);
    return raw;
}

SIM_Campaign* SIM_CampaignState::AdoptCampaign(std::unique_ptr<SIM_Campaign> map)
{
    map_ = std::move(map);
    progress.AttachCampaign(map_.get());
    return map_.get();
}

SIM_CampaignShip* SIM_CampaignState::CreateShip()
{
    ships_.push_back(std::make_unique<SIM_CampaignShip>());
    shipView_.push_back(ships_.back().get());
    return shipView_.back();
}

void SIM_CampaignState::DeleteShip(SIM_CampaignShip* ship)
{
    auto view = std::find(shipView_.begin(), shipView_.end(), ship);
    if (view == shipView_.end())
    {
        return;
    }
    const auto index = view - shipView_.begin();
    shipView_.erase(view);
    ships_.erase(ships_.begin() + index);
}

void SIM_CampaignState::ReleaseShips()
{
    shipView_.clear();
    ships_.clear();
}

void SIM_CampaignState::RemoveWithNextSave(const std::string& relativePath)
{
    removals_.push_back(relativePath);
}

std::vector<std::string> SIM_CampaignState::TakeRemovals()
{
    return std::move(removals_);
}

SIM_CampaignState& GetCampaignState()
{
    std::unique_ptr<SIM_CampaignState>& state = CurrentState();
    if (!state)
    {
        state = std::make_unique<SIM_CampaignState>();
    }
    return *state;
}

void ReleaseCampaignState()
{
    std::unique_ptr<SIM_CampaignState>& state = CurrentState();
    const int level = state ? state->difficulty.level : SIM_CampaignDifficulty().level;
    GetCampaignDebugLog().Close();
    state.reset();
    // The names the ships of that campaign took go back into the lists: the next campaign
    // names its ships as it would in a run of its own.
    GetShipNameGenerator().Load();
    GetCampaignState().difficulty.level = level;
}

SIM_CampaignProgress& GetCampaignProgress()
{
    return GetCampaignState().progress;
}
