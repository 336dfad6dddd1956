#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CampaignUIFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignTutorialHooks.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/GVertex.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"
#include "tutorial/SimScript.h"

namespace
{
// The campaign mode with its real star-map window over the fixture campaign.
class CampaignModeMapTest : public CampaignUIFixture
{
protected:
    // A case that met the tutorial leaves none of it to the next.
    void TearDown() override
    {
        CloseTutorialWindows();
        GetTutorial().ClearSteps();
        GUI_CampaignWormhole::SetHighlight(false);
        CampaignUIFixture::TearDown();
    }
    GUI_CampaignMap* Enter(const std::string& name, bool create)
    {
        // Away from the edges, where the map would scroll by itself.
        MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
        if (create && !CreateCampaign(name, "fixture"))
            return nullptr;
        if (!LoadCampaign(name))
            return nullptr;
        return GUI_CampaignMap::Live();
    }
    // A world of the campaign other than the first, so that a hold moves the camera.
    static SIM_CampaignEncounter* SomeWorld()
    {
        const auto& worlds = State().Map()->Worlds();
        return worlds.size() > 1 ? worlds[1] : worlds.front();
    }
    // Runs the zoomer to the end of its flight, as a frame 700 ms later would.
    static void FinishFlight(GUI_CampaignMap& map)
    {
        map.Zoomer().timer.accumulatedTime = 700.0;
        map.Zoomer().Update();
    }
};
} // namespace

TEST_F(CampaignModeMapTest, EnteringTheModeOpensTheStarMapWithItsWorlds)
{
    GUI_CampaignMap* map = Enter("opened", true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->campaign, State().Map());
    EXPECT_EQ(map->encounterWindows.size(), State().Map()->Worlds().size());
    EXPECT_FALSE(map->IsDialog());
    EXPECT_TRUE(GetCampaignScreen().IsStarMapOpen());

    GetCampaignScreen().Quit();
    EXPECT_EQ(GUI_CampaignMap::Live(), nullptr);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
}

// The AI's moves can open the end of turn just as the player quits: the window must not
// outlive the campaign it reports on.
TEST_F(CampaignModeMapTest, QuittingClosesAnOpenEndOfTurnBeforeTheCampaignGoes)
{
    ASSERT_NE(Enter("endturnquit", true), nullptr);
    ASSERT_NE(GUI_EndTurn::Open(State()), nullptr);
    GetCampaignScreen().Quit();
    EXPECT_EQ(GUI_EndTurn::Live(), nullptr);
    GetWindowManager().DeleteAllWindows();
}

// Quit writes the live camera; loading again puts the same camera back on the new window.
TEST_F(CampaignModeMapTest, AFreeViewComesBackAfterQuitAndLoad)
{
    GUI_CampaignMap* map = Enter("freeview", true);
    ASSERT_NE(map, nullptr);
    map->ZoomIn(0.5f);
    map->Scroll(-40.0f, 25.0f);
    map->Draw();
    const CampaignMapView before = map->CaptureView();
    ASSERT_TRUE(before.heldWorld.empty());
    GetCampaignScreen().Quit();
    ASSERT_EQ(GUI_CampaignMap::Live(), nullptr);

    map = Enter("freeview", false);
    ASSERT_NE(map, nullptr);
    map->Draw();
    const CampaignMapView after = map->CaptureView();
    EXPECT_NEAR(after.focusX, before.focusX, 1e-3f);
    EXPECT_NEAR(after.focusY, before.focusY, 1e-3f);
    EXPECT_NEAR(after.zoom, before.zoom, 1e-3f);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Free);
    EXPECT_TRUE(after.heldWorld.empty());
}

