/*
 * Keeps the ship icons of the deployment map in one shared list that owns them, each tying a fleet
 * record to a map position, a screen rectangle and a hull sprite. Clicks select icons or start a
 * drag; the drag then runs inside Draw, which snaps the icon to a cell, writes the position to the
 * record and notices when the left button is let go. Deletion takes two steps: Delete detaches an
 * icon from its record and queues it, and FlushDeleteQueue destroys it once the drawing loops are
 * over. The dragged icon, the last clicked one and the queue are bare pointers into the list, so
 * they must be cleared whenever icons are destroyed.
 */
#include "fleet/GUI_DeploymentIcon.h"

#include "fleet/GUI_CampaignIconHooks.h"

#include <algorithm>
#include <cmath>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_DeploymentGrid.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FlatColourScope.h"
#include "engine/GRect.h"
#include "fleet/GUI_BehaviourEditor.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIconRCMenu.h"
#include "fleet/GUI_DeploymentMap.h"
#include "fleet/GUI_DeploymentRangeCircle.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_DeploymentZone.h"
#include "fleet/GUI_RandomShipName.h"
#include "fleet/GUI_RangeBehaviorEditor.h"
#include "fleet/GUI_ShipIcon.h"
#include "fleet/GUI_SquadronSize.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
// Gates the refresh of the deployment screen's controls: icons may change under another game mode,
// and then just the changed flag is set.
bool InDeploymentMode()
{
    return Navigation().GetModeId() == MODE_DEPLOYMENT;
}

// The details window showed a ship that was deleted since the last flush.
bool& DetailsLostShip()
{
    // Set by Delete and read by FlushDeleteQueue, so the replacement is chosen after the dead icon
    // has left the list; chosen earlier, it could be the dead icon itself.
    static bool lost = false;
    return lost;
}

// Factor the scenario puts on weapon ranges, 1 without a scenario. It is read when the circles are
// built, so a later scenario change shows only after BuildRangeCircles runs again.
float RangeMultiplier()
{
    const SIM_Scenario* scenario = GetDeploymentGUI().scenario;
    return scenario != nullptr
               ? scenario->GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER)
               : 1.0f;
}
} // namespace

GUI_DeploymentIcon::GUI_DeploymentIcon(DeploymentIconOwner iconOwner) : owner(iconOwner)
{
    SetName("deploymenticon");
    rangeSprite.SetColor(0x40, 0xFF, 0xFF, 0xFF);
}

// Dialogs, the right-click menu and the static slots hold bare pointers to icons; any that names
// this one is nulled here, or it would dangle.
GUI_DeploymentIcon::~GUI_DeploymentIcon()
{
    // The dialogs opened for this icon outlive it only as empty shells.
    if (GUI_RandomShipName::Live() != nullptr && GUI_RandomShipName::Live()->icon == this)
    {
        GUI_RandomShipName::Live()->icon = nullptr;
    }
    if (GUI_SquadronSize::Live() != nullptr && GUI_SquadronSize::Live()->icon == this)
    {
        GUI_SquadronSize::Live()->icon = nullptr;
    }
    // The live menu may be of another kind or absent; the cast gives null in both cases.
    if (auto* menu = dynamic_cast<GUI_DeploymentIconRCMenu*>(GUI_RCMenuBase::Live()))
    {
        if (menu->icon == this)
        {
            menu->icon = nullptr;
        }
    }
    if (Dragged() == this)
    {
        Dragged() = nullptr;
    }
    if (LastClicked() == this)
    {
        LastClicked() = nullptr;
    }
}

// Owner of all icons. Holding them by unique_ptr keeps their addresses fixed while the list grows
// or is sorted, which the bare pointers elsewhere rely on.
std::vector<std::unique_ptr<GUI_DeploymentIcon>>& GUI_DeploymentIcon::All()
{
    static std::vector<std::unique_ptr<GUI_DeploymentIcon>> icons;
    return icons;
}

std::vector<GUI_DeploymentIcon*>& GUI_DeploymentIcon::DeleteQueue()
{
    static std::vector<GUI_DeploymentIcon*> queue;
    return queue;
}

GUI_DeploymentIcon*& GUI_DeploymentIcon::Dragged()
{
    static GUI_DeploymentIcon* dragged = nullptr;
    return dragged;
}

