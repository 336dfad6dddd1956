/*
 * Shows the ships of a fleet as a scrolling grid of icons and lets the player merge squadrons,
 * move ships between fleets, split them off, or go on to repairs and building. Changes to ships
 * mostly just set the rebuild flag; the next Update or Draw then runs RebuildIcons, which makes
 * the icons, and LayoutIcons, which places those in view. Icons not in view wait in parked_, which
 * owns them, while icons holds plain pointers to all of them. The windows share allOpen_, ordered
 * from back to front, which decides where a dropped icon lands.
 */
#include "campaignui/GUI_CampaignFleetDetails.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_FleetRename.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_Shipyard.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

// The last entry is the front window: the constructor appends, BringToFront moves a window to the
// end, and the destructor takes it out. The pointers are not owned.
std::vector<GUI_CampaignFleetDetails*> GUI_CampaignFleetDetails::allOpen_;

namespace
{
constexpr float kSideBorder = 16.0f;
constexpr float kTopBorder = 46.0f;
constexpr float kBottomBorder = 72.0f;
// Equals kTopBorder + kBottomBorder (46 + 72), so the height left between the borders is a whole
// number of icon rows. Change the three together.
constexpr int kBaseHeight = 118;
constexpr int kMoveSound = 4;
constexpr int kMergeSound = 6;
constexpr int kDetailsTooltipDelay = 60;

// Tolerates a ship that is gone or has no design or hull, because the sort compares icons without
// checking them first.
std::string HullSprite(const SIM_CampaignShip* ship)
{
    if (ship == nullptr || ship->design == nullptr || ship->design->hull == nullptr)
        return {};
    return ship->design->hull->GetSprite();
}

// Compares names, not design pointers, so two ships count as alike whenever their design names
// match.
bool SameDesign(const SIM_CampaignShip& a, const SIM_CampaignShip& b)
{
    return a.designName == b.designName;
}

// Sets a flag on the world's window, if one is open. It reads the fleet's location, so it must run
// before the fleet can be deleted.
void MarkWorldForRefresh(const SIM_CampaignFleet* fleet)
{
    if (fleet == nullptr)
        return;
    if (GUI_Encounter* window = GUI_Encounter::WindowOf(fleet->location))
        window->iconsOutOfDate = true;
}

// A squadron merged away leaves the campaign, and its log file the save folder; the windows
// that show it close first.
void DeleteMergedShip(SIM_CampaignShip* ship)
{
    if (const GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Live();
        details != nullptr && details->ship == ship)
        GUI_CampaignShipDetails::ForgetAndCloseLive();
    if (GUI_ShipsLog* shipsLog = GUI_ShipsLog::Live();
        shipsLog != nullptr && shipsLog->ship == ship)
        GetWindowManager().DeleteWindow(shipsLog);
    // The fleet must drop its pointer before the ship goes, and both the campaign and the log
    // file's name are read from the ship while it still exists, so DeleteShip comes last. The
    // caller must not use the ship afterwards.
    if (SIM_CampaignFleet* fleet = ship->fleet)
        fleet->RemoveShip(ship);
    SIM_CampaignState& campaign = ship->Owner();
    campaign.RemoveWithNextSave(ship->LogFileName());
    campaign.DeleteShip(ship);
}

// Takes the pointer out of the list without touching the ship; a ship not in the list changes
// nothing. Iterators into the list may be invalid afterwards.
void Erase(std::vector<SIM_CampaignShip*>& list, const SIM_CampaignShip* ship)
{
    list.erase(std::remove(list.begin(), list.end(), ship), list.end());
}
} // namespace

// Rounds up, so a partly filled row counts as a row. If kColumns were 4, five ships would give (5
// + 3) / 4 = 2 rows. Beyond kMaxRows the window stops growing and the scroller takes over.
int GUI_CampaignFleetDetails::RowsFor(int shipCount)
{
    if (shipCount <= 0)
        return 0;
    return std::min((shipCount + kColumns - 1) / kColumns, kMaxRows);
}

