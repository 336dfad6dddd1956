#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class SIM_Anomaly;
class GUI_Encounter;
class GUI_Tooltip;

// An anomaly's icon beside its world's facility icons: a cell of the campaign icon sheet by
// the anomaly's kind, fading out as the map zooms in, with the anomaly's description as its
// tooltip.
class GUI_AnomalyIcon : public GUI_WindowBase
{
public:
    static constexpr const char* kTexture = "campaign_icons.dds";
    static constexpr int kTooltipDelay = 30;

    GUI_AnomalyIcon(SIM_Anomaly* anomaly, GUI_Encounter* owner);
    ~GUI_AnomalyIcon() override;

    void Draw() override;
    void Update() override;
    bool OnClick(float x, float y) override { return false; }

    // The sheet cell that pictures an anomaly of that kind.
    static int CellFor(const SIM_Anomaly* anomaly);
    // How opaque the icon is at that map zoom: whole up to zoom 5, gone at 15; an icon of a
    // world that is not emphasised stays faint.
    static int AlphaFor(float zoom, bool emphasised);
    // Sizes, places and colours the picture for this frame.
    void Place(float zoom);

    bool active = true;
    SIM_Anomaly* anomaly = nullptr;
    GUI_Encounter* owner = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
    CTexturedSprite picture;
};