GUI_DeploymentIcon*& GUI_DeploymentIcon::LastClicked()
{
    static GUI_DeploymentIcon* last = nullptr;
    return last;
}

// The returned reference survives later additions, but adding to the list invalidates iterators,
// so this must not be called while walking All().
GUI_DeploymentIcon& GUI_DeploymentIcon::Create(DeploymentIconOwner iconOwner)
{
    All().push_back(std::make_unique<GUI_DeploymentIcon>(iconOwner));
    return *All().back();
}

// Ties the icon to a record it does not own; the record must live until the icon is deleted or its
// ship pointer is cleared.
void GUI_DeploymentIcon::SetShip(SIM_DeployedShip* record)
{
    VLT_ASSERT(record != nullptr);
    ship = record;
    if (record == nullptr)
    {
        return;
    }
    design = SIM_ShipDesign::GetDesign(record->design);
    VLT_ASSERT(design != nullptr);
    if (design != nullptr && design->hull != nullptr)
    {
        spriteName = design->hull->GetSprite();
        hullSprite.SetTexture(spriteName);
        // Hull width in map units times the map scale, at least 4 pixels: a width of 60 at scale
        // 0.05 gives 3, so 4 is used. DrawBody sets the size anew at each draw.
        const float side = std::max(4.0f, design->hull->width * GetDeploymentMap().scale);
        hullSprite.width = side;
        hullSprite.height = side;
        hullSprite.SetColor(0xFF, 0xC8, 0xFF, 0xC8);
    }
    BuildRangeCircles();
    // The position comes before the size, because UpdateSize lays the rectangle around the screen
    // position set here.
    SetMapPosition(record->x, record->y);
    UpdateSize();
    const std::string guiname = design != nullptr ? design->guiname : record->design;
    tooltip = std::make_unique<GUI_Tooltip>(record->name + " (" + guiname + ")", 30);
}

// Makes one circle for each fitted module with a range. With scale 0.5, range 400 and multiplier
// 0.5 the radius is 100 pixels and the sprite 200 wide. The circles point into the design's slots,
// so they must be rebuilt if those slots change.
void GUI_DeploymentIcon::BuildRangeCircles()
{
    rangeCircles.clear();
    if (design == nullptr)
    {
        return;
    }
    const float scale = GetDeploymentMap().scale;
    const float multiplier = RangeMultiplier();
    for (const SIM_DesignSlot& slot : design->slots)
    {
        if (slot.moduleType == nullptr)
        {
            continue;
        }
        const float range = slot.moduleType->GetConfig().GetFloat("max_range", 0.0f);
        // Modules that have no max_range setting fall back to 0 and get no circle.
        if (range == 0.0f)
        {
            continue;
        }
        auto circle = std::make_unique<GUI_DeploymentRangeCircle>();
        circle->radius = scale * range * multiplier;
        circle->sprite.SetTexture("deployment_range.dds");
        circle->sprite.width = circle->radius * 2.0f;
        circle->sprite.height = circle->radius * 2.0f;
        circle->slot = &slot;
        circle->ship = ship;
        circle->screenX = screenX;
        circle->screenY = screenY;
        rangeCircles.push_back(std::move(circle));
    }
}

// Map to screen: moves the icon and its rectangle, keeping the size, but leaves the ship's record
// untouched. Callers that mean to move the ship write the record themselves.
void GUI_DeploymentIcon::SetMapPosition(float x, float y)
{
    mapX = x;
    mapY = y;
    const GUI_DeploymentMap& map = GetDeploymentMap();
    screenX = map.ToScreenX(x);
    screenY = map.ToScreenY(y);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    SetRect(screenX - w / 2, screenY - h / 2, screenX + w / 2, screenY + h / 2);
}

// Screen to map, the reverse of SetMapPosition: it also writes the record, but does not move the
// rectangle.
void GUI_DeploymentIcon::UpdateMapPosition()
{
    const GUI_DeploymentMap& map = GetDeploymentMap();
    mapX = map.ToMapX(screenX);
    mapY = map.ToMapY(screenY);
    if (ship != nullptr)
    {
        ship->x = mapX;
        ship->y = mapY;
    }
}

// Pixels for one squadron cell, one and a half hull widths, so neighbours keep a gap. A hull 40
// wide at scale 0.5 gives 30; DrawBody divides by 1.5 again to draw the hull at 20.
float GUI_DeploymentIcon::CellSide() const
{
    const float hullWidth = design != nullptr && design->hull != nullptr ? design->hull->width : 0;
    return hullWidth * GetDeploymentMap().scale * 1.5f;
}