int GUI_CampaignFleetDetails::HeightFor(int shipCount)
{
    return RowsFor(shipCount) * kCellHeight + kBaseHeight;
}

GUI_CampaignFleetDetails::GUI_CampaignFleetDetails(SIM_CampaignFleet* shown)
    : GUI_ShinyDialog(true), fleet(shown)
{
    VLT_ASSERT(fleet != nullptr);
    sideBorder = kSideBorder;
    topBorder = kTopBorder;
    bottomBorder = kBottomBorder;
    // The buttons are drawn after the icons, not with the frame.
    drawButtons = false;
    const int shipCount = fleet != nullptr ? static_cast<int>(fleet->ships.size()) : 0;
    const int h = HeightFor(shipCount);
    const ScreenSizeInfo& screen = ScreenSize();
    int left = (screen.width - kWidth) / 2;
    int top = (screen.height - h) / 2;
    if (!allOpen_.empty())
    {
        // A further window opens 50 px right of and below the front one, held back at the right
        // and bottom screen edges. This window is not in allOpen_ yet, so back() is still the
        // previous one.
        const GUI_CampaignFleetDetails* front = allOpen_.back();
        left = std::min(front->rect.left + 50, screen.width - kWidth);
        top = std::min(front->rect.top + 50, screen.height - h);
    }
    PlaceElement(*this, left, top, left + kWidth, top + h);
    UpdateClientRect();

    // The buttons share the client width equally, in thirds or, when two squadrons can be merged,
    // in quarters. Mergeability is asked once here: a pair that turns up later adds no button.
    const bool mergeable = fleet != nullptr && CanMerge(*fleet);
    const int n = mergeable ? 4 : 3;
    const int w = (clientRect.right - clientRect.left) / n;
    int k = 0;
    // Each call takes the next column through k, so the order of the calls is the order from left
    // to right.
    auto add =
        [&](void (GUI_CampaignFleetDetails::*action)(), const char* key, const char* tooltipKey)
    {
        GUI_ButtonText* button =
            MakeButton<GUI_ButtonText>([this, action](intptr_t) { (this->*action)(); }, key, 0);
        const int x = clientRect.left + k * w;
        PlaceElement(*button, x, clientRect.bottom + 40, x + w, clientRect.bottom + 60);
        button->SetTooltip(GetString(tooltipKey), kDetailsTooltipDelay);
        AddChild(button);
        ++k;
        return button;
    };
    repairButton = add(&GUI_CampaignFleetDetails::OnRepair, "CFD_REPAIR", "CFD_REPAIR_TOOLTIP");
    renameButton = add(&GUI_CampaignFleetDetails::OnRename, "CFD_RENAME", "CFD_RENAME_TOOLTIP");
    buildButton = add(&GUI_CampaignFleetDetails::OnBuild, "CFD_BUILD", "CFD_BUILD_TOOLTIP");
    if (mergeable)
        mergeButton = add(&GUI_CampaignFleetDetails::OnMerge, "CFD_MERGE", "CFD_MERGE_TOOLTIP");
    RefreshBuildState();

    // Must exist before LayoutIcons runs, which reads its first line and sets its range.
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    PlaceElement(*scroller, clientRect.right - 20, clientRect.top + 5, clientRect.right - 5,
                 clientRect.bottom - 5);
    AddChild(scroller);

    RebuildIcons();
    LayoutIcons();
    RefreshRepairState();
    draggable = true;
    allOpen_.push_back(this);

    GUI_Tutorial& tutorial = GetTutorial();
    // At most one tutorial starts per window: the merge tutorial is tried only when the general
    // one did not launch now and the merge one has not been seen.
    if (!tutorial.LaunchTutorial("CAMPAIGN_FLEET_DETAILS") &&
        !tutorial.WasSeen("CAMPAIGN_MERGE_FIGHTERS") && fleet != nullptr)
    {
        bool pair = false;
        for (std::size_t i = 0; i < icons.size() && !pair; ++i)
        {
            for (std::size_t j = 0; j < icons.size() && !pair; ++j)
            {
                const SIM_CampaignShip* a = icons[i]->ship.Get();
                const SIM_CampaignShip* b = icons[j]->ship.Get();
                // A pair qualifies when both squadrons together fit into one, a stricter test than
                // CanMerge, which also accepts a merge that leaves a remainder.
                pair = i != j && a != nullptr && b != nullptr && SameDesign(*a, *b) &&
                       a->quantity + b->quantity <= kFullSquadron;
            }
        }
        if (pair)
            tutorial.LaunchTutorial("CAMPAIGN_MERGE_FIGHTERS");
    }
    costLabel = GetString("CAMPAIGN_FLEETDETAILS_COST");
    hitPointsLabel = GetString("CAMPAIGN_FLEETDETAILS_HP");
}