TEST_F(CampaignModeMapTest, AHeldWorldComesBackHeldWithItsDetails)
{
    GUI_CampaignMap* map = Enter("heldview", true);
    ASSERT_NE(map, nullptr);
    SIM_CampaignEncounter* world = SomeWorld();
    // Quit releases the world; its name is what comes back.
    const std::string worldName = world->name;
    map->Zoomer().ZoomToEncounter(GUI_Encounter::WindowOf(world));
    FinishFlight(*map);
    map->Draw();
    const CampaignMapView before = map->CaptureView();
    ASSERT_EQ(before.heldWorld, worldName);
    GetCampaignScreen().Quit();

    map = Enter("heldview", false);
    ASSERT_NE(map, nullptr);
    map->Draw();
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
    const CampaignMapView after = map->CaptureView();
    EXPECT_EQ(after.heldWorld, worldName);
    EXPECT_NEAR(after.focusX, before.focusX, 1e-2f);
    EXPECT_NEAR(after.focusY, before.focusY, 1e-2f);
    EXPECT_NEAR(after.zoom, before.zoom, 1e-3f);
    // The way back still leads to the view the player flew in from.
    EXPECT_NEAR(after.home.left, before.home.left, 1e-2f);
    EXPECT_NEAR(after.home.bottom, before.home.bottom, 1e-2f);
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);
}

TEST_F(CampaignModeMapTest, EscapeZoomsOutAHeldWorldBeforeAskingToQuit)
{
    GUI_CampaignMap* map = Enter("escape", true);
    ASSERT_NE(map, nullptr);
    GUI_Campaign& screen = GetCampaignScreen();
    map->Zoomer().ZoomToEncounter(GUI_Encounter::WindowOf(SomeWorld()));

    screen.OnKey(keycode::Escape);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::ZoomingIn)
        << "a moving zoomer ignores the key";
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);

    FinishFlight(*map);
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);
    // The world's details are a dialog: the first Escape closes them and the world stays held.
    screen.OnKey(keycode::Escape);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
    screen.OnKey(keycode::Escape);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);

    FinishFlight(*map);
    screen.OnKey(keycode::Escape);
    EXPECT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), 14);
}

TEST_F(CampaignModeMapTest, TutorialScriptsSteerTheMap)
{
    GUI_CampaignMap* map = Enter("tutorial", true);
    ASSERT_NE(map, nullptr);
    SIM_Campaign* campaign = State().Map();
    ASSERT_NE(campaign->homeWorld, nullptr);
    SimScript& script = GetSimScript();

    script.Run("HighlightWormholes()");
    EXPECT_TRUE(GUI_CampaignWormhole::HighlightOn());
    script.Run("UnhighlightWormholes()");
    EXPECT_FALSE(GUI_CampaignWormhole::HighlightOn());
    // A cancelled tutorial step puts the pulse out too.
    GUI_CampaignTutorialHooks hooks;
    ScopedHook<GUI_Tutorial::CampaignHooks> installed(GUI_Tutorial::Campaign(), hooks);
    script.Run("HighlightWormholes()");
    GetTutorial().Cancel();
    EXPECT_FALSE(GUI_CampaignWormhole::HighlightOn());

    script.Run("ZoomToHomeworld()");
    EXPECT_EQ(map->Zoomer().targetWindow, GUI_Encounter::WindowOf(campaign->homeWorld));
    FinishFlight(*map);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
    script.Run("ZoomOut()");
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
}

// A turn begun while the wormholes' tip is open closes it and takes their pulse with it, as
// its OK would.
TEST_F(CampaignModeMapTest, TheWormholesTipClosedByTheTurnStopsTheirPulse)
{
    GUI_CampaignTutorialHooks hooks;
    ScopedHook<GUI_Tutorial::CampaignHooks> installed(GUI_Tutorial::Campaign(), hooks);
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GUI_Tutorial& tutorial = GetTutorial();
    tutorial.Load();
    ASSERT_NE(Enter("pulse", true), nullptr);
    ASSERT_TRUE(tutorial.LaunchTutorial("CAMPAIGN_WORMHOLES"));
    ASSERT_TRUE(GUI_CampaignWormhole::HighlightOn());
    GetAIMovesManager().BeginTurn(State());
    GetWindowManager().DeletePendingWindows();
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_FALSE(GUI_CampaignWormhole::HighlightOn());
    // The turn is not played here.
    GetAIMovesManager().Reset();
}

