/*
 * Shows a player's fleet as an icon and turns mouse presses on it into clicks, moves and merges.
 * OnClick only notes the press; Draw later decides whether it was a click, and also follows a
 * running drag, because the icon must track the mouse over other windows. OnDragEnd hands the
 * result to Drop, which queues a merge or asks the map to move the fleet. Silhouettes and moved
 * marks are queued by the icons' drawing in shared lists, so FlushQueuedSprites has to run after
 * the icons are drawn.
 */
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_CampaignFleetDetails.h"

#include <algorithm>
#include <cmath>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignFleetMerger.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignTerritory.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_FleetMoveTexts.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FlatColourScope.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"

// Shared by the icons: one drag at a time, null when there is none.
GUI_PlayerFleetIcon* GUI_PlayerFleetIcon::dragged_ = nullptr;
// The queues hold copies of the sprites, so an icon may change or vanish before they are flushed.
std::vector<CTexturedSprite> GUI_PlayerFleetIcon::silhouetteQueue_;
std::vector<CTexturedSprite> GUI_PlayerFleetIcon::movedMarkQueue_;

namespace
{
constexpr int kFleetTooltipDelay = 20;

bool FleetsLayerOn()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // Without a live map the layer counts as switched on.
    return map == nullptr || map->layers[0];
}

void Place(BaseSprite& sprite, const GUI_BaseElement& window, float scale, int alpha)
{
    // The sprite becomes a share of the window's size around the same centre: 0.75 leaves an
    // eighth of the window free on each side.
    sprite.width = static_cast<float>(window.width) * scale;
    sprite.height = static_cast<float>(window.height) * scale;
    sprite.SetPosition(window.GetCentreX(), window.GetCentreY());
    sprite.SetColor(alpha, 255, 255, 255);
}
} // namespace

GUI_PlayerFleetIcon::GUI_PlayerFleetIcon(SIM_CampaignFleet* owner)
    : fleet(owner), tooltip(std::make_unique<GUI_Tooltip>("", kFleetTooltipDelay))
{
    VLT_ASSERT(fleet != nullptr);
    swallowsClicks = false;
    SetName("CAMPAIGN_FLEETICON");
    // A picture that is not installed would draw as a plain white square: it is left out.
    haveFrame = GetD3DEngine().GetTexture(kFrameTexture) != nullptr;
    haveSymbols = GetD3DEngine().GetTexture(kSymbolTexture) != nullptr;
    frame.SetTexture(kFrameTexture);
    symbol.SetTexture(kSymbolTexture);
    movedMark.SetTexture(kSymbolTexture);
    movedMark.SetTextureCoords(0.75f, 0.0f, 1.0f, 0.5f);
    if (fleet != nullptr && !fleet->ships.empty())
    {
        draggable = true;
        // Without a design or hull the sprite keeps no texture, which the drawing methods test
        // before using it.
        if (const SIM_ShipDesign* design = fleet->GetFlagshipDesign();
            design != nullptr && design->hull != nullptr)
            hull.SetTexture(design->hull->GetSprite());
    }
    else
    {
        // An empty fleet (a shipyard's new one) cannot go anywhere and shows no picture.
        showPicture = false;
    }
    hitpointsText = GetString("FLEETICON_HITPOINTS");
    battlePendingText = GetString("FLEETICON_BATTLEPENDING");
    movedText = GetString("FLEETICON_MOVED");
    newShipsText = GetString("FLEETICON_NEWSHIPS");
    repairedText = GetString("FLEETICON_REPAIRED");
    // Comes after the texts are loaded, since the tooltip lines are built from them.
    RefreshStatus();
}

GUI_PlayerFleetIcon::~GUI_PlayerFleetIcon()
{
    // Otherwise Dragged would go on returning a deleted icon.
    if (dragged_ == this)
        dragged_ = nullptr;
}

void GUI_PlayerFleetIcon::InvalidateAll()
{
    // Only marks the icons. Several calls before the next drawing therefore cost one refresh.
    for (GUI_PlayerFleetIcon* icon : AllIcons())
        icon->refreshPending = true;
}