GUI_CampaignFleetDetails::~GUI_CampaignFleetDetails()
{
    allOpen_.erase(std::remove(allOpen_.begin(), allOpen_.end(), this), allOpen_.end());
    DeleteIcons();
}

// Searches the icons lists, so icons scrolled out of view are found too. Null means that the icon
// belongs to some other kind of window.
GUI_CampaignFleetDetails* GUI_CampaignFleetDetails::OwnerOf(const GUI_CampaignShipIcon* icon)
{
    for (GUI_CampaignFleetDetails* window : allOpen_)
    {
        if (std::find(window->icons.begin(), window->icons.end(), icon) != window->icons.end())
            return window;
    }
    return nullptr;
}

GUI_CampaignFleetDetails* GUI_CampaignFleetDetails::Open(SIM_CampaignFleet* fleet)
{
    VLT_ASSERT(fleet != nullptr);
    if (fleet == nullptr)
        return nullptr;
    // One window per fleet: asking again brings the existing one to the front.
    if (GUI_CampaignFleetDetails* open = Find(fleet))
    {
        open->BringToFront();
        return open;
    }
    return GetWindowManager().Open<GUI_CampaignFleetDetails>(fleet);
}

GUI_CampaignFleetDetails* GUI_CampaignFleetDetails::Find(const SIM_CampaignFleet* fleet)
{
    if (fleet == nullptr)
        return nullptr;
    for (GUI_CampaignFleetDetails* window : allOpen_)
    {
        if (window->fleet == fleet)
            return window;
    }
    return nullptr;
}

void GUI_CampaignFleetDetails::CloseAll()
{
    // Works on a copy because deleting a window removes it from allOpen_. Each entry is looked up
    // again before use, in case closing one window has already taken another with it.
    const std::vector<GUI_CampaignFleetDetails*> open = allOpen_;
    GUI_WindowManager& manager = GetWindowManager();
    for (GUI_CampaignFleetDetails* window : open)
    {
        if (std::find(allOpen_.begin(), allOpen_.end(), window) != allOpen_.end())
            manager.DeleteWindow(window);
    }
}

// Rebuilds nothing itself. Windows with ships left get the flag, and those whose fleet is gone or
// empty are queued for deletion, which leaves allOpen_ unchanged while it is being walked.
void GUI_CampaignFleetDetails::RefreshAll()
{
    for (GUI_CampaignFleetDetails* window : allOpen_)
    {
        if (window->fleet != nullptr && !window->fleet->ships.empty())
        {
            window->rebuild = true;
            continue;
        }
        MarkWorldForRefresh(window->fleet.Get());
        GetWindowManager().QueueDelete(window);
    }
}

void GUI_CampaignFleetDetails::FleetGone(const SIM_CampaignFleet* fleet)
{
    for (GUI_CampaignFleetDetails* window : allOpen_)
    {
        // Without the null test a null argument would match windows whose fleet was already
        // cleared below.
        if (fleet == nullptr || window->fleet != fleet)
            continue;
        // Must come before the fleet pointer is cleared, since the world is found through it.
        MarkWorldForRefresh(window->fleet.Get());
        // Nothing of it is drawn or reached again before it goes.
        window->fleet = nullptr;
        window->visible = false;
        GetWindowManager().QueueDelete(window);
    }
}