// The campaign's own tutorial, as a new player meets it: the welcome leads to the home world,
// which the camera flies to, and then to the wormholes, which pulse on the drawn map until the
// step is read.
TEST_F(CampaignModeMapTest, TheTutorialShowsTheHomeWorldAndPulsesTheWormholes)
{
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GUI_Tutorial& tutorial = GetTutorial();
    tutorial.Load();
    const auto openStep = []
    {
        GetWindowManager().DeletePendingWindows();
        const auto& open = GUI_TutorialWindow::OpenWindows();
        return open.empty() ? std::string() : open.front()->GetName();
    };
    GUI_CampaignMap* map = Enter("tutorial", true);
    ASSERT_NE(map, nullptr);
    const SIM_Campaign* campaign = State().Map();
    ASSERT_NE(campaign->homeWorld, nullptr);
    EXPECT_EQ(openStep(), "CAMPAIGN_WELCOME1");
    // The fixture's worlds lie in one corner of its map: the player looks there.
    map->focusX = 500.0f;
    map->focusY = 375.0f;
    map->ClampFocus();
    map->UpdateViewOrigin();
    Render();

    ASSERT_TRUE(PressTutorialOk());
    EXPECT_EQ(openStep(), "CAMPAIGN_HOMEWORLD");
    EXPECT_EQ(map->Zoomer().targetWindow, GUI_Encounter::WindowOf(campaign->homeWorld));
    FinishFlight(*map);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_EQ(GUI_EncounterDetails::Live()->world, campaign->homeWorld);

    // Its OK flies back out and shows the wormholes.
    ASSERT_TRUE(PressTutorialOk());
    EXPECT_EQ(openStep(), "CAMPAIGN_WORMHOLES");
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
    FinishFlight(*map);
    ASSERT_TRUE(GUI_CampaignWormhole::HighlightOn());
    Render();
    // A link the view shows whole.
    const auto shown = std::find_if(map->wormholeWindows.begin(), map->wormholeWindows.end(),
                                    [](const GUI_CampaignWormhole* w)
                                    { return w->strip.IsOnScreen() && w->strip.height > 20.0f; });
    ASSERT_NE(shown, map->wormholeWindows.end());
    GUI_CampaignWormhole& link = **shown;
    const auto stripCentre = [&link]
    {
        float x = 0.0f;
        float y = 0.0f;
        for (const GVertex& v : link.strip.vertices)
        {
            x += v.x / 4.0f;
            y += v.y / 4.0f;
        }
        return std::pair<int, int>{static_cast<int>(x), static_cast<int>(y)};
    };
    const auto [x, y] = stripCentre();
    const uint32_t pulsing = Pixel(x, y);
    // Every link is drawn in the pulse's white, whatever its state.
    for (const GUI_CampaignWormhole* wormhole : map->wormholeWindows)
    {
        for (const CTexturedSprite* sprite : {&wormhole->capA, &wormhole->capB, &wormhole->strip})
        {
            for (const GVertex& v : sprite->vertices)
                EXPECT_EQ(v.color & 0x00FFFFFFu, 0x00FFFFFFu);
        }
    }

    // Read, the step puts the pulse out: the links take their own colour again.
    ASSERT_TRUE(PressTutorialOk());
    EXPECT_EQ(openStep(), "");
    EXPECT_FALSE(GUI_CampaignWormhole::HighlightOn());
    Render();
    EXPECT_EQ(stripCentre(), std::make_pair(x, y));
    EXPECT_NE(Pixel(x, y), pulsing);
    EXPECT_EQ(link.strip.vertices[0].color, 0xBE3F86B0u) << "the plain link's blue";
}

namespace
{
// The name of the one tutorial window open, "" for none; more than one fails the case.
std::string OpenTip()
{
    GetWindowManager().DeletePendingWindows();
    const auto& open = GUI_TutorialWindow::OpenWindows();
    EXPECT_LE(open.size(), 1u) << "two tips at once";
    return open.empty() ? std::string() : open.front()->GetName();
}
} // namespace

