/*
 * Shows one campaign ship as an icon that can be hovered, selected, dragged or deployed. Draw
 * advances the icon's own clock, shows nothing until its delay has passed, then puts the icon in a
 * shared queue; DrawQueued later draws the queue as one batch. An icon being dragged skips the
 * queue and draws itself at once. A click deploys the ship while the deployment is open; otherwise
 * it selects the icon or, when double, opens the ship's details.
 */
#include "campaignui/GUI_CampaignShipIcon.h"

#include <algorithm>
#include <cmath>

#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignHealthBar.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipRCMenu.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FlatColourScope.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/IconLabel.h"

// Holds the icons waiting for DrawQueued, without owning them. The destructor takes an icon out,
// so the queue keeps no pointer to one that was destroyed.
std::vector<GUI_CampaignShipIcon*> GUI_CampaignShipIcon::queue_;

namespace
{
constexpr int kClickSound = 4;
} // namespace

// Returns a reference so that the same call reads and sets the picked icon; null means none. Draw
// shows the picked icon as hovered wherever the mouse is.
GUI_CampaignShipIcon*& GUI_CampaignShipIcon::PickedIcon()
{
    static GUI_CampaignShipIcon* picked = nullptr;
    return picked;
}

// The tooltip, the quantity and the health bar get the ship's figures as they are now, and drawing
// does not read them from the ship again. The design label, in contrast, is asked for at each
// draw.
GUI_CampaignShipIcon::GUI_CampaignShipIcon(SIM_CampaignShip* forShip) : ship(forShip)
{
    swallowsClicks = false;
    VLT_ASSERT(ship != nullptr);
    const SIM_ShipDesign* design = ship != nullptr ? ship->design : nullptr;
    tooltip = std::make_unique<GUI_Tooltip>(ship != nullptr ? ship->name : "", 0);
    // A ship without a design counts as having no engines, so it gets the tooltip line and the
    // mark as well.
    hasEngines = design != nullptr && design->CountModulesOfClass("SIM_EngineModule") > 0;
    if (design != nullptr)
        tooltip->AddLine(design->guiname);
    tooltip->AddLine(FormatText("%s: %.0f%%", GetString("CAMPAIGN_ICON_INTEGRITY").c_str(),
                                (ship != nullptr ? ship->integrity : 0.0f) * 100.0f));
    if (!hasEngines)
        tooltip->AddLine(GetString("CAMPAIGN_ICON_NOENGINES"));
    frame.SetTexture(kFrameTexture);
    highlightFrame.SetTexture(kHighlightTexture);
    if (design != nullptr && design->hull != nullptr)
        hull.SetTexture(design->hull->GetSprite());
    if (!hasEngines)
    {
        noEngines.SetTexture(kNoEnginesTexture);
        noEngines.width = 12.0f;
        noEngines.height = 12.0f;
    }
    quantityLabel = std::to_string(ship != nullptr ? ship->quantity : 0);
    healthBar = MakeChildWindow<GUI_CampaignHealthBar>(ship != nullptr ? ship->integrity : 0.0f);
}

GUI_CampaignShipIcon::~GUI_CampaignShipIcon()
{
    queue_.erase(std::remove(queue_.begin(), queue_.end(), this), queue_.end());
    if (PickedIcon() == this)
        PickedIcon() = nullptr;
    // The cursor set keeps a bare pointer to the dragged window, so it is cleared if the icon goes
    // in mid-drag. Another window's drag is left alone.
    GUI_CursorSet& cursors = GetCursors();
    if (dragging && cursors.draggedWindow == this)
        cursors.draggedWindow = nullptr;
}

// Without a loaded design the name comes from the ship itself.
std::string GUI_CampaignShipIcon::DesignLabel() const
{
    if (ship == nullptr)
        return {};
    return ship->design != nullptr ? ship->design->guiname : ship->GetDesignName();
}

void GUI_CampaignShipIcon::ClearSelection()
{
    for (GUI_CampaignShipIcon* icon : AllIcons())
        icon->selected = false;
}