// Gathers from all ship icons there are, not just those of one window. The same ship can have
// several icons, so each ship is added once.
std::vector<SIM_CampaignShip*> GUI_CampaignFleetDetails::SelectedShips()
{
    std::vector<SIM_CampaignShip*> ships;
    for (const GUI_CampaignShipIcon* icon : GUI_CampaignShipIcon::AllIcons())
    {
        SIM_CampaignShip* ship = icon->ship.Get();
        if (icon->selected && ship != nullptr &&
            std::find(ships.begin(), ships.end(), ship) == ships.end())
            ships.push_back(ship);
    }
    return ships;
}

bool GUI_CampaignFleetDetails::IconLessByHull(const GUI_CampaignShipIcon* a,
                                              const GUI_CampaignShipIcon* b)
{
    return HullSprite(a->ship.Get()) < HullSprite(b->ship.Get());
}

// Keeps allOpen_ in step with the order on screen; drops and the placing of new windows rely on
// it.
void GUI_CampaignFleetDetails::BringToFront()
{
    allOpen_.erase(std::remove(allOpen_.begin(), allOpen_.end(), this), allOpen_.end());
    allOpen_.push_back(this);
    GUI_ShinyDialog::BringToFront();
}

// Moves ownership of the placed icons from the window back to parked_; the pointers in icons stay
// valid. The cells go as well, since they describe a layout that no longer holds.
void GUI_CampaignFleetDetails::DetachIcons()
{
    for (GUI_CampaignShipIcon* icon : icons)
    {
        if (icon->Parent() == this)
            parked_.push_back(RemoveChildWindow(icon));
    }
    cells_.clear();
}

void GUI_CampaignFleetDetails::DeleteIcons()
{
    // Detaching first brings the placed icons into parked_ too, so clearing it destroys them all;
    // the plain pointers in icons are then dropped.
    DetachIcons();
    parked_.clear();
    icons.clear();
}

// Leaves the new icons parked, so LayoutIcons has to follow before any of them shows. Without a
// fleet the window just ends up with no icons.
void GUI_CampaignFleetDetails::RebuildIcons()
{
    DeleteIcons();
    if (fleet == nullptr)
        return;
    for (SIM_CampaignShip* ship : fleet->ships)
    {
        auto icon = std::make_unique<GUI_CampaignShipIcon>(ship);
        icons.push_back(icon.get());
        parked_.push_back(std::move(icon));
    }
    SetTitleText(fleet->displayName);
    // What is left of the fleet: a battle's dead and damage count at once.
    costText = FormatThousands(static_cast<int>(fleet->RemainingCost()));
    hitPointsText = FormatThousands(static_cast<int>(fleet->RemainingHitpoints()));
    // Groups ships of the same hull sprite; the stable sort keeps the fleet's own order within a
    // group.
    std::stable_sort(icons.begin(), icons.end(), IconLessByHull);
}