// A player who never pressed the welcome's OK still meets the map's tips: the screen opened
// with the welcome seen shows the next tip not yet seen, one at a time.
TEST_F(CampaignModeMapTest, TheScreenOpenedWithTheWelcomeSeenShowsTheNextMapTip)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> seen; // tutorial_seen.ini
        const char* shown;
    } cases[] = {
        {"nothing seen", {}, "CAMPAIGN_WELCOME1"},
        {"the welcome seen", {"CAMPAIGN_WELCOME1"}, "CAMPAIGN_HOMEWORLD"},
        {"the home world seen", {"CAMPAIGN_WELCOME1", "CAMPAIGN_HOMEWORLD"}, "CAMPAIGN_WORMHOLES"},
        {"all seen", {"CAMPAIGN_WELCOME1", "CAMPAIGN_HOMEWORLD", "CAMPAIGN_WORMHOLES"}, ""},
    };
    // As the game installs it: a tip closed on leaving takes the wormholes' pulse with it.
    GUI_CampaignTutorialHooks hooks;
    ScopedHook<GUI_Tutorial::CampaignHooks> installed(GUI_Tutorial::Campaign(), hooks);
    int campaigns = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string seen = "[seen]\n";
        for (const std::string& id : c.seen)
            seen += id + "\n";
        WriteFile(GUI_Tutorial::SeenFilePath(), seen);
        GetTutorial().Load();
        GUI_CampaignMap* map = Enter("tips" + std::to_string(++campaigns), true);
        ASSERT_NE(map, nullptr);
        GetCampaignScreen().Update();
        EXPECT_EQ(OpenTip(), c.shown);
        GetCampaignScreen().Update();
        EXPECT_EQ(OpenTip(), c.shown);
        // The tip's own script ran: the camera flies home, or the wormholes pulse.
        if (std::string(c.shown) == "CAMPAIGN_HOMEWORLD")
        {
            EXPECT_EQ(map->Zoomer().targetWindow,
                      GUI_Encounter::WindowOf(State().Map()->homeWorld));
        }
        EXPECT_EQ(GUI_CampaignWormhole::HighlightOn(),
                  std::string(c.shown) == "CAMPAIGN_WORMHOLES");
        GetCampaignScreen().Quit();
        EXPECT_FALSE(OpenTip().starts_with("CAMPAIGN_")) << "the main menu's own tip at most";
    }
}

// The welcome closed by leaving the campaign: the home world's tip comes when it is loaded again.
TEST_F(CampaignModeMapTest, TheWelcomeClosedByQuittingLeadsToTheHomeWorldOnReturn)
{
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GetTutorial().Load();
    ASSERT_NE(Enter("quitter", true), nullptr);
    EXPECT_EQ(OpenTip(), "CAMPAIGN_WELCOME1");
    GetCampaignScreen().Quit();
    EXPECT_FALSE(OpenTip().starts_with("CAMPAIGN_")) << "the main menu's own tip at most";
    ASSERT_NE(Enter("quitter", false), nullptr);
    EXPECT_EQ(OpenTip(), "") << "not before the layout is back";
    GetCampaignScreen().Update();
    EXPECT_EQ(OpenTip(), "CAMPAIGN_HOMEWORLD");
}

