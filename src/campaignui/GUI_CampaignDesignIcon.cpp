/*
 * Shows one ship design as a clickable tile that tells whether the campaign can build it, or a
 * tile that leads to the designer. RefreshBuildability turns the shipyard's tests into one reason,
 * from which the refused flag, the tooltip and the brown frame follow. Draw sizes and places the
 * sprites but queues most of them on the live picker, which paints them in layers; without a
 * picker the icon paints them itself.
 */
#include "campaignui/GUI_CampaignDesignIcon.h"

#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignDesignPicker.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_Shipyard.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Transition.h"
#include "gui/GameNavigation.h"
#include "gui/IconLabel.h"

namespace
{
constexpr int kDesignerMode = 1;
}

GUI_CampaignDesignIcon::GUI_CampaignDesignIcon(SIM_CampaignState& campaign, SIM_ShipDesign* shown,
                                               bool allowed)
    : design(shown), classAllowed(allowed), newDesign(shown == nullptr), campaign_(campaign)
{
    frame.SetTexture("square_box.dds");
    hoverFrame.SetTexture("square_box_h.dds");
    // This tile has no design, so it must return before the lines below read one.
    // RefreshBuildability skips it too, which leaves its refused flag false.
    if (newDesign)
    {
        picture.SetTexture("newshipbutton.dds");
        caption = GetString("SHIPYARD_NEWSHIP_ICON");
        tooltip = std::make_unique<GUI_Tooltip>(GetString("NEWSHIPDESIGN_TOOLTIP"), 10);
        return;
    }
    if (design->hull != nullptr)
        picture.SetTexture(design->hull->GetSprite());
    picture.angle = 90.0f;
    caption = design->guiname;
    tooltip = std::make_unique<GUI_Tooltip>(design->guiname, 10);
    RefreshBuildability();
}

GUI_CampaignDesignIcon::~GUI_CampaignDesignIcon() = default;

// Any value outside the five cases, REFUSAL_NONE included, gets the buildable text. A new refusal
// reason therefore needs a case here, or a refused design would claim to be buildable.
const char* GUI_CampaignDesignIcon::ReasonKey(int why)
{
    switch (why)
    {
    case SIM_CampaignShipyard::REFUSAL_CREW:
        return "SHIPYARD_NOCREW_TOOLTIP";
    case SIM_CampaignShipyard::REFUSAL_CASH:
        return "SHIPYARD_NOCASH_TOOLTIP";
    case SIM_CampaignShipyard::REFUSAL_PILOTS:
        return "SHIPYARD_NOPILOTS_TOOLTIP";
    case SIM_CampaignShipyard::REFUSAL_CONSTRUCTION:
        return "SHIPYARD_NOCONSTRUCT_TOOLTIP";
    case SIM_CampaignShipyard::REFUSAL_CLASS:
        return "SHIPYARD_WRONGCLASS_TOOLTIP";
    default:
        return "SHIPYARD_BUILDABLE_TOOLTIP";
    }
}

void GUI_CampaignDesignIcon::RefreshBuildability()
{
    if (newDesign)
        return;
    VLT_ASSERT(design != nullptr);
    if (design == nullptr)
        return;
    // Cost, crew and pilots are judged for the whole quantity at the current squadron size, not
    // for a single ship.
    const int n = SIM_CampaignShipyard::Quantity(*design, GetSquadronSize());
    SIM_CampaignShipyard::Tests tests;
    const GUI_Shipyard* shipyard = GUI_Shipyard::Live();
    if (shipyard != nullptr && shipyard->yard != nullptr)
    {
        tests = SIM_CampaignShipyard::Check(*design, n, *shipyard->yard, campaign_.progress);
    }
    else
    {
        // With no shipyard open, or none with a yard, only cash, crew and pilots can be tested
        // here; the remaining tests keep their defaults. A cost of 250 at n = 4 needs 1000 cash,
        // and having exactly 1000 passes.
        const SIM_CampaignProgress& progress = campaign_.progress;
        const float cost = design->cost * static_cast<float>(n);
        tests.cash = cost <= static_cast<float>(progress.cash);
        tests.crew = progress.crew >= SIM_CampaignShipyard::CrewNeeded(*design, n);
        tests.pilots = progress.pilots >= n;
    }
    // Set after both branches, so it replaces whatever Check found for the class. The verdict is
    // the one the creator of the icon passed in, and it does not change on a refresh.
    tests.shipClass = classAllowed;
    reason = SIM_CampaignShipyard::RefusalOf(tests);
    refused = reason != SIM_CampaignShipyard::REFUSAL_NONE;
    // AddLine appends, so without the clear each refresh would add two more lines. Resetting
    // laidOut makes the tooltip measure itself again for the new text.
    tooltip->lines.clear();
    tooltip->laidOut = false;
    tooltip->AddLine(design->guiname);
    tooltip->AddLine(GetString(ReasonKey(reason)));
    // The texture is needed only here, because Draw uses this frame just for refused designs.
    if (refused)
        refusalFrame.SetTexture("square_box_brown.dds");
}