void GUI_CampaignFleetDetails::LayoutIcons()
{
    // Starts from nothing placed, then hands just the icons of the visible rows back to the
    // window.
    DetachIcons();
    const int totalRows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
    const int windowRows = std::max(0, (clientRect.bottom - clientRect.top) / kCellHeight);
    // A fleet that shrank never leaves the window scrolled past its last row.
    scroller->firstLine = std::clamp(scroller->firstLine, 0, std::max(0, totalRows - windowRows));
    const int firstRow = scroller->firstLine;
    if (firstLayout)
        iconTimer.Start();
    placedRows = 0;
    int placed = 0;
    // Starts at the first icon of the top visible row. If kColumns were 4 and firstRow 2, that is
    // icon 8, whose slot is 0: row 0, column 0.
    for (std::size_t i = static_cast<std::size_t>(firstRow * kColumns); i < icons.size(); ++i)
    {
        const int slot = static_cast<int>(i) - firstRow * kColumns;
        const int row = slot / kColumns;
        const int column = slot % kColumns;
        const int top = clientRect.top + row * kCellHeight;
        // A row that would not fit completely is not placed, and neither are the ones after it.
        if (top > clientRect.bottom - kCellHeight)
            break;
        const int left = clientRect.left + column * kCellWidth;
        GUI_CampaignShipIcon* icon = icons[i];
        auto owned = std::find_if(parked_.begin(), parked_.end(),
                                  [&](const auto& window) { return window.get() == icon; });
        if (owned == parked_.end())
            continue;
        // The icon is handed over first, which leaves an empty pointer in parked_; the erase then
        // removes that entry.
        AddChildWindow(std::move(*owned));
        parked_.erase(owned);
        PlaceElement(*icon, left, top, left + kCellWidth, top + kCellHeight);
        icon->draggable = true;
        icon->visible = true;
        // Offsets are kept relative to the window's corner, so PlaceIcons can move the icons along
        // when the window is dragged.
        cells_.push_back({icon, left - rect.left, top - rect.top});
        if (firstLayout)
        {
            icon->appearanceTime = 0.0f;
            // On the first layout the icons appear one after another: the first at once, the third
            // after two steps. Later layouts, such as scrolling, show them without delay.
            icon->appearanceDelay = kAppearanceStep * static_cast<float>(placed);
        }
        else
        {
            icon->appearanceDelay = 0.0f;
        }
        ++placed;
        placedRows = row + 1;
    }
    firstLayout = false;
    scroller->SetLines(static_cast<float>(totalRows), static_cast<float>(placedRows));
    scroller->visible = totalRows - placedRows >= 1;
    // Cleared last, so that this layout's own changes to the scroller do not make Draw lay out
    // again.
    scroller->changed = false;
}

void GUI_CampaignFleetDetails::PlaceIcons()
{
    for (const Cell& cell : cells_)
    {
        // An icon being dragged is left where the mouse has it.
        if (!cell.icon->dragging)
            cell.icon->SetPosition(static_cast<float>(rect.left + cell.offsetX),
                                   static_cast<float>(rect.top + cell.offsetY));
    }
}

// Building needs a world in the player's territory that can build fighters. This can switch the
// button off but not on.
void GUI_CampaignFleetDetails::RefreshBuildState()
{
    const SIM_CampaignEncounter* world = fleet != nullptr ? fleet->location : nullptr;
    if (world == nullptr || !world->CanBuildShipClass(SIM_CampaignShip::kFighterHullClass) ||
        world->territory != TERRITORY_PLAYER)
        buildButton->enabled = false;
}

void GUI_CampaignFleetDetails::RefreshRepairState()
{
    // A repair facility here and a ship it takes (a captured ship only at a shipyarda): the
    // same test the drydock opens by, so it never opens empty.
    const SIM_CampaignEncounter* world = fleet != nullptr ? fleet->location : nullptr;
    // With no fleet, world is null too, so the test stops before the fleet is reached.
    const bool repairable =
        world != nullptr && world->HasRepairFacility() && fleet->HasRepairableShips();
    repairButton->enabled = repairable;
    repairButton->SetTooltip(
        GetString(repairable ? "CFD_REPAIR_TOOLTIP" : "CFD_REPAIR_NONE_TOOLTIP"),
        kDetailsTooltipDelay);
}

void GUI_CampaignFleetDetails::Update()
{
    if (!visible || fleet == nullptr)
        return;
    // Rebuilt before the icons are reached: a ship they showed may be gone.
    if (rebuild)
    {
        RebuildIcons();
        LayoutIcons();
        RefreshBuildState();
        RefreshRepairState();
        rebuild = false;
    }
    GUI_ShinyDialog::Update();
}