// The grid's footprint decides the size, so the rectangle matches the space the ships take on the
// map. The 8 pixel minimum, which keeps a tiny hull clickable, applies to a single ship, as in
// DrawBody.
void GUI_DeploymentIcon::UpdateSize()
{
    const float hullWidth = design != nullptr && design->hull != nullptr ? design->hull->width : 0;
    const int quantity = ship != nullptr ? ship->quantity : 1;
    float side = SIM_DeploymentGrid::Footprint(hullWidth, quantity) * GetDeploymentMap().scale;
    if (quantity == 1)
    {
        side = std::max(8.0f, side);
    }
    SetRect(screenX - side / 2, screenY - side / 2, screenX + side / 2, screenY + side / 2);
}

// The whole icon must fit, not just its centre, so the zone is narrowed by half the icon on each
// side. With a zone from 100 to 500 and an icon 40 wide, the centre may lie from 120 to 480, both
// included.
bool GUI_DeploymentIcon::IsInsideZone() const
{
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    const int halfW = width / 2;
    const int halfH = height / 2;
    return static_cast<float>(zone.screenLeft + halfW) <= screenX &&
           screenX <= static_cast<float>(zone.screenRight - halfW) &&
           static_cast<float>(zone.screenTop + halfH) <= screenY &&
           screenY <= static_cast<float>(zone.screenBottom - halfH);
}

// Adds to the selection without clearing the others. A details window already live is left alone,
// so selecting a group keeps the ship shown first.
void GUI_DeploymentIcon::Select()
{
    const bool wasSelected = selected;
    selected = true;
    if (!wasSelected && GUI_DeploymentDetails::Live() == nullptr && ship != nullptr)
    {
        OpenDeploymentDetails(ship, this);
    }
}

// The details window closes only if it shows this ship; one showing another ship of the group
// stays.
void GUI_DeploymentIcon::Deselect()
{
    selected = false;
    if (GUI_DeploymentDetails::Live() != nullptr && GUI_DeploymentDetails::Live()->ship == ship)
    {
        CloseDeploymentDetails();
    }
}

// Starts a drag for the whole selection, with this icon as the one that later decides when the
// group is let go.
void GUI_DeploymentIcon::BeginDrag(float mouseX, float mouseY)
{
    Dragged() = this;
    if (!selected)
    {
        Select();
    }
    for (const auto& icon : All())
    {
        if (icon->selected)
        {
            icon->dragging = true;
            // Each icon keeps its own distance to the mouse, which preserves the formation: with
            // the mouse at 300, icons at 290 and 350 get offsets 10 and -50, and move together
            // from there.
            icon->dragOffsetX = mouseX - icon->screenX;
            icon->dragOffsetY = mouseY - icon->screenY;
        }
    }
    if (owner == DeploymentIconOwner::Screen)
    {
        // Picking a ship up already counts as a change, even if it is put back where it was.
        GetDeploymentTools().deploymentChanged = true;
        if (InDeploymentMode())
        {
            GetDeploymentGUI().RefreshAfterChange();
        }
    }
}

void GUI_DeploymentIcon::EndDrag()
{
    dragging = false;
    if (!IsInsideZone())
    {
        // Letting go outside the zone removes the ship. Delete merely queues the icon, so its
        // members may still be written on the next line.
        Delete(this);
        newlyPlaced = false;
        return;
    }
    // The sound and the tutorial steps belong to the first drop of a new ship; clearing
    // newlyPlaced at the end keeps later moves quiet.
    if (newlyPlaced && owner == DeploymentIconOwner::Screen)
    {
        GetSoundManager().PlayGuiSound(kGuiSoundBeep1);
        if (!InCampaignMode())
        {
            GUI_Tutorial& tutorial = GetTutorial();
            if (tutorial.IsWaitingFor("DRAGSHIP"))
            {
                tutorial.SetWaitFor("");
                tutorial.LaunchTutorial("ADDED_NEW_SHIP");
            }
            else if (GetUsageMetrics().GetCount("depscreenactivated") == 2)
            {
                tutorial.LaunchTutorial("DEPICON_RCMENU");
            }
            if (tutorial.IsWaitingFor("HITBUDGET") && !GUI_ShipIcon::IsAnyDesignAvailable())
            {
                tutorial.SetWaitFor("");
                tutorial.LaunchTutorial("BUDGET_REACHED");
            }
        }
    }
    newlyPlaced = false;
}