void GUI_PlayerFleetIcon::RefreshStatus()
{
    refreshPending = false;
    const SIM_CampaignFleet* fleet = this->fleet.Get();
    if (fleet == nullptr)
        return;
    // A committed fleet shows the pending battle even if its ships have moved as well.
    if (fleet->committed)
        status = kStatusBattlePending;
    else
        status = fleet->HasMovedShip() ? kStatusMoved : kStatusMovable;
    tooltip->lines.clear();
    tooltip->laidOut = false;
    tooltip->AddLine(fleet->displayName);
    if (status == kStatusBattlePending)
        tooltip->AddLine(battlePendingText);
    else if (status == kStatusMoved)
    {
        // A fleet that has not warped this turn holds ships built or repaired this turn.
        const SIM_CampaignShip* held = fleet->FindMovedShip();
        tooltip->AddLine(fleet->originWorld != nullptr               ? movedText
                         : held != nullptr && held->repairedThisTurn ? repairedText
                                                                     : newShipsText);
    }
    tooltip->AddLine(
        FormatText("%s %s", hitpointsText.c_str(),
                   FormatThousands(static_cast<int>(fleet->RemainingHitpoints())).c_str()));
    // The three states lie side by side in quarters of the picture's upper half: moved at 0,
    // battle pending at 0.25, movable at 0.5. The fourth quarter is the moved mark set in the
    // constructor.
    const float u0 = status == kStatusMoved ? 0.0f : status == kStatusBattlePending ? 0.25f : 0.5f;
    symbol.SetTextureCoords(u0, 0.0f, u0 + 0.25f, 0.5f);
}

bool GUI_PlayerFleetIcon::OnClick(float x, float y)
{
    if (!visible || !IsInside(x, y))
        return false;
    // The start of the press is kept because CheckClick measures the distance from it on release.
    pressed = true;
    pressX = x;
    pressY = y;
    return true;
}

void GUI_PlayerFleetIcon::Update()
{
    CInput& input = GetInput();
    // Read before the base update, so the hover reflects the mouse as it was on entry.
    const bool inside = !input.mouseTaken && IsInside(input.MouseX(), input.MouseY());
    GUI_WindowBase::Update();
    if (inside)
    {
        tooltip->CheckDelay();
        SetHandCursor();
    }
}

void GUI_PlayerFleetIcon::BeginDrag()
{
    // A fleet that waits for its battle stays where the battle will be.
    if (fleet == nullptr)
        return;
    // A fleet that has merely moved is not refused here: it may still be dropped onto another
    // fleet to merge, and Drop turns back any other move.
    if (fleet->committed)
    {
        GUI_CampaignMap::ShowNotice(GUI_FleetMoveTexts::Committed(*fleet));
        return;
    }
    // Set only after the refusals, so a refused drag leaves no icon marked as dragged.
    dragged_ = this;
    dragStartX = GetInput().MouseX();
    dragStartY = GetInput().MouseY();
    leftDragStart = false;
    GUI_WindowBase::BeginDrag();
    GetSoundManager().PlayGuiSound(kDragSound);
}

void GUI_PlayerFleetIcon::UpdateMovePreview()
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    const SIM_CampaignFleet* fleet = this->fleet.Get();
    // No arrow for a fleet that can no longer move, nor below for its own world.
    if (map == nullptr || fleet == nullptr || fleet->location == nullptr || fleet->HasMovedShip())
        return;
    const GUI_Encounter* target = map->FindEncounterUnderMouse();
    if (target == nullptr || target->world == nullptr || target->world == fleet->location)
        return;
    // Kind 0 stands for a world the player does not hold and 1 for one he does. Kind 2, a fleet of
    // which only part can go, wins over both.
    int kind = 0;
    if (fleet->IsPartlyMovable(*target->world))
        kind = 2;
    else if (target->world->territory == TERRITORY_PLAYER)
        kind = 1;
    GetAttackArrows().SetPreview(fleet->location, target->world, kind,
                                 GUI_FleetMoveTexts::PreviewLabel(*fleet, *target->world));
}

GUI_PlayerFleetIcon* GUI_PlayerFleetIcon::IconUnderMouse(const GUI_PlayerFleetIcon* except)
{
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    for (GUI_PlayerFleetIcon* icon : AllIcons())
    {
        // The dragged icon lies under the mouse itself, so without the exception it could hide the
        // icon it is dropped on.
        if (icon != except && icon->visible && icon->IsInside(x, y))
            return icon;
    }
    return nullptr;
}

