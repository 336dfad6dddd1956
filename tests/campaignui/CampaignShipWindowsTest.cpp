/*
 * Exercises the campaign windows around a single ship, and the dialogs for a fleet's name and a
 * world's anomalies. Fixture tests put a fleet at the home world, open a window through its static
 * Open, act on its buttons or call its handlers directly, and then check Live together with the
 * campaign state. Live returning null is how a test sees that a window has closed. Placement,
 * height and health bar sums are tested on their own, without a campaign. The later tests draw a
 * frame and judge it by its pixels or by the texts a recorder caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "ButtonLabelFit.h"
#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignFleetNames.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignAnomalies.h"
#include "campaignui/GUI_CampaignDesignDetails.h"
#include "campaignui/GUI_CampaignDesignIcon.h"
#include "campaignui/GUI_CampaignHealthBar.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignModuleIcon.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "campaignui/GUI_CampaignShipRCMenu.h"
#include "campaignui/GUI_CampaignShipSummary.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_FleetRename.h"
#include "campaignui/GUI_ScrapShip.h"
#include "data/SIM_Anomaly.h"
#include "data/SIM_ShipDesign.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_RandomShipName.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// The fixture campaign on the headless screen, with its star map open.
class CampaignShipWindowsTest : public StarMapFixture
{
protected:
    // The base set-up comes first because the map is opened in the campaign it loads.
    void SetUp() override
    {
        StarMapFixture::SetUp();
        // A failed ASSERT inside the base SetUp only leaves that function, so without this check
        // OpenMap would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        OpenMap();
    }
    // The world where the tests place their fleets, looked up on each call and not stored.
    static SIM_CampaignEncounter* Home() { return World(1); }
};

// ---- right-click menu --------------------------------------------------------------------

struct MenuCase
{
    // Becomes the end of the test's name, so it must be unique within the list and hold only
    // letters, digits or underscores.
    const char* name;
    float mouseX;
    float mouseY;
    // The expected top left corner. The size is not part of a case, since the menu measures 150 by
    // 126 in each of them.
    int left;
    int top;
};

// PlaceFor is static and gets the screen size as arguments, so these cases need neither a campaign
// nor a window.
class ShipMenuPlacementTest : public ::testing::TestWithParam<MenuCase>
{
};

// Pins the menu's placement: 16 to the right of the pointer and centred on it vertically, then
// pushed back inside the screen.
TEST_P(ShipMenuPlacementTest, StaysOnTheScreen)
{
    const MenuCase& c = GetParam();
    const GUIRect r = GUI_CampaignShipRCMenu::PlaceFor(c.mouseX, c.mouseY, 1024, 768);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 126);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 1024);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, 768);
}

// With room to spare, 400 + 16 gives left 416 and 300 - 63 gives top 237. At x 1000 the menu would
// end at 1166, so left becomes 1024 - 150 = 874. At y 10 the top would be -53 and becomes 0; at y
// 760 it would be 697, ending at 823, and becomes 768 - 126 = 642.
INSTANTIATE_TEST_SUITE_P(Cases, ShipMenuPlacementTest,
                         ::testing::Values(MenuCase{"Middle", 400, 300, 416, 237},
                                           MenuCase{"RightEdge", 1000, 300, 874, 237},
                                           MenuCase{"TopEdge", 400, 10, 416, 0},
                                           MenuCase{"BottomEdge", 400, 760, 416, 642},
                                           MenuCase{"BottomRightCorner", 1023, 767, 874, 642}),
                         [](const ::testing::TestParamInfo<MenuCase>& info)
                         { return std::string(info.param.name); });

TEST_F(CampaignShipWindowsTest, TheMenuOfAnIconNamesItsShipAndOffersFourActions)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    fleet->ships.front()->SetName("Steadfast");
    GUI_CampaignShipIcon icon(fleet->ships.front());
    icon.SetRect(100, 100, 200, 200);
    // The pointer goes near the bottom right corner before the menu opens, so the two edge checks
    // below test the clamping and not just a menu with plenty of room.
    MoveMouse(1010, 760);
    GUI_CampaignShipRCMenu* menu = GUI_CampaignShipRCMenu::Open(&icon);
    ASSERT_EQ(GUI_RCMenuBase::Live(), menu);
    EXPECT_EQ(menu->title, "Steadfast");
    EXPECT_EQ(menu->Buttons().size(), 4u);
    EXPECT_LE(menu->rect.right, guitest::kScreenWidth);
    EXPECT_LE(menu->rect.bottom, guitest::kScreenHeight);
    // A second menu replaces the first.
    GUI_CampaignShipRCMenu* again = GUI_CampaignShipRCMenu::Open(&icon);
    EXPECT_EQ(GUI_RCMenuBase::Live(), again);
    // Closed while the icon it was opened for, a local of this test, still exists.
    GUI_RCMenuBase::CloseOpenMenu();
}

// The no-engines mark is for a ship without any engine: one engine is enough to travel.
TEST_F(CampaignShipWindowsTest, OnlyAShipWithoutEnginesIsMarkedSo)
{
    // One engine, then two.
    for (const char* design : {"ai_fed_interceptor", "ai_fed_line"})
    {
        // Names the design in a failure message, as both passes run the same checks.
        SCOPED_TRACE(design);
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), design, 1);
        GUI_CampaignShipIcon icon(fleet->ships.front());
        EXPECT_TRUE(icon.hasEngines);
        // The flag and the tooltip are checked separately: the icon must not carry the warning
        // line even when hasEngines is right.
        for (const std::string& line : icon.tooltip->lines)
        {
            EXPECT_NE(line, GetString("CAMPAIGN_ICON_NOENGINES"));
        }
    }
}

// ---- ship details ------------------------------------------------------------------------

struct HeightCase
{
    int modules;
    // The height expected on top of the second argument of HeightFor, which is 46 in each case.
    int extra;
};

class ShipDetailsHeightTest : public ::testing::TestWithParam<HeightCase>
{
};

// The height is a fixed part plus one step for each started row of five modules.
TEST_P(ShipDetailsHeightTest, GrowsARowPerFiveModules)
{
    const HeightCase& c = GetParam();
    EXPECT_EQ(GUI_CampaignShipDetails::HeightFor(c.modules, 46.0f), 46 + c.extra);
}

// No modules give 324, and each started row adds 44. One and five modules share a row (368), the
// sixth starts the second (324 + 88 = 412) and the eleventh the third (324 + 132 = 456).
INSTANTIATE_TEST_SUITE_P(Cases, ShipDetailsHeightTest,
                         ::testing::Values(HeightCase{0, 324}, HeightCase{1, 368},
                                           HeightCase{5, 368}, HeightCase{6, 412},
                                           HeightCase{10, 412}, HeightCase{11, 456}));

TEST_F(CampaignShipWindowsTest, DetailsOpenOnceAndCloseWhenTheirShipIsScrapped)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 2);
    SIM_CampaignShip* first = fleet->ships[0];
    // Both ships are fetched before anything is scrapped, because scrapping changes the fleet's
    // list and an index would then no longer name the same ship.
    SIM_CampaignShip* second = fleet->ships[1];
    GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(first);
    EXPECT_EQ(details->width, 2 * 16 + 230);
    EXPECT_EQ(details->title, first->name);
    // The returned pointer replaces the old one: there is a single live details window, and
    // opening it for another ship must leave that ship in it.
    details = GUI_CampaignShipDetails::Open(second);
    EXPECT_EQ(GUI_CampaignShipDetails::Live(), details);
    EXPECT_EQ(details->ship, second);

    // Scrapping another ship leaves the window open ...
    GUI_ScrapShip::Open(first)->Confirm();
    EXPECT_EQ(GUI_CampaignShipDetails::Live(), details);
    EXPECT_EQ(GUI_ScrapShip::Live(), nullptr);
    // ... scrapping its own ship closes it.
    GUI_ScrapShip::Open(second)->Confirm();
    EXPECT_EQ(GUI_CampaignShipDetails::Live(), nullptr);
}

// The module grid stands inside the window, below the ship's figures, wherever the window
// opens.
TEST_F(CampaignShipWindowsTest, TheModuleGridStandsInsideTheDetailsBelowTheFigures)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(fleet->ships.front());
    // The details window holds its panel as a more general type; the cast reaches the icons and
    // the summary, and the ASSERT stops the test if the panel is of another kind.
    auto* panel = dynamic_cast<GUI_CampaignDesignDetails*>(details->designPanel);
    ASSERT_NE(panel, nullptr);
    // With an empty grid the loop below would check nothing and the test would pass without proof.
    ASSERT_FALSE(panel->moduleIcons.empty());
    for (const GUI_CampaignModuleIcon* icon : panel->moduleIcons)
    {
        // Touching edges are accepted: the grid may start exactly where the summary ends.
        EXPECT_GE(icon->rect.top, panel->summary->rect.bottom);
        EXPECT_GE(icon->rect.left, details->rect.left);
        EXPECT_LE(icon->rect.right, details->rect.right);
        EXPECT_LE(icon->rect.bottom, details->rect.bottom);
    }
}

// ---- scrap dialog ------------------------------------------------------------------------

TEST_F(CampaignShipWindowsTest, TheScrapDialogShowsTheRefundAndCancelChangesNothing)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    SIM_CampaignShip* ship = fleet->ships.front();
    // Half integrity makes the shown percentage predictable: 0.5 must read as 50%.
    ship->integrity = 0.5f;
    GUI_ScrapShip* dialog = GUI_ScrapShip::Open(ship);
    EXPECT_TRUE(dialog->modal);
    EXPECT_EQ(dialog->width, 500);
    EXPECT_EQ(dialog->height, 200);
    // Compared with the ship's own sum and not with a fixed number, so a change to the refund rule
    // does not break this test, while a dialog that works out its own figure would.
    EXPECT_EQ(dialog->refund, ship->ScrapRefund());
    EXPECT_EQ(dialog->values[3], "50%");
    // Read before Cancel, so that a refund paid by mistake would show as a difference.
    const int cash = State().progress.cash;
    dialog->cancelButton->Activate();
    EXPECT_EQ(GUI_ScrapShip::Live(), nullptr);
    EXPECT_EQ(State().progress.cash, cash);
    EXPECT_EQ(fleet->ships.size(), 1u);
}

TEST_F(CampaignShipWindowsTest, ScrappingTheLastShipRemovesItsFleetIconFromTheWorld)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    // The id is kept because the fleet itself goes with its last ship; afterwards it can only be
    // looked up by number, and must not be found.
    const int fleetId = fleet->fleetId;
    GUI_Encounter* window = GUI_Encounter::WindowOf(Home());
    ASSERT_NE(window, nullptr);
    // The fleet was put into the world directly, so the icons are rebuilt by hand to have it among
    // them before they are counted. Without this the expected drop by one would start from a stale
    // count.
    window->RebuildFleetIcons();
    const std::size_t icons = window->fleetIcons.size();
    // Goes through the OK button and not through Confirm, so the button's wiring is tested as
    // well.
    GUI_ScrapShip::Open(fleet->ships.front())->okButton->Activate();
    EXPECT_EQ(GUI_ScrapShip::Live(), nullptr);
    EXPECT_EQ(State().progress.FindFleetById(fleetId), nullptr);
    EXPECT_EQ(window->fleetIcons.size(), icons - 1);
}

// ---- ship icon ---------------------------------------------------------------------------

TEST_F(CampaignShipWindowsTest, AnIconWithoutDelayShowsAtOnceAndOneWithADelayWaits)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    GUI_CampaignShipIcon now(fleet->ships.front());
    now.SetRect(0, 0, 100, 100);
    // With no delay the first frame already shows the icon, with its bar at full width and no
    // flash.
    EXPECT_TRUE(now.Advance(16.0f));
    EXPECT_EQ(now.FlashAlpha(), 0);
    EXPECT_FLOAT_EQ(now.BarWidth(), 76.0f);

    GUI_CampaignShipIcon later(fleet->ships.front());
    later.SetRect(0, 0, 100, 100);
    later.appearanceDelay = 300.0f;
    // A long frame counts 30 ms.
    EXPECT_FALSE(later.Advance(1000.0f));
    // The cap keeps one slow frame from skipping the whole appearance: 1000 ms passed in, 30 ms
    // counted.
    EXPECT_FLOAT_EQ(later.appearanceTime, 30.0f);
    // Nine frames of 30 ms on top of the first 30 bring the time to 300, exactly the delay.
    for (int i = 0; i < 9; ++i)
        later.Advance(30.0f);
    EXPECT_TRUE(later.Advance(25.0f)); // 325 ms: flashing, the bar growing
    EXPECT_EQ(later.FlashAlpha(), 255);
    // The bar grows over 200 ms once the delay has passed. At 325 ms, 25 of them are gone, so it
    // is 76 * 25 / 200 = 9.5 wide.
    EXPECT_FLOAT_EQ(later.BarWidth(), 76.0f * 25.0f / 200.0f);
    // Two more frames make 385 ms, 85 past the delay, by which time the flash must have faded out.
    later.Advance(30.0f);
    later.Advance(30.0f);
    EXPECT_EQ(later.FlashAlpha(), 0);
}

TEST_F(CampaignShipWindowsTest, APlainClickLeavesExactlyThatIconSelected)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 2);
    GUI_CampaignShipIcon a(fleet->ships[0]);
    GUI_CampaignShipIcon b(fleet->ships[1]);
    a.SetRect(100, 100, 200, 200);
    b.SetRect(300, 100, 400, 200);
    // The other icon starts out selected, so the click has to clear it and not merely select its
    // own.
    b.selected = true;
    MoveMouse(150, 150);
    EXPECT_TRUE(a.OnClick(150, 150));
    EXPECT_TRUE(a.selected);
    EXPECT_FALSE(b.selected);
    // A click outside an icon is not its business.
    EXPECT_FALSE(b.OnClick(150, 150));
    EXPECT_TRUE(a.selected);
    // Static, as the selection spans icons: one call must clear them all, whichever was clicked.
    GUI_CampaignShipIcon::ClearSelection();
    EXPECT_FALSE(a.selected);
    EXPECT_FALSE(b.selected);
}

// The bar is 100 wide, so a ratio of 0.25 keeps 25 and the cut falls at 10 + 25 = 35. Both parts
// share that edge, leaving no gap and no overlap.
TEST(CampaignHealthBarTest, SplitsAtTheRatio)
{
    GUI_CampaignHealthBar bar(0.25f);
    bar.SetRect(10, 20, 110, 27);
    bar.Split();
    EXPECT_EQ(bar.kept.left, 10);
    EXPECT_EQ(bar.kept.right, 35);
    EXPECT_EQ(bar.lost.left, 35);
    EXPECT_EQ(bar.lost.right, 110);
}

// ---- fleet renaming ----------------------------------------------------------------------

TEST_F(CampaignShipWindowsTest, RenamingNeedsANameAndTakesItFromThePool)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    fleet->displayName = "Old Guard";
    SIM_CampaignFleetNames& names = State().fleetNames;
    names.Load();
    // Guards the index below, which takes the second name of the pool.
    ASSERT_GT(names.Names().size(), 2u);
    // A copy, not a reference: the name is expected to leave the pool on OK, and the checks after
    // that still need its text.
    const std::string pooled = names.Names()[1];
    GUI_FleetRename* dialog = GUI_FleetRename::Open(fleet);
    EXPECT_EQ(dialog->textEdit->GetText(), "Old Guard");
    EXPECT_EQ(dialog->textEdit->maximumLength, 64u);
    EXPECT_EQ(dialog->width, 400);
    EXPECT_EQ(dialog->height, 140);
    // A second open replaces the first.
    dialog = GUI_FleetRename::Open(fleet);
    EXPECT_EQ(GUI_FleetRename::Live(), dialog);

    dialog->textEdit->SetText("");
    // A frame is drawn between changing the text and reading the button, so that the button's
    // state can follow the text.
    Render();
    EXPECT_FALSE(dialog->okButton->enabled);
    // Activating the disabled button must do nothing: the dialog stays open and the fleet keeps
    // its old name.
    dialog->okButton->Activate();
    EXPECT_EQ(GUI_FleetRename::Live(), dialog);
    EXPECT_EQ(fleet->displayName, "Old Guard");

    dialog->textEdit->SetText(pooled);
    Render();
    EXPECT_TRUE(dialog->okButton->enabled);
    dialog->okButton->Activate();
    EXPECT_EQ(GUI_FleetRename::Live(), nullptr);
    EXPECT_EQ(fleet->displayName, pooled);
    // A name in use must leave the pool, or a second fleet could be offered the same one.
    for (const std::string& name : names.Names())
        EXPECT_NE(name, pooled);
    // Empties the pool this test loaded, so the names do not stay behind in the campaign state.
    State().fleetNames.Clear();
}

TEST_F(CampaignShipWindowsTest, TheRandomButtonOffersPoolNamesAndCancelKeepsTheOldOne)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    fleet->displayName = "Old Guard";
    State().fleetNames.Load();
    GUI_FleetRename* dialog = GUI_FleetRename::Open(fleet);
    dialog->randomButton->Activate();
    // Copied out now, because the dialog and its text field are gone after Cancel.
    const std::string offered = dialog->textEdit->GetText();
    EXPECT_NE(offered, "Old Guard");
    EXPECT_FALSE(offered.empty());
    // Random only fills the text field. The dialog stays open and the fleet is untouched until OK.
    EXPECT_EQ(GUI_FleetRename::Live(), dialog);
    dialog->cancelButton->Activate();
    EXPECT_EQ(GUI_FleetRename::Live(), nullptr);
    EXPECT_EQ(fleet->displayName, "Old Guard");
    State().fleetNames.Clear();
}

TEST_F(CampaignShipWindowsTest, ANameLongerThanSixtyFourCharactersIsCut)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    fleet->displayName = "";
    GUI_FleetRename* dialog = GUI_FleetRename::Open(fleet);
    // Typed one character at a time, as the limit has to hold for typing: of 80 characters the
    // first 64 stay and the last 16 are dropped.
    for (int i = 0; i < 80; ++i)
        dialog->textEdit->InsertChar('a');
    EXPECT_EQ(dialog->textEdit->GetText().size(), 64u);
    dialog->okButton->Activate();
    EXPECT_EQ(fleet->displayName, std::string(64, 'a'));
}

// ---- anomalies dialog --------------------------------------------------------------------

TEST_F(CampaignShipWindowsTest, TheAnomaliesDialogListsEveryAnomalyOnce)
{
    SIM_CampaignEncounter* world = Home();
    world->AddAnomaly(SIM_Anomaly("FIGHTERS_INOPERABLE", 0.0f, false));
    world->AddAnomaly(SIM_Anomaly("CRUISERS_INOPERABLE", 0.0f, false));
    // An oversized name among ordinary ones: it must count as one entry, leave the dialog's size
    // as it is and get through the Render below.
    world->AddAnomaly(SIM_Anomaly(std::string(300, 'X'), 0.0f, false));
    GUI_CampaignAnomalies* dialog = GUI_CampaignAnomalies::Open(world);
    ASSERT_EQ(dialog->descriptions.size(), 3u);
    EXPECT_EQ(dialog->descriptions[0], world->anomalies[0]->GetDescription());
    EXPECT_EQ(dialog->width, 500);
    EXPECT_EQ(dialog->height, 135);
    EXPECT_EQ(dialog->rect.left, guitest::kScreenWidth / 2 - 250);
    // Integer division: half of 135 counts as 67, the same rounding the placement test expects.
    EXPECT_EQ(dialog->rect.top, guitest::kScreenHeight / 2 - 135 / 2);
    EXPECT_TRUE(dialog->modal);
    Render();
    GUI_CampaignAnomalies* again = GUI_CampaignAnomalies::Open(world);
    EXPECT_EQ(GUI_CampaignAnomalies::Live(), again);
    // Live shows one dialog only, so the window manager's list is walked to prove that the first
    // one did not stay open behind the second.
    int open = 0;
    for (GUI_WindowBase* window : GetWindowManager().Windows())
    {
        if (dynamic_cast<GUI_CampaignAnomalies*>(window) != nullptr)
            ++open;
    }
    EXPECT_EQ(open, 1);
}

// Three anomalies give a box of 500 by 135. On 1280 by 1024 it starts at 640 - 250 = 390 and 512 -
// 67 = 445, and ends at 890 and 580.
TEST(CampaignAnomaliesPlaceTest, CentresOnTheScreen)
{
    const GUIRect r = GUI_CampaignAnomalies::PlaceFor(3, 1280, 1024);
    EXPECT_EQ(r.left, 390);
    EXPECT_EQ(r.top, 512 - 67);
    EXPECT_EQ(r.right, 890);
    EXPECT_EQ(r.bottom, 512 - 67 + 135);
}
} // namespace

namespace
{
TEST_F(CampaignShipWindowsTest, RenamingAShipNamesItAndItsOpenDetails)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    SIM_CampaignShip* ship = fleet->ships.front();
    ship->SetName("Old Name");
    // Opened before the renaming, so the title check below shows that an open window follows the
    // new name.
    GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(ship);
    details->renameButton->Activate();
    GUI_RandomShipName* naming = GUI_RandomShipName::Live();
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->textField->GetText(), "Old Name");
    naming->textField->SetText("New Dawn");
    naming->ApplyName();
    EXPECT_EQ(ship->name, "New Dawn");
    EXPECT_EQ(details->title, "New Dawn");
    // A ship scrapped while its naming dialog is open is not renamed afterwards.
    GUI_ScrapShip::Open(ship)->Confirm();
    naming->textField->SetText("Ghost");
    // Nothing is read back from the ship after its scrapping; this step passes when ApplyName
    // returns without touching it.
    naming->ApplyName();
    // The same naming dialog has served for two calls of ApplyName, so it is closed here
    // explicitly.
    CloseRandomShipName();
}
} // namespace

namespace
{
// Has the details, the scrap dialog and the right-click menu open together and calls the hook
// directly, without playing a turn.
TEST_F(CampaignShipWindowsTest, ANewTurnClosesTheShipWindows)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    GUI_CampaignShipIcon icon(fleet->ships.front());
    icon.SetRect(100, 100, 200, 200);
    GUI_CampaignShipDetails::Open(fleet->ships.front());
    GUI_ScrapShip::Open(fleet->ships.front());
    GUI_CampaignShipRCMenu::Open(&icon);
    GUI_CampaignScreensHook hook;
    hook.CloseTurnWindows();
    EXPECT_EQ(GUI_CampaignShipDetails::Live(), nullptr);
    EXPECT_EQ(GUI_ScrapShip::Live(), nullptr);
    EXPECT_EQ(GUI_RCMenuBase::Live(), nullptr);
}
} // namespace

namespace
{
// A bare container that lays icons out and draws their queue, as the fleet windows do.
class IconHost : public GUI_Dialog
{
public:
    IconHost() : GUI_Dialog(false) {}
    // The queue is drawn last, since the icons have to go through their own drawing before there
    // is anything in it.
    void Draw() override
    {
        GUI_Dialog::Draw();
        DrawChildWindows();
        GUI_CampaignShipIcon::DrawQueued();
    }
};

TEST_F(CampaignShipWindowsTest, AnIconDrawsItsHullAsAWhiteSilhouetteOverItsHealth)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    // Puts the split at the middle of the bar, so the two probes below fall on different sides of
    // it.
    fleet->ships.front()->integrity = 0.5f;
    IconHost* host = GetWindowManager().Open<IconHost>();
    host->SetRect(40, 60, 400, 300);
    auto* icon = host->MakeChildWindow<GUI_CampaignShipIcon>(fleet->ships.front());
    // Screen coordinates, not relative to the host: the icon spans x 100 to 220, so its middle is
    // 160, and the probes at 120 and 200 lie 40 to either side.
    icon->SetRect(100, 120, 220, 240);
    Render();
    // The hull's middle is pure white: colour from the vertex only.
    EXPECT_EQ(Pixel(160, 170) & 0x00FFFFFFu, 0x00FFFFFFu);
    // The bar under it: kept (green) on the left half, lost (red) on the right.
    const uint32_t kept = Pixel(120, 235);
    const uint32_t lost = Pixel(200, 235);
    // Green is the byte at bit 8 and red the one at bit 16. Only which is stronger is compared, so
    // shading or blending does not upset the check.
    EXPECT_GT((kept >> 8) & 0xFF, (kept >> 16) & 0xFF);
    EXPECT_GT((lost >> 16) & 0xFF, (lost >> 8) & 0xFF);
}

// The texts drawn in a smaller hand inside a rectangle during one frame, joined by blanks,
// with the widest line.
struct LabelSeen
{
    std::string joined;
    // In pixels, measured with the font and size each text was drawn in; 0 when nothing was
    // caught.
    int widest = 0;
};
// Runs the draw callback with a recorder attached, then keeps the texts smaller than 16 that start
// inside the rectangle; its right and bottom edges are outside.
LabelSeen RecordLabel(const std::function<void()>& draw, const GUIRect& inside)
{
    LibTextRecorder recorder;
    LibTextRenderer& text = GetTextRenderer();
    text.SetRecorder(&recorder);
    draw();
    // Detached before the recorder, a local, goes out of scope; otherwise the shared renderer
    // would keep pointing at it.
    text.SetRecorder(nullptr);
    LabelSeen seen;
    for (const auto& chunk : recorder.chunks)
    {
        if (chunk->size >= 16.0f || chunk->x < static_cast<float>(inside.left) ||
            chunk->x >= static_cast<float>(inside.right) ||
            chunk->y < static_cast<float>(inside.top) ||
            chunk->y >= static_cast<float>(inside.bottom))
            continue;
        seen.joined += (seen.joined.empty() ? "" : " ") + chunk->text;
        // Widths depend on the current font, so the text's own font is set before measuring.
        text.SetFont(chunk->fontName, chunk->size);
        seen.widest = std::max(seen.widest, text.GetTextWidth(chunk->text));
    }
    // The measuring changed the shared renderer's font, so a fixed one is set again for whatever
    // draws next.
    text.SetFont("zekton16.dds", 16.0f);
    return seen;
}

// Drops trailing blanks only. Used on both sides of a comparison, so a blank left at the end of a
// name or a wrapped line does not count as a difference.
std::string Trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A ship icon of the fleet windows names its design by its shown name, whole, inside the
// 64-pixel icon, a captured (not the player's) design too.
TEST_F(CampaignShipWindowsTest, AnIconNamesItsDesignWholeInsideIt)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    SIM_CampaignShip* ship = fleet->ships.front();
    // The case is about a design that is not the player's, so the test stops if the data ever
    // changes that.
    ASSERT_FALSE(ship->design->playerDesign);
    IconHost* host = GetWindowManager().Open<IconHost>();
    host->SetRect(40, 60, 400, 300);
    auto* icon = host->MakeChildWindow<GUI_CampaignShipIcon>(ship);
    icon->SetRect(100, 120, 164, 198);
    EXPECT_EQ(icon->DesignLabel(), ship->design->guiname);
    const LabelSeen seen = RecordLabel([&] { Render(); }, icon->rect);
    EXPECT_EQ(Trimmed(seen.joined), Trimmed(ship->design->guiname));
    // The name from GetDesignName must not stand in front of other text in the label, which shows
    // guiname instead.
    EXPECT_EQ(seen.joined.find(ship->GetDesignName() + " "), std::string::npos);
    // The icon is 64 wide, so the widest line may take 60, which leaves 4 pixels free.
    EXPECT_LE(seen.widest, icon->width - 4);
}

// The shipyard's design icons name their designs whole too.
TEST_F(CampaignShipWindowsTest, AShipyardIconNamesItsDesignWholeInsideIt)
{
    SIM_ShipDesign* design = SIM_ShipDesign::GetDesign("ai_fed_line");
    ASSERT_NE(design, nullptr);
    GUI_CampaignDesignIcon icon(State(), design, true);
    icon.SetRect(100, 120, 164, 197);
    EXPECT_EQ(icon.caption, design->guiname);
    // This icon belongs to no window, so a rendered frame would not include it; its caption is
    // drawn directly.
    const LabelSeen seen = RecordLabel([&] { icon.DrawCaption(); }, icon.rect);
    EXPECT_EQ(Trimmed(seen.joined), Trimmed(design->guiname));
    EXPECT_LE(seen.widest, icon.width - 4);
}
} // namespace

namespace
{
// Opens the menu and three windows side by side, so that one sweep over the open windows covers
// all their buttons; a failure lists the labels that do not fit.
TEST_F(CampaignShipWindowsTest, EveryButtonLabelFitsItsButton)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    GUI_CampaignShipIcon icon(fleet->ships.front());
    icon.SetRect(100, 100, 200, 200);
    GUI_CampaignShipRCMenu::Open(&icon);
    GUI_CampaignShipDetails::Open(fleet->ships.front());
    GUI_FleetRename::Open(fleet);
    GUI_ScrapShip::Open(fleet->ships.front());
    const auto overflowing = guitest::OverflowingWindowLabels();
    EXPECT_TRUE(overflowing.empty()) << guitest::Describe(overflowing);
}
} // namespace