// Colour as 0xRRGGBB without alpha, first match wins: a selected ship outside the zone is
// reddened, not white, which warns that letting go there deletes it.
uint32_t GUI_DeploymentIcon::Tint() const
{
    if (!IsInsideZone())
    {
        return 0xFFC8C8u; // outside the zone: reddened
    }
    if (selected)
    {
        return 0xFFFFFFu;
    }
    // While an order waits for its target, the icon under the mouse lights up as if selected.
    if (GetDeploymentTools().awaitingTarget == 1 &&
        const_cast<GUI_DeploymentIcon*>(this)->IsInside(GetInput().MouseX(), GetInput().MouseY()))
    {
        return 0xFFFFFFu;
    }
    return 0xC8FFC8u;
}

// Besides drawing, this moves a dragged icon and ends the drag, so an icon must be drawn each
// frame for its drag to advance.
void GUI_DeploymentIcon::Draw()
{
    for (const auto& circle : rangeCircles)
    {
        circle->screenX = screenX;
        circle->screenY = screenY;
    }
    if (dragging)
    {
        screenX = GetInput().MouseX() - dragOffsetX;
        screenY = GetInput().MouseY() - dragOffsetY;
        UpdateMapPosition();
        const GUI_DeploymentZone& zone = GetDeploymentZone();
        // The unsnapped map position under the drag is kept here, since SetMapPosition overwrites
        // mapX and mapY and the second search needs the original point.
        const float pointerX = mapX;
        const float pointerY = mapY;
        const DeploymentMapPoint snapped = zone.FindFreePosition(this, pointerX, pointerY);
        SetMapPosition(snapped.x, snapped.y);
        const float scale = GetDeploymentMap().scale;
        // The scale test guards the division below. The margin is half the larger side plus one
        // pixel, in map units: 40 pixels at scale 0.5 give (20 + 1) / 0.5 = 42.
        if (!IsInsideZone() && zone.Grid().Inside(pointerX, pointerY) && scale > 0.0f)
        {
            // Held over the shaded zone, yet the cell found lets the ship hang over its edge
            // (near the edge, or the cells inside are taken): the nearest cell where it lies
            // whole inside, so a ship let go over the zone is placed, not deleted.
            const float margin =
                (static_cast<float>(std::max(width, height)) / 2.0f + 1.0f) / scale;
            const DeploymentMapPoint fitting =
                zone.FindFittingPosition(this, pointerX, pointerY, margin);
            SetMapPosition(fitting.x, fitting.y);
            // The search may find nothing suitable, so its answer is checked. On failure the icon
            // goes back to the first cell, where it still hangs outside and would be deleted if
            // let go.
            if (!IsInsideZone() || !zone.IsCellFree(this, fitting.x, fitting.y))
            {
                SetMapPosition(snapped.x, snapped.y);
            }
        }
        // UpdateMapPosition stored the unsnapped position in the record; this replaces it with the
        // final cell.
        if (ship != nullptr)
        {
            ship->x = mapX;
            ship->y = mapY;
        }
        // Just the grabbed icon watches the button, so a follower cannot end the drag by itself.
        if (!GetInput().IsLeftButtonHeld() && Dragged() == this)
        {
            // Every icon of the group lets go together.
            std::vector<GUI_DeploymentIcon*> group;
            for (const auto& icon : All())
            {
                if (icon->dragging)
                {
                    group.push_back(icon.get());
                }
            }
            // Cleared before the icons are dropped, since OnClick refuses clicks as long as an
            // icon is held.
            Dragged() = nullptr;
            for (GUI_DeploymentIcon* icon : group)
            {
                icon->EndDrag();
            }
        }
    }
    else if (GUI_RCMenuBase::Live() == nullptr && !GetInput().mouseTaken &&
             IsInside(GetInput().MouseX(), GetInput().MouseY()))
    {
        if (tooltip)
        {
            tooltip->CheckDelay();
        }
        SetHandCursor();
    }
    // EndDrag above may have deleted this icon, which clears its ship; then nothing is drawn.
    if (ship != nullptr)
    {
        alpha = 255;
        DrawBody(255);
        if (tooltip)
        {
            tooltip->Draw();
        }
    }
}

