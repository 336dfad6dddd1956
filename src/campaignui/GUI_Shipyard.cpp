/*
 * Runs the shipyard window, where a design is picked and built into a given fleet. Picking a
 * design goes through SelectDesign, which updates the details, the squadron slider and the build
 * button; pressing the button goes through OnBuild to Build, which tests everything again before
 * it spends anything. RefreshBuildState is the common point that turns the yard's tests into the
 * button's state and tooltip. The fleet may be empty while the window is open, and one still empty
 * at the end is removed by the destructor. The window also closes when its fleet disappears from
 * elsewhere.
 */
#include "campaignui/GUI_Shipyard.h"

#include <algorithm>
#include <cmath>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignDesignDetails.h"
#include "campaignui/GUI_CampaignDesignPicker.h"
#include "campaignui/GUI_ConstructionLimit.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_ShipyardQuantity.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr int kBuildSound = 6;
constexpr int kPickerHeight = 462;
// Room kept below the details for the squadron slider.
constexpr int kQuantityRoom = 34;

// Does nothing when no window is open for that world.
void RefreshWorldWindow(SIM_CampaignEncounter* world)
{
    if (GUI_Encounter* window = GUI_Encounter::WindowOf(world))
    {
        window->RebuildFleetIcons();
        window->Layout();
        window->Refresh();
    }
}
} // namespace

// Lets code without access to the window ask for the squadron size; with no shipyard open it is a
// single ship.
int GetSquadronSize()
{
    const GUI_Shipyard* yard = GUI_Shipyard::Live();
    if (yard == nullptr)
        return 1;
    return yard->Quantity();
}

GUIRect GUI_Shipyard::PlaceFor(int screenWidth, int screenHeight)
{
    // On a 1920 by 1080 screen this gives left 960 - 718 = 242 and top 540 - 307 = 233. At 1024
    // wide the left would be -206 and is held at 0.
    const int left = std::max(0, screenWidth / 2 - 718);
    const int top = screenHeight / 2 - 307;
    return {left, top, left + kWidth, top + kHeight};
}

SIM_CampaignFleet* GUI_Shipyard::CreateFleetAt(SIM_CampaignEncounter* world)
{
    VLT_ASSERT(world != nullptr);
    SIM_CampaignState* campaign = world != nullptr ? world->Owner() : nullptr;
    if (campaign == nullptr)
        return nullptr;
    // The campaign takes ownership of the new fleet, and the pointer it returns is used from here
    // on.
    SIM_CampaignFleet* fleet = campaign->progress.AddFleet(std::make_unique<SIM_CampaignFleet>());
    fleet->AssignRandomName();
    fleet->SetLocation(world);
    // Comes after SetLocation, so the rebuilt icons can include the new fleet.
    RefreshWorldWindow(world);
    return fleet;
}

GUI_Shipyard* GUI_Shipyard::Open(SIM_CampaignEncounter* world, SIM_CampaignFleet* fleet)
{
    return GUI_Shipyard::Reopen(world, fleet);
}

void GUI_Shipyard::FleetGone(const SIM_CampaignFleet* gone)
{
    // While DiscardEmptyFleet is deleting the fleet itself, discarding turns this call away so
    // that the window is not closed a second time.
    if (Live() == nullptr || Live()->discarding || Live()->fleet != gone)
        return;
    // Nothing of the fleet may be touched any more.
    Live()->fleet = nullptr;
    // With the fleet reference cleared, the destructor's DiscardEmptyFleet returns at once.
    CloseLive();
}

