/*
 * Tests the star map's camera, the zoom onto a world, the minimap, the details dialog and the
 * links, on small campaigns built in code. A case that shows the map sets the map size first, then
 * adds worlds, links them if it needs links, and opens the map last, since the view and the
 * windows are worked out from what the campaign holds by then. Input goes through the keyboard and
 * mouse layer or straight into the map's own methods, and a flight ends at once by setting the
 * zoomer's timer. Screen size, held keys and open windows outlive a case, so TearDown puts them
 * back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_EncounterSummary.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_Territory.h"
#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// A star map made in code: no map file, only the worlds a case needs.
class StarMapTest : public guitest::GuiFixture
{
protected:
    void TearDown() override
    {
        // Keys go up first because the keyboard outlives the case: a key left down would scroll
        // the next case's map. The map and its windows then close while state_, which they show,
        // is still alive; the fixture's members are destroyed only after TearDown.
        ReleaseKeys();
        GUI_CampaignMap::Close();
        GetWindowManager().DeleteAllWindows();
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        GuiFixture::TearDown();
    }
    // A world at (x, y) map units.
    SIM_CampaignEncounter* AddWorld(const std::string& name, float x, float y, float iconSize)
    {
        auto world = std::make_unique<SIM_CampaignEncounter>(&campaign_);
        world->name = name;
        world->guiname = name;
        // Positions are kept as fractions of the map: x 1000 on a 2400-unit map is stored as about
        // 0.4167. The case must therefore set mapSizeX and mapSizeY before it adds a world, or the
        // world lands elsewhere.
        world->mapPositionX = x / campaign_.mapSizeX;
        world->mapPositionY = y / campaign_.mapSizeY;
        world->mapIconSize = iconSize;
        world->extraLoaded = true;
        // The count is read before the world is adopted, so ids run 1, 2, 3 in the order of the
        // calls. The wormholes lists in the link cases name worlds by these ids.
        world->encounterId = static_cast<int>(campaign_.Worlds().size()) + 1;
        return campaign_.AdoptWorld(std::move(world));
    }
    // The screen size has to be in place before Open, which derives the minimum zoom and the
    // panels' places from it.
    GUI_CampaignMap* OpenMap(int screenWidth = 1024, int screenHeight = 768)
    {
        ScreenSize() = {screenWidth, screenHeight};
        return GUI_CampaignMap::Open(state_);
    }
    // Sends the key as an SDL event and then refreshes the input's keyboard data, so that the next
    // UpdateKeyboard sees the change. Keys that go down are noted in held_ for ReleaseKeys.
    void Key(SDL_Scancode scancode, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        GetInput().Keyboard()->HandleEvent(event);
        GetInput().GetKeyboardData();
        if (down)
            held_.push_back(scancode);
    }
    // Key adds to held_ only for a press, so the releases sent from this loop do not change the
    // vector while it is walked.
    void ReleaseKeys()
    {
        for (SDL_Scancode scancode : held_)
            Key(scancode, false);
        held_.clear();
    }
    // Runs the zoomer to the end of its flight, as a frame 700 ms later would.
    static void FinishFlight(GUI_CampaignMap& map)
    {
        map.Zoomer().timer.accumulatedTime = 700.0;
        map.Zoomer().Update();
    }

    // The campaign the star map shows; the case builds its map.
    SIM_CampaignState state_;
    // Declared after state_ because members are initialised in order of declaration: the state
    // must exist before it can adopt the campaign. The state owns the campaign, and this is only a
    // reference to it.
    SIM_Campaign& campaign_ = *state_.AdoptCampaign(std::make_unique<SIM_Campaign>());
    std::vector<SDL_Scancode> held_;
};

struct ScreenCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    int width;
    int height;
    // Screen width over 1000 map units, such as 1280 / 1000 = 1.28; the view is then height /
    // minZoom units high, here 800 / 1.28 = 625.
    float minZoom;
    float viewHeightUnits;
    int counters;
    // The table's widths are 42 px plus 163 for each counter: 6 counters give 1020, 7 give 1183
    // and 9 give 1509. On 1024 px a seventh would not fit, nor an eighth on 1280.
    int topPanelWidth;
};

class StarMapScreenTest : public StarMapTest, public ::testing::WithParamInterface<ScreenCase>
{
};

// The whole width of a 1000-unit map fills any screen; the top panel grows with the screen.
TEST_P(StarMapScreenTest, MinimumZoomAndPanelsFollowTheScreen)
{
    const ScreenCase& c = GetParam();
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    GUI_CampaignMap* map = OpenMap(c.width, c.height);
    EXPECT_FLOAT_EQ(map->minZoom, c.minZoom);
    EXPECT_FLOAT_EQ(map->zoom, c.minZoom);
    const CampaignMapRect view = map->CurrentView();
    EXPECT_NEAR(view.right - view.left, 1000.0f, 1e-3f);
    EXPECT_NEAR(view.bottom - view.top, c.viewHeightUnits, 1e-3f);
    // A map opens centred: half of 2400 by 1600. Both sides are larger than the view, so clamping
    // does not move the focus.
    EXPECT_FLOAT_EQ(map->focusX, 1200.0f);
    EXPECT_FLOAT_EQ(map->focusY, 800.0f);
    ASSERT_NE(map->topPanel, nullptr);
    EXPECT_EQ(map->topPanel->counterCount, c.counters);
    EXPECT_EQ(map->topPanel->rect.right - map->topPanel->rect.left, c.topPanelWidth);
    // The bottom panel hangs from the bottom right corner, so its offsets of 790 and 70 px are the
    // same on each screen; at 1024 x 768 it starts at (234, 698).
    EXPECT_EQ(map->bottomPanel->rect.left, c.width - 790);
    EXPECT_EQ(map->bottomPanel->rect.top, c.height - 70);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StarMapScreenTest,
    ::testing::Values(ScreenCase{"Screen1024x768", 1024, 768, 1.024f, 750.0f, 6, 1020},
                      ScreenCase{"Screen1280x800", 1280, 800, 1.28f, 625.0f, 7, 1183},
                      ScreenCase{"Screen1920x1080", 1920, 1080, 1.92f, 562.5f, 9, 1509}),
    [](const auto& info) { return std::string(info.param.name); });

// A map lower than the view stays centred in y; one narrower than the view lines its right
// edge up with the screen's, with no centring in x.
TEST_F(StarMapTest, ClampCentresOnlyVertically)
{
    campaign_.mapSizeX = 800.0f;
    campaign_.mapSizeY = 600.0f;
    GUI_CampaignMap* map = OpenMap();
    // The scroll goes far past the corner so that only the clamp decides the result. The view is
    // 1000 x 750 units at zoom 1.024: in y the map's 600 units fit and the focus is 300, in x the
    // right edge at 800 less half the view, 500, also gives 300.
    map->Scroll(-5000.0f, -5000.0f);
    EXPECT_FLOAT_EQ(map->focusY, 300.0f);
    EXPECT_FLOAT_EQ(map->focusX, 300.0f);
    EXPECT_FLOAT_EQ(GUI_CampaignMap::MapToScreenX(800.0f), 1024.0f);
    EXPECT_FLOAT_EQ(GUI_CampaignMap::MapToScreenY(300.0f), 384.0f);
}

// On a map larger than the view the clamp stops the view at the map's edges. Scrolled left and
// down too far, the view starts at x 0 and its bottom, 750 units below originY, rests on 1600.
TEST_F(StarMapTest, ClampKeepsTheViewOnABigMap)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    GUI_CampaignMap* map = OpenMap();
    map->Scroll(-5000.0f, 5000.0f);
    EXPECT_FLOAT_EQ(map->originX, 0.0f);
    EXPECT_NEAR(map->originY + 768.0f / map->zoom, 1600.0f, 1e-3f);
}

// Held keys move the focus 3.5 pixels a frame; opposite keys cancel; a key beats the edge;
// a modal window stops the keys.
TEST_F(StarMapTest, KeyboardStepsByThreePointFivePixels)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    GUI_CampaignMap* map = OpenMap();
    // The step is fixed in screen pixels, so in map units it shrinks as the zoom grows: 3.5 /
    // 1.024 is about 3.42 units here.
    const float step = 3.5f / map->zoom;

    Key(SDL_SCANCODE_D, true);
    map->UpdateKeyboard();
    EXPECT_FLOAT_EQ(map->focusX, 1200.0f + step);
    EXPECT_TRUE(map->keyboardScrolled);

    // D is still held, so Left pulls against it and the focus stays where the first step left it.
    Key(SDL_SCANCODE_LEFT, true);
    map->UpdateKeyboard();
    EXPECT_FLOAT_EQ(map->focusX, 1200.0f + step);
    ReleaseKeys();

    // The mouse at the left edge while Up is held: only the key moves the camera.
    MoveMouse(2, 400);
    Key(SDL_SCANCODE_UP, true);
    map->UpdateKeyboard();
    map->UpdateEdgeScroll();
    EXPECT_FLOAT_EQ(map->focusX, 1200.0f + step);
    EXPECT_FLOAT_EQ(map->focusY, 800.0f - step);
    ReleaseKeys();
    // The keyboard is updated once more with no key down, so the edge is no longer overruled by a
    // key. The mouse still at x 2 then moves the focus one step left, which undoes the step made
    // with D.
    map->UpdateKeyboard();
    map->UpdateEdgeScroll();
    EXPECT_FLOAT_EQ(map->focusX, 1200.0f);

    // The window manager owns the dialog, and TearDown deletes it with the other windows.
    auto* dialog = GetWindowManager().Open<GUI_Dialog>(false);
    dialog->MakeModal();
    MoveMouse(500, 400);
    Key(SDL_SCANCODE_W, true);
    // Page Up is held as well, to show that the modal window stops zooming by key and not only
    // scrolling.
    Key(SDL_SCANCODE_PAGEUP, true);
    const float zoomBefore = map->zoom;
    map->UpdateKeyboard();
    EXPECT_FLOAT_EQ(map->focusY, 800.0f - step);
    EXPECT_FLOAT_EQ(map->zoom, zoomBefore);
}

// The wheel cannot go below the screen's minimum zoom or above 4. A world can be held at a closer
// zoom than that, such as 10.7, and from there even a step up brings the zoom down to 4.
TEST_F(StarMapTest, WheelStaysWithinTheZoomLimits)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    GUI_CampaignMap* map = OpenMap();
    map->OnWheelDown();
    EXPECT_FLOAT_EQ(map->zoom, map->minZoom);
    map->zoom = 3.95f;
    map->OnWheelUp();
    EXPECT_FLOAT_EQ(map->zoom, 4.0f);
    map->zoom = 10.7f;
    map->OnWheelUp();
    EXPECT_FLOAT_EQ(map->zoom, 4.0f);
}

// The icon is to be the screen height less 340 px, at most 512: 768 gives 428, 851 gives 511, and
// from 852 up the limit holds.
TEST_F(StarMapTest, TheZoomedIconSizeFollowsTheScreenHeight)
{
    EXPECT_FLOAT_EQ(GUI_MapZoomer::TargetIconPixels(768), 428.0f);
    EXPECT_FLOAT_EQ(GUI_MapZoomer::TargetIconPixels(851), 511.0f);
    EXPECT_FLOAT_EQ(GUI_MapZoomer::TargetIconPixels(852), 512.0f);
    EXPECT_FLOAT_EQ(GUI_MapZoomer::TargetIconPixels(1080), 512.0f);
}

// Zoom onto a world with icon size 40 on 1024 x 768: zoom 10.7, a 95.7 x 71.8 view; the
// details and the minimap open when it arrives and close when it flies back.
TEST_F(StarMapTest, ZoomerFliesOntoAWorldAndBack)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    SIM_CampaignEncounter* world = AddWorld("cw_one", 1000.0f, 700.0f, 40.0f);
    GUI_CampaignMap* map = OpenMap();
    GUI_MapZoomer& zoomer = map->Zoomer();
    const CampaignMapRect home = map->CurrentView();

    zoomer.ZoomToEncounter(GUI_Encounter::WindowOf(world));
    EXPECT_EQ(zoomer.state, GUI_MapZoomer::State::ZoomingIn);
    // The zoom that makes the 40-unit icon 428 px large: 428 / 40 = 10.7. The view is then 1024 /
    // 10.7 = 95.70 by 768 / 10.7 = 71.78 units, centred on the world.
    EXPECT_NEAR(zoomer.targetZoom, 10.7f, 1e-4f);
    EXPECT_NEAR(zoomer.target.right - zoomer.target.left, 95.70f, 0.01f);
    EXPECT_NEAR(zoomer.target.bottom - zoomer.target.top, 71.78f, 0.01f);
    EXPECT_NEAR((zoomer.target.left + zoomer.target.right) / 2.0f, 1000.0f, 1e-3f);

    // A second call for the same world does not restart the flight.
    zoomer.timer.accumulatedTime = 300.0;
    zoomer.ZoomToEncounter(GUI_Encounter::WindowOf(world));
    // A restarted flight would have its time back near zero. The check allows more than 300
    // because the timer may move on between the two lines.
    EXPECT_GE(zoomer.timer.accumulatedTime, 300.0);

    FinishFlight(*map);
    EXPECT_EQ(zoomer.state, GUI_MapZoomer::State::Holding);
    EXPECT_NEAR(map->zoom, 10.7f, 1e-3f);
    EXPECT_NEAR(map->focusX, 1000.0f, 1e-3f);
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_NE(GUI_CampaignMinimap::Live(), nullptr);
    EXPECT_EQ(map->CaptureView().heldWorld, "cw_one");

    zoomer.ZoomOut();
    EXPECT_EQ(zoomer.state, GUI_MapZoomer::State::ZoomingOut);
    EXPECT_EQ(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignMinimap::Live(), nullptr);
    FinishFlight(*map);
    EXPECT_EQ(zoomer.state, GUI_MapZoomer::State::Free);
    EXPECT_NEAR(map->zoom, map->minZoom, 1e-4f);
    // The flight out returns to the view the camera had before the zoom, not just to the same zoom
    // level.
    EXPECT_NEAR(map->CurrentView().left, home.left, 1e-2f);
}

// While a world is held, a click on another world flies back out instead of jumping; a click
// on empty map does the same and starts a pan.
TEST_F(StarMapTest, ClicksWhileHoldingAWorldZoomOut)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    SIM_CampaignEncounter* first = AddWorld("cw_first", 1000.0f, 700.0f, 40.0f);
    SIM_CampaignEncounter* second = AddWorld("cw_second", 960.0f, 700.0f, 40.0f);
    GUI_CampaignMap* map = OpenMap();
    map->Zoomer().ZoomToEncounter(GUI_Encounter::WindowOf(first));
    FinishFlight(*map);
    // The world windows must be laid out for the new view before a click can hit them. The second
    // world lies 40 units left of the held one, 428 px at zoom 10.7, so its centre is at about x
    // 84 and the point (60, 384) is within its icon.
    GUI_Encounter::LayoutAll();
    GUI_Encounter* other = GUI_Encounter::WindowOf(second);
    ASSERT_TRUE(other->IsInside(60.0f, 384.0f));

    Click(60, 384);
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
    // The target is still the first world: a jump to the clicked one would have replaced it.
    EXPECT_EQ(map->Zoomer().targetWindow, GUI_Encounter::WindowOf(first));

    FinishFlight(*map);
    map->Zoomer().ZoomToEncounter(GUI_Encounter::WindowOf(first));
    FinishFlight(*map);
    GUI_Encounter::LayoutAll();
    // This point is 324 px above the held world's centre, outside the 214 px radius of its icon,
    // and farther still from the second world, so the press falls on empty map.
    MoveMouse(500, 60);
    PressLeft();
    GetWindowManager().OnLeftClick();
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::ZoomingOut);
    EXPECT_TRUE(map->panning);
    ReleaseLeft();
}

// A restored view naming a held world comes back holding it, with its details open.
TEST_F(StarMapTest, ARestoredViewHoldsItsWorldAgain)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    AddWorld("cw_one", 1000.0f, 700.0f, 40.0f);
    GUI_CampaignMap* map = OpenMap();
    CampaignMapView view;
    view.focusX = 900.0f;
    view.focusY = 600.0f;
    view.zoom = 2.0f;
    view.heldWorld = "cw_one";
    // The view to fly back to: 1000 x 750 units around (900, 600), which is the widest view on a
    // 1024 x 768 screen. It must come back as saved and not be worked out again from the held
    // view.
    view.home = {400.0f, 225.0f, 1400.0f, 975.0f};
    map->RestoreView(view);
    map->Draw();
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
    EXPECT_NE(GUI_EncounterDetails::Live(), nullptr);
    EXPECT_FLOAT_EQ(map->Zoomer().home.left, 400.0f);

    // A saved view may name a world the campaign does not have. The camera part is still restored,
    // with the saved zoom of 2.
    view.heldWorld = "cw_gone";
    map->RestoreView(view);
    EXPECT_FLOAT_EQ(map->zoom, 2.0f);
}

// camp_ui.txt written on a 1280 x 800 screen, read on a 1920 x 1080 one: the map comes back at
// this screen's widest view, not narrower than its width.
TEST_F(StarMapTest, AViewFromANarrowerScreenKeepsWithinThisScreensZoom)
{
    campaign_.mapSizeX = 1000.0f;
    campaign_.mapSizeY = 560.0f;
    GUI_CampaignMap* map = OpenMap(1920, 1080);
    CampaignMapView view;
    view.focusX = 500.0f;
    view.focusY = 280.0f;
    view.zoom = 1.28f;
    map->RestoreView(view);
    map->Draw();
    // At the saved zoom of 1.28 this screen would show 1920 / 1.28 = 1500 units, more than the
    // map's 1000. Raised to 1.92, the view runs exactly from 0 to 1000.
    EXPECT_FLOAT_EQ(map->zoom, 1.92f);
    const CampaignMapRect seen = map->CurrentView();
    EXPECT_NEAR(seen.left, 0.0f, 1e-3f);
    EXPECT_NEAR(seen.right, 1000.0f, 1e-3f);
    view.zoom = 9.0f;
    map->RestoreView(view);
    EXPECT_FLOAT_EQ(map->zoom, GUI_CampaignMap::kMaxZoom);
}

struct MinimapCase
{
    const char* name;
    int screenWidth;
    int screenHeight;
    float mapWidth;
    float mapHeight;
    // The height follows the map's shape: 192 x 1600 / 2400 = 128, and 216 x 1000 / 2000 = 108.
    // The width is the same 216 on both screens wider than 1024.
    int width;
    int height;
};

class MinimapSizeTest : public StarMapTest, public ::testing::WithParamInterface<MinimapCase>
{
};

TEST_P(MinimapSizeTest, SitsInTheBottomLeftCorner)
{
    const MinimapCase& c = GetParam();
    campaign_.mapSizeX = c.mapWidth;
    campaign_.mapSizeY = c.mapHeight;
    AddWorld("cw_one", c.mapWidth / 2.0f, c.mapHeight / 2.0f, 40.0f);
    OpenMap(c.screenWidth, c.screenHeight);
    GUI_CampaignMinimap* minimap = GUI_CampaignMinimap::Open();
    EXPECT_EQ(minimap->width, c.width);
    EXPECT_EQ(minimap->height, c.height);
    EXPECT_EQ(minimap->rect.left, 0);
    EXPECT_EQ(minimap->rect.bottom, c.screenHeight);
    ASSERT_EQ(minimap->dots.size(), 1u);
    // Dots scale with the minimap: 192 / 50 = 3.84 px wide on the narrow screen, 216 / 50 = 4.32
    // on the others.
    EXPECT_FLOAT_EQ(minimap->dots[0].width, static_cast<float>(c.width) / 50.0f);
    // The view rectangle of the free camera covers the middle of the inner box.
    EXPECT_GT(minimap->view.right, minimap->view.left);
    EXPECT_GE(minimap->view.left, minimap->inner.left);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MinimapSizeTest,
    ::testing::Values(MinimapCase{"Narrow", 1024, 768, 2400.0f, 1600.0f, 192, 128},
                      MinimapCase{"Wide", 1280, 800, 2400.0f, 1600.0f, 216, 144},
                      MinimapCase{"Widest", 1920, 1080, 2400.0f, 1600.0f, 216, 144},
                      MinimapCase{"TwiceAsWide", 1920, 1080, 2000.0f, 1000.0f, 216, 108}),
    [](const auto& info) { return std::string(info.param.name); });

struct DetailsCase
{
    const char* name;
    int facilities;
    int screenWidth;
    int screenHeight;
    GUIRect expected;
};

class DetailsPlaceTest : public StarMapTest, public ::testing::WithParamInterface<DetailsCase>
{
};

// The dialog is centred in height and 350 px wide. With no facility it keeps one row and is 217 px
// high; four give 442, which is 75 for each further row. On 1920 px it starts 296 px right of the
// centre, clear of the 256 px half of a 512 px icon; on 1024 px it is held against the right edge,
// 1024 - 350 = 674.
TEST_P(DetailsPlaceTest, BesideTheHeldWorld)
{
    const DetailsCase& c = GetParam();
    const GUIRect r =
        GUI_EncounterDetails::PlaceFor(c.facilities, 0.0f, c.screenWidth, c.screenHeight);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DetailsPlaceTest,
    ::testing::Values(DetailsCase{"NoFacilityKeepsOneRow", 0, 1024, 768, {674, 276, 1024, 493}},
                      DetailsCase{"FourFacilities", 4, 1024, 768, {674, 163, 1024, 605}},
                      DetailsCase{"WideScreen", 4, 1920, 1080, {1256, 319, 1606, 761}}),
    [](const auto& info) { return std::string(info.param.name); });

// The real dialog of a world without facilities: one empty row, no panel.
TEST_F(StarMapTest, DetailsOfAWorldWithoutFacilities)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    SIM_CampaignEncounter* world = AddWorld("cw_bare", 1000.0f, 700.0f, 40.0f);
    world->loyalty.value = 0.6f;
    world->garrisonLoyalty = 0.1f;
    OpenMap();
    GUI_EncounterDetails* details = GUI_EncounterDetails::Open(world);
    EXPECT_EQ(details->height, 217);
    EXPECT_EQ(details->rect.left, 674);
    EXPECT_TRUE(details->facilityPanels.empty());
    EXPECT_EQ(details->title, "cw_bare");
    // Open brings up the minimap along with the dialog, and CloseLive takes both away.
    EXPECT_NE(GUI_CampaignMinimap::Live(), nullptr);
    GUI_EncounterDetails::CloseLive();
    EXPECT_EQ(GUI_CampaignMinimap::Live(), nullptr);
}

// The bonus is shown beside the loyalty, not added to it, and with a bonus of zero the bracket is
// left out.
TEST_F(StarMapTest, LoyaltyShowsTheGarrisonBonus)
{
    EXPECT_EQ(GUI_EncounterSummary::LoyaltyText(0.75f, 0.0f), "75%");
    EXPECT_EQ(GUI_EncounterSummary::LoyaltyText(0.6f, 0.1f), "60%(+10%)");
    EXPECT_EQ(GUI_EncounterSummary::PercentText(0.2f), "20%");
}

// At zoom 1 the band is 6 px wide; worlds 200 px apart with icons of 40 leave 148 px of strip.
TEST_F(StarMapTest, WormholeRunsFromRimToRim)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    AddWorld("cw_a", 1000.0f, 700.0f, 40.0f)->wormholes = {2};
    AddWorld("cw_b", 1200.0f, 700.0f, 40.0f);
    // Links can be made only once both worlds exist, since the list names the other one by id, and
    // before the map opens, since the map makes a window for each link as it opens.
    campaign_.LinkWorlds();
    GUI_CampaignMap* map = OpenMap();
    ASSERT_EQ(map->wormholeWindows.size(), 1u);
    // A rectangle of 1024 x 768 units on a screen of as many pixels gives zoom 1, so units and
    // pixels are equal below. This is under the minimum zoom of 1.024, which SetViewRect does not
    // enforce.
    GUI_CampaignMap::SetViewRect(600.0f, 400.0f, 1624.0f, 1168.0f);
    ASSERT_FLOAT_EQ(map->zoom, 1.0f);
    GUI_CampaignWormhole* link = map->wormholeWindows[0];
    link->Layout();
    // Of the 200 px between the centres, each icon takes its radius of 20 and each end another 6,
    // the width of the band: 200 - 40 - 12 = 148. The strip's length is its height, so a level
    // link is turned by 90 degrees.
    EXPECT_NEAR(link->strip.height, 148.0f, 1e-3f);
    EXPECT_NEAR(link->strip.width, 6.0f, 1e-4f);
    EXPECT_NEAR(link->strip.angle, 90.0f, 1e-3f);
}

// A link drawn on its own shows in its state's colour and leaves every other link undrawn.
TEST_F(StarMapTest, ALinkDrawsAloneInItsStateColour)
{
    campaign_.mapSizeX = 2400.0f;
    campaign_.mapSizeY = 1600.0f;
    AddWorld("cw_a", 1000.0f, 700.0f, 40.0f)->wormholes = {2, 3};
    const SIM_CampaignEncounter* b = AddWorld("cw_b", 1200.0f, 700.0f, 40.0f);
    AddWorld("cw_c", 1000.0f, 900.0f, 40.0f);
    campaign_.LinkWorlds();
    GUI_CampaignMap* map = OpenMap();
    ASSERT_EQ(map->wormholeWindows.size(), 2u);
    GUI_CampaignMap::SetViewRect(600.0f, 400.0f, 1624.0f, 1168.0f);
    // The link to cw_b is drawn; the one to cw_c is not.
    const bool firstIsToB =
        map->wormholeWindows[0]->worldA == b || map->wormholeWindows[0]->worldB == b;
    // The order of the link windows is not relied on: the one that touches cw_b is looked up, from
    // either end.
    GUI_CampaignWormhole& drawn = *map->wormholeWindows[firstIsToB ? 0 : 1];
    GUI_CampaignWormhole& other = *map->wormholeWindows[firstIsToB ? 1 : 0];
    drawn.state = GUI_CampaignWormhole::LinkState::ToPlayerWorld;
    drawn.Layout();
    // The other link is laid out too, though never drawn, because the place where its strip would
    // be is needed for the last check.
    other.Layout();
    // The mean of the four corners, which is the middle of the strip however it is turned. The
    // link to cw_b runs from (400, 300) to (600, 300) on the screen, so its middle is at about
    // (500, 300).
    const auto centre = [](const CTexturedSprite& sprite)
    {
        float x = 0.0f;
        float y = 0.0f;
        for (const GVertex& v : sprite.vertices)
        {
            x += v.x / 4.0f;
            y += v.y / 4.0f;
        }
        return std::pair<int, int>{static_cast<int>(x), static_cast<int>(y)};
    };

    platform::GfxDevice& device = *GetD3DEngine().Device();
    device.SetRenderTarget(nullptr);
    // Cleared to black after the map has opened, so any colour read back below comes from
    // DrawLink.
    device.Clear(0xFF000000);
    drawn.DrawLink();

    for (const CTexturedSprite* sprite : {&drawn.capA, &drawn.capB, &drawn.strip})
        EXPECT_EQ(sprite->vertices[0].color, 0xBE3FB03Fu) << "the green of a move home";
    const auto [x, y] = centre(drawn.strip);
    const uint32_t lit = Pixel(x, y);
    EXPECT_GT(Brightness(lit), 0);
    // Colours are packed as 0xAARRGGBB: green is the second byte from the right, red the third,
    // blue the last. Only their order is compared, since texture and blending change the exact
    // levels.
    EXPECT_GT((lit >> 8) & 0xFF, (lit >> 16) & 0xFF) << std::hex << lit;
    EXPECT_GT((lit >> 8) & 0xFF, lit & 0xFF) << std::hex << lit;
    const auto [ox, oy] = centre(other.strip);
    // The alpha byte is masked off because the clear set it to FF; a pixel left alone is black in
    // the other three.
    EXPECT_EQ(Pixel(ox, oy) & 0x00FFFFFFu, 0u) << "the other link is not drawn";
}

// The pulse samples fit a sine with a period of 1000 ms around 127.5: the middle at 0, the top at
// 250, the bottom at 750. The territory's alpha stays at 33 up to zoom 4, then falls evenly to 0
// at zoom 12; halfway, at 8, it is 16.5, rounded to 17.
TEST_F(StarMapTest, WormholePulseAndTerritoryFade)
{
    EXPECT_EQ(GUI_CampaignWormhole::PulseAlpha(0.0), 127);
    EXPECT_EQ(GUI_CampaignWormhole::PulseAlpha(250.0), 255);
    EXPECT_EQ(GUI_CampaignWormhole::PulseAlpha(750.0), 0);
    EXPECT_EQ(GUI_Territory::AlphaAtZoom(1.0f), 33);
    EXPECT_EQ(GUI_Territory::AlphaAtZoom(4.0f), 33);
    EXPECT_EQ(GUI_Territory::AlphaAtZoom(8.0f), 17);
    EXPECT_EQ(GUI_Territory::AlphaAtZoom(12.0f), 0);
}
} // namespace