// Draws the hull or the squadron and also resets the icon's rectangle to fit, so hit tests follow
// changes of quantity and scale.
void GUI_DeploymentIcon::DrawBody(int bodyAlpha)
{
    if (ship == nullptr)
    {
        return;
    }
    const uint32_t tint = Tint();
    hullSprite.SetColor(bodyAlpha, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF);
    hullSprite.angle = ship->angle;
    if (ship->quantity == 1)
    {
        const float hullWidth =
            design != nullptr && design->hull != nullptr ? design->hull->width : 0.0f;
        const float side = std::max(8.0f, hullWidth * GetDeploymentMap().scale);
        hullSprite.width = side;
        hullSprite.height = side;
        SetRect(screenX - side / 2, screenY - side / 2, screenX + side / 2, screenY + side / 2);
        hullSprite.SetPosition(screenX, screenY);
        hullSprite.Draw();
        return;
    }
    // A squadron is laid out on four by four cells, and the rectangle covers all sixteen however
    // many ships it has.
    const float cell = CellSide();
    const float side = 4.0f * cell;
    SetRect(screenX - side / 2, screenY - side / 2, screenX + side / 2, screenY + side / 2);
    hullSprite.width = cell / 1.5f;
    hullSprite.height = cell / 1.5f;
    for (int i = 0; i < 16; ++i)
    {
        // The table ranks the cells in the order they fill up: with a quantity of 3, the cells
        // ranked 0, 1 and 2 are drawn.
        if (kCellOrder[static_cast<std::size_t>(i)] >= ship->quantity)
        {
            continue;
        }
        // The remainder gives the column and the quotient the row. Cell 6 is column 2, row 1; with
        // a left edge of 100 and cells of 30 its centre is 100 + 60 + 15 = 175. Rounding down puts
        // the centre on a whole pixel.
        const float cx = std::floor(static_cast<float>(rect.left) + cell * (i % 4) + cell / 2);
        const float cy = std::floor(static_cast<float>(rect.top) + cell * (i / 4) + cell / 2);
        hullSprite.SetPosition(cx, cy);
        hullSprite.Draw();
    }
}

// Returns true if the click was used. During a drag all clicks are refused, and while an order
// awaits its target a click names this ship as the target and leaves the selection alone.
bool GUI_DeploymentIcon::OnClick(float x, float y)
{
    if (Dragged() != nullptr || !IsInside(x, y))
    {
        return false;
    }
    GUI_DeploymentTools& tools = GetDeploymentTools();
    if (tools.awaitingTarget == 1)
    {
        tools.SetOrderTarget(ship);
        GetSoundManager().PlayGuiSound(kGuiSoundBeep1);
        return true;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundButton);
    if (!InCampaignMode())
    {
        GUI_Tutorial& tutorial = GetTutorial();
        if (tutorial.IsWaitingFor("SELECTSHIP"))
        {
            // Cleared first, so the step may wait for the next event.
            tutorial.SetWaitFor("");
            tutorial.LaunchTutorial("SHIPDETAILS");
        }
    }
    const bool ctrl = GetInput().IsControlDown();
    // Remembers that Ctrl just took this icon out of the selection; BeginDrag would select it
    // again at once.
    bool justDeselected = false;
    if (selected)
    {
        if (ctrl)
        {
            Deselect();
            justDeselected = true;
        }
    }
    else
    {
        // A plain click on an unselected icon replaces the selection, whereas one on a selected
        // icon keeps the group, so that it can be dragged as a whole.
        if (!ctrl)
        {
            DeselectAll();
        }
        Select();
    }
    // Both clicks must have hit this same icon; two quick clicks on neighbouring ships do not
    // count. LastClicked is therefore updated after this test.
    if (GetInput().IsDoubleClick() && LastClicked() == this && ship != nullptr)
    {
        SelectSameDesign(*ship);
    }
    else if (!justDeselected)
    {
        BeginDrag(GetInput().MouseX(), GetInput().MouseY());
    }
    LastClicked() = this;
    return true;
}

// Clears the flags directly and closes the details once, instead of testing the window for each
// icon through Deselect.
void GUI_DeploymentIcon::DeselectAll()
{
    for (const auto& icon : All())
    {
        icon->selected = false;
    }
    CloseDeploymentDetails();
}

