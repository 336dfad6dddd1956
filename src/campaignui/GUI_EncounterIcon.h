#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class BaseSprite;
class SIM_CampaignFacility;

// A facility's small icon in the row above its world. Zoomed out it shows the facility's
// symbol; zoomed in, a framed picture; the two crossfade between zoom 5 and 15. Its tooltip
// gives the facility's output. The player-fleet icon is built on it (kind 1).
class GUI_EncounterIcon : public GUI_WindowBase
{
public:
    static constexpr const char* kFrameTexture = "encounter_icon.dds";
    static constexpr const char* kSymbolTexture = "campaign_icons.dds";
    static constexpr int kTooltipDelay = 20;

    GUI_EncounterIcon();
    ~GUI_EncounterIcon() override;

    void Draw() override;
    void Update() override;
    bool OnClick(float x, float y) override { return false; }

    void SetFacility(SIM_CampaignFacility* shown);
    virtual void RefreshTooltip();
    // The world's lit state (a dimmed world dims its icons).
    void SetActive(bool flag) { lit = flag; }

    // The near and far view's strengths at a map zoom, before the lit limits.
    static float NearFadeAt(float zoom);
    static float FarFadeAt(float zoom) { return 1.0f - NearFadeAt(zoom); }
    // The texture coordinates of a facility symbol: cell iconid of a 4 x 4 grid laid over
    // the lower left quarter-column of the sheet (u 0..0.25, v 0.5..1).
    static void SetSymbolCell(BaseSprite& sprite, int iconId);
    // Draws the frames, then the pictures, queued by this frame's icons, and empties both.
    static void DrawQueues();

    CTexturedSprite frame;
    CTexturedSprite picture;
    CTexturedSprite symbol;
    std::unique_ptr<GUI_Tooltip> tooltip;
    float nearFade = 0.0f;
    float farFade = 0.0f;
    bool lit = true;
    bool showPicture = true;
    int kind = 0;
    SIM_CampaignFacility* facility = nullptr;
    std::string extraText;

    static std::vector<CTexturedSprite*> FrameQueue;
    static std::vector<CTexturedSprite*> PictureQueue;
};