// A long frame counts as kFrameCap at most, so one stall cannot swallow the whole appearance. With
// no delay the icon shows at its first draw. The clock runs on afterwards, as the flash and the
// bar are timed from it.
bool GUI_CampaignShipIcon::Advance(float frameMs)
{
    appearanceTime += std::min(frameMs, kFrameCap);
    return appearanceTime >= appearanceDelay;
}

// Half a sine wave over kFlashTime, starting when the delay ends: a quarter of the way in gives
// 180, halfway 255, and the end is back at 0. Icons without a delay never flash, nor does one
// being dragged.
int GUI_CampaignShipIcon::FlashAlpha() const
{
    if (dragging || appearanceDelay <= 0.0f || appearanceTime <= appearanceDelay ||
        appearanceTime >= appearanceDelay + kFlashTime)
        return 0;
    const double phase = (appearanceTime - appearanceDelay) / kFlashTime;
    return static_cast<int>(255.0 * std::sin(3.14159265358979 * phase));
}

// An icon 100 wide has a full bar of 76; halfway through kBarGrowTime it is 38. The clamp holds it
// at 0 before the delay ends and at full width after the growth. Without a delay it is full from
// the start.
float GUI_CampaignShipIcon::BarWidth() const
{
    const float full = static_cast<float>(width - 24);
    if (appearanceDelay <= 0.0f)
        return full;
    return full * std::clamp((appearanceTime - appearanceDelay) / kBarGrowTime, 0.0f, 1.0f);
}

CTexturedSprite& GUI_CampaignShipIcon::FrameInUse()
{
    return hovered || selected ? highlightFrame : frame;
}

void GUI_CampaignShipIcon::Draw()
{
    // The star map's clock paces the icons; without a map they come at the longest step, so
    // a delayed icon still appears.
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (!Advance(map != nullptr ? map->FrameMilliseconds() : kFrameCap))
        return;
    // The beep marks a delayed icon's arrival and sounds once per icon; icons without a delay stay
    // silent.
    if (appearanceDelay > 0.0f && !beepPlayed)
    {
        beepPlayed = true;
        GUI_SoundManager& sound = GetSoundManager();
        sound.PlaySound(kBeepSound, GUI_SoundManager::kInterfaceBank,
                        sound.GetInterfaceVolume() * sound.GetMasterVolume() * 0.6f, false);
    }
    const float side = static_cast<float>(width - 24);
    hull.width = side;
    hull.height = side;
    tooltip->Draw();
    CInput& input = GetInput();
    // Must be set before FrameInUse, which picks the frame by it.
    hovered = IsInside(input.MouseX(), input.MouseY()) || PickedIcon() == this;
    CTexturedSprite& inUse = FrameInUse();
    inUse.width = static_cast<float>(width);
    inUse.height = static_cast<float>(height);
    inUse.SetPosition(GetCentreX(), GetCentreY());
    if (!dragging)
    {
        // The queue is emptied only by DrawQueued, so that has to follow the icons' Draw calls in
        // each frame. Otherwise the icons stay unseen and are queued again at the next frame.
        queue_.push_back(this);
        return;
    }
    DrawBatch({this});
    GetTextRenderer().Flush();
}

void GUI_CampaignShipIcon::DrawQueued()
{
    std::vector<GUI_CampaignShipIcon*> icons;
    // The swap empties the queue before drawing, so the next frame starts afresh.
    icons.swap(queue_);
    DrawBatch(icons);
}