void GUI_DeploymentIcon::SelectSameDesign(const SIM_DeployedShip& record)
{
    const std::string designName = record.design;
    DeselectAll();
    for (const auto& icon : All())
    {
        if (icon->ship != nullptr && icon->ship->design == designName)
        {
            icon->Select();
        }
    }
}

void GUI_DeploymentIcon::SelectShipsUsing(const std::string& moduleTypeName)
{
    DeselectAll();
    for (const auto& icon : All())
    {
        if (icon->ship == nullptr)
        {
            continue;
        }
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(icon->ship->design);
        // A ship whose design has gone is left out rather than guessed at.
        VLT_ASSERT(design != nullptr);
        if (design != nullptr && design->CountModulesOfType(moduleTypeName) > 0)
        {
            icon->Select();
        }
    }
}

// Takes a ship out of the deployment at once but leaves the icon in the list until the flush, so
// it may be called while All() is being walked for drawing. Null is ignored.
void GUI_DeploymentIcon::Delete(GUI_DeploymentIcon* icon)
{
    if (icon == nullptr)
    {
        return;
    }
    std::vector<GUI_DeploymentIcon*>& queue = DeleteQueue();
    // A second request before the flush is dropped, so the owner is told of the loss once and the
    // queue holds no duplicates.
    if (std::find(queue.begin(), queue.end(), icon) != queue.end())
    {
        return;
    }
    queue.push_back(icon);
    icon->selected = false;
    if (icon->ship != nullptr)
    {
        // Done while the record still exists, since the other ships' orders are matched against
        // it.
        for (const auto& other : All())
        {
            if (other.get() != icon && other->ship != nullptr)
            {
                other->ship->orders->RemoveOrdersTargeting(*icon->ship);
            }
        }
        if (GUI_DeploymentDetails::Live() != nullptr &&
            GUI_DeploymentDetails::Live()->ship == icon->ship)
        {
            CloseDeploymentDetails();
            DetailsLostShip() = true;
        }
        // The hook receives the icon with its ship still set, so this must come before the pointer
        // is cleared below.
        if (icon->owner == DeploymentIconOwner::Campaign)
        {
            // The campaign's dialog takes the record out of its fleet and its ship back.
            CampaignIconHooks()->IconDeleted(*icon);
        }
        if (icon->owner == DeploymentIconOwner::Screen)
        {
            SIM_DeployedFleet* fleet = GetDeploymentGUI().PlayerFleet();
            if (fleet != nullptr)
            {
                const auto& ships = fleet->Ships();
                // The record is removed only if the fleet really holds it; the fleet may have been
                // replaced since the icon was made.
                if (std::find(ships.begin(), ships.end(), icon->ship) != ships.end())
                {
                    // The record dies here; the icon no longer names it.
                    fleet->RemoveShip(*icon->ship);
                }
            }
        }
        // From here the loops that test for a null ship pass this icon over until it is destroyed.
        icon->ship = nullptr;
    }
    if (Dragged() == icon)
    {
        Dragged() = nullptr;
    }
    if (icon->owner == DeploymentIconOwner::Screen)
    {
        GetDeploymentTools().deploymentChanged = true;
        if (InDeploymentMode())
        {
            GetDeploymentGUI().RefreshAfterChange();
        }
    }
}

// The selected icons are gathered first, so that what Delete does to the selection and the screen
// cannot disturb the walk.
void GUI_DeploymentIcon::DeleteSelected()
{
    std::vector<GUI_DeploymentIcon*> chosen;
    for (const auto& icon : All())
    {
        if (icon->selected)
        {
            chosen.push_back(icon.get());
        }
    }
    for (GUI_DeploymentIcon* icon : chosen)
    {
        Delete(icon);
    }
}

// Destroys the queued icons, with one sound for the whole batch. It erases from All(), so it must
// not run inside a loop over that list.
void GUI_DeploymentIcon::FlushDeleteQueue()
{
    std::vector<GUI_DeploymentIcon*>& queue = DeleteQueue();
    if (queue.empty())
    {
        return;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundBeep3);
    auto& icons = All();
    for (GUI_DeploymentIcon* dead : queue)
    {
        icons.erase(std::remove_if(icons.begin(), icons.end(),
                                   [dead](const auto& icon) { return icon.get() == dead; }),
                    icons.end());
    }
    // The pointers in the queue dangle after the erasing and must go before anything reads them.
    queue.clear();
    SortList();
    // If the details window lost its ship, it moves on to the first icon left in the list.
    if (DetailsLostShip())
    {
        DetailsLostShip() = false;
        SelectFirst();
        // With no ship left to show, the deleted ship's portrait goes with it.
        if (GUI_DeploymentDetails::Live() == nullptr)
        {
            CloseDeploymentShipDetails();
        }
    }
}