GUI_PlayerFleetIcon::DropOutcome GUI_PlayerFleetIcon::Drop()
{
    GUI_PlayerFleetIcon* other = IconUnderMouse(this);
    SIM_CampaignFleet* fleet = this->fleet.Get();
    SIM_CampaignFleet* otherFleet = other != nullptr ? other->fleet.Get() : nullptr;
    // Tested before the moved check, so fleets that have already moved can still merge as long as
    // they stand at the same world.
    if (otherFleet != nullptr && fleet != nullptr && otherFleet != fleet &&
        otherFleet->location == fleet->location)
    {
        GetSoundManager().PlayGuiSound(kDropSound);
        // The merge is only queued: carrying it out rebuilds the world's icons, and this one is
        // still in the middle of its own drop. ExecuteQueuedMerge does the work later.
        SIM_CampaignFleetMerger::QueueMerge(fleet, otherFleet);
        return DropOutcome::Merged;
    }
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // The world the fleet was let go over, if another than its own: a refusal there is told.
    const GUI_Encounter* over = map != nullptr ? map->WorldUnderMouse() : nullptr;
    // True only with a fleet present, which is what makes the dereference in the moved case below
    // valid.
    const bool elsewhere = over != nullptr && fleet != nullptr && over->world != fleet->location;
    if (fleet == nullptr || fleet->HasMovedShip())
    {
        // Each fleet moves once a turn: it goes back under its world.
        GUI_Encounter::RefreshAll();
        if (elsewhere)
            GUI_CampaignMap::ShowNotice(GUI_FleetMoveTexts::MovedAlready(*fleet));
        return DropOutcome::MovedAlready;
    }
    // The map decides whether the world under the mouse takes the fleet; true means it did, and
    // the open details are refreshed to match.
    if (map != nullptr && map->DropFleetIcon(this))
    {
        GUI_CampaignFleetDetails::RefreshAll();
        return DropOutcome::Moved;
    }
    GUI_Encounter::RefreshAll();
    // The notice covers just the missing link. Any other refusal puts the icon back without a word
    // from here.
    if (elsewhere && fleet->location != nullptr && !fleet->location->IsLinkedTo(over->world))
        GUI_CampaignMap::ShowNotice(GUI_FleetMoveTexts::NotLinked(*fleet, *over->world));
    return DropOutcome::NotTaken;
}

void GUI_PlayerFleetIcon::OnDragEnd()
{
    GetSoundManager().PlayGuiSound(kDropSound);
    Drop();
    // Cleared after Drop and before the map is told, so the reachability display is reset with no
    // icon marked as dragged.
    dragged_ = nullptr;
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
        map->RefreshReachability(nullptr);
}

void GUI_PlayerFleetIcon::ExecuteQueuedMerge()
{
    // Nothing queued is the usual case, as this runs once a frame.
    if (SIM_CampaignFleetMerger::QueuedSource() == nullptr)
        return;
    // The source's icons find nothing once it is gone.
    if (SIM_CampaignEncounter* world = SIM_CampaignFleetMerger::ExecuteMerge())
    {
        if (GUI_Encounter* window = GUI_Encounter::WindowOf(world))
        {
            // The merge changes which fleets stand at the world, so the icons are built anew first
            // and then laid out.
            window->RebuildFleetIcons();
            window->Layout();
        }
    }
}

void GUI_PlayerFleetIcon::DrawViews()
{
    const float z = GUI_CampaignMap::LiveZoom();
    if (z <= 5.0f)
        nearFade = 0.0f;
    else
        nearFade = std::clamp((z - 5.0f) / 10.0f, 0.0f, 1.0f);
    // The two views crossfade: at zoom 10 both stand at 0.5, and from 15 on only the near one is
    // left.
    farFade = 1.0f - nearFade;
    GetD3DEngine().SetNormalBlending();
    if (nearFade > 0.0f)
    {
        // Placed with alpha 0 just to give the on-screen test a position; the real colour follows
        // once the frame is known to be visible.
        Place(frame, *this, 1.0f, 0);
        if (frame.IsOnScreen())
        {
            // An unlit icon is held to a quarter here and to 0.4 in the far view, but never raised
            // above its fade.
            const float fade = lit ? nearFade : std::min(nearFade, 0.25f);
            const int alpha = static_cast<int>(fade * 255.0f);
            frame.SetColor(alpha, 255, 255, 255);
            if (haveFrame)
                frame.Draw();
            if (showPicture && hull.texture != nullptr)
            {
                Place(hull, *this, 0.75f, alpha);
                hull.Draw();
            }
        }
    }
    // The fleets layer hides only the far view.
    if (!FleetsLayerOn())
        farFade = 0.0f;
    // farFade also governs DrawSilhouette, so setting it to 0 for a hidden layer removes the
    // silhouette and the moved mark too.
    if (farFade > 0.0f && showPicture)
    {
        Place(symbol, *this, 1.0f, 0);
        if (symbol.IsOnScreen())
        {
            const float fade = lit ? farFade : std::min(farFade, 0.4f);
            symbol.SetColor(static_cast<int>(fade * 255.0f), 255, 255, 255);
            if (haveSymbols)
                symbol.Draw();
        }
    }
}

