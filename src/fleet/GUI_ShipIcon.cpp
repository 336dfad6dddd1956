/*
 * Runs the tiles of the deployment design picker: one per ship design, plus the buttons for a new
 * design and a change of race. SetDesign binds a tile to its design, then RefreshAvailability asks
 * the deployment screen whether that design may be added; the answer sets the available flag,
 * which picks the frame, and the tooltip text. Draw paints the picture and tooltip, while
 * DrawFrame and DrawLabel are separate passes for the caller to order. A click asks the screen
 * again instead of relying on the stored flag, then adds a ship, explains the refusal or leaves
 * for another screen.
 */
#include "fleet/GUI_ShipIcon.h"

#include <algorithm>
#include <vector>

#include "app/APP_UsageMetrics.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/FlatColourScope.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_RaceScreenHook.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipIconRCMenu.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Transition.h"
#include "gui/GameModeId.h"
#include "gui/HoverTracking.h"
#include "gui/IconLabel.h"

const GOrderedRegistry<GUI_ShipIcon>& GUI_ShipIcon::All()
{
    // Each icon enters this list through its listed_ member when it is constructed, so no caller
    // has to register one.
    return LiveObjects<GUI_ShipIcon>();
}

GUI_ShipIcon::GUI_ShipIcon(ShipIconKind iconKind) : kind(iconKind)
{
    frame.SetTexture("square_box.dds");
    frameHover.SetTexture("square_box_h.dds");
    frameBlocked.SetTexture("square_box_brown.dds");
    SetName("shipicon");
}

GUI_ShipIcon::~GUI_ShipIcon() = default;

// The order of the steps matters: the tooltip must exist before SetDesignTooltip, which returns
// early without one, and shownReason must be reset before RefreshAvailability compares against it.
// The design is kept as a plain pointer, so the icon has to go, or be given another design, before
// the design is deleted.
void GUI_ShipIcon::SetDesign(SIM_ShipDesign* shown)
{
    design = shown;
    kind = ShipIconKind::Design;
    if (design != nullptr && design->hull != nullptr)
    {
        picture.SetTexture(design->hull->GetSprite());
    }
    picture.angle = 90.0f;
    tooltip = std::make_unique<GUI_Tooltip>(" ", 10);
    SetName("shipicon_" + (design != nullptr ? design->name : std::string()));
    // Zero stands for an allowed design and matches the plain tooltip written next, so
    // RefreshAvailability rewrites the text only if the design turns out to be refused.
    shownReason = 0;
    SetDesignTooltip();
    RefreshAvailability();
}

void GUI_ShipIcon::SetDesignTooltip()
{
    if (design == nullptr || !tooltip)
    {
        return;
    }
    tooltip->lines.clear();
    tooltip->AddLine(design->guiname);
    tooltip->AddLine(FormatText("%s: %.2f", GetString("SHIPICON_SPEED").c_str(), design->speed));
    // The fraction of the cost is cut off, not rounded: 1250.9 is shown as 1250, with its
    // thousands separator.
    tooltip->AddLine(FormatText("%s: %s", GetString("SHIPICON_COST").c_str(),
                                FormatThousands(TruncateToInt(design->cost)).c_str()));
    // The lines have changed, so the layout made for the old ones no longer holds.
    tooltip->laidOut = false;
}

// Replaces the speed and cost lines with a single line, the design's name with the reason in
// brackets. SetDesignTooltip brings the usual lines back once the design is allowed again.
void GUI_ShipIcon::SetBlockedTooltip(const char* key)
{
    if (design == nullptr || !tooltip)
    {
        return;
    }
    tooltip->lines.clear();
    tooltip->AddLine(FormatText("%s (%s)", design->guiname.c_str(), GetString(key).c_str()));
    tooltip->laidOut = false;
}

void GUI_ShipIcon::RefreshAvailability()
{
    if (kind != ShipIconKind::Design || design == nullptr)
    {
        return;
    }
    const int reason = static_cast<int>(GetDeploymentGUI().CheckAddDesign(*design));
    available = reason == 0;
    // The flag above is set on each call, but the tooltip is rebuilt only when the reason changes.
    // Going from too expensive to too many pilots rewrites it; a second too expensive in a row
    // leaves it alone.
    if (reason == shownReason)
    {
        return;
    }
    shownReason = reason;
    switch (static_cast<AddDesignResult>(reason))
    {
    case AddDesignResult::Allowed:
        SetDesignTooltip();
        break;
    case AddDesignResult::OverCost:
        SetBlockedTooltip("SHIPICON_TOOEXPENSIVE");
        break;
    case AddDesignResult::OverPilots:
        SetBlockedTooltip("SHIPICON_TOOMANYPILOTS");
        break;
    case AddDesignResult::OverSupplies:
        SetBlockedTooltip("SHIPICON_LIMITEDBYSUPPLIES");
        break;
    case AddDesignResult::NotAllowed:
        SetBlockedTooltip("SHIPICON_SCENARIOPREVENTS");
        break;
    }
}

