#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CampaignUIFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_ShipsLogEntry.h"
#include "data/SIM_ShipDesign.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

namespace
{
class CampaignShipMemoryTest : public CampaignUIFixture
{
protected:
    SIM_CampaignShip* ShipAtHome()
    {
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(State().Map()->GetEncounterById(1));
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
        ship->CreateModuleRecords();
        ship->id = State().NextShipId();
        fleet->AddShip(ship);
        return ship;
    }
};
} // namespace

TEST_F(CampaignShipMemoryTest, TheOpenShipDetailsComeBackWithTheLayout)
{
    // The game remembers window positions in the campaign layout.
    ScopedHook<GUI_WindowBase::PositionMemory> memory(GUI_WindowBase::WindowPositionMemory(),
                                                      GetCampaignUIMemory());
    GetCampaignUIMemory().ClearWindowPositions();
    MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
    ASSERT_TRUE(CreateCampaign("remembered", "fixture"));
    ASSERT_TRUE(LoadCampaign("remembered"));
    ASSERT_NE(GUI_CampaignMap::Live(), nullptr);
    SIM_CampaignShip* ship = ShipAtHome();
    GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(ship);
    details->SetPosition(40.0f, 80.0f);
    GUI_CampaignShipDetails::ForgetAndCloseLive();
    // Closing stored where it stood; the next one opens there.
    details = GUI_CampaignShipDetails::Open(ship);
    EXPECT_EQ(details->rect.left, 40);
    EXPECT_EQ(details->rect.top, 80);
    ASSERT_TRUE(GetCampaignUIMemory().Save(State()));
    GUI_CampaignShipDetails::ForgetAndCloseLive();

    GetCampaignUIMemory().Load(State());
    ASSERT_NE(GUI_CampaignShipDetails::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignShipDetails::Live()->ship, ship);
    EXPECT_EQ(GUI_CampaignShipDetails::Live()->rect.left, 40);
    GetCampaignScreen().Quit();
    GetCampaignUIMemory().ClearWindowPositions();
}

// A ship's log left low on the screen, across the bottom panel's columns, grows with the
// turn (the jump ordered before NEXT TURN): brought back by Continue where it was, it rises
// off the bottom panel instead of lying over NEXT TURN and the managers, rows and all.
TEST_F(CampaignShipMemoryTest, TheLogGrownOverTheTurnStaysOffTheBottomPanel)
{
    ScopedHook<GUI_WindowBase::PositionMemory> memory(GUI_WindowBase::WindowPositionMemory(),
                                                      GetCampaignUIMemory());
    GetCampaignUIMemory().ClearWindowPositions();
    MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
    ASSERT_TRUE(CreateCampaign("grown", "fixture"));
    ASSERT_TRUE(LoadCampaign("grown"));
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->bottomPanel, nullptr);
    const GUIRect panel = map->bottomPanel->rect;
    SIM_CampaignShip* ship = ShipAtHome();
    SIM_Campaign* starMap = State().Map();
    ship->log->AddConstructionEntry("Hearth");
    GUI_ShipsLog* log = GUI_ShipsLog::Open(*ship->log);
    const int left = panel.left + 40;
    log->SetPosition(static_cast<float>(left), static_cast<float>(panel.top - log->height - 2));
    const int heightBefore = log->height;
    ship->log->AddWarpEntry(starMap->GetEncounterById(1), starMap->GetEncounterById(2));

    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    GetAIMovesManager().Update();
    ASSERT_NE(GUI_EndTurn::Live(), nullptr) << "a turn without battles";
    GUI_EndTurn::OnContinue(0);
    Frame();

    GUI_ShipsLog* grown = GUI_ShipsLog::Live();
    ASSERT_NE(grown, nullptr);
    ASSERT_EQ(grown->rows.size(), 2u);
    EXPECT_GT(grown->height, heightBefore);
    EXPECT_EQ(grown->rect.left, left) << "only up";
    EXPECT_LE(grown->rect.bottom, panel.top) << "off the bottom panel";
    for (const GUI_WindowBase* row : grown->rows)
    {
        EXPECT_GT(row->rect.top, grown->rect.top);
        EXPECT_LT(row->rect.bottom, grown->rect.bottom);
    }
    GetCampaignScreen().Quit();
    GetCampaignUIMemory().ClearWindowPositions();
}

TEST_F(CampaignShipMemoryTest, ArrowsDoNotOutliveTheirCampaign)
{
    MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
    ASSERT_TRUE(CreateCampaign("arrows", "fixture"));
    ASSERT_TRUE(LoadCampaign("arrows"));
    SIM_Campaign* map = State().Map();
    GetAttackArrows().Add(map->GetEncounterById(1), map->GetEncounterById(2), 0);
    GetCampaignScreen().Quit();
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
    // Back to the plain stand-in of the main menu the fixture uses.
    Navigation().SwitchMode(15, &MainMenuStandIn());

    // Whatever is left over is dropped when a campaign loads.
    GetAttackArrows().Add(nullptr, nullptr, 0);
    ASSERT_TRUE(LoadCampaign("arrows"));
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
    GetCampaignScreen().Quit();
}