// Draws by kind and not by icon: all frames, then all hulls, then names, then counts, bars and
// marks. Hulls thus share one flat colour scope and names come before the change of font.
void GUI_CampaignShipIcon::DrawBatch(const std::vector<GUI_CampaignShipIcon*>& icons)
{
    for (GUI_CampaignShipIcon* icon : icons)
        icon->FrameInUse().Draw();
    {
        // Hulls are silhouettes: the vertex colour with the texture's alpha.
        FlatColourScope flat;
        for (GUI_CampaignShipIcon* icon : icons)
        {
            icon->hull.SetColor(255, 255, 255, 255);
            icon->hull.SetPosition(icon->GetCentreX(), icon->GetCentreY());
            icon->hull.Draw();
            const int flash = icon->FlashAlpha();
            // The flash is the top byte over white: 180 gives 0xB4FFFFFF.
            if (flash > 0)
                icon->hull.DrawBoundsFilled((static_cast<uint32_t>(flash) << 24) | 0x00FFFFFFu);
        }
    }
    LibTextRenderer& text = GetTextRenderer();
    // The design's shown name in a smaller hand, whole on up to three lines above the health
    // bar; captured ships are named too.
    for (GUI_CampaignShipIcon* icon : icons)
    {
        if (icon->ship != nullptr)
            DrawIconLabel(icon->DesignLabel(), icon->rect.left + 2, icon->rect.right - 2,
                          icon->rect.bottom - 9, kLabelLines);
    }
    text.SetFont("zekton16.dds", 16.0f);
    text.Flush();
    for (GUI_CampaignShipIcon* icon : icons)
    {
        text.DrawText(LibTextRenderer::AlignRight, icon->quantityLabel,
                      static_cast<float>(icon->rect.right - 100),
                      static_cast<float>(icon->rect.top + 4), 0xFFFFFFFFu, 90.0f);
        const float w = icon->BarWidth();
        const float cx = icon->GetCentreX();
        // The bar is set around the icon's centre, so it grows to both sides. It must have its
        // place before DrawChildWindows draws it.
        icon->healthBar->SetRect(cx - w / 2.0f, static_cast<float>(icon->rect.bottom - 8),
                                 cx + w / 2.0f, static_cast<float>(icon->rect.bottom - 1));
        icon->DrawChildWindows();
        if (!icon->hasEngines)
        {
            icon->noEngines.SetPosition(static_cast<float>(icon->rect.left + 16),
                                        static_cast<float>(icon->rect.top + 16));
            icon->noEngines.Draw();
        }
    }
    text.Flush();
}

bool GUI_CampaignShipIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    // In the campaign deployment a click sends the ship to the battlefield.
    if (GUI_CampaignDeployment* deployment = GUI_CampaignDeployment::Live())
    {
        // An icon still waiting out its delay is not on screen yet, so it cannot be deployed.
        if (appearanceTime < appearanceDelay)
            return false;
        deployment->DeployFromPicker(this);
        return true;
    }
    GetSoundManager().PlayGuiSound(kClickSound);
    if (GetInput().IsDoubleClick())
    {
        GUI_CampaignShipDetails::Open(ship.Get());
        return true;
    }
    // With Control held the click toggles this icon and leaves the others. Without it every icon
    // is cleared first, so the toggle below always ends with this one selected, even if it was
    // before.
    if (!GetInput().IsControlDown())
        ClearSelection();
    selected = !selected;
    return true;
}

void GUI_CampaignShipIcon::Update()
{
    CInput& input = GetInput();
    // The tooltip's delay is not checked while the mouse is taken, a right-click menu is open or
    // the icon is being dragged.
    if (!input.mouseTaken && GUI_RCMenuBase::Live() == nullptr &&
        IsInside(input.MouseX(), input.MouseY()) && !dragging)
        tooltip->CheckDelay();
    GUI_WindowBase::Update();
}

bool GUI_CampaignShipIcon::OnRightClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    GUI_CampaignShipRCMenu::Open(this);
    return true;
}

void GUI_CampaignShipIcon::BeginDrag()
{
    GUI_WindowBase::BeginDrag();
}

void GUI_CampaignShipIcon::OnDragEnd()
{
    // The container that laid the icon out takes it back to its place at its next layout,
    // unless a fleet window moves the ship.
    dragging = false;
    // With dragging already cleared, the icon goes back through the queue at its next Draw.
    GUI_CampaignFleetDetails::OnShipIconDropped(this);
}