// The world must not be null and must have an owner: campaign_ is bound through both before the
// body runs.
GUI_Shipyard::GUI_Shipyard(SIM_CampaignEncounter* shownWorld, SIM_CampaignFleet* buildFleet)
    : GUI_ShinyDialog(true), world(shownWorld), fleet(buildFleet), campaign_(*shownWorld->Owner())
{
    VLT_ASSERT(world != nullptr);
    VLT_ASSERT(fleet != nullptr);
    yard = world != nullptr ? world->FindFacilityByClass(FACILITY_SHIPYARD) : nullptr;
    VLT_ASSERT(yard != nullptr);
    SetName("Shipyard");
    // The border has to be set before UpdateClientRect, as all the child windows are placed from
    // the client area.
    topBorder = static_cast<float>(kTopBorder);
    const ScreenSizeInfo screen = ScreenSize();
    const GUIRect place = PlaceFor(screen.width, screen.height);
    SetRect(static_cast<float>(place.left), static_cast<float>(place.top),
            static_cast<float>(place.right), static_cast<float>(place.bottom));
    UpdateClientRect();
    AddToWindowManager();

    buildButton =
        MakeButton<GUI_ButtonText>([this](intptr_t) { OnBuild(); }, "CAMP_SHIPYARD_BUILD", 0);
    buildButton->parentWindow = this;
    buildButton->SetRect(static_cast<float>(clientRect.left + 280),
                         static_cast<float>(rect.bottom - 30), static_cast<float>(clientRect.right),
                         static_cast<float>(rect.bottom - 10));
    AddChild(buildButton);
    RefreshCapacity();

    const float cl = static_cast<float>(clientRect.left);
    const float ct = static_cast<float>(clientRect.top);
    const float cr = static_cast<float>(clientRect.right);
    const float cb = static_cast<float>(clientRect.bottom);
    details = MakeChildWindow<GUI_CampaignDesignDetails>();
    details->SetRect(cl, ct + 40.0f, cl + 230.0f, cb - static_cast<float>(kQuantityRoom));
    details->Layout();
    AddChild(details);
    quantity = MakeChildWindow<GUI_ShipyardQuantity>();
    // The slider hangs 6 px below the details, so their rectangle must be set first.
    quantity->SetRect(cl, static_cast<float>(details->rect.bottom + 6), cl + 270.0f,
                      static_cast<float>(rect.bottom - 9));
    // Stays hidden until SelectDesign is given a fighter.
    quantity->visible = false;
    AddChild(quantity);
    constructionBar = MakeChildWindow<GUI_ConstructionLimit>(yard);
    constructionBar->SetRect(cl, ct, cr, ct + 30.0f);
    AddChild(constructionBar);
    picker = MakeChildWindow<GUI_CampaignDesignPicker>(campaign_, world);
    // The picker is centred in the height left under the top 40 px: a client area 522 px high
    // leaves (522 - 40 - 462) / 2 = 10 px above it.
    const float t =
        ct + 40.0f +
        static_cast<float>((clientRect.bottom - clientRect.top - 40 - kPickerHeight) / 2);
    picker->SetRect(cl + 242.0f, t, cr, t + static_cast<float>(kPickerHeight));
    AddChild(picker);
    if (world != nullptr)
        SetTitleText(world->DisplayName());

    // RefreshBuildState picks from these by position: 0 is the ordinary text, then cost, crew,
    // ship class and pilots. They must be loaded before its first call below.
    const char* keys[5] = {"CAMP_SHIPYARD_BUILD_TOOLTIP", "CAMP_SHIPYARD_BUILD_TOOLTIP_COST",
                           "CAMP_SHIPYARD_BUILD_TOOLTIP_CREW", "CAMP_SHIPYARD_BUILD_TOOLTIP_TYPE",
                           "CAMP_SHIPYARD_BUILD_TOOLTIP_PILOTS"};
    for (int i = 0; i < 5; ++i)
        tooltips[i] = GetString(keys[i]);
    picker->Layout();
    picker->RebuildDesignList();
    RefreshBuildState();
    SetName("CampaignShipyard");
    GetTutorial().LaunchTutorial("CAMPAIGN_SHIPYARD");
}

GUI_Shipyard::~GUI_Shipyard()
{
    // Comes before Forget, while FleetGone can still find this window and see its discarding flag.
    DiscardEmptyFleet();
    Forget();
}

void GUI_Shipyard::DiscardEmptyFleet()
{
    // A fleet that received at least one ship is kept.
    if (fleet == nullptr || !fleet->ships.empty())
        return;
    discarding = true;
    // The location is read now because the fleet cannot be asked once it is deleted.
    SIM_CampaignEncounter* at = fleet->location;
    fleet->DeleteIfEmpty();
    fleet = nullptr;
    RefreshWorldWindow(at);
    discarding = false;
}

int GUI_Shipyard::Quantity() const
{
    // The slider counts for fighters alone; any other design, or none, is built singly whatever
    // value the slider still holds.
    if (selected == nullptr || !SIM_CampaignShipyard::IsFighter(*selected) || quantity == nullptr)
        return 1;
    return quantity->count;
}

void GUI_Shipyard::SelectDesign(SIM_ShipDesign* design)
{
    // Set before the refreshes below, since Quantity and the tests both read it.
    selected = design;
    if (details != nullptr)
        details->SetShipOrDesign(nullptr, design);
    if (design != nullptr && SIM_CampaignShipyard::IsFighter(*design))
    {
        quantity->visible = true;
        const int cash = campaign_.progress.cash;
        // The slider is reset only when the cash covers more than 16 of the design: at a cost of
        // 100, 1700 in cash does so and 1600 does not. The cost test also keeps a free design from
        // dividing by zero.
        if (design->cost > 0.0f && std::floor(static_cast<float>(cash) / design->cost) > 16.0f)
            quantity->SetValue(1.0f);
    }
    else if (quantity != nullptr)
    {
        quantity->visible = false;
    }
    RefreshBuildState();
    // The squadron the icons are judged by is the slider's only while a fighter is chosen:
    // a fighter icon built before (a squadron of one) would call a squadron the yard
    // refuses ready to build.
    GUI_CampaignDesignPicker::RefreshAllBuildability();
}

