/*
 * Drives the battle screen's overlays on a skirmish and checks their layout, text and response to
 * input. Typically SetUpSkirmish builds the battle, Show puts it on the screen, then mouse moves,
 * clicks or button handlers act and the overlay's public fields are read back. The map, the screen
 * size, the score window and the text renderer's current font are reached through global accessors
 * and outlive a single step, so the order in which they are set, used and put back matters.
 * Expected pixel positions assume a screen of 1024 by 768.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleScreenFixture.h"

#include "battle/SIM_FighterSquadron.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_FleetOverlay.h"
#include "battleui/GUI_FleetOverlayIcon.h"
#include "battleui/GUI_FleetOverlayScrollButton.h"
#include "battleui/GUI_MiniMap.h"
#include "battleui/GUI_ShipInspector.h"
#include "battleui/GUI_SurvivalScore.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_WindowManager.h"
#include "render/GUI_ShipNameOverlay.h"

// The overlays that follow the ships: the survival score, the ship name labels and the
// fleet overlay, on the game's own battle screen.
class BattleOverlaysTest : public BattleScreenFixture
{
protected:
    // Drawing has to happen between BeginScene and EndScene. A frame also updates the overlays:
    // labels are placed while it renders, so tests call this after moving the mouse or the map and
    // before reading rectangles.
    static void RenderFrame(GUI_BattleGUI& screen)
    {
        D3DEngine& engine = GetD3DEngine();
        engine.BeginScene();
        screen.Render();
        engine.EndScene();
    }
    // An enemy ship that is in play from the start (the player's warp in first).
    static SIM_Ship* ActiveEnemy(SIM_Battle& battle)
    {
        // Takes the first match in fleet order and skips fighters. Null means no enemy fleet or no
        // capital ship in play yet, so callers assert on the result before using it.
        SIM_Fleet* fleet = battle.GetEnemyFleet();
        if (fleet == nullptr)
        {
            return nullptr;
        }
        for (SIM_Ship* ship : fleet->ships)
        {
            if (ship->state == SIM_ShipState::ACTIVE && !ship->IsFighter())
            {
                return ship;
            }
        }
        return nullptr;
    }
};

// Each row is one frame. Towards 10 the count goes 4, 8, then 10, the last step cut short at the
// target. At 1200 a step from 10 would leave it far behind, so it jumps to 1200 - 200 = 1000 and
// climbs by four again. A score of 50 is below the 1,008 on display, so it drops there at once.
TEST(SurvivalScoreCounter, ClimbsFourAFrameNeverLagsMoreThan200AndSnapsDown)
{
    struct Step
    {
        int score;
        int displayed;
        const char* text;
    };
    // One window through a battle and into the next, whose score starts lower.
    const Step steps[] = {
        {0, 0, "0"},           {10, 4, "4"},          {10, 8, "8"},
        {10, 10, "10"},        {1200, 1000, "1,000"}, {1200, 1004, "1,004"},
        {1200, 1008, "1,008"}, {50, 50, "50"},        {52, 52, "52"},
    };
    // The window must live across the rows, because each expected value builds on what the row
    // before left in displayed.
    GUI_SurvivalScore window;
    for (const Step& step : steps)
    {
        window.UpdateScore(step.score);
        EXPECT_EQ(window.displayed, step.displayed) << "score " << step.score;
        EXPECT_EQ(window.scoreText, step.text) << "score " << step.score;
        // The target takes the new score immediately; the displayed number alone lags.
        EXPECT_EQ(window.target, step.score);
    }
}

TEST_F(BattleOverlaysTest, OnlyASurvivalBattleShowsTheRunningScoreAtTheTopRight)
{
    GUI_SurvivalScore& window = GetSurvivalScoreWindow();
    for (bool survival : {false, true})
    {
        SIM_Battle& battle = SetUpSkirmish(false);
        battle.survival = survival;
        battle.GetSurvivalMode().score = 1200;
        // The same window serves both rounds, so recognisable values are planted first. If they
        // survive DrawScores, the window was neither updated nor placed; in the survival round
        // they must be replaced.
        window.displayed = 0;
        window.scoreText = "untouched";
        window.SetRect(0.0f, 0.0f, 1.0f, 1.0f);
        GUI_BattleHud::Open(battle);
        D3DEngine& engine = GetD3DEngine();
        engine.BeginScene();
        // Clearing to opaque black means that any colour found by the pixel check below was drawn
        // by DrawScores.
        engine.Device()->Clear(0xFF000000);
        GUI_BattleHud::DrawScores(battle);
        // This is pixel (825, 36): five pixels inside the box's left edge at 820 and about halfway
        // down its 65 rows, which start at 4.
        const uint32_t inside = Pixel(1024 - 204 + 5, 4 + 32);
        engine.EndScene();
        if (!survival)
        {
            EXPECT_EQ(window.scoreText, "untouched");
            EXPECT_EQ(window.rect.right, 1);
        }
        else
        {
            // With a left edge at 820 and a width of 200 the box ends at 1020, leaving the same
            // four pixels at the right as at the top.
            EXPECT_EQ(window.rect.left, 1024 - 204);
            EXPECT_EQ(window.rect.top, 4);
            EXPECT_EQ(window.width, 200);
            EXPECT_EQ(window.height, 65);
            EXPECT_EQ(window.inner.left, window.rect.left + 10);
            EXPECT_EQ(window.inner.bottom, window.rect.bottom - 10);
            EXPECT_EQ(window.title, GetString("SURVIVAL_SCORE_TITLE"));
            EXPECT_EQ(window.scoreText, "1,000") << "200 behind a jump";
            EXPECT_NE(inside & 0x00FFFFFFu, 0u) << "the box is drawn";
        }
        GUI_BattleHud::CloseAll();
    }
}

TEST_F(BattleOverlaysTest, AShipsNameLabelShowsInFramesWithTheMouseNearItAtAnyZoom)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    GUI_BattleGUI& screen = Show(battle);
    SIM_Ship* ship = ActiveEnemy(battle);
    ASSERT_NE(ship, nullptr);
    GUI_Ship* drawn = Drawn(*ship);
    ASSERT_NE(drawn, nullptr);
    GUI_ShipNameOverlay* label = drawn->NameLabel();
    ASSERT_NE(label, nullptr);
    LibTextRenderer& text = GetTextRenderer();
    // GetTextWidth measures in the font set last, so the label's font has to be chosen before the
    // expected width is worked out.
    text.SetFont("zekton16.dds", 16.0f);
    EXPECT_EQ(label->width, text.GetTextWidth(ship->name) + 36);
    EXPECT_EQ(label->height, 22);

    // The radius is in screen pixels, the same at every zoom.
    const float radius = std::max(ship->width * 0.25f, 20.0f);
    GUI_Map& map = GetBattleMap();
    // The list is built before the first pass, so the second value is half the starting zoom even
    // though the body overwrites map.zoom.
    for (float zoom : {map.zoom, map.zoom * 0.5f})
    {
        map.zoom = zoom;
        map.CentreOn(ship->x, ship->y);
        RenderFrame(screen);     // places the ship on the screen
        screen.OnPauseButton(0); // holds it there
        // Zoomed out past the map's width the camera glides to the map's centre: wait until
        // the ship stands still on the screen.
        for (int frame = 0; frame < 200; ++frame)
        {
            // The position is taken before a frame and compared after it; an exact match means the
            // glide has ended. The limit of 200 frames keeps the test from hanging if it never
            // does.
            const float x = drawn->ScreenX();
            const float y = drawn->ScreenY();
            RenderFrame(screen);
            if (x == drawn->ScreenX() && y == drawn->ScreenY())
            {
                break;
            }
        }
        const float sx = drawn->ScreenX();
        const float sy = drawn->ScreenY();
        // Parks the label at left 0, so a later frame that leaves it there has not placed it.
        label->SetRect(0.0f, 0.0f, static_cast<float>(label->width), 22.0f);
        // The two probes sit two pixels either side of the radius, which is a quarter of the
        // ship's width but at least 20. A ship 40 wide gets 20, so the mouse goes 22 and then 18
        // pixels from its centre. Rounding to whole pixels moves a probe by at most half a pixel,
        // too little to cross the boundary.
        MoveMouse(static_cast<int>(std::lround(sx + radius + 2.0f)), static_cast<int>(sy));
        RenderFrame(screen);
        EXPECT_EQ(label->rect.left, 0) << "just outside the radius: no label, zoom " << zoom;
        MoveMouse(static_cast<int>(std::lround(sx + radius - 2.0f)), static_cast<int>(sy));
        RenderFrame(screen);
        EXPECT_FALSE(label->show) << "drawn once, then hidden until placed again";
        // The label is centred on the ship, but its rectangle holds whole pixels, hence the
        // tolerance of one.
        EXPECT_NEAR(static_cast<float>(label->rect.left + label->rect.right) / 2.0f, sx, 1.0f)
            << "zoom " << zoom;
        EXPECT_NEAR(static_cast<float>(label->rect.top + label->rect.bottom) / 2.0f, sy, 1.0f);
        // Pairs with the pause call above, so the next zoom level starts with the battle running
        // again.
        screen.OnPauseButton(0);
    }
    // Every live label is listed, and goes with its drawn ship.
    bool listed = false;
    for (GUI_ShipNameOverlay* each : GUI_ShipNameOverlay::All())
    {
        listed = listed || each == label;
    }
    EXPECT_TRUE(listed);
}

TEST_F(BattleOverlaysTest, TheFleetOverlayHasAnIconPerShipAndPerSquadronAndOpensTheInspector)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    GUI_FleetOverlay* overlay = GUI_FleetOverlay::Live();
    ASSERT_NE(overlay, nullptr);
    SIM_Fleet* fleet = battle.GetPlayerFleet();
    ASSERT_NE(fleet, nullptr);
    std::size_t capitals = 0;
    for (SIM_Ship* ship : fleet->ships)
    {
        // Fighters are left out because their squadron's icon stands for them: three capital ships
        // and one squadron of six make four icons, not nine.
        capitals += ship->IsFighter() ? 0 : 1;
    }
    ASSERT_FALSE(fleet->squadrons.empty()) << "the sample fleet flies fighters";
    ASSERT_EQ(overlay->icons.size(), capitals + fleet->squadrons.size());
    EXPECT_EQ(overlay->rect.left, 10);
    EXPECT_EQ(overlay->rect.top, 90);
    EXPECT_EQ(overlay->rect.bottom, 768 - 196);
    // Ships first in fleet order, then the squadrons; all fit, so no scroll bar.
    EXPECT_EQ(overlay->icons.front()->squadron, nullptr);
    GUI_FleetOverlayIcon* squadronIcon = overlay->icons.back();
    // With squadrons listed in fleet order, the last icon belongs to the first squadron just when
    // the fleet has one squadron, so this check depends on the sample fleet.
    ASSERT_EQ(squadronIcon->squadron, fleet->squadrons.front().get());
    EXPECT_FALSE(overlay->scrollable);
    EXPECT_FALSE(overlay->scrollUp->visible);
    EXPECT_FALSE(overlay->scrollDown->visible);
    EXPECT_EQ(overlay->shownIcons.size(), overlay->icons.size());
    EXPECT_EQ(overlay->icons.front()->rect.left, overlay->rect.left);

    // A squadron's health is the average of its fighters'; an empty one has none.
    SIM_FighterSquadron& squadron = *fleet->squadrons.front();
    ASSERT_GE(squadron.ships.size(), 2u);
    // The other fighters are taken to be at full integrity, 1. In a squadron of six the average is
    // (0 + 0.5 + 4) / 6 = 0.75.
    squadron.ships[0]->integrity = 0.0f;
    squadron.ships[1]->integrity = 0.5f;
    const float expected = (0.5f + static_cast<float>(squadron.ships.size() - 2)) /
                           static_cast<float>(squadron.ships.size());
    ASSERT_TRUE(squadronIcon->Health().has_value());
    EXPECT_FLOAT_EQ(*squadronIcon->Health(), expected);
    SIM_FighterSquadron empty;
    GUI_FleetOverlayIcon lonely(battle, nullptr, &empty);
    EXPECT_FALSE(lonely.Health().has_value());
    lonely.SetRect(100.0f, 100.0f, 130.0f, 130.0f);
    lonely.AddHealthBars(false); // draws nothing, divides by nothing

    // A click on a ship's icon centres the camera on it and inspects it.
    GUI_FleetOverlayIcon* first = overlay->icons.front();
    SIM_Ship* ship = first->GetShip();
    ASSERT_NE(ship, nullptr);
    GUI_Map& map = GetBattleMap();
    // Moves the camera away first, so that the target checked below comes from the click.
    map.CentreOn(0.0f, 0.0f);
    EXPECT_TRUE(Click((first->rect.left + first->rect.right) / 2,
                      (first->rect.top + first->rect.bottom) / 2));
    EXPECT_NEAR(map.targetX, ship->x, 1.0f);
    EXPECT_NEAR(map.targetY, ship->y, 1.0f);
    ASSERT_NE(GUI_ShipInspector::Live(), nullptr);
    EXPECT_EQ(GUI_ShipInspector::Live()->GetShip(), ship);
    // Below the icons the click is the map's.
    EXPECT_FALSE(Click(30, 400));

    // Drawn over a battle frame without trouble; leaving for statistics closes it.
    RenderFrame(GetBattleGUI());
    GetBattleGUI().EnterStatisticsMode();
    EXPECT_EQ(GUI_FleetOverlay::Live(), nullptr);
}

TEST_F(BattleOverlaysTest, AFleetThatDoesNotFitScrollsFoldsAndKeepsItsPlace)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    // A short screen: room for a single icon.
    ScreenSize().height = 400;
    // The overlay takes its height from the screen when it is created. With its bottom 196 above
    // the screen's, it spans 90 to 204 here. The real height is put back right after, before an
    // assertion can leave the test early.
    GUI_FleetOverlay* overlay = GUI_FleetOverlay::Create(battle);
    ScreenSize().height = 768;
    ASSERT_NE(overlay, nullptr);
    const int count = static_cast<int>(overlay->icons.size());
    ASSERT_GE(count, 3);
    ASSERT_EQ(overlay->shownIcons.size(), 1u);
    EXPECT_TRUE(overlay->scrollable);
    // The last allowed first icon is the count less the icons that fit: with five icons and room
    // for one, that is index 4.
    EXPECT_EQ(overlay->largestFirst, count - 1);
    EXPECT_TRUE(overlay->scrollUp->visible);
    EXPECT_TRUE(overlay->scrollDown->visible);
    EXPECT_EQ(overlay->icons.front()->rect.left, overlay->rect.left + 12) << "beside the bar";
    EXPECT_FALSE(overlay->icons[1]->visible);

    // The arrows move by one and stop at the ends.
    GUI_FleetOverlay::OnScrollUp(0);
    // Already at the top, so the press changes nothing. The handlers are static and receive no
    // overlay, yet they move this one: Create has made it the live overlay.
    EXPECT_EQ(overlay->first, 0);
    GUI_FleetOverlay::OnScrollDown(0);
    EXPECT_EQ(overlay->first, 1);
    EXPECT_TRUE(overlay->icons[1]->visible);
    EXPECT_FALSE(overlay->icons[0]->visible);
    // Starts from 1 and presses more often than there are icons, so the end is certain to be
    // overrun and first has to stop at largestFirst.
    for (int i = 0; i < count + 2; ++i)
    {
        GUI_FleetOverlay::OnScrollDown(0);
    }
    EXPECT_EQ(overlay->first, overlay->largestFirst);

    // The thumb drags: to the top of the track shows the first icon again.
    const int thumbX = (overlay->thumb.left + overlay->thumb.right) / 2;
    const int thumbY = overlay->thumb.top + 1;
    // DragThumb has no parameters and works from the current mouse state, so the position and the
    // button must be set before the click and before each drag step.
    MoveMouse(thumbX, thumbY);
    PressLeft();
    EXPECT_TRUE(overlay->OnClick(static_cast<float>(thumbX), static_cast<float>(thumbY)));
    ASSERT_TRUE(overlay->draggingThumb);
    // Fifty pixels above the track is out of range on purpose: the scroll position must stop at 0,
    // not go negative.
    MoveMouse(thumbX, overlay->track.top - 50);
    overlay->DragThumb();
    EXPECT_EQ(overlay->first, 0);
    ReleaseLeft();
    // The drag ends in the next DragThumb call that finds the button up, not at the release
    // itself.
    overlay->DragThumb();
    EXPECT_FALSE(overlay->draggingThumb);

    // Folding hides the icons and arrows; unfolding brings them back where they were.
    GUI_FleetOverlay::OnScrollDown(0);
    // The list was scrolled to 1 just before, so that after unfolding a kept place can be told
    // from a reset to 0.
    GUI_FleetOverlay::OnCollapse(0);
    EXPECT_FALSE(overlay->expanded);
    for (GUI_FleetOverlayIcon* icon : overlay->icons)
    {
        EXPECT_FALSE(icon->visible);
    }
    EXPECT_FALSE(overlay->scrollUp->visible);
    EXPECT_TRUE(overlay->expandButton->visible);
    EXPECT_FALSE(overlay->collapseButton->visible);
    GUI_FleetOverlay::OnExpand(0);
    EXPECT_EQ(overlay->first, 1);
    EXPECT_TRUE(overlay->icons[1]->visible);
    EXPECT_TRUE(overlay->collapseButton->visible);
    EXPECT_TRUE(overlay->scrollDown->visible);
}

TEST_F(BattleOverlaysTest, AFleetOverlayWithoutIconsDrawsNothing)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    SIM_Fleet* fleet = battle.GetPlayerFleet();
    ASSERT_NE(fleet, nullptr);
    // A fleet with nothing to show, as a campaign fleet of decoys only would be.
    std::vector<SIM_Ship*> ships = std::move(fleet->ships);
    // The squadrons are owned by this vector, so they are moved aside, not destroyed. A moved-from
    // vector has no guaranteed contents, hence the clear calls. Both lists go back as soon as the
    // overlay exists, since the battle on screen still uses them.
    auto squadrons = std::move(fleet->squadrons);
    fleet->ships.clear();
    fleet->squadrons.clear();
    GUI_FleetOverlay* overlay = GUI_FleetOverlay::Create(battle);
    fleet->ships = std::move(ships);
    fleet->squadrons = std::move(squadrons);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->icons.empty());
    EXPECT_FALSE(overlay->scrollable);
    // Without icons the thumb has no height, and the Draw call below must cope with that.
    EXPECT_EQ(overlay->thumb.top, overlay->thumb.bottom);
    D3DEngine& engine = GetD3DEngine();
    engine.BeginScene();
    overlay->Draw();
    engine.EndScene();
}

TEST_F(BattleOverlaysTest, TheMinimapsSpeedLabelEndsBeforeEverySpeedBegins)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    GUI_MiniMap* minimap = GUI_MiniMap::Live();
    ASSERT_NE(minimap, nullptr);
    EXPECT_LE(minimap->labelSize, 16.0f);
    EXPECT_GE(minimap->labelSize, GUI_MiniMap::kSmallestLabelSize);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", minimap->labelSize);
    // Text starts five pixels inside the rectangle. The label is measured at its own size, which
    // may be below 16, and the speed at 16, so the font is switched between the two measurements.
    const float labelRight = static_cast<float>(minimap->speedRect.left + 5) +
                             static_cast<float>(text.GetTextWidth(minimap->label));
    text.SetFont("zekton16.dds", 16.0f);
    for (float speed : {0.2f, 1.0f, 2.4f, 4.0f})
    {
        minimap->SetSpeedText(speed);
        // The speed is right-aligned, so a longer text starts further left. In a rectangle from
        // 100 to 200, a label 40 wide ends at 145 and a speed 30 wide begins at 165, a gap of 20.
        // The check allows one pixel of slack.
        const float valueLeft = static_cast<float>(minimap->speedRect.right - 5) -
                                static_cast<float>(text.GetTextWidth(minimap->speedText));
        EXPECT_LE(labelRight + GUI_MiniMap::kLabelGap, valueLeft + 1.0f) << minimap->speedText;
    }
}