void GUI_ShipIcon::RefreshAll()
{
    for (GUI_ShipIcon* icon : All())
    {
        icon->RefreshAvailability();
    }
}

// Asks the screen about each design afresh, so the result does not depend on RefreshAll having run
// first. With no design icons alive it is false.
bool GUI_ShipIcon::IsAnyDesignAvailable()
{
    for (GUI_ShipIcon* icon : All())
    {
        if (icon->kind == ShipIconKind::Design && icon->design != nullptr &&
            GetDeploymentGUI().CheckAddDesign(*icon->design) == AddDesignResult::Allowed)
        {
            return true;
        }
    }
    return false;
}

void GUI_ShipIcon::DrawFrame()
{
    // The frame shares the icon's centre and is 8 pixels larger each way, so it stands out 4
    // pixels on each side: a 100 pixel icon gets a 108 pixel frame.
    const float w = static_cast<float>(width + 8);
    const float h = static_cast<float>(height + 8);
    CTexturedSprite* shown = &frame;
    // Being blocked wins over being hovered, so a refused design keeps its brown frame under the
    // mouse.
    if (!available)
    {
        shown = &frameBlocked;
    }
    else if (hovered)
    {
        shown = &frameHover;
    }
    shown->width = w;
    shown->height = h;
    shown->SetColor(0xFF, 0xFF, 0xFF, hovered && available ? 0xFF : 0xC0);
    shown->SetPosition(GetCentreX(), GetCentreY());
    shown->Draw();
}

void GUI_ShipIcon::Draw()
{
    // While a newly placed ship of this design is being dragged, the tile leaves out its picture
    // and tooltip.
    const GUI_DeploymentIcon* dragged = GUI_DeploymentIcon::Dragged();
    if (kind == ShipIconKind::Design && dragged != nullptr && dragged->newlyPlaced &&
        dragged->design == design)
    {
        return;
    }
    // The picture is a square hung from the top edge: at a width of 100 its side is 96 and its
    // centre lies 48 below the top.
    const float side = static_cast<float>(width - 4);
    picture.width = side;
    picture.height = side;
    picture.SetPosition(GetCentreX(), static_cast<float>(rect.top) + side / 2);
    picture.SetColor(available ? 0xFF : 0x80, 0xFF, 0xFF, 0xFF);
    if (kind == ShipIconKind::Design)
    {
        // The scope object lasts until the end of this block, so it covers the silhouette but not
        // the tooltip drawn later.
        FlatColourScope flat;
        picture.Draw();
    }
    else
    {
        picture.Draw();
    }
    // An open right-click menu suppresses the tooltip, so the two do not overlap.
    if (tooltip && GUI_RCMenuBase::Live() == nullptr)
    {
        tooltip->Draw();
    }
}

void GUI_ShipIcon::DrawLabel()
{
    if (kind != ShipIconKind::Design || design == nullptr)
    {
        return;
    }
    // The whole name in a smaller hand, on up to three lines; only a name longer than that
    // ends in "..." (the tooltip always has it whole).
    DrawIconLabel(design->guiname, rect.left + 2, rect.right - 2, rect.bottom - 4, 3);
}

void GUI_ShipIcon::Update()
{
    // The mouse counts as taken when, for example, the right-click menu lies over the icon; its
    // Update sets that flag.
    if (TrackHover(*this, hovered, !GetInput().mouseTaken) && tooltip)
    {
        tooltip->CheckDelay();
    }
}

bool GUI_ShipIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    switch (kind)
    {
    case ShipIconKind::Design:
        if (design == nullptr)
        {
            break;
        }
        GetSoundManager().PlayGuiSound(0);
        // If the design is allowed but another window is being dragged, neither branch runs and
        // the click only makes its sound. A refused design shows the reason and opens its details.
        if (screen.CheckAddDesign(*design) == AddDesignResult::Allowed &&
            GetCursors().draggedWindow == nullptr)
        {
            screen.AddShip(design, GetCentreX(), GetCentreY());
        }
        else if (const AddDesignResult why = screen.CheckAddDesign(*design);
                 why != AddDesignResult::Allowed)
        {
            screen.ShowRefusal(why, *design);
            OpenDeploymentShipDetails(design);
        }
        break;
    case ShipIconKind::NewDesign:
        GetUsageMetrics().SetFlag("deploynewdesbutton", true);
        screen.SaveTempDeployment();
        GetSoundManager().PlayGuiSound(0);
        GetTransition().Begin();
        GetShipDesignGUI().Enter(DesignerEntry::Deployment);
        break;
    case ShipIconKind::ChangeRace:
        screen.CancelPendingDesign();
        // The screen takes its fleet from this file when the race screen sends the player back.
        screen.SaveTempDeployment();
        GetTransition().Begin();
        RaceScreenHook()->Enter(MODE_DEPLOYMENT);
        break;
    }
    return true;
}

bool GUI_ShipIcon::OnRightClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    // The two button tiles have no menu, yet a right click on them still returns true.
    if (kind == ShipIconKind::Design)
    {
        GetSoundManager().PlayGuiSound(0);
        OpenShipIconRCMenu(this);
    }
    return true;
}
