#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterHighlight.h"
#include "campaignui/GUI_PlayerFleetIcon.h"

namespace
{
// The fixture map: 1 Hearth (home) - 2 Gatehold - 3 Reefmark (no fighters) - 4 Crownfall,
// 2 - 5 Ashmoor (no cruisers) - 4.
class FleetDropTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        world_.emplace(UserRoot());
        ASSERT_TRUE(world_->StartFixtureCampaign());
        GetAttackArrows().Clear();
        map_ = GUI_CampaignMap::Open(GetCampaignState().Map());
        // Every fixture world on screen.
        map_->focusX = 500.0f;
        map_->focusY = 375.0f;
        map_->ClampFocus();
        map_->UpdateViewOrigin();
        GUI_Encounter::LayoutAll();
    }
    void TearDown() override
    {
        GUI_CampaignMap::Close();
        GetAttackArrows().Clear();
        world_.reset();
        GuiFixture::TearDown();
    }
    SIM_CampaignEncounter* World(int id) { return GetCampaignState().Map()->GetEncounterById(id); }
    // Picks the fleet up, lets it go over the world's planet and puts it down, as a drag does.
    bool Drop(SIM_CampaignFleet* fleet, SIM_CampaignEncounter* target)
    {
        GUI_PlayerFleetIcon icon(fleet);
        map_->RefreshReachability(&icon);
        const GUI_Encounter* window = GUI_Encounter::WindowOf(target);
        MoveMouse(static_cast<int>(window->GetCentreX()), static_cast<int>(window->GetCentreY()));
        const bool accepted = map_->DropFleetIcon(&icon);
        map_->RefreshReachability(nullptr);
        return accepted;
    }
    static int PendingAt(const SIM_CampaignEncounter* world)
    {
        const auto& pending = GetCampaignState().battles.pending;
        return static_cast<int>(std::count_if(pending.begin(), pending.end(),
                                              [&](const auto& b) { return b->target == world; }));
    }

    std::optional<CampaignTestWorld> world_;
    GUI_CampaignMap* map_ = nullptr;
};

struct DropCase
{
    const char* name;
    int from;
    std::vector<std::pair<const char*, int>> ships;
    int to;
    SIM_CampaignTerritory targetTerritory;
    bool accepted;
    int endsAt;
    int battlesAtTarget;
    int arrowKind; // -1: no arrow
    int shipsLeftBehind;
};

class FleetDropCaseTest : public FleetDropTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(FleetDropCaseTest, FollowsTheDropRules)
{
    const DropCase& c = GetParam();
    SIM_CampaignEncounter* from = World(c.from);
    SIM_CampaignEncounter* to = World(c.to);
    to->territory = c.targetTerritory;
    SIM_CampaignFleet* fleet = nullptr;
    for (const auto& [design, count] : c.ships)
    {
        if (fleet == nullptr)
            fleet = CampaignTestWorld::FleetWith(from, design, count);
        else
            for (SIM_CampaignShip* ship : CampaignTestWorld::FleetWith(from, design, count)->ships)
                fleet->AddShip(ship);
    }
    // Only the ships of the first fleet take part: drop the helper fleets' claims.
    std::vector<SIM_CampaignFleet*> others;
    for (SIM_CampaignFleet* f : from->fleets)
    {
        if (f != fleet)
            others.push_back(f);
    }
    for (SIM_CampaignFleet* f : others)
    {
        f->ships.clear();
        f->DeleteIfEmpty();
    }
    // Ships made this turn count as moved; these have stood at their world for a while.
    for (SIM_CampaignShip* ship : fleet->ships)
        ship->moved = 0;
    fleet->UpdateTotals();
    const std::size_t shipsBefore = fleet->ships.size();
    const std::size_t fleetsAtFromBefore = from->fleets.size();

    EXPECT_EQ(Drop(fleet, to), c.accepted);
    EXPECT_EQ(fleet->location, World(c.endsAt));
    EXPECT_EQ(PendingAt(to), c.battlesAtTarget);
    const auto& arrows = GetAttackArrows().arrows;
    if (c.arrowKind < 0)
    {
        EXPECT_TRUE(arrows.empty());
    }
    else
    {
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0].from, from);
        EXPECT_EQ(arrows[0].to, to);
        EXPECT_EQ(arrows[0].kind, c.arrowKind);
        EXPECT_TRUE(GUI_Encounter::WindowOf(from)->iconsOutOfDate);
        EXPECT_TRUE(GUI_Encounter::WindowOf(to)->iconsOutOfDate);
    }
    EXPECT_EQ(fleet->ships.size() + static_cast<std::size_t>(c.shipsLeftBehind), shipsBefore);
    if (c.shipsLeftBehind > 0)
    {
        // The ships that cannot go stay behind as a fleet of their own.
        EXPECT_EQ(from->fleets.size(), fleetsAtFromBefore);
        ASSERT_FALSE(from->fleets.empty());
        EXPECT_EQ(static_cast<int>(from->fleets.back()->ships.size()), c.shipsLeftBehind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FleetDropCaseTest,
    ::testing::Values(
        DropCase{"InactiveWorld", 1, {{"ai_fed_line", 1}}, 4, TERRITORY_ENEMY, false, 1, 0, -1, 0},
        DropCase{"EntirelyUnmovable",
                 2,
                 {{"ai_fed_interceptor", 2}},
                 3,
                 TERRITORY_ENEMY,
                 false,
                 2,
                 0,
                 -1,
                 0},
        DropCase{"SplitsOffTheUnmovable",
                 2,
                 {{"ai_fed_line", 1}, {"ai_fed_interceptor", 2}},
                 3,
                 TERRITORY_ENEMY,
                 true,
                 3,
                 1,
                 0,
                 2},
        DropCase{"SameWorld", 2, {{"ai_fed_line", 1}}, 2, TERRITORY_PLAYER, true, 2, 0, -1, 0},
        DropCase{"PlayerWorld", 1, {{"ai_fed_line", 1}}, 2, TERRITORY_PLAYER, true, 2, 0, 1, 0},
        DropCase{"EnemyWorldGivesABattle",
                 1,
                 {{"ai_fed_line", 2}},
                 2,
                 TERRITORY_ENEMY,
                 true,
                 2,
                 1,
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The dragged fleet lights its own world and the linked ones only, and warns where no ship
// or only some ships can go.
TEST_F(FleetDropTest, ReachabilityLightsTheLinkedWorlds)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(2), "ai_fed_line", 1);
    for (SIM_CampaignShip* ship :
         CampaignTestWorld::FleetWith(World(2), "ai_fed_interceptor", 1)->ships)
        fleet->AddShip(ship);
    GUI_PlayerFleetIcon icon(fleet);
    map_->RefreshReachability(&icon);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(1))->active);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(2))->active);
    EXPECT_FALSE(GUI_Encounter::WindowOf(World(4))->active);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(3))->highlight->state, 3);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(5))->highlight->state, 3);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(1))->highlight->state, 1);
    map_->RefreshReachability(nullptr);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(4))->active);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(3))->highlight->state, 0);
}
} // namespace