void GUI_Shipyard::RefreshCapacity()
{
    VLT_ASSERT(yard != nullptr);
    remainingCapacity = yard != nullptr ? SIM_CampaignShipyard::RemainingCapacity(*yard) : 0.0f;
}

void GUI_Shipyard::SetBuildTooltip(const std::string& text)
{
    if (buildButton != nullptr)
        buildButton->SetTooltip(text, GUI_Tooltip::kButtonDelay);
}

void GUI_Shipyard::RefreshBuildState()
{
    RefreshCapacity();
    // With nothing chosen the button is off but keeps its ordinary tooltip, as no test has failed.
    if (selected == nullptr || yard == nullptr)
    {
        buildState = SIM_CampaignShipyard::BUILD_OK;
        if (buildButton != nullptr)
            buildButton->enabled = false;
        SetBuildTooltip(tooltips[0]);
    }
    else
    {
        const SIM_CampaignShipyard::Tests tests =
            SIM_CampaignShipyard::Check(*selected, Quantity(), *yard, campaign_.progress);
        if (buildButton != nullptr)
            buildButton->enabled = tests.AllPass();
        if (tests.AllPass())
        {
            buildState = SIM_CampaignShipyard::BUILD_OK;
            SetBuildTooltip(tooltips[0]);
        }
        else
        {
            // The previous state is passed in as well, so the result can depend on it and not just
            // on the tests.
            const int state = SIM_CampaignShipyard::BuildStateOf(tests, buildState);
            // A shortfall of construction capacity alone keeps state and tooltip.
            if (tests.cash && tests.crew && tests.shipClass && tests.pilots)
            {
                buildState = state;
            }
            else
            {
                buildState = state;
                // Each reason has its own tooltip; any other state leaves the text that is already
                // there.
                switch (state)
                {
                case SIM_CampaignShipyard::BUILD_NO_CASH:
                    SetBuildTooltip(tooltips[1]);
                    break;
                case SIM_CampaignShipyard::BUILD_NO_CREW:
                    SetBuildTooltip(tooltips[2]);
                    break;
                case SIM_CampaignShipyard::BUILD_WRONG_CLASS:
                    SetBuildTooltip(tooltips[3]);
                    break;
                case SIM_CampaignShipyard::BUILD_NO_PILOTS:
                    SetBuildTooltip(tooltips[4]);
                    break;
                default:
                    break;
                }
            }
        }
    }
    if (constructionBar != nullptr)
        constructionBar->Refresh();
}

void GUI_Shipyard::OnBuild()
{
    // The enabled flag dates from the last refresh, so it only filters clicks; Build makes the
    // binding check.
    if (buildButton != nullptr && buildButton->enabled)
        Build();
}

void GUI_Shipyard::Build()
{
    VLT_ASSERT(fleet != nullptr);
    if (selected == nullptr || fleet == nullptr || yard == nullptr)
        return;
    // Tested again with the current cash, capacity and quantity, which may have changed since the
    // button was last refreshed.
    const SIM_CampaignShipyard::Tests tests =
        SIM_CampaignShipyard::Check(*selected, Quantity(), *yard, campaign_.progress);
    if (!tests.AllPass())
        return;
    SIM_CampaignShipyard::Build(selected, Quantity(), fleet.Get(), yard);
    // The build has used up resources, so the capacity, the design icons and the button are all
    // judged anew; a second click may now be refused.
    RefreshCapacity();
    GUI_CampaignDesignPicker::RefreshAllBuildability();
    RefreshBuildState();
    if (GUI_Encounter* window = GUI_Encounter::WindowOf(world))
        window->iconsOutOfDate = true;
    GetSoundManager().PlayGuiSound(kBuildSound);
}

void GUI_Shipyard::Update()
{
    // A fleet deleted behind the shipyard's back (merged away, say) closes it.
    if (!fleet.Handle().IsNull() && fleet == nullptr)
    {
        // A handle that is set but no longer resolves marks a fleet that was deleted, as opposed
        // to one this window let go of itself.
        fleet = nullptr;
        if (buildButton != nullptr)
            buildButton->enabled = false;
        // Queued instead of deleted directly, because the window is still inside its own Update.
        GetWindowManager().QueueDelete(this);
        return;
    }
    GUI_ShinyDialog::Update();
}

void GUI_Shipyard::Draw()
{
    if (DrawOpeningStep())
        return;
    GUI_Dialog::Draw();
    DrawChildWindows();
    DrawButtons();
    // Text is flushed last, after the children and buttons that may have written some.
    GetTextRenderer().Flush();
}
