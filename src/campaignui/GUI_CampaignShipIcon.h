#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "gui/GUI_WindowBase.h"

class GUI_CampaignHealthBar;
class GUI_DeploymentIcon;
class GUI_Tooltip;
class SIM_CampaignShip;

// One campaign ship (or fighter squadron) in the campaign windows: its hull as a flat
// silhouette in a frame, its design name, squadron size, integrity bar and a mark when it has
// no engine. Click selects (Ctrl adds), a double click opens its details, a right click its
// menu. Containers size it, may stagger its appearance and make it draggable. The icons of a
// frame are queued while the windows draw and drawn together by DrawQueued.
class GUI_CampaignShipIcon : public GUI_WindowBase
{
public:
    static constexpr const char* kFrameTexture = "square_box.dds";
    static constexpr const char* kHighlightTexture = "square_box_h.dds";
    static constexpr const char* kNoEnginesTexture = "noenginesicon.dds";
    static constexpr const char* kBeepSound = "campaign/data/sounds/campaignbeep1.ogg";
    static constexpr float kFrameCap = 30.0f;
    static constexpr float kFlashTime = 50.0f;
    static constexpr float kBarGrowTime = 200.0f;
    static constexpr int kLabelLines = 3;

    explicit GUI_CampaignShipIcon(SIM_CampaignShip* ship);
    ~GUI_CampaignShipIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    bool OnRightClick(float x, float y) override;
    bool IsDialog() override { return false; }
    void OnDragEnd() override;
    void BeginDrag() override;

    static void ClearSelection();
    static void DrawQueued();
    static const GOrderedRegistry<GUI_CampaignShipIcon>& AllIcons()
    {
        return LiveObjects<GUI_CampaignShipIcon>();
    }
    static GUI_CampaignShipIcon*& PickedIcon();

    // Moves the icon's clock on by a frame of that length (capped); false while the icon is
    // still waiting to appear.
    bool Advance(float frameMs);
    // The alpha of the white flash over the hull as the icon appears, 0 outside it.
    int FlashAlpha() const;
    // The health bar's width this frame.
    float BarWidth() const;

    float appearanceTime = 0.0f;
    float appearanceDelay = 0.0f;
    std::unique_ptr<GUI_Tooltip> tooltip;
    CTexturedSprite frame;
    CTexturedSprite highlightFrame;
    CTexturedSprite hull;
    // The design's shown name, which the icon writes under the hull (captured designs too).
    std::string DesignLabel() const;

    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    std::string quantityLabel;
    GUI_CampaignHealthBar* healthBar = nullptr;
    bool hovered = false;
    bool selected = false;
    CTexturedSprite noEngines;
    bool hasEngines = true;
    bool beepPlayed = false;
    GUI_DeploymentIcon* deploymentIcon = nullptr;

private:
    CTexturedSprite& FrameInUse();
    static void DrawBatch(const std::vector<GUI_CampaignShipIcon*>& icons);

    static std::vector<GUI_CampaignShipIcon*> queue_;
    GOrderedRegistry<GUI_CampaignShipIcon>::Link listed_{LiveObjects<GUI_CampaignShipIcon>(), this};
};
