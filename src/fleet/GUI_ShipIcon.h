#pragma once
#include <memory>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "fleet/ShipIconKind.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipDesign;

// One design in the deployment's design picker (a white hull silhouette with its name), or
// one of the picker's two buttons (change race, new design). A design that may not be
// added now is dimmed, framed in brown and says why.
class GUI_ShipIcon : public GUI_WindowBase
{
public:
    explicit GUI_ShipIcon(ShipIconKind iconKind);
    ~GUI_ShipIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    bool OnRightClick(float x, float y) override;

    void SetDesign(SIM_ShipDesign* shown);
    void SetDesignTooltip();
    void SetBlockedTooltip(const char* key);
    void RefreshAvailability();
    void DrawFrame();
    void DrawLabel();

    static void RefreshAll();
    static bool IsAnyDesignAvailable();
    static const GOrderedRegistry<GUI_ShipIcon>& All();

    SIM_ShipDesign* design = nullptr;
    CTexturedSprite picture;
    CTexturedSprite frame;
    CTexturedSprite frameHover;
    CTexturedSprite frameBlocked;
    std::unique_ptr<GUI_Tooltip> tooltip;
    ShipIconKind kind = ShipIconKind::Design;
    int shownReason = 0;
    bool available = true;
    bool hovered = false;

private:
    GOrderedRegistry<GUI_ShipIcon>::Link listed_{LiveObjects<GUI_ShipIcon>(), this};
};
