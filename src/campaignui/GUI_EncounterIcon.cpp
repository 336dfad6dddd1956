/*
 * Shows a facility on the campaign map as a framed picture when zoomed in and as a flat symbol
 * when zoomed out, blending the two by the live zoom. SetFacility picks the textures and builds
 * the tooltip, and Draw works out both fades each time. The symbol is drawn at once, while frames
 * and pictures go into two static queues shared by all icons. DrawQueues must run after the icons'
 * Draw calls to put those on screen and empty the queues.
 */
#include "campaignui/GUI_EncounterIcon.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_CampaignMap.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/SpriteFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"

// The queues hold plain pointers to sprites that are members of icons and own nothing, so an entry
// is valid only as long as its icon lives.
std::vector<CTexturedSprite*> GUI_EncounterIcon::FrameQueue;
std::vector<CTexturedSprite*> GUI_EncounterIcon::PictureQueue;

namespace
{
void Forget(std::vector<CTexturedSprite*>& queue, const CTexturedSprite* sprite)
{
    // remove only shifts the kept pointers forward; erase then cuts off the tail. Every entry for
    // the sprite goes, and a sprite that was never queued changes nothing.
    queue.erase(std::remove(queue.begin(), queue.end(), sprite), queue.end());
}
} // namespace

GUI_EncounterIcon::GUI_EncounterIcon()
{
    swallowsClicks = false;
    frame.SetTexture(kFrameTexture);
}

GUI_EncounterIcon::~GUI_EncounterIcon()
{
    // An icon deleted between a draw and the queues' drawing must not leave its sprites there.
    Forget(FrameQueue, &frame);
    Forget(PictureQueue, &picture);
}

float GUI_EncounterIcon::NearFadeAt(float zoom)
{
    if (zoom <= 5.0f)
        return 0.0f;
    // Zoom 10 gives 0.5 and zoom 15 or more gives 1. FarFadeAt is the complement, so the two
    // strengths add up to 1 until Draw limits them.
    return std::clamp((zoom - 5.0f) / 10.0f, 0.0f, 1.0f);
}

void GUI_EncounterIcon::SetSymbolCell(BaseSprite& sprite, int iconId)
{
    // SetFrame goes first because the loop rescales the coordinates it finds on the sprite. A
    // corner at (0.5, 0.25) of the full grid ends up at (0.125, 0.625) on the sheet.
    BaseSprite::SetFrame(iconId, sprite, 16);
    for (GVertex& v : sprite.vertices)
    {
        v.u = v.u * 0.25f;
        v.v = 0.5f + v.v * 0.5f;
    }
}

void GUI_EncounterIcon::SetFacility(SIM_CampaignFacility* shown)
{
    // Stored before the checks, so a null facility replaces the old one, while the early return
    // leaves the earlier textures and tooltip in place.
    facility = shown;
    VLT_ASSERT(facility != nullptr);
    if (facility == nullptr)
        return;
    VLT_ASSERT(facility->type != nullptr);
    if (facility->type == nullptr)
        return;
    const SIM_CampaignFacilityType& type = *facility->type;
    picture.SetTexture(type.GetIconTexture());
    symbol.SetTexture(kSymbolTexture);
    SetSymbolCell(symbol, type.iconId);
    if (type.facilityClass == FACILITY_FACTORY)
        extraText = GetString("CAMPAIGN_FACTORY_TOOLTIP_EXTRA");
    else if (type.facilityClass == FACILITY_ACADEMY)
        extraText = GetString("CAMPAIGN_ACADEMY_TOOLTIP_EXTRA");
    else
        extraText.clear();
    // RefreshTooltip does nothing without a tooltip and prints extraText for factories and
    // academies, so both must be set before it is called.
    tooltip = std::make_unique<GUI_Tooltip>(type.guiName, kTooltipDelay);
    RefreshTooltip();
}