void GUI_CampaignFleetDetails::Draw()
{
    if (!visible || fleet == nullptr)
        return;
    if (DrawOpeningStep())
        return;
    // The flag is tested here as well because a button or a drop may set it after Update has
    // passed its own check, and the old icons could then show ships that are already deleted.
    if (rebuild)
    {
        RebuildIcons();
        LayoutIcons();
        RefreshBuildState();
        RefreshRepairState();
        rebuild = false;
    }
    if (relayout || scroller->changed)
    {
        LayoutIcons();
        relayout = false;
    }
    // Runs before the child windows are drawn, so icons are drawn at the window's present
    // position.
    PlaceIcons();
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    DrawBoxes();
    DrawChildWindows();
    GUI_CampaignShipIcon::DrawQueued();
    // drawButtons is off, so the frame leaves the buttons out and they are drawn here, above the
    // icons.
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.Flush();
}

void GUI_CampaignFleetDetails::DrawBoxes()
{
    // The two boxes meet the centre with 20 px to spare on each side. Values sit in a field 190
    // wide that begins 200 px from the box's right edge, so they end 10 px inside it.
    const int centre = (rect.left + rect.right) / 2;
    const int top = clientRect.bottom + 7;
    const int bottom = clientRect.bottom + 27;
    DrawBox(GUI_BattleTextures::kDialogClient, 8.0f, 1.0f, true, clientRect.left, top, centre - 20,
            bottom);
    DrawBox(GUI_BattleTextures::kDialogClient, 8.0f, 1.0f, true, centre + 20, top, clientRect.right,
            bottom);
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    const float y = static_cast<float>(top - 2);
    auto box = [&](const std::string& label, const std::string& value, int l, int r)
    {
        text.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(l + 10), y,
                      0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignRight, value, static_cast<float>(r - 200), y,
                      0xFFFFFFFFu, 190.0f);
    };
    box(costLabel, costText, clientRect.left, centre - 20);
    box(hitPointsLabel, hitPointsText, centre + 20, clientRect.right);
    text.Flush();
}

// The repair and build buttons close this window: nothing of it is read afterwards.
void GUI_CampaignFleetDetails::OnRepair()
{
    if (fleet == nullptr)
        return;
    // The window stays open when no repairs window could be opened.
    if (GUI_CampaignRepairs::Open(fleet.Get()) != nullptr)
        GetWindowManager().DeleteWindow(this);
}

void GUI_CampaignFleetDetails::OnRename()
{
    if (fleet != nullptr)
        GUI_FleetRename::Open(fleet.Get());
}

void GUI_CampaignFleetDetails::OnBuild()
{
    if (fleet == nullptr)
        return;
    VLT_ASSERT(fleet->location != nullptr);
    if (fleet->location == nullptr)
        return;
    GUI_Shipyard::Open(fleet->location, fleet.Get());
    GetWindowManager().DeleteWindow(this);
}

void GUI_CampaignFleetDetails::OnMerge()
{
    AutoMerge();
}

void GUI_CampaignFleetDetails::AutoMerge()
{
    // A window whose fleet is gone has no campaign left to merge in or to log to.
    if (SIM_CampaignFleet* merged = fleet.Get())
    {
        SIM_CampaignDebugLog& debugLog = merged->Owner().debugLog;
        debugLog.Log("AutoMerge button clicked");
        // A copy, because MergeStep strikes finished squadrons from its list while merged-away
        // ships leave the fleet's own list.
        std::vector<SIM_CampaignShip*> working = merged->ships;
        // Each successful step takes a squadron off the working list, so the loop ends. If
        // kFullSquadron were 12, squadrons of 5, 9 and 4 would become 12 and 2, with the full one
        // struck off, then 2 + 4 = 6, which finds no partner.
        while (MergeStep(merged->Owner(), working, false))
        {
        }
        merged->UpdateTotals();
        debugLog.Log("AutoMerge complete");
    }
    rebuild = true;
    // The loop ran until no pair was left, so there is nothing more to merge. The button is null
    // when the window opened without a mergeable pair.
    if (mergeButton != nullptr)
        mergeButton->enabled = false;
    GUI_PlayerFleetIcon::InvalidateAll();
    GUI_CampaignFleetManager::Refresh();
}

