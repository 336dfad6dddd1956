/*
 * Draws one cell of a module grid and answers the mouse over it. Draw runs the appearance clock
 * through Advance each frame and draws nothing until the delay has passed; then the beep sounds
 * once, the picture follows and FlashAlpha lays a short white glint over it. Update and OnClick
 * test the cell's rectangle and do not wait for that clock. DrawHealth and DrawOutline are
 * separate passes that Draw does not call, and the outline takes its strength from the
 * outlineAlpha the last Draw left behind.
 */
#include "campaignui/GUI_CampaignModuleIcon.h"

#include <algorithm>
#include <cmath>

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaignui/GUI_CampaignMap.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/MathFunctions.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ModulePopup.h"
#include "gui/CInput.h"
#include "gui/FormatShortText.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"

// Shared by all icons, so the hover sound plays when the mouse reaches a different icon and not on
// each frame spent over the same one.
const GUI_CampaignModuleIcon* GUI_CampaignModuleIcon::lastHovered = nullptr;

namespace
{
constexpr const char* kBeep = "campaign/data/sounds/campaignbeep1.ogg";
constexpr float kMaxStep = 30.0f;
} // namespace

GUI_CampaignModuleIcon::GUI_CampaignModuleIcon(SIM_ShipModuleType* type, SIM_ShipDesign* shown,
                                               SIM_CampaignModuleDamage* damage)
    : design(shown), record(damage), moduleType(type)
{
    // An empty cell keeps no texture and no tooltip, which is why Update and Draw test the tooltip
    // before using it.
    if (moduleType == nullptr)
        return;
    picture.SetTexture(moduleType->GetIconForDesign(design));
    tooltip = std::make_unique<GUI_Tooltip>(moduleType->guiname, 30);
    if (record != nullptr)
    {
        // Health is a fraction here: 0.75 is written as 75%.
        tooltip->AddLine(FormatShortText(
            "%s %.0f%%", GetString("CAMPAIGN_MODULE_INTEGRITY").c_str(), record->health * 100.0f));
    }
}

GUI_CampaignModuleIcon::~GUI_CampaignModuleIcon()
{
    // Without this the static pointer would outlive the icon, and a new icon at the same address
    // would count as already hovered.
    if (lastHovered == this)
        lastHovered = nullptr;
}

GUI_CampaignModuleIcon::HealthBands GUI_CampaignModuleIcon::BandsFor(float top, float bottom,
                                                                     float health)
{
    const float h = std::clamp(health, 0.0f, 1.0f);
    const float height = bottom - top;
    HealthBands bands;
    // Screen y grows downwards, so the green part is measured up from the bottom. With top 10,
    // bottom 110 and health 0.25, green starts at 110 - 25 = 85 and red ends at 10 + 75 = 85: the
    // two parts meet without overlapping.
    bands.greenTop = bottom - h * height;
    bands.red = h < 1.0f;
    bands.redBottom = top + (1.0f - h) * height;
    return bands;
}

bool GUI_CampaignModuleIcon::Advance(float milliseconds)
{
    // A frame of 200 ms counts as 30, which is shorter than the 50 ms glint, so a hitch cannot
    // step right over it.
    appearanceTime += std::min(milliseconds, kMaxStep);
    return appearanceTime >= appearanceDelay;
}

int GUI_CampaignModuleIcon::FlashAlpha() const
{
    // An empty cell has nothing appearing; a slow frame must not leave a white block behind.
    const float sinceShown = appearanceTime - appearanceDelay;
    if (moduleType == nullptr || sinceShown <= 0.0f || sinceShown >= kFlashMilliseconds)
        return 0;
    // Half a sine wave: the alpha rises from 0 to its peak of 128 at 25 ms and falls back to 0 at
    // 50 ms; at 12.5 ms it is about 90.
    const int alpha =
        static_cast<int>(kFlashPeak * std::sin(kPi * sinceShown / kFlashMilliseconds));
    return std::clamp(alpha, 0, static_cast<int>(kFlashPeak));
}

void GUI_CampaignModuleIcon::Update()
{
    CInput& input = GetInput();
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
    {
        SetHandCursor();
        if (tooltip != nullptr)
            tooltip->CheckDelay();
        if (lastHovered != this)
            GetSoundManager().PlayGuiSound(2);
        lastHovered = this;
    }
    GUI_WindowBase::Update();
}

bool GUI_CampaignModuleIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    // A click inside an empty cell opens nothing but still returns true.
    if (design != nullptr && moduleType != nullptr)
    {
        GetSoundManager().PlayGuiSound(4);
        OpenModulePopup(this, moduleType, design);
    }
    return true;
}

void GUI_CampaignModuleIcon::DrawHealth()
{
    if (record == nullptr || moduleType == nullptr)
        return;
    const float left = static_cast<float>(rect.left + 1);
    const float right = static_cast<float>(rect.right - 1);
    const float top = static_cast<float>(rect.top + 1);
    const float bottom = static_cast<float>(rect.bottom - 1);
    const HealthBands bands = BandsFor(top, bottom, record->health);
    BaseSprite band;
    band.width = right - left;
    band.height = bottom - bands.greenTop;
    // At zero health the green part has no height and is skipped; at full health the red part is
    // skipped instead.
    if (band.height > 0.0f)
    {
        band.SetPosition((left + right) / 2.0f, (bands.greenTop + bottom) / 2.0f);
        band.DrawBoundsFilled(kHealthColour);
    }
    if (bands.red)
    {
        band.height = bands.redBottom - top;
        band.SetPosition((left + right) / 2.0f, (top + bands.redBottom) / 2.0f);
        band.DrawBoundsFilled(kDamageColour);
    }
}

void GUI_CampaignModuleIcon::DrawOutline()
{
    BaseSprite bounds;
    bounds.width = static_cast<float>(width - 2);
    bounds.height = static_cast<float>(height - 2);
    bounds.SetPosition(GetCentreX(), GetCentreY());
    bounds.DrawBoundsOutline(static_cast<uint32_t>(outlineAlpha) << 24 | 0x00FFFFFFu);
}

void GUI_CampaignModuleIcon::Draw()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // With no live map to give a frame time, each drawn frame counts as the full 30 ms.
    if (!Advance(map != nullptr ? map->FrameMilliseconds() : kMaxStep))
        return;
    if (!beepPlayed)
    {
        beepPlayed = true;
        GUI_SoundManager& sounds = GetSoundManager();
        sounds.PlaySound(kBeep, GUI_SoundManager::kInterfaceBank,
                         sounds.GetInterfaceVolume() * sounds.GetMasterVolume() * 0.6f, false);
    }
    outlineAlpha = 128;
    picture.width = static_cast<float>(width - 2);
    picture.height = static_cast<float>(height - 2);
    picture.SetPosition(GetCentreX(), GetCentreY());
    if (design != nullptr)
    {
        CInput& input = GetInput();
        // The icon whose popup is open stays lit after the mouse has left it, so the player sees
        // which module the popup describes.
        const bool popupOpen =
            GUI_ModulePopup::Live() != nullptr && GUI_ModulePopup::Live()->opener == this;
        if (IsInside(input.MouseX(), input.MouseY()) || popupOpen)
        {
            picture.DrawBoundsFilled(0x80FFFFFFu);
            outlineAlpha = 255;
        }
        // The module shows from its first frame; its appearance is a glint over it.
        if (appearanceTime > appearanceDelay)
            picture.Draw();
    }
    if (const int alpha = FlashAlpha(); alpha > 0)
        picture.DrawBoundsFilled(static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu);
    if (tooltip != nullptr)
        tooltip->Draw();
}