// NEXT TURN closes the open tip before its OK could lead on. Nothing shows while the turn
// runs; back on the map, with the camera at rest and any tip of the turn's end read, the tip
// goes on as its OK would have: the welcome to the home world, which the camera flies to; the
// home world back out to the wormholes, which pulse.
TEST_F(CampaignModeMapTest, ATipClosedByNextTurnLeadsOnOnceTheTurnIsOver)
{
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GetTutorial().Load();
    ASSERT_NE(Enter("turns", true), nullptr);
    GUI_Campaign& screen = GetCampaignScreen();
    GUI_Encounter* home = GUI_Encounter::WindowOf(State().Map()->homeWorld);
    const std::pair<std::string, std::string> steps[] = {
        {"CAMPAIGN_WELCOME1", "CAMPAIGN_HOMEWORLD"},
        {"CAMPAIGN_HOMEWORLD", "CAMPAIGN_WORMHOLES"},
    };
    for (const auto& [closed, next] : steps)
    {
        SCOPED_TRACE(closed);
        ASSERT_EQ(OpenTip(), closed);
        GUI_CampaignControlPanelBttm::OnNextTurn(0);
        ASSERT_TRUE(GetAIMovesManager().running);
        EXPECT_EQ(OpenTip(), "");
        screen.Update();
        EXPECT_EQ(OpenTip(), "") << "not while the turn runs";
        GetAIMovesManager().Update();
        ASSERT_NE(GUI_EndTurn::Live(), nullptr) << "a turn without battles";
        // The end of the turn explains itself the first time; no map tip stands over it.
        const bool firstEnd = closed == "CAMPAIGN_WELCOME1";
        const std::string endTip = firstEnd ? "CAMPAIGN_ENDTURN" : "";
        screen.Update();
        EXPECT_EQ(OpenTip(), endTip);
        GUI_EndTurn::OnContinue(0);
        GUI_CampaignMap* map = GUI_CampaignMap::Live();
        ASSERT_NE(map, nullptr);
        screen.Update();
        EXPECT_EQ(OpenTip(), endTip) << "a tip still open is read first; the camera flies";
        if (firstEnd)
            ASSERT_TRUE(PressTutorialOk());
        else
            EXPECT_EQ(map->Zoomer().targetWindow, home) << "the layout held the home world";
        FinishFlight(*map);
        screen.Update();
        EXPECT_EQ(OpenTip(), next);
        if (firstEnd)
        {
            EXPECT_EQ(map->Zoomer().targetWindow, home);
            FinishFlight(*map);
            EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
        }
    }
    EXPECT_EQ(GUI_CampaignMap::Live()->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
    EXPECT_TRUE(GUI_CampaignWormhole::HighlightOn());
    GetAIMovesManager().Reset();
}

// Quit leaves the main menu, which the game makes once and keeps; the next case starts from
// new textures. Loading a campaign from it draws it for the transition, with its textures.
TEST_F(CampaignModeMapTest, ALaterCaseLoadsFromTheMainMenuAnEarlierCaseLeft)
{
    ASSERT_NE(Enter("earlier", true), nullptr);
    GetCampaignScreen().Quit();
    TearDown();
    SetUp();

    ASSERT_NE(Enter("later", true), nullptr);
    GetCampaignScreen().Quit();
    GUI_CampaignMap* map = Enter("later", false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->campaign, State().Map());
    EXPECT_EQ(map->encounterWindows.size(), State().Map()->Worlds().size());
}

// A load while the star map is open: the map and the world details let go of the worlds the
// load frees and the new campaign's map comes up, in its own free view.
TEST_F(CampaignModeMapTest, LoadingAnotherCampaignOverTheOpenMapShowsTheNewWorlds)
{
    ASSERT_TRUE(CreateCampaign("other", "fixture"));
    GUI_CampaignMap* map = Enter("first", true);
    ASSERT_NE(map, nullptr);
    map->Zoomer().ZoomToEncounter(GUI_Encounter::WindowOf(SomeWorld()));
    FinishFlight(*map);
    map->Draw();
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);

    ASSERT_TRUE(LoadCampaign("other"));
    EXPECT_EQ(Navigation().GetModeId(), 14);
    map = GUI_CampaignMap::Live();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Free);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
    SIM_Campaign* campaign = State().Map();
    EXPECT_EQ(map->campaign, campaign);
    const auto& worlds = campaign->Worlds();
    ASSERT_EQ(map->encounterWindows.size(), worlds.size());
    for (std::size_t i = 0; i < worlds.size(); ++i)
        EXPECT_EQ(map->encounterWindows[i]->world, worlds[i]) << i;
    map->Draw();
    GetCampaignScreen().Render();

    GetCampaignScreen().Quit();
    EXPECT_EQ(GUI_CampaignMap::Live(), nullptr);
}

// A load that fails over the open map leaves nothing to show: back to the main menu, with no
// window left on the freed worlds.
TEST_F(CampaignModeMapTest, AFailedLoadOverTheOpenMapGoesBackToTheMainMenu)
{
    ASSERT_NE(Enter("kept", true), nullptr);
    EXPECT_FALSE(LoadCampaign("missing"));
    EXPECT_EQ(GUI_CampaignMap::Live(), nullptr);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_EQ(State().Map(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), 15);
}