// Performs one merge and returns true, or returns false when no pair is left. With testOnly it
// stops at the first pair and changes no ship, though it still writes to the debug log.
bool GUI_CampaignFleetDetails::MergeStep(SIM_CampaignState& campaign,
                                         std::vector<SIM_CampaignShip*>& working, bool testOnly)
{
    for (SIM_CampaignShip* p : working)
    {
        const int free = kFullSquadron - p->quantity;
        if (p->HullClass() != SIM_CampaignShip::kFighterHullClass || free <= 0)
            continue;
        campaign.debugLog.Log("Fighter squad found with empty slots");
        // The partner's hull class needs no test of its own, as it has the same design as a
        // fighter squadron. Full squadrons are passed over, since merging with them would just
        // swap the numbers.
        auto found =
            std::find_if(working.begin(), working.end(),
                         [&](const SIM_CampaignShip* s)
                         { return s != p && SameDesign(*s, *p) && s->quantity < kFullSquadron; });
        if (found == working.end())
            continue;
        if (testOnly)
            return true;
        SIM_CampaignShip* s = *found;
        campaign.debugLog.Log(FormatText("Merge Candidate found. slotsfree[%d] + checkquantity[%d]",
                                         free, s->quantity));
        // When the partner holds more than the free slots, p is filled, the partner keeps the rest
        // and stays on the list, and no ship is deleted. Otherwise the partner is used up and
        // leaves the campaign.
        if (s->quantity > free)
        {
            p->quantity = kFullSquadron;
            s->quantity -= free;
            VLT_ASSERT(s->quantity > 0);
            Erase(working, p);
        }
        else
        {
            p->quantity += s->quantity;
            Erase(working, s);
            DeleteMergedShip(s);
            if (p->quantity == kFullSquadron || p->quantity <= 0)
                Erase(working, p);
        }
        if (p->fleet != nullptr)
            p->fleet->UpdateTotals();
        campaign.debugLog.Log("Merge handled");
        // Must return here: the list has been shortened, so the loop's iterators are no longer
        // valid. The caller starts again from the beginning.
        return true;
    }
    campaign.debugLog.Log("No candidates found");
    return false;
}

bool GUI_CampaignFleetDetails::CanMerge(const SIM_CampaignFleet& fleet)
{
    // MergeStep needs a list it may alter, so it gets a copy; in test mode the fleet itself stays
    // as it was.
    std::vector<SIM_CampaignShip*> working = fleet.ships;
    return MergeStep(fleet.Owner(), working, true);
}

// The dropped squadron is filled first and the other keeps what is left. If kFullSquadron were 12,
// 7 dropped on 8 gives 12 and 3, while 7 on 5 gives 12 and deletes the other. After a full merge
// the caller must not use other.
void GUI_CampaignFleetDetails::MergeSquadrons(SIM_CampaignShip* dropped, SIM_CampaignShip* other)
{
    VLT_ASSERT(dropped != nullptr && other != nullptr);
    if (dropped == nullptr || other == nullptr || dropped == other)
        return;
    SIM_CampaignFleet* fleet = dropped->fleet;
    const int sum = dropped->quantity + other->quantity;
    dropped->quantity = std::min(sum, kFullSquadron);
    if (sum <= kFullSquadron)
        DeleteMergedShip(other);
    else
        other->quantity = sum - kFullSquadron;
    if (fleet != nullptr)
        fleet->UpdateTotals();
}

// Returns true when the icon was dropped on a squadron it could merge with. Only fighter squadrons
// with free slots qualify, on both sides.
bool GUI_CampaignFleetDetails::TryDropMerge(GUI_CampaignShipIcon* icon)
{
    SIM_CampaignShip* dropped = icon->ship.Get();
    if (dropped == nullptr || dropped->HullClass() != SIM_CampaignShip::kFighterHullClass ||
        dropped->quantity >= kFullSquadron)
        return false;
    CInput& input = GetInput();
    for (GUI_CampaignShipIcon* other : icons)
    {
        // Icons scrolled out of view have no parent but may keep an old position, so they must not
        // be taken for a target.
        if (other == icon || other->ship == nullptr || other->Parent() != this ||
            !other->IsInside(input.MouseX(), input.MouseY()))
            continue;
        if (!SameDesign(*other->ship, *dropped) || other->ship->quantity >= kFullSquadron)
            continue;
        MergeSquadrons(dropped, other->ship.Get());
        // The icons are replaced later, not here, because this loop and the caller still hold
        // pointers to them.
        rebuild = true;
        GetSoundManager().PlayGuiSound(kMergeSound);
        GUI_CampaignFleetManager::Refresh();
        return true;
    }
    return false;
}