void GUI_PlayerFleetIcon::DrawSilhouette()
{
    if (farFade <= 0.0f || !showPicture)
        return;
    const float fade = lit ? farFade : std::min(farFade, 0.25f);
    const int alpha = static_cast<int>(fade * 255.0f);
    if (hull.texture != nullptr)
    {
        // Reuses the hull sprite of the near view with the far view's alpha. That is possible
        // because the near picture has already been drawn and the queue takes a copy.
        Place(hull, *this, 0.75f, alpha);
        // The dragged icon's silhouette is drawn at once under its own flat colour; the others
        // wait so that one scope serves them together.
        if (dragged_ == this)
        {
            FlatColourScope flat;
            hull.Draw();
        }
        else
        {
            silhouetteQueue_.push_back(hull);
        }
    }
    if (haveSymbols && fleet != nullptr && fleet->HasMovedShip())
    {
        Place(movedMark, *this, 1.0f, alpha);
        movedMarkQueue_.push_back(movedMark);
    }
}

void GUI_PlayerFleetIcon::CheckClick()
{
    // A press is settled at the first drawing that finds the button up.
    if (!pressed || GetInput().IsLeftButtonHeld())
        return;
    pressed = false;
    const float dx = GetInput().MouseX() - pressX;
    const float dy = GetInput().MouseY() - pressY;
    // Distance tells a click from a drag: 5 across and 6 down is about 7.8 and opens the details,
    // 6 and 6 is about 8.5 and does not.
    if (fleet != nullptr && !fleet->ships.empty() && std::hypot(dx, dy) < kClickDistance)
        GUI_CampaignFleetDetails::Open(fleet.Get());
}

void GUI_PlayerFleetIcon::Draw()
{
    // A fleet that is gone shows nothing; its world builds its icons anew.
    if (!visible || fleet == nullptr)
        return;
    // Before anything is drawn, so the symbol and tooltip match the fleet's present state.
    if (refreshPending)
        RefreshStatus();
    // The icon follows the mouse even over other worlds, whose windows take the mouse before
    // this one's update would see it.
    if (dragging)
        UpdateDrag();
    if (dragged_ == this && dragging)
    {
        UpdateMovePreview();
        const float dx = GetInput().MouseX() - dragStartX;
        const float dy = GetInput().MouseY() - dragStartY;
        // Runs once per drag, when the mouse first gets beyond the distance; 36 across and 48 down
        // is exactly 60 and not yet enough. The flag stays set if the mouse comes back.
        if (!leftDragStart && std::hypot(dx, dy) > kReachabilityDistance)
        {
            leftDragStart = true;
            if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
                map->RefreshReachability(this);
        }
    }
    // The order matters: DrawViews computes the fades that DrawSilhouette reads.
    DrawViews();
    DrawSilhouette();
    CheckClick();
    tooltip->Draw();
}

void GUI_PlayerFleetIcon::FlushQueuedSprites()
{
    if (!silhouetteQueue_.empty())
    {
        // The flat colour lasts to the end of this block, so the moved marks drawn after it keep
        // their own colours and lie over the silhouettes.
        FlatColourScope flat;
        for (CTexturedSprite& sprite : silhouetteQueue_)
            sprite.Draw();
    }
    for (CTexturedSprite& sprite : movedMarkQueue_)
        sprite.Draw();
    // Without the clearing this frame's sprites would be drawn again in the next and the lists
    // would keep growing.
    silhouetteQueue_.clear();
    movedMarkQueue_.clear();
}