void GUI_EncounterIcon::RefreshTooltip()
{
    // Only kind 0 icons with a complete facility are rewritten here; other kinds keep the lines
    // they have.
    if (kind != 0 || facility == nullptr || facility->type == nullptr || tooltip == nullptr)
        return;
    const SIM_CampaignFacilityType& type = *facility->type;
    const char* current = nullptr;
    const char* perTurn = nullptr;
    if (type.facilityClass == FACILITY_FACTORY)
    {
        current = "current_cash";
        perTurn = "cash_per_turn";
    }
    else if (type.facilityClass == FACILITY_ACADEMY)
    {
        current = "current_crew";
        perTurn = "crew_per_turn";
    }
    else
    {
        // Other facility classes have no output to report and keep the tooltip made from the
        // type's name.
        return;
    }
    // The lines are rebuilt from scratch, so repeated refreshes don't pile up, and laidOut is
    // reset because the text may have changed size.
    tooltip->lines.clear();
    tooltip->laidOut = false;
    tooltip->AddLine(type.guiName);
    if (facility->world != nullptr && facility->world->territory == TERRITORY_PLAYER)
    {
        // The stock comes from this facility and the rate from its type. Both are cut to whole
        // numbers, so 149.9 shows as 149. Worlds outside the player's territory show the name
        // alone.
        tooltip->AddLine(
            FormatText("%d / %d  %s", static_cast<int>(facility->attributes.Get(current)),
                       static_cast<int>(type.attributes.Get(perTurn)), extraText.c_str()));
    }
}

void GUI_EncounterIcon::Update()
{
    // Read before the window update, which marks the mouse as taken by this icon.
    CInput& input = GetInput();
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
    {
        if (tooltip != nullptr)
            tooltip->CheckDelay();
        SetHandCursor();
    }
    GUI_WindowBase::Update();
}

void GUI_EncounterIcon::Draw()
{
    // Dragging is handled before the centre is read below, so the sprites use the position it
    // leaves behind.
    if (dragging)
        UpdateDrag();
    const float z = GUI_CampaignMap::LiveZoom();
    nearFade = NearFadeAt(z);
    farFade = FarFadeAt(z);
    D3DEngine& engine = GetD3DEngine();
    engine.SetNormalBlending();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float cx = GetCentreX();
    const float cy = GetCentreY();
    if (nearFade > 0.0f)
    {
        frame.width = w;
        frame.height = h;
        frame.SetPosition(cx, cy);
        if (frame.IsOnScreen())
        {
            // The limit is a ceiling, not a factor: at zoom 15 an unlit icon drops from 1 to 0.25
            // (alpha 63), but at zoom 7 it keeps its 0.2.
            if (!lit)
                nearFade = std::min(nearFade, 0.25f);
            const int alpha = static_cast<int>(nearFade * 255.0f);
            frame.SetColor(alpha, 255, 255, 255);
            FrameQueue.push_back(&frame);
            if (showPicture)
            {
                picture.SetColor(alpha, 255, 255, 255);
                picture.width = w * 0.75f;
                picture.height = h * 0.75f;
                picture.SetPosition(cx, cy);
                PictureQueue.push_back(&picture);
            }
        }
    }
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // The map's layer switches hide only the far symbol: layers[1] governs kind 0 and layers[0]
    // kind 1. The framed near view ignores them.
    if (map != nullptr && ((kind == 0 && !map->layers[1]) || (kind == 1 && !map->layers[0])))
        farFade = 0.0f;
    if (farFade > 0.0f && showPicture)
    {
        symbol.width = w;
        symbol.height = h;
        symbol.SetPosition(cx, cy);
        if (symbol.IsOnScreen())
        {
            if (!lit)
                farFade = std::min(farFade, 0.4f);
            symbol.SetColor(static_cast<int>(farFade * 255.0f), 255, 255, 255);
            symbol.Draw();
        }
    }
    if (tooltip != nullptr)
        tooltip->Draw();
}

void GUI_EncounterIcon::DrawQueues()
{
    // A vector of CTexturedSprite pointers doesn't convert to one of BaseSprite pointers, so the
    // entries are copied. Drawing all frames before all pictures keeps each picture above its
    // frame.
    std::vector<BaseSprite*> frames(FrameQueue.begin(), FrameQueue.end());
    std::vector<BaseSprite*> pictures(PictureQueue.begin(), PictureQueue.end());
    FrameQueue.clear();
    PictureQueue.clear();
    DrawSpriteList(frames);
    DrawSpriteList(pictures);
}