void GUI_CampaignFleetDetails::MoveShipsHere(SIM_CampaignShip* dropped)
{
    // Remembered before the first move, because the ships' own fleet pointers cannot be relied on
    // to name the old fleet once they are being moved.
    SIM_CampaignFleet* oldFleet = dropped->fleet;
    std::vector<SIM_CampaignShip*> moving{dropped};
    // Other selected ships come along if they belong to the same fleet as the dropped one. The
    // list is complete before anything moves.
    for (SIM_CampaignShip* ship : SelectedShips())
    {
        if (ship != dropped && ship->fleet == oldFleet)
            moving.push_back(ship);
    }
    for (SIM_CampaignShip* ship : moving)
    {
        oldFleet->RemoveShip(ship);
        fleet->AddShip(ship);
        if (ship == dropped)
            GetSoundManager().PlayGuiSound(kMoveSound);
    }
    // Runs while the old fleet still exists: if it is now empty, its window is queued for deletion
    // and its world marked through it. DeleteIfEmpty may then remove the fleet, which is not used
    // again.
    RefreshAll();
    oldFleet->DeleteIfEmpty();
    GUI_CampaignFleetManager::Refresh();
    GUI_PlayerFleetIcon::InvalidateAll();
}

// Decides by the icon's centre what a drop means: back into its own fleet's window, into another
// fleet at the same place, or into a new fleet when it hits no window.
void GUI_CampaignFleetDetails::OnShipIconDropped(GUI_CampaignShipIcon* icon)
{
    // Only the icons of these windows move ships; the other windows' icons keep theirs.
    if (icon == nullptr || OwnerOf(icon) == nullptr)
        return;
    SIM_CampaignShip* ship = icon->ship.Get();
    VLT_ASSERT(ship != nullptr && ship->fleet != nullptr);
    if (ship == nullptr || ship->fleet == nullptr)
        return;
    icon->dragging = false;
    SIM_CampaignFleet* oldFleet = ship->fleet;
    const float cx = static_cast<float>(static_cast<int>(icon->GetCentreX()));
    const float cy = static_cast<float>(static_cast<int>(icon->GetCentreY()));
    // Where windows overlap, the front one gets the drop, so the list is walked from its end.
    const std::vector<GUI_CampaignFleetDetails*> frontFirst(allOpen_.rbegin(), allOpen_.rend());
    for (GUI_CampaignFleetDetails* window : frontFirst)
    {
        if (window->fleet == nullptr || !window->visible || !window->IsInside(cx, cy))
            continue;
        if (window->fleet == oldFleet)
        {
            // Back into its cell, unless it filled a squadron.
            if (!window->TryDropMerge(icon))
                window->relayout = true;
        }
        else if (window->fleet->location == oldFleet->location)
        {
            window->MoveShipsHere(ship);
            return;
        }
        else
        {
            // Fleets at different places cannot exchange ships; the rebuild puts the icon back
            // into its own window.
            RefreshAll();
        }
        GUI_PlayerFleetIcon::InvalidateAll();
        return;
    }
    // Dropped outside the open fleet windows, the ship goes off into a fleet of its own; other
    // selected ships are not gathered here as they are in MoveShipsHere.
    ship->MoveToNewFleet();
    RefreshAll();
    GUI_CampaignFleetManager::Refresh();
    // The world is marked through the old fleet, so this must precede DeleteIfEmpty.
    MarkWorldForRefresh(oldFleet);
    oldFleet->DeleteIfEmpty();
    GUI_PlayerFleetIcon::InvalidateAll();
}