void GUI_CampaignDesignIcon::Update()
{
    // Read before the window update, which marks the mouse as taken by this icon.
    CInput& input = GetInput();
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
    {
        SetHandCursor();
        tooltip->CheckDelay();
    }
    GUI_WindowBase::Update();
}

bool GUI_CampaignDesignIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    if (newDesign)
    {
        GetSoundManager().PlayGuiSound(0);
        // SetMode comes last: the designer is told where it is entered from, and the campaign's
        // interface state is stored, while the campaign is still the current mode.
        GetShipDesignGUI().PrepareEntry(DesignerEntry::Campaign);
        GetCampaignUIMemory().Save(campaign_);
        GetTransition().Begin();
        Navigation().SetMode(kDesignerMode);
        return true;
    }
    // A refused design can be selected as well. With no shipyard open the click only plays its
    // sound, but it still counts as handled.
    if (GUI_Shipyard* shipyard = GUI_Shipyard::Live())
        shipyard->SelectDesign(design);
    GetSoundManager().PlayGuiSound(5);
    return true;
}

void GUI_CampaignDesignIcon::Draw()
{
    GUI_CampaignDesignPicker* picker = GUI_CampaignDesignPicker::Live();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float cx = GetCentreX();
    const float cy = GetCentreY();
    CInput& input = GetInput();
    const bool inside = IsInside(input.MouseX(), input.MouseY());
    // Refusal is tested before hovering, so a refused icon keeps its brown frame under the mouse.
    if (refused)
    {
        refusalFrame.width = w;
        refusalFrame.height = h;
        refusalFrame.SetPosition(cx, cy);
        // The picker receives a pointer to this icon's own sprite, so the icon must outlive the
        // painting of the list.
        if (picker != nullptr)
            picker->brownFrames.push_back(&refusalFrame);
    }
    else if (inside)
    {
        hoverFrame.width = w;
        hoverFrame.height = h;
        hoverFrame.SetPosition(cx, cy);
        hoverFrame.Draw();
    }
    else
    {
        frame.width = w;
        frame.height = h;
        frame.SetPosition(cx, cy);
        if (newDesign || picker == nullptr)
            frame.Draw();
        else
            picker->frames.push_back(&frame);
    }
    // A 64-pixel icon gets a picture 52 pixels square, centred 32 pixels below the top. That
    // leaves 6 pixels above and at the sides, and the rest of the height for the caption.
    const float side = w - 12.0f;
    picture.width = side;
    picture.height = side;
    picture.SetPosition(cx, static_cast<float>(rect.top) + w / 2.0f);
    if (!newDesign)
        picture.SetColor(refused ? 0x80 : 0xFF, 0xFF, 0xFF, 0xFF);
    // The new-design picture is painted directly because the queued ones are shown as flat
    // silhouettes, which would lose its texture.
    if (newDesign || picker == nullptr)
        picture.Draw();
    else
        picker->silhouettes.push_back(&picture);
    tooltip->Draw();
}

void GUI_CampaignDesignIcon::DrawCaption()
{
    // The whole design name in a smaller hand on up to three lines: the 64-pixel icons cut a
    // 16-pixel name to its first few letters.
    DrawIconLabel(caption, rect.left + 2, rect.right - 2, rect.bottom - 4, kCaptionLines);
}