namespace
{
// A window's place in the drawing order, back to front (-1 for one not listed).
int StackPlace(const GUI_WindowBase* window)
{
    GUI_WindowManager::WindowList::Walk walk(GetWindowManager().Windows());
    for (std::size_t i = 0; i < walk.End(); ++i)
    {
        if (walk.At(i) == window)
            return static_cast<int>(i);
    }
    return -1;
}

// Where the case puts the fleet's window, the ship window and the log (none: where they open).
struct StackCase
{
    const char* name;
    std::optional<GUIRect> fleetAt;
    std::optional<GUIRect> shipAt;
    std::optional<GUIRect> logAt;
};

class CampaignWindowStackTest : public CampaignShipMemoryTest,
                                public ::testing::WithParamInterface<StackCase>
{
protected:
    void SetUp() override
    {
        CampaignShipMemoryTest::SetUp();
        memory_.emplace(GUI_WindowBase::WindowPositionMemory(), GetCampaignUIMemory());
        GetCampaignUIMemory().ClearWindowPositions();
        MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
        ASSERT_TRUE(CreateCampaign("stack", "fixture"));
        ASSERT_TRUE(LoadCampaign("stack"));
        ship_ = ShipAtHome();
    }
    void TearDown() override
    {
        GetCampaignScreen().Quit();
        GetCampaignUIMemory().ClearWindowPositions();
        memory_.reset();
        CampaignShipMemoryTest::TearDown();
    }
    // The fleet's window, the ship window opened from it and the log opened from that with the
    // ship window's own button (held for a few frames, as a hand does), each where the case
    // puts it. The three, back to front.
    std::vector<GUI_WindowBase*> OpenTheThree(const StackCase& c)
    {
        GUI_CampaignFleetDetails* fleet = GUI_CampaignFleetDetails::Open(ship_->fleet);
        if (c.fleetAt)
            fleet->MoveTo(static_cast<float>(c.fleetAt->left), static_cast<float>(c.fleetAt->top));
        GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(ship_);
        if (c.shipAt)
        {
            details->SetPosition(static_cast<float>(c.shipAt->left),
                                 static_cast<float>(c.shipAt->top));
            details->Layout();
        }
        Frame();
        if (details->logButton == nullptr)
            return {};
        MoveMouse(static_cast<int>(details->logButton->GetCentreX()),
                  static_cast<int>(details->logButton->GetCentreY()));
        PressLeft();
        GetWindowManager().OnLeftClick();
        for (int i = 0; i < 3; ++i)
            Frame();
        ReleaseLeft();
        Frame();
        GUI_ShipsLog* log = GUI_ShipsLog::Live();
        if (log == nullptr)
            return {};
        if (c.logAt)
            log->SetPosition(static_cast<float>(c.logAt->left), static_cast<float>(c.logAt->top));
        return {fleet, details, log};
    }
    static std::vector<GUI_WindowBase*> TheThreeOpen()
    {
        if (GUI_CampaignFleetDetails::AllOpen().size() != 1 ||
            GUI_CampaignShipDetails::Live() == nullptr || GUI_ShipsLog::Live() == nullptr)
            return {};
        return {GUI_CampaignFleetDetails::AllOpen().front(), GUI_CampaignShipDetails::Live(),
                GUI_ShipsLog::Live()};
    }
    std::optional<ScopedHook<GUI_WindowBase::PositionMemory>> memory_;
    SIM_CampaignShip* ship_ = nullptr;
};
} // namespace

// Each window opens above the one it was opened from: the log over the ship window over the
// fleet's window.
TEST_P(CampaignWindowStackTest, TheLogOpensAboveItsShipWindow)
{
    const std::vector<GUI_WindowBase*> three = OpenTheThree(GetParam());
    ASSERT_EQ(three.size(), 3u);
    EXPECT_LT(StackPlace(three[0]), StackPlace(three[1])) << "the ship window over the fleet's";
    EXPECT_LT(StackPlace(three[1]), StackPlace(three[2])) << "the log over the ship window";
}

// NEXT TURN and Continue: the three come back as they stood, each at its own place and depth.
TEST_P(CampaignWindowStackTest, AfterTheTurnTheWindowsStandAsTheyStood)
{
    const std::vector<GUI_WindowBase*> before = OpenTheThree(GetParam());
    ASSERT_EQ(before.size(), 3u);
    std::vector<GUIRect> rects;
    for (const GUI_WindowBase* window : before)
        rects.push_back(window->rect);

    GUI_CampaignControlPanelBttm::OnNextTurn(0);
    GetAIMovesManager().Update();
    ASSERT_NE(GUI_EndTurn::Live(), nullptr) << "a turn without battles";
    GUI_EndTurn::OnContinue(0);
    Frame();

    const std::vector<GUI_WindowBase*> after = TheThreeOpen();
    ASSERT_EQ(after.size(), 3u) << "all three open again";
    const char* names[] = {"fleet", "ship", "log"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(after[i]->rect, rects[i]) << names[i];
    EXPECT_LT(StackPlace(after[0]), StackPlace(after[1])) << "the ship window over the fleet's";
    EXPECT_LT(StackPlace(after[1]), StackPlace(after[2])) << "the log over the ship window";
}

INSTANTIATE_TEST_SUITE_P(Cases, CampaignWindowStackTest,
                         ::testing::Values(StackCase{"WhereTheyOpen", {}, {}, {}},
                                           StackCase{"MovedApart", GUIRect{60, 420, 0, 0},
                                                     GUIRect{120, 40, 0, 0},
                                                     GUIRect{380, 200, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });
