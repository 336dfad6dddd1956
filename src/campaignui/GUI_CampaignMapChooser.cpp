/*
 * Shows one campaign map at a time out of the map manager's scanned list and lets the player page
 * through it. The index position_ ties the methods together: an arrow's callback finds the live
 * chooser and calls Step, Step moves the index, and Refresh reloads the texts, backdrop and world
 * preview for it. Draw only paints what Refresh loaded. Layout places the backdrop and the arrows
 * from the window's rectangle, so it has to run once that rectangle is set and again when it
 * changes.
 */
#include "campaignui/GUI_CampaignMapChooser.h"

#include <algorithm>

#include "campaign/SIM_CampaignMapManager.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_IconButton.h"

namespace
{
}

GUI_CampaignMapChooser::GUI_CampaignMapChooser()
{
    mapNameLabel_ = GetString("CAMPAIGN_MAP_CHOOSER_MAPNAME");
    planetsLabel_ = GetString("CAMPAIGN_MAP_CHOOSER_PLANETS");
    preview_.width = kPreviewSize;
    preview_.height = kPreviewSize;
    // The scan and both arrows must come before Refresh, which reads the map list and sets the
    // arrows' enabled flags without a null check.
    GetCampaignMapManager().ScanMaps();
    previousArrow = MakeButton<GUI_IconButton>(OnMapChooserPrevious, "gui_scrollleft.dds", 0);
    previousArrow->hoverSprite.SetTexture("gui_scrollleft_h.dds");
    nextArrow = MakeButton<GUI_IconButton>(OnMapChooserNext, "gui_scrollright.dds", 0);
    nextArrow->hoverSprite.SetTexture("gui_scrollright_h.dds");
    Refresh();
}

GUI_CampaignMapChooser::~GUI_CampaignMapChooser() = default;

// The preview's centre lies 160 below the top edge, so its 240 pixel square starts 40 below it and
// leaves room for the name line. Draw computes the same centre on its own, so change both
// together.
void GUI_CampaignMapChooser::Layout()
{
    const float cx = static_cast<float>((rect.left + rect.right) / 2);
    const float cy = static_cast<float>(rect.top + 160);
    preview_.SetPosition(cx, cy);
    const float half = kPreviewSize / 2;
    // Each arrow fills the gap between the window's edge and the preview. In a rectangle from 0 to
    // 400 the centre is 200, so this arrow spans 2 to 80 and the next one 320 to 398.
    previousArrow->SetRect(static_cast<float>(rect.left + 2), cy - 20, cx - half, cy + 20);
    nextArrow->SetRect(cx + half, cy - 20, static_cast<float>(rect.right - 2), cy + 20);
    previousArrow->LayoutSprites();
    nextArrow->LayoutSprites();
}

void GUI_CampaignMapChooser::Refresh()
{
    const auto& maps = GetCampaignMapManager().Maps();
    // With no maps both arrows go dead, which also stops Step. Returning here matters for the
    // clamp below, whose upper bound would be -1 and so lie under its lower bound.
    if (maps.empty())
    {
        previousArrow->enabled = false;
        nextArrow->enabled = false;
        return;
    }
    // Keeps the index inside the list even if the list is now shorter than at the last Refresh.
    position_ = std::clamp(position_, 0, static_cast<int>(maps.size()) - 1);
    const SIM_CampaignMapManager::MapDescriptor& map = maps[static_cast<std::size_t>(position_)];
    planetCount_ = std::to_string(map.planetCount);
    guiName_ = map.guiName;
    if (!map.mapTexture.empty())
        preview_.ChangeTexture(map.mapTexture);
    worldsPreview.Load(map.filePath);
    // There is no wrapping at the ends. With three maps, position 0 enables only the next arrow, 1
    // enables both and 2 only the previous one.
    nextArrow->enabled = position_ + 1 < static_cast<int>(maps.size());
    previousArrow->enabled = position_ > 0;
}

// Goes one map back for a negative direction and one forward otherwise, whatever the size of the
// number. The arrow's enabled flag, set by Refresh, serves as the range check.
void GUI_CampaignMapChooser::Step(int direction)
{
    GUI_IconButton* arrow = direction < 0 ? previousArrow : nextArrow;
    if (!arrow->enabled)
        return;
    position_ += direction < 0 ? -1 : 1;
    Refresh();
}

// Uses position_ without clamping it, so Refresh has to run after the map list changes. An empty
// list is reported and gives an empty name.
std::string GUI_CampaignMapChooser::GetSelectedMapName() const
{
    const auto& maps = GetCampaignMapManager().Maps();
    ReportAssertFailure(!maps.empty(), "GUI_CampaignMapChooser", 135);
    if (maps.empty())
        return {};
    return maps[static_cast<std::size_t>(position_)].name;
}

void GUI_CampaignMapChooser::Draw()
{
    if (!visible)
        return;
    DrawBoxTextured("textbox_darken.dds", 16.0f, 0.5f, rect.left, rect.top, rect.right,
                    rect.bottom);
    preview_.Draw();
    const float half = kPreviewSize / 2;
    const float cx = static_cast<float>((rect.left + rect.right) / 2);
    const float cy = static_cast<float>(rect.top + 160);
    // A backdrop alone looks the same for every map: its worlds and wormholes tell them apart.
    worldsPreview.Draw(cx - half + kPreviewMargin, cy - half + kPreviewMargin,
                       kPreviewSize - 2 * kPreviewMargin);
    // The frame lies one pixel outside the preview at the left and top. For a centre of 200, 160
    // it runs from 79, 39 to 320, 280.
    const GRect outline{static_cast<int>(cx - half) - 1, static_cast<int>(cy - half) - 1,
                        static_cast<int>(cx + half), static_cast<int>(cy + half)};
    GetD3DEngine().DrawRect(kWhite, outline);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 16.0f);
        text.DrawText(LibTextRenderer::AlignLeft, mapNameLabel_, static_cast<float>(rect.left + 10),
                      static_cast<float>(rect.top + 5), kWhite);
        // Starts at the label's x, but the width carries it to ten pixels before the right edge,
        // so label and name share one line with equal margins.
        text.DrawText(LibTextRenderer::AlignRight, guiName_, static_cast<float>(rect.left + 10),
                      static_cast<float>(rect.top + 5), kWhite,
                      static_cast<float>(rect.right - 20 - rect.left));
        const float below = cy + half + 10;
        text.DrawText(LibTextRenderer::AlignLeft, planetsLabel_, cx - half, below, kWhite);
        text.DrawText(LibTextRenderer::AlignRight, planetCount_, cx - half, below, kWhite,
                      kPreviewSize);
        text.Flush();
    }
    DrawButtons();
}

// The button's argument is unused. The chooser is looked up at click time, so a click without a
// live chooser does nothing.
void OnMapChooserPrevious(intptr_t)
{
    if (GUI_CampaignMapChooser::Live())
        GUI_CampaignMapChooser::Live()->Step(-1);
}

void OnMapChooserNext(intptr_t)
{
    if (GUI_CampaignMapChooser::Live())
        GUI_CampaignMapChooser::Live()->Step(1);
}
