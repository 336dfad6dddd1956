/*
 * Drives the shipyard dialog and the pieces around it: design picker, build button, squadron
 * slider, cost summary, design details, facility panels and encounter icons. A typical test opens
 * a yard on a fresh empty fleet, selects a design, changes cash, crew, pilots or spent capacity
 * and reads buildState, the button and its tooltip. A value written straight into the model is
 * brought to the dialog by RefreshBuildState, while clicks, slider drags and scrapping have to
 * carry their effect there themselves. Designs and facility types are looked up by name and
 * outlive a test, so one that alters them puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "campaignui/GUI_CampaignDesignDetails.h"
#include "campaignui/GUI_CampaignDesignIcon.h"
#include "campaignui/GUI_CampaignDesignPicker.h"
#include "campaignui/GUI_CampaignFacility.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignFleetManagerStrip.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignModuleIcon.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignShipSummary.h"
#include "campaignui/GUI_ConstructionLimit.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterIcon.h"
#include "campaignui/GUI_FacilityPlacement.h"
#include "campaignui/GUI_FacilityPlacementGroup.h"
#include "campaignui/GUI_ScrapShip.h"
#include "campaignui/GUI_Shipyard.h"
#include "campaignui/GUI_ShipyardQuantity.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"
#include "platform/Clock.h"
#include "platform/GfxDevice.h"

namespace
{
using Yard = SIM_CampaignShipyard;

// The fixture campaign on an open star map; world 1 (Hearth) is the home world with a
// "shipyarda", a factory and an academy.
class ShipyardTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it is asked for here
        // before a map is opened on a half-made fixture.
        if (HasFatalFailure())
            return;
        OpenMap();
        home_ = World(1);
        ASSERT_NE(home_, nullptr);
        // Full loyalty gives the yard its whole construction limit.
        home_->loyalty.value = 1.0f;
        yard_ = home_->FindFacilityByClass(FACILITY_SHIPYARD);
        ASSERT_NE(yard_, nullptr);
        fighter_ = SIM_ShipDesign::GetDesign("ai_fed_interceptor");
        frigate_ = SIM_ShipDesign::GetDesign("ai_fed_line");
        ASSERT_NE(fighter_, nullptr);
        ASSERT_NE(frigate_, nullptr);
        SIM_CampaignProgress& progress = State().progress;
        // Enough for the builds below, so that a test can block one by lowering a single value.
        progress.cash = 200000;
        progress.crew = 500;
        progress.pilots = 40;
    }
    void TearDown() override
    {
        // Closing the yard also removes a fleet that got no ship, so it happens while the campaign
        // is still there.
        GUI_Shipyard::CloseLive();
        StarMapFixture::TearDown();
    }
    int FleetCount() const { return static_cast<int>(State().progress.fleets.size()); }
    // The open picker's first icon of a design the yard may build, a fighter's or not.
    static GUI_CampaignDesignIcon* FirstDesignIcon(bool fighter)
    {
        const GUI_CampaignDesignPicker* picker = GUI_CampaignDesignPicker::Live();
        if (picker == nullptr)
            return nullptr;
        // The design is read last, after entries for a new design have been ruled out. A picker
        // that is not open, or one without a fitting entry, gives null.
        for (GUI_CampaignDesignIcon* listed : picker->icons)
            if (!listed->newDesign && listed->classAllowed &&
                Yard::IsFighter(*listed->design) == fighter)
                return listed;
        return nullptr;
    }
    // emplace destroys the panel of an earlier call, so a reference from that call is dead after
    // the next one.
    GUI_CampaignFacility& ShipyardPanel()
    {
        panel_.emplace(yard_);
        return *panel_;
    }

    // Kept in the fixture so that the panel lives on after a statement such as
    // ShipyardPanel().OnUse().
    std::optional<GUI_CampaignFacility> panel_;
    SIM_CampaignEncounter* home_ = nullptr;
    SIM_CampaignFacility* yard_ = nullptr;
    SIM_ShipDesign* fighter_ = nullptr;
    SIM_ShipDesign* frigate_ = nullptr;
};

TEST_F(ShipyardTest, FacilityButtonMakesAnEmptyFleetAndClosingUnusedRemovesIt)
{
    // The fleet stands in two lists, the campaign's and the world's. Both have to grow by one when
    // the yard opens and shrink again when it closes.
    const int before = FleetCount();
    const std::size_t atHome = home_->fleets.size();
    GUI_CampaignFacility& panel = ShipyardPanel();
    ASSERT_NE(panel.useButton, nullptr);
    EXPECT_TRUE(panel.useButton->enabled);
    panel.OnUse();
    GUI_Shipyard* shipyard = GUI_Shipyard::Live();
    ASSERT_NE(shipyard, nullptr);
    ASSERT_NE(shipyard->fleet, nullptr);
    EXPECT_TRUE(shipyard->fleet->ships.empty());
    EXPECT_EQ(shipyard->fleet->location, home_);
    EXPECT_FALSE(shipyard->fleet->displayName.empty());
    EXPECT_EQ(FleetCount(), before + 1);
    EXPECT_EQ(home_->fleets.size(), atHome + 1);

    // The same button again closes the open shipyard and makes no fleet.
    panel.OnUse();
    EXPECT_EQ(GUI_Shipyard::Live(), nullptr);
    EXPECT_EQ(FleetCount(), before);
    EXPECT_EQ(home_->fleets.size(), atHome);
}

TEST_F(ShipyardTest, AFleetWithABuiltShipStaysWhenTheShipyardCloses)
{
    const int before = FleetCount();
    ShipyardPanel().OnUse();
    GUI_Shipyard* shipyard = GUI_Shipyard::Live();
    ASSERT_NE(shipyard, nullptr);
    // The dialog goes away below, so the fleet is kept here as a plain pointer for the search at
    // the end.
    SIM_CampaignFleet* fleet = shipyard->fleet.Get();
    shipyard->SelectDesign(frigate_);
    ASSERT_TRUE(shipyard->buildButton->enabled);
    const int cash = State().progress.cash;
    shipyard->OnBuild();
    ASSERT_EQ(fleet->ships.size(), 1u);
    // The price is cut to whole credits when it is paid.
    EXPECT_EQ(State().progress.cash, cash - static_cast<int>(frigate_->cost));
    GUI_Shipyard::CloseLive();
    EXPECT_EQ(FleetCount(), before + 1);
    EXPECT_NE(std::find(home_->fleets.begin(), home_->fleets.end(), fleet), home_->fleets.end());
}

// The fleet manager open beside the shipyard lists the new fleet as soon as its first ship
// is built.
TEST_F(ShipyardTest, AnOpenFleetManagerShowsTheFleetOfANewShip)
{
    GUI_CampaignFleetManager::Toggle(State());
    GUI_CampaignFleetManager* manager = GUI_CampaignFleetManager::Live();
    ASSERT_NE(manager, nullptr);
    const std::size_t rows = manager->strips.size();
    ShipyardPanel().OnUse();
    GUI_Shipyard* shipyard = GUI_Shipyard::Live();
    ASSERT_NE(shipyard, nullptr);
    shipyard->SelectDesign(frigate_);
    // The hook carries changes of the model to the open screens. It is installed just for the
    // build, so the new row must come from the build itself, and it is removed before the asserts
    // so that a failing one cannot leave it in place.
    GUI_CampaignScreensHook::Install();
    shipyard->OnBuild();
    GUI_CampaignScreensHook::Uninstall();
    ASSERT_EQ(manager->strips.size(), rows + 1);
    // The new fleet's row is the last one.
    EXPECT_EQ(static_cast<GUI_CampaignFleetManagerStrip*>(manager->strips.back())->fleet,
              shipyard->fleet);
    GUI_Shipyard::CloseLive();
    GUI_CampaignFleetManager::Toggle(State());
}

TEST_F(ShipyardTest, AFleetDeletedElsewhereClosesItsShipyard)
{
    SIM_CampaignFleet* fleet = GUI_Shipyard::CreateFleetAt(home_);
    GUI_Shipyard::Open(home_, fleet);
    ASSERT_NE(GUI_Shipyard::Live(), nullptr);
    GUI_CampaignScreensHook::Install();
    // The fleet was made without ships, so this does delete it, and the hook has to close the yard
    // that was open on it.
    fleet->DeleteIfEmpty();
    GUI_CampaignScreensHook::Uninstall();
    EXPECT_EQ(GUI_Shipyard::Live(), nullptr);
}

TEST_F(ShipyardTest, FighterSquadronOfSixPaysSixTimes)
{
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    shipyard->SelectDesign(fighter_);
    ASSERT_TRUE(shipyard->quantity->visible);
    // A squadron of n begins at (n - 1) / 15, so six begins at 5 / 15. The extra 0.01 keeps float
    // error from dropping the value back to five.
    shipyard->quantity->SetValue(5.0f / 15.0f + 0.01f);
    ASSERT_EQ(shipyard->quantity->count, 6);
    EXPECT_EQ(GetSquadronSize(), 6);
    // Asks again whether the build is possible, now for the price and pilots of six.
    shipyard->RefreshBuildState();
    ASSERT_TRUE(shipyard->buildButton->enabled);
    SIM_CampaignProgress& progress = State().progress;
    const int cash = progress.cash;
    const int crew = progress.crew;
    const int pilots = progress.pilots;
    const int built = progress.stats->GetInt("ships_built");
    shipyard->Build();
    // A squadron is one ship entry with a quantity, not six entries.
    ASSERT_EQ(shipyard->fleet->ships.size(), 1u);
    EXPECT_EQ(shipyard->fleet->ships[0]->quantity, 6);
    EXPECT_EQ(progress.cash, cash - static_cast<int>(fighter_->cost * 6.0f));
    // Fighters take pilots and no crew: 40 pilots become 34 and the crew stays as it was.
    EXPECT_EQ(progress.crew, crew);
    EXPECT_EQ(progress.pilots, pilots - 6);
    EXPECT_EQ(progress.stats->GetInt("ships_built"), built + 6);

    // A frigate selected: one ship, whatever the slider says.
    shipyard->SelectDesign(frigate_);
    EXPECT_FALSE(shipyard->quantity->visible);
    EXPECT_EQ(GetSquadronSize(), 1);
}

// After a build that spends the cash the cost row blinks, red and then white, and shows its
// price in every frame: a blink that lasts several slow frames never leaves the row blank.
TEST_F(ShipyardTest, TheCostRowStaysReadableWhileItBlinksAfterABuild)
{
    // Pays for one frigate and leaves half the price of another, so right after the build the next
    // one is refused for cash and the row blinks.
    State().progress.cash = static_cast<int>(frigate_->cost * 1.5f);
    // With a set clock each frame lasts exactly 100 ms, however long the drawing takes.
    platform::SetFakeTime(1000.0);
    struct RealTime
    {
        // The destructor gives the real clock back on an early return from a failed ASSERT too.
        ~RealTime() { platform::ClearFakeTime(); }
    } realTime;
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    shipyard->SelectDesign(frigate_);
    ASSERT_TRUE(shipyard->buildButton->enabled);
    shipyard->Build();
    ASSERT_EQ(shipyard->buildState, Yard::BUILD_NO_CASH);
    const GUI_CampaignShipSummary& summary = *shipyard->details->summary;
    // Keeps the mouse away from the row whose pixels are read below.
    MoveMouse(2, 2);
    platform::GfxDevice& device = *GetD3DEngine().Device();
    int red = 0;
    int white = 0;
    // The blink flips every 200 ms, which is two of these frames, so the 36 frames that are read
    // leave plenty of room for both colours.
    for (int frame = 1; frame <= 40; ++frame)
    {
        platform::SetFakeTime(1000.0 + 100.0 * frame);
        Render();
        if (frame <= 4)
            continue; // the dialog's opening
        const GUIRect row = summary.rows[GUI_CampaignShipSummary::ROW_COST];
        std::vector<uint8_t> rgba;
        ASSERT_EQ(device.ReadPixels(nullptr, {row.left, row.top, row.right, row.bottom}, rgba),
                  platform::GfxResult::Ok);
        // The letters: red ones while the blink is on, white ones while it is off.
        bool lettered = false;
        // Four bytes make a pixel, red first. The bound i + 3 stops at the last whole pixel, and
        // the loop ends at the first pixel in the letters' colour.
        for (std::size_t i = 0; i + 3 < rgba.size() && !lettered; i += 4)
        {
            const int r = rgba[i];
            const int g = rgba[i + 1];
            // blinkOn is read after Render, so it tells how this frame was drawn. Red letters need
            // strong red and weak green, as in (200, 40); white ones need both strong, as in (230,
            // 230).
            lettered = summary.blinkOn ? (r > 150 && g < 80) : (r > 200 && g > 200);
        }
        EXPECT_TRUE(lettered) << "frame " << frame << ", blink "
                              << (summary.blinkOn ? "on" : "off");
        ++(summary.blinkOn ? red : white);
    }
    // A row that never changed colour would pass every frame above, so both colours must have been
    // seen.
    EXPECT_GT(red, 0);
    EXPECT_GT(white, 0);
}

// The button's tooltip follows the first failing test; a construction shortfall alone keeps it.
TEST_F(ShipyardTest, BuildButtonTooltipsInTheirOrder)
{
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    shipyard->SelectDesign(frigate_);
    SIM_CampaignProgress& progress = State().progress;
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_OK);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP"));

    // Cash and crew both fail here. Cash is tested first, so its text shows.
    progress.cash = 0;
    progress.crew = 0;
    shipyard->RefreshBuildState();
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_NO_CASH);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP_COST"));
    EXPECT_FALSE(shipyard->buildButton->enabled);

    // With the cash back, the crew is the first test to fail.
    progress.cash = 200000;
    shipyard->RefreshBuildState();
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_NO_CREW);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP_CREW"));

    progress.crew = 500;
    // The frigate also needs a pilot, so with the crew restored the pilots are what is missing.
    progress.pilots = 0;
    shipyard->RefreshBuildState();
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_NO_PILOTS);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP_PILOTS"));

    // Pilots back, capacity gone: still disabled, the pilots text stays.
    progress.pilots = 40;
    // Far more than the yard's limit, so no capacity is left. A construction shortfall has no
    // build state of its own: buildState still holds the value from the refresh before.
    yard_->attributes.Set("construction_spent", 1.0e9f);
    shipyard->RefreshBuildState();
    EXPECT_FALSE(shipyard->buildButton->enabled);
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_NO_PILOTS);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP_PILOTS"));
    // With nothing failing any more, state, button and tooltip all return to normal.
    yard_->attributes.Set("construction_spent", 0.0f);
    shipyard->RefreshBuildState();
    EXPECT_TRUE(shipyard->buildButton->enabled);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP"));
}

// A ship scrapped while the shipyard is open pays for a design the yard refused a moment
// ago: its build button and its icon say so at once, without another click in the yard.
TEST_F(ShipyardTest, AScrapRefundThatPaysForTheChosenDesignOpensItsBuildAtOnce)
{
    // A fleet of one ship made outside the yard; that ship is the one to be scrapped.
    SIM_CampaignShip* scrapped = CampaignTestWorld::FleetWith(home_, "ai_fed_line", 1)->ships[0];
    // Read now, because the ship is gone once it is scrapped.
    const int refund = scrapped->ScrapRefund();
    ASSERT_GT(refund, 0);
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    GUI_CampaignDesignIcon* icon = FirstDesignIcon(false);
    ASSERT_NE(icon, nullptr);
    shipyard->SelectDesign(icon->design);
    // Short of the design's price by less than the refund, as the yard last showed it.
    SIM_CampaignProgress& progress = State().progress;
    // The cost is a float and cash is whole, so the price is rounded up: a design of 1200.5 needs
    // 1201. The refund then brings the cash from price - refund to exactly price.
    const int price = static_cast<int>(std::ceil(icon->design->cost));
    progress.cash = price - refund;
    // The button and the picker's icons are refreshed separately, and both must stand at refused
    // before the scrap for the change to mean anything.
    shipyard->RefreshBuildState();
    GUI_CampaignDesignPicker::RefreshAllBuildability();
    ASSERT_FALSE(shipyard->buildButton->enabled);
    ASSERT_EQ(shipyard->buildState, Yard::BUILD_NO_CASH);
    ASSERT_TRUE(icon->refused);
    ASSERT_EQ(icon->reason, Yard::REFUSAL_CASH);

    // Activating the button confirms the scrap and closes the dialog. From here on the test calls
    // no refresh, so what it reads was updated by the scrap itself.
    GUI_ScrapShip::Open(scrapped)->okButton->Activate();
    ASSERT_EQ(GUI_ScrapShip::Live(), nullptr);
    ASSERT_EQ(progress.cash, price);
    EXPECT_TRUE(shipyard->buildButton->enabled);
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_OK);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP"));
    EXPECT_FALSE(icon->refused) << "no brown frame any more";
    EXPECT_EQ(icon->reason, Yard::REFUSAL_NONE);
    // The first line belongs to the design; the second tells whether it can be built.
    ASSERT_EQ(icon->tooltip->lines.size(), 2u);
    EXPECT_EQ(icon->tooltip->lines[1], GetString("SHIPYARD_BUILDABLE_TOOLTIP"));
}

// A fighter squadron in the yard with cash for nine: the fighter's icon refuses the sixteen
// the slider stands at, as the build button does, and follows the slider's knob at once both
// ways, frame and tooltip.
TEST_F(ShipyardTest, AFighterIconFollowsTheSquadronTheSliderSets)
{
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    GUI_CampaignDesignIcon* icon = FirstDesignIcon(true);
    ASSERT_NE(icon, nullptr);
    SIM_CampaignProgress& progress = State().progress;
    // Cash for nine, with 1 added to cover the fraction that the cast drops. At a cost of 30.5
    // nine come to 274.5, the cash is 275, and ten would need 305.
    progress.cash = static_cast<int>(icon->design->cost * 9.0f) + 1;
    // The player picks the fighter: the slider stands at a full squadron.
    ASSERT_TRUE(icon->OnClick(icon->GetCentreX(), icon->GetCentreY()));
    ASSERT_TRUE(shipyard->quantity->visible) << "the fighter is chosen";
    ASSERT_EQ(shipyard->quantity->count, 16);
    ASSERT_FALSE(shipyard->buildButton->enabled);
    ASSERT_EQ(shipyard->buildState, Yard::BUILD_NO_CASH);
    // Frame, reason and tooltip have to change together, so they are checked as one.
    const auto expectIcon = [&](bool refused, int reason, const char* key)
    {
        EXPECT_EQ(icon->refused, refused);
        EXPECT_EQ(icon->reason, reason);
        ASSERT_EQ(icon->tooltip->lines.size(), 2u);
        EXPECT_EQ(icon->tooltip->lines[1], GetString(key));
    };
    {
        SCOPED_TRACE("sixteen chosen");
        expectIcon(true, Yard::REFUSAL_CASH, "SHIPYARD_NOCASH_TOOLTIP");
    }

    // The knob dragged as a hand does: grabbed, moved, let go; the frame follows the drag.
    GUI_ShipyardQuantity& selector = *shipyard->quantity;
    GUI_OptionsSlider& slider = *selector.slider;
    // Drawn before dragTo measures the track, and again after each step of the drag, because the
    // selector takes up the slider's movement when it draws.
    selector.Draw();
    const auto dragTo = [&](int count)
    {
        const GUIRect track = slider.TrackRect();
        const int y = (track.top + track.bottom) / 2;
        const float span = static_cast<float>(track.right - track.left);
        // The knob's place in pixels follows from the slider's value: on a track of 150 px a value
        // of 1 puts it 150 px right of the left end.
        const int knob = track.left + static_cast<int>(span * slider.value);
        MoveMouse(knob, y);
        PressLeft();
        ASSERT_TRUE(slider.OnClick(static_cast<float>(knob), static_cast<float>(y)));
        // A squadron of n lies at values from (n - 1) / 15 up to n / 15.
        const float value = (static_cast<float>(count) - 0.5f) / 15.0f;
        // Aims at the middle of the count's range. Nine lies at 8.5 / 15, pixel 85 of a 150 px
        // track, 5 px from either bound, so cutting to whole pixels cannot change the count.
        MoveMouse(track.left + static_cast<int>(span * value), y);
        // Draws with the button still down, so the new value is taken up during the drag; the draw
        // after the release ends it.
        selector.Draw();
        ReleaseLeft();
        selector.Draw();
        ASSERT_EQ(selector.count, count);
    };
    dragTo(9);
    {
        SCOPED_TRACE("nine, which the cash pays");
        expectIcon(false, Yard::REFUSAL_NONE, "SHIPYARD_BUILDABLE_TOOLTIP");
        EXPECT_TRUE(shipyard->buildButton->enabled);
    }
    // One fighter more than the cash pays for: the icon has to turn back to refused without a
    // click on it.
    dragTo(10);
    {
        SCOPED_TRACE("ten, past the cash");
        expectIcon(true, Yard::REFUSAL_CASH, "SHIPYARD_NOCASH_TOOLTIP");
        EXPECT_FALSE(shipyard->buildButton->enabled);
    }
}

TEST_F(ShipyardTest, WrongClassAtASmallYardAndTheIconShowsTheLastReason)
{
    SIM_CampaignFacilityType* hangars = SIM_CampaignFacilityType::FindByName("shipyardc");
    ASSERT_NE(hangars, nullptr);
    // The yard belongs to the fixture's campaign, so its own type is kept and put back at the end.
    SIM_CampaignFacilityType* own = yard_->type;
    // Exchanged before the dialog opens, so the yard is a fighter yard from the start; a
    // "shipyardc" builds no frigates.
    yard_->type = hangars;
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    shipyard->SelectDesign(frigate_);
    EXPECT_EQ(shipyard->buildState, Yard::BUILD_WRONG_CLASS);
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP_TYPE"));

    // Refused for cash and class: the icon names the class, the button the cost.
    State().progress.cash = 0;
    shipyard->RefreshBuildState();
    EXPECT_EQ(shipyard->buildButton->Tooltip()->lines.front(),
              GetString("CAMP_SHIPYARD_BUILD_TOOLTIP_COST"));
    // An icon made by hand, without a picker. It judges the design while it is constructed, so
    // refused and reason can be read with no refresh.
    GUI_CampaignDesignIcon icon(State(), frigate_, home_->CanBuildShipClass(1));
    EXPECT_TRUE(icon.refused);
    EXPECT_EQ(icon.reason, Yard::REFUSAL_CLASS);
    ASSERT_EQ(icon.tooltip->lines.size(), 2u);
    EXPECT_EQ(icon.tooltip->lines[1], GetString("SHIPYARD_WRONGCLASS_TOOLTIP"));
    // Closed before the type goes back, so the dialog sees one type for as long as it is open.
    GUI_Shipyard::CloseLive();
    yard_->type = own;
}

TEST_F(ShipyardTest, ConstructionBarWithoutLimitDrawsNoFill)
{
    // A type with no attributes has no construction limit. It is declared before the facility that
    // points to it and so outlives it.
    SIM_CampaignFacilityType bare;
    bare.typeName = "shipyarda";
    bare.facilityClass = FACILITY_SHIPYARD;
    SIM_CampaignFacility noLimit(home_, &bare);
    GUI_ConstructionLimit bar(&noLimit);
    // With a limit of 0 the share has to come out as 0 and not as the result of 0 / 0.
    EXPECT_EQ(bar.fillFraction, 0.0f);
    EXPECT_EQ(bar.text, GetString("CAMPAIGN_CONSTRUCTION_CAPACITY") + " 0 / 0");
    EXPECT_EQ(GUI_ConstructionLimit::FillWidth(300.0f, 0.0f), 0.0f);
    bar.SetRect(0.0f, 0.0f, 300.0f, 30.0f);
    // Nothing is measured here; the draw only has to get through without a fill.
    bar.Draw();
}

TEST_F(ShipyardTest, ConstructionBarAtHalfLoyaltyStartsHalfFull)
{
    // Set before the bar is made, which reads the loyalty as it is built.
    home_->loyalty.value = 0.5f;
    GUI_ConstructionLimit bar(yard_);
    const int limit = static_cast<int>(Yard::ConstructionLimit(*yard_));
    EXPECT_FLOAT_EQ(bar.fillFraction, 0.5f);
    // Whole division, so an odd limit shows its half cut down: 1001 would read 500.
    EXPECT_EQ(bar.text, GetString("CAMPAIGN_CONSTRUCTION_CAPACITY") + " " +
                            FormatThousands(limit / 2) + " / " + FormatThousands(limit));
    // 144 and not 150, because the bar does not give its whole width to the fill.
    EXPECT_FLOAT_EQ(GUI_ConstructionLimit::FillWidth(300.0f, 0.5f), 144.0f);
}

// A slider position from 0 to 1 and the squadron size it stands for.
struct SliderCase
{
    float value;
    int count;
};

class SquadronSliderTest : public ::testing::TestWithParam<SliderCase>
{
};

// The cases fit the whole part of value * 15, plus one. 0.066 gives 0.99 and so 1, 0.067 gives
// 1.005 and so 2, 0.5 gives 7.5 and so 8. Sixteen is reached only at the very end, as 0.99 still
// gives 15.
TEST_P(SquadronSliderTest, CountFromValue)
{
    EXPECT_EQ(GUI_ShipyardQuantity::CountFor(GetParam().value), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Values, SquadronSliderTest,
                         ::testing::Values(SliderCase{0.0f, 1}, SliderCase{0.066f, 1},
                                           SliderCase{0.067f, 2}, SliderCase{0.5f, 8},
                                           SliderCase{0.99f, 15}, SliderCase{1.0f, 16}));

// Every squadron size from 1 to 16 shows in the cost row as "cost CR ( X n = n x cost)" and
// as the pilots it needs.
TEST_F(ShipyardTest, SquadronSizesAndTheirCostRow)
{
    // A round price makes the expected texts exact. The design is shared with other tests, so its
    // own cost is kept and restored after the yard has closed.
    const float ownCost = fighter_->cost;
    fighter_->cost = 30.0f;
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    shipyard->SelectDesign(fighter_);
    GUI_CampaignShipSummary* summary = shipyard->details->summary;
    // The summary takes the squadron's size from the yard, so it has to know which one it belongs
    // to.
    ASSERT_EQ(summary->shipyard, shipyard);
    for (int n = 1; n <= 16; ++n)
    {
        // The 0.001 lifts the value just over the bound where n begins, far less than the step of
        // 1 / 15. For n = 16 it comes to 1.001, past the end of the track, and must still count
        // 16.
        shipyard->quantity->SetValue(static_cast<float>(n - 1) / 15.0f + 0.001f);
        ASSERT_EQ(shipyard->quantity->count, n);
        summary->UpdateValues();
        EXPECT_EQ(summary->cost.value, FormatText("30 CR ( X %d = %d)", n, 30 * n)) << n;
        EXPECT_EQ(summary->pilots.value, std::to_string(n));
    }
    shipyard->quantity->SetValue(5.0f / 15.0f + 0.001f);
    summary->UpdateValues();
    EXPECT_EQ(summary->cost.value, "30 CR ( X 6 = 180)");
    GUI_Shipyard::CloseLive();
    fighter_->cost = ownCost;
}

TEST_F(ShipyardTest, TheShipyardOpensWithAFullSquadronWhenCashAllows)
{
    // More than sixteen fighters cost, so cash cannot be what limits the squadron.
    State().progress.cash = static_cast<int>(fighter_->cost * 17.0f) + 1;
    GUI_Shipyard* shipyard = GUI_Shipyard::Open(home_, GUI_Shipyard::CreateFleetAt(home_));
    // Moved to a single fighter first, so the sixteen expected below can only come from selecting
    // the design.
    shipyard->quantity->SetValue(0.0f);
    shipyard->SelectDesign(fighter_);
    EXPECT_EQ(shipyard->quantity->count, 16);
}

// A build state and the summary row that it blocks, -1 for none.
struct BlinkCase
{
    int state;
    int row;
};

class BlockingRowTest : public ::testing::TestWithParam<BlinkCase>
{
};

// Crew and pilots share the last row, so a shortage of either names the same row. A wrong class
// has no row of its own and gives -1.
TEST_P(BlockingRowTest, RowOfTheBuildState)
{
    EXPECT_EQ(GUI_CampaignShipSummary::BlockingRow(GetParam().state), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    States, BlockingRowTest,
    ::testing::Values(BlinkCase{Yard::BUILD_OK, -1}, BlinkCase{Yard::BUILD_WRONG_CLASS, -1},
                      BlinkCase{Yard::BUILD_NO_CASH, GUI_CampaignShipSummary::ROW_COST},
                      BlinkCase{Yard::BUILD_NO_CREW, GUI_CampaignShipSummary::ROW_LAST},
                      BlinkCase{Yard::BUILD_NO_PILOTS, GUI_CampaignShipSummary::ROW_LAST}));

// A wrong class highlights nothing, and neither does a cruiser short of pilots, whose last
// row shows its crew.
TEST(ShipSummaryBlinkTest, OnlyAShownShortfallIsHighlighted)
{
    using S = GUI_CampaignShipSummary;
    // The second argument tells whether the last row shows pilots and not crew. The cost row is
    // there either way, so a cash shortfall gives it with both values, while a pilot shortfall is
    // highlighted only with true.
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_NO_CASH, false), S::ROW_COST);
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_NO_CASH, true), S::ROW_COST);
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_NO_CREW, false), S::ROW_LAST);
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_NO_PILOTS, true), S::ROW_LAST);
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_NO_PILOTS, false), -1);
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_WRONG_CLASS, false), -1);
    EXPECT_EQ(S::HighlightedRow(Yard::BUILD_OK, true), -1);
}

TEST(ModuleIconAppearanceTest, StepsAreCappedAndTheDelayCountsMilliseconds)
{
    GUI_CampaignModuleIcon icon(nullptr, nullptr, nullptr);
    // Counted in steps of at most 30 ms, the delay of 70 is reached in three: 30, 30 and 10.
    // Advance answers true in the step that reaches it.
    icon.appearanceDelay = 70.0f;
    EXPECT_FALSE(icon.Advance(500.0f)); // a long frame counts 30 ms
    EXPECT_FLOAT_EQ(icon.appearanceTime, 30.0f);
    EXPECT_FALSE(icon.Advance(30.0f));
    EXPECT_TRUE(icon.Advance(10.0f));
    EXPECT_FLOAT_EQ(icon.appearanceTime, 70.0f);
}

// A module appears with a soft glint over its picture; an empty cell never lights up, so a
// slow frame cannot leave a white block in the grid.
TEST_F(ShipyardTest, OnlyAnAppearingModuleGlintsAndNeverPastHalfWhite)
{
    SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("cruiser_engine", false);
    SIM_ShipDesign* design = SIM_ShipDesign::GetDesign("ai_fed_line");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(design, nullptr);
    GUI_CampaignModuleIcon module(type, design, nullptr);
    // A cell without a module gets the same delay and steps as the real one, so only the missing
    // module can explain a difference in the glint.
    GUI_CampaignModuleIcon empty(nullptr, nullptr, nullptr);
    for (GUI_CampaignModuleIcon* icon : {&module, &empty})
    {
        // The steps of 30 ms fall on three sides of the glint: 30 is 5 ms before the delay ends,
        // 60 is 25 ms after it and 90 is 55 ms after it.
        icon->appearanceDelay = 35.0f;
        icon->Advance(30.0f);
        EXPECT_EQ(icon->FlashAlpha(), 0) << "before it appears";
        icon->Advance(30.0f); // 25 ms into the glint: its peak
    }
    EXPECT_EQ(module.FlashAlpha(), static_cast<int>(GUI_CampaignModuleIcon::kFlashPeak));
    // Half of the alpha range of 0 to 255, so the picture stays visible under the glint.
    EXPECT_LE(module.FlashAlpha(), 128);
    EXPECT_EQ(empty.FlashAlpha(), 0);
    module.Advance(30.0f); // 55 ms: over
    EXPECT_EQ(module.FlashAlpha(), 0);
}

// The time adds up over the calls: 199 and 1 make the first 200 ms and flip the blink off.
// Counting then starts again, so the next 150 change nothing and 50 more turn it back on.
TEST(ShipSummaryBlinkTest, FlipsEveryTwoHundredMilliseconds)
{
    GUI_CampaignShipSummary summary;
    EXPECT_TRUE(summary.blinkOn);
    summary.AdvanceBlink(199.0);
    EXPECT_TRUE(summary.blinkOn);
    summary.AdvanceBlink(1.0);
    EXPECT_FALSE(summary.blinkOn);
    summary.AdvanceBlink(150.0);
    EXPECT_FALSE(summary.blinkOn);
    summary.AdvanceBlink(50.0);
    EXPECT_TRUE(summary.blinkOn);
}

// A number of modules and the number of cells a ship's grid shows for them.
struct CellCase
{
    int modules;
    int shipCells;
};

class ModuleGridTest : public ::testing::TestWithParam<CellCase>
{
};

// Rounded up to whole rows of five: 7 modules take two rows, 10 cells, and 23 take 25. A ship
// without modules gets no row at all.
TEST_P(ModuleGridTest, CellsForModules)
{
    EXPECT_EQ(GUI_CampaignDesignDetails::ShipCells(GetParam().modules), GetParam().shipCells);
}

INSTANTIATE_TEST_SUITE_P(Counts, ModuleGridTest,
                         ::testing::Values(CellCase{0, 0}, CellCase{1, 5}, CellCase{4, 5},
                                           CellCase{5, 5}, CellCase{7, 10}, CellCase{20, 20},
                                           CellCase{23, 25}));

// The cells stand edge to edge with margins at the two sides only: (230 - 2 * 5) / 5 = 44.
TEST(DesignDetailsCellTest, FiveCellsARowInThePanelsWidth)
{
    // 230 px wide: five cells of 44 px between 5 px margins.
    EXPECT_EQ(GUI_CampaignDesignDetails::CellSize(230), 44);
}

TEST_F(ShipyardTest, ShipModeShowsWholeRowsOfItsModules)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(home_, "ai_fed_line");
    SIM_CampaignShip* ship = fleet->ships.front();
    // One record stands for one module of the ship.
    const int modules = static_cast<int>(ship->records.size());
    GUI_CampaignDesignDetails details;
    // The panel gets its size and layout before its contents, since the positions checked below
    // are worked out from them.
    details.SetRect(0.0f, 0.0f, 230.0f, 600.0f);
    details.Layout();
    details.SetShipOrDesign(ship, ship->design);
    // With 7 modules this is 10 cells, the last three of them empty.
    EXPECT_EQ(static_cast<int>(details.moduleIcons.size()),
              std::max(modules, GUI_CampaignDesignDetails::ShipCells(modules)));
    // Mode 0 shows a ship and mode 1, further down, a design.
    EXPECT_EQ(details.summary->mode, 0);
    EXPECT_EQ(details.summary->pilots.value, "1");
    // Cells appear 35 ms apart, the first at once.
    EXPECT_EQ(details.moduleIcons[0]->appearanceDelay, 0.0f);
    EXPECT_EQ(details.moduleIcons[1]->appearanceDelay, 35.0f);
    // The grid begins 5 px in from the panel's left edge and 10 px under the summary.
    EXPECT_EQ(details.moduleIcons[0]->rect.left, 5);
    EXPECT_EQ(details.moduleIcons[0]->rect.top, details.summary->rect.bottom + 10);

    // Without a ship the same panel switches to the design. frigate_ is the "ai_fed_line" too, so
    // the module count taken from the ship still holds.
    details.SetShipOrDesign(nullptr, frigate_);
    EXPECT_EQ(details.summary->mode, 1);
    // A design fills at least the 20 cells of its grid.
    EXPECT_EQ(static_cast<int>(details.moduleIcons.size()),
              std::max(GUI_CampaignDesignDetails::kDesignCells, modules));
}

// Green fills the cell from the bottom in proportion to the health, and red takes what is left
// above it. With y growing downward, a quarter of a 40 px cell is 10 px, so green runs from 30 to
// 40 and red from 0 to 30. At full health green starts at 0 and no red is drawn.
TEST(ModuleHealthTest, GreenBelowRedAbove)
{
    const auto quarter = GUI_CampaignModuleIcon::BandsFor(0.0f, 40.0f, 0.25f);
    EXPECT_FLOAT_EQ(quarter.greenTop, 30.0f);
    EXPECT_TRUE(quarter.red);
    EXPECT_FLOAT_EQ(quarter.redBottom, 30.0f);
    const auto whole = GUI_CampaignModuleIcon::BandsFor(0.0f, 40.0f, 1.0f);
    EXPECT_FLOAT_EQ(whole.greenTop, 0.0f);
    EXPECT_FALSE(whole.red);
}

// The facility panels of the three shipyard kinds list what they build.
TEST_F(ShipyardTest, ShipyardPanelsListTheirClasses)
{
    const std::string fighter = GetString("FACILITY_REPAIR_FIGHTER");
    const std::string frigate = GetString("FACILITY_REPAIR_FRIGATE");
    const std::string cruiser = GetString("FACILITY_REPAIR_CRUISER");
    // Each kind builds what the one before it does and one class more, listed from the smallest
    // class up with a comma and no space.
    const std::pair<const char*, std::string> kinds[] = {
        {"shipyardc", fighter},
        {"shipyardb", fighter + "," + frigate},
        {"shipyarda", fighter + "," + frigate + "," + cruiser}};
    for (const auto& [name, expected] : kinds)
    {
        // The facility is not put in the home world's list, so the campaign stays as it was. Its
        // world is still the player's, which is what enables the button.
        SIM_CampaignFacility facility(home_, SIM_CampaignFacilityType::FindByName(name));
        ASSERT_NE(facility.type, nullptr) << name;
        GUI_CampaignFacility panel(&facility);
        EXPECT_EQ(panel.line1Value, expected) << name;
        EXPECT_EQ(panel.line1Label, GetString("FACILITY_SHIPYARD_CONTEXT"));
        ASSERT_NE(panel.useButton, nullptr);
        EXPECT_TRUE(panel.useButton->enabled);
    }
}

// Over Build Ships only the button's own tooltip shows, and neither tooltip lies over the
// button: the facility's, raised beside it, and the button's, flipped left of the mouse at the
// screen's right edge, both go above it.
TEST_F(ShipyardTest, NoTooltipLiesOverBuildShips)
{
    SIM_CampaignFacility facility(home_, SIM_CampaignFacilityType::FindByName("shipyardb"));
    GUI_CampaignFacility panel(&facility);
    // The panel ends 4 px from the screen's edge, so a tooltip has no room to the right of the
    // mouse.
    const int right = guitest::kScreenWidth - 4;
    panel.SetRect(static_cast<float>(right - 330), 500.0f, static_cast<float>(right), 570.0f);
    // The button gets its place when the panel draws, so its rect is read only after that.
    panel.Draw();
    ASSERT_NE(panel.useButton, nullptr);
    const GUIRect button = panel.useButton->rect;
    GUI_Tooltip& own = *panel.useButton->Tooltip();
    // Holds the mouse still until a tooltip is due. Both levels start from 0, so nothing is left
    // from an earlier rest, and kButtonDelay + 2 updates follow. In each the input is read before
    // the panel looks at it.
    auto rest = [&](int x, int y)
    {
        MoveMouse(x, y);
        panel.tooltip->level = 0.0f;
        own.level = 0.0f;
        for (int i = 0; i <= GUI_Tooltip::kButtonDelay + 1; ++i)
        {
            GetInput().Update();
            panel.Update();
        }
    };
    // The frame lies kFrame px outside the tooltip's rect, so the rect is widened by that much on
    // each side. One side that is clear is enough to show that tooltip and button do not overlap.
    auto apart = [&](const GUI_Tooltip& tip)
    {
        const int f = GUI_Tooltip::kFrame;
        return tip.rect.bottom + f <= button.top || tip.rect.top - f >= button.bottom ||
               tip.rect.right + f <= button.left || tip.rect.left - f >= button.right;
    };
    const int middle = (button.top + button.bottom) / 2;
    rest((button.left + button.right) / 2, middle);
    EXPECT_EQ(panel.tooltip->level, 0.0f) << "the facility's tooltip waits off the button";
    ASSERT_EQ(own.level, 1.0f);
    // Layout gives the tooltip its size, which PlaceNearMouse needs to choose a side, so the order
    // matters.
    own.Layout();
    own.PlaceNearMouse();
    EXPECT_TRUE(apart(own));

    // 40 px left of the button the mouse is still on the panel, so now it is the facility's own
    // tooltip that comes up.
    rest(button.left - 40, middle);
    ASSERT_EQ(panel.tooltip->level, 1.0f);
    panel.tooltip->Layout();
    panel.tooltip->PlaceNearMouse();
    EXPECT_TRUE(apart(*panel.tooltip));
}

TEST_F(ShipyardTest, APanelAtAForeignWorldHasItsTextsAndADisabledButton)
{
    SIM_CampaignEncounter* foreign = State().Map()->GetEncounterById(4);
    ASSERT_NE(foreign, nullptr);
    // Given to the enemy here, so the test does not depend on who holds the world in the fixture's
    // map.
    foreign->territory = TERRITORY_ENEMY;
    SIM_CampaignFacility facility(foreign, SIM_CampaignFacilityType::FindByName("shipyardb"));
    GUI_CampaignFacility panel(&facility);
    EXPECT_FALSE(panel.line1Value.empty());
    ASSERT_NE(panel.useButton, nullptr);
    EXPECT_FALSE(panel.useButton->enabled);
}

TEST_F(ShipyardTest, FactoryIconTooltipAtHomeAndAbroad)
{
    SIM_CampaignFacilityType* factory = SIM_CampaignFacilityType::FindByName("factory");
    ASSERT_NE(factory, nullptr);
    SIM_CampaignFacility facility(home_, factory);
    GUI_EncounterIcon icon;
    icon.SetFacility(&facility);
    // The half credit has to vanish from the tooltip: 900.5 is shown as 900, cut and not rounded.
    facility.attributes.Set("current_cash", 900.5f);
    icon.RefreshTooltip();
    ASSERT_EQ(icon.tooltip->lines.size(), 2u);
    EXPECT_EQ(icon.tooltip->lines[0], factory->guiName);
    EXPECT_EQ(icon.tooltip->lines[1],
              FormatText("900 / %d  %s", static_cast<int>(factory->attributes.Get("cash_per_turn")),
                         GetString("CAMPAIGN_FACTORY_TOOLTIP_EXTRA").c_str()));
    // At an enemy world only the name is left and the yield is not told. The owner is put back at
    // the end of the test.
    home_->territory = TERRITORY_ENEMY;
    icon.RefreshTooltip();
    EXPECT_EQ(icon.tooltip->lines.size(), 1u);
    home_->territory = TERRITORY_PLAYER;
}

// A zoom and the alphas, 0 to 255, of the near and far pictures at it.
struct FadeCase
{
    float zoom;
    int nearAlpha;
    int farAlpha;
};

class EncounterIconFadeTest : public ::testing::TestWithParam<FadeCase>
{
};

// The near picture fades in from zoom 5 to zoom 15 while the far one fades out, and both hold
// their end values outside that range. At 10 each stands at 0.5, which is 127.5 and is cut to 127.
TEST_P(EncounterIconFadeTest, CrossfadeBetweenFiveAndFifteen)
{
    const FadeCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(GUI_EncounterIcon::NearFadeAt(c.zoom) * 255.0f), c.nearAlpha);
    EXPECT_EQ(static_cast<int>(GUI_EncounterIcon::FarFadeAt(c.zoom) * 255.0f), c.farAlpha);
}

INSTANTIATE_TEST_SUITE_P(Zooms, EncounterIconFadeTest,
                         ::testing::Values(FadeCase{1.0f, 0, 255}, FadeCase{5.0f, 0, 255},
                                           FadeCase{10.0f, 127, 127}, FadeCase{15.0f, 255, 0},
                                           FadeCase{40.0f, 255, 0}));

// Cells are numbered along the rows, so 5 is 1 * 4 + 1. The grid covers u from 0 to 0.25 and v
// from 0.5 to 1, which puts this cell at u 0.0625 to 0.125 and v 0.625 to 0.75. Vertex 0 holds the
// cell's smallest u and v, vertex 3 its largest.
TEST(EncounterIconSymbolTest, CellsOfTheLowerLeftQuarterColumn)
{
    BaseSprite sprite;
    GUI_EncounterIcon::SetSymbolCell(sprite, 5);
    // Cell 5 of a 4 x 4 grid: column 1, row 1.
    EXPECT_FLOAT_EQ(sprite.vertices[0].u, 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(sprite.vertices[0].v, 0.5f + 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(sprite.vertices[3].u, 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(sprite.vertices[3].v, 0.5f + 0.5f * 0.5f);
}

// The angle is in degrees and y grows downward on the screen, so up is -100. The small tolerance
// is needed because the sine and cosine of a float angle do not come out at exactly 0.
TEST(FacilityPlacementTest, AngleZeroPointsUpAndRunsClockwise)
{
    float x = 0.0f;
    float y = 0.0f;
    GUI_FacilityPlacement::OffsetFor(0.0f, 100.0f, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    EXPECT_NEAR(y, -100.0f, 1e-3f);
    GUI_FacilityPlacement::OffsetFor(90.0f, 100.0f, x, y);
    EXPECT_NEAR(x, 100.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);
}

TEST_F(ShipyardTest, EveryWorldHasALeaderLinePerFacilityWithinReach)
{
    for (GUI_Encounter* window : GUI_Encounter::AllEncounters())
    {
        ASSERT_NE(window->placement, nullptr);
        // Each facility icon has one line of its own, so the counts must agree; a world without
        // facilities has none of either.
        ASSERT_EQ(window->placement->ChildWindows().size(), window->facilityIcons.size());
        for (const auto& child : window->placement->ChildWindows())
        {
            // The cast relies on the placement group holding nothing but these lines.
            const auto* line = static_cast<const GUI_FacilityPlacement*>(child.get());
            // The straight distance of the line's end from its origin, whatever its angle.
            EXPECT_LT(std::hypot(line->offsetX, line->offsetY),
                      GUI_FacilityPlacement::kMaxDistance);
        }
        // The lines show only while the camera holds that world, zoomed in.
        EXPECT_FALSE(window->placement->Showing());
    }
}
} // namespace