// Drops all icons immediately, without removing records from the fleet, calling the campaign hook
// or marking a change. It suits replacing the icons, not deleting ships.
void GUI_DeploymentIcon::DeleteAll()
{
    DeleteQueue().clear();
    for (const auto& icon : All())
    {
        icon->ship = nullptr;
    }
    All().clear();
    Dragged() = nullptr;
    LastClicked() = nullptr;
    DetailsLostShip() = false;
}

// Returns null when no icon has that id. Icons waiting in the delete queue have no ship and are
// not found.
GUI_DeploymentIcon* GUI_DeploymentIcon::FindByShipId(std::int32_t shipid)
{
    for (const auto& icon : All())
    {
        if (icon->ship != nullptr && icon->ship->shipid == shipid)
        {
            return icon.get();
        }
    }
    return nullptr;
}

// Puts icons with the same hull sprite side by side; the stable sort keeps their earlier order
// within such a group. This order also sets the drawing order and the ship numbers in the saved
// text.
void GUI_DeploymentIcon::SortList()
{
    std::stable_sort(All().begin(), All().end(),
                     [](const auto& a, const auto& b) { return a->spriteName < b->spriteName; });
}

// Adds to the icons already present, so old ones must be cleared first if the fleet is to replace
// them. The icons keep pointers to the fleet's records.
void GUI_DeploymentIcon::CreateIconsForFleet(SIM_DeployedFleet& fleet)
{
    for (SIM_DeployedShip* record : fleet.Ships())
    {
        Create(DeploymentIconOwner::Screen).SetShip(record);
    }
    SortList();
}

// Opens the details directly, because Select would skip that for an icon already selected. Does
// nothing on an empty list.
void GUI_DeploymentIcon::SelectFirst()
{
    if (All().empty())
    {
        return;
    }
    GUI_DeploymentIcon& first = *All().front();
    first.selected = true;
    if (first.ship != nullptr)
    {
        OpenDeploymentDetails(first.ship, &first);
    }
}

// Handles a left click on the map: first an icon, then empty ground, then the placing of a pending
// design. While a design is pending the icons are not asked, so the click goes to the placing.
void GUI_DeploymentIcon::HandleMapClick()
{
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    if (!screen.designPending)
    {
        GUI_DeploymentIcon* nearest = nullptr;
        // Just the icon with the nearest centre is offered the click, which settles overlaps.
        // Centres 999 pixels away or more are not considered.
        float best = 999.0f;
        for (const auto& icon : All())
        {
            if (icon.get() == Dragged())
            {
                continue;
            }
            const float dx = icon->GetCentreX() - mx;
            const float dy = icon->GetCentreY() - my;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance < best)
            {
                best = distance;
                nearest = icon.get();
            }
        }
        if (nearest != nullptr && nearest->OnClick(mx, my))
        {
            screen.CancelPendingDesign();
            return;
        }
    }
    LastClicked() = nullptr;
    GUI_DeploymentTools& tools = GetDeploymentTools();
    // Clicking empty map instead of a target drops the selected ships' orders that have none, and
    // keeps the selection.
    if (tools.awaitingTarget == 1)
    {
        for (const auto& icon : All())
        {
            if (icon->selected && icon->ship != nullptr)
            {
                icon->ship->orders->RemoveUntargetedOrders();
            }
        }
        RefreshDeploymentDetails();
    }
    else
    {
        DeselectAll();
    }
    if (screen.designPending && screen.pendingDesign != nullptr)
    {
        // The rules are tested again at the moment of placing, since the fleet may have changed
        // since the design was picked.
        const AddDesignResult why = screen.CheckAddDesign(*screen.pendingDesign);
        if (why == AddDesignResult::Allowed)
        {
            screen.AddShip(screen.pendingDesign, mx, my);
            return;
        }
        // The refusal reads the pending design, so it comes before the cancel.
        screen.ShowRefusal(why, *screen.pendingDesign);
        screen.CancelPendingDesign();
    }
}

void GUI_DeploymentIcon::HandleMapRightClick()
{
    GUI_RCMenuBase::CloseOpenMenu();
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    for (const auto& icon : All())
    {
        if (icon->ship != nullptr && icon->IsInside(mx, my))
        {
            GUI_DeploymentIconRCMenu::Open(*icon);
            return;
        }
    }
}

// Draws in layers, later ones on top: order lines, range circles of selected ships, then the
// icons.
void GUI_DeploymentIcon::DrawAllWithOverlays()
{
    D3DEngine& engine = GetD3DEngine();
    for (const auto& icon : All())
    {
        if (icon->ship == nullptr)
        {
            continue;
        }
        for (const auto& order : icon->ship->orders->Orders())
        {
            // -1 marks an order without a target. An id that matches no icon draws no line either.
            if (order->targetId == -1)
            {
                continue;
            }
            if (const GUI_DeploymentIcon* target = FindByShipId(order->targetId))
            {
                engine.DrawLine(0xFFFFFFFFu, icon->GetCentreX(), icon->GetCentreY(),
                                target->GetCentreX(), target->GetCentreY());
            }
        }
    }
    const GUI_DeploymentMap& map = GetDeploymentMap();
    for (const auto& icon : All())
    {
        if (!icon->selected || icon->ship == nullptr)
        {
            continue;
        }
        for (const auto& circle : icon->rangeCircles)
        {
            circle->Draw();
        }
        if (GUI_RangeBehaviorEditor::Live() != nullptr)
        {
            // Diameter in pixels of the range being edited: a range of 300 at scale 0.5 gives 300.
            // The sprite is clipped to the map, which a long range can exceed.
            const float side = 2.0f * map.scale * GUI_RangeBehaviorEditor::Live()->currentRange;
            icon->rangeSprite.SetTexture("deployment_range.dds");
            icon->rangeSprite.width = side;
            icon->rangeSprite.height = side;
            icon->rangeSprite.SetPosition(icon->screenX, icon->screenY);
            icon->rangeSprite.DrawClipped(
                static_cast<float>(map.rect.left), static_cast<float>(map.rect.top),
                static_cast<float>(map.rect.right), static_cast<float>(map.rect.bottom));
        }
    }
    {
        FlatColourScope flat;
        for (const auto& icon : All())
        {
            // The grabbed icon is left to DrawDragged. Its followers are drawn here and move with
            // the mouse in this pass.
            if (icon.get() != Dragged())
            {
                icon->Draw();
            }
        }
    }
    for (const auto& icon : All())
    {
        if (icon.get() != Dragged())
        {
            // A second pass over the bodies outside the flat colour scope, at half strength: Draw
            // set alpha to 255, so 127 is used.
            icon->DrawBody(icon->alpha / 2);
        }
    }
    FlushDeleteQueue();
}

// Must run each frame along with DrawAllWithOverlays, which skips the grabbed icon; otherwise that
// icon would neither follow the mouse nor notice the release. The flush then removes ships dropped
// outside the zone.
void GUI_DeploymentIcon::DrawDragged()
{
    if (GUI_DeploymentIcon* dragged = Dragged())
    {
        FlatColourScope flat;
        dragged->Draw();
    }
    FlushDeleteQueue();
}

// A single pass without overlays, the dragged icon included. It does not flush, so icons deleted
// here stay queued until a later flush.
void GUI_DeploymentIcon::DrawAll()
{
    FlatColourScope flat;
    for (const auto& icon : All())
    {
        icon->Draw();
    }
}

void GUI_DeploymentIcon::WriteShipSection(std::string& out, GUI_DeploymentIcon& icon,
                                          int shipNumber)
{
    if (icon.ship == nullptr)
    {
        return;
    }
    // The icon's position is copied to the record first, so the text matches what the map shows.
    icon.ship->x = icon.mapX;
    icon.ship->y = icon.mapY;
    SIM_DeployedFleet::AppendShipText(out, shipNumber, *icon.ship);
}

// Ships are numbered from 0 without gaps, because the counter advances just for icons that have a
// ship: with the middle one of three deleted, the others become 0 and 1. No ships give an empty
// text.
std::string GUI_DeploymentIcon::MakeDeploymentText()
{
    std::string text;
    int n = 0;
    for (const auto& icon : All())
    {
        if (icon->ship != nullptr)
        {
            WriteShipSection(text, *icon, n++);
        }
    }
    return text;
}
