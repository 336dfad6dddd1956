#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipModuleType;
struct DeployedModuleRecord;
struct SIM_DesignSlot;

// One module of the ship shown in the ship details: its picture, its name as a tooltip, a
// brown mark when the scenario's supply of it is used up, a condition bar for a damaged
// module, and the module pop-up on a click. While hovered it tells the map which weapon's
// range circle to brighten.
class GUI_DeployedShipModuleIcon : public GUI_WindowBase
{
public:
    explicit GUI_DeployedShipModuleIcon(const DeployedModuleRecord& record);
    GUI_DeployedShipModuleIcon(SIM_ShipModuleType& type, const SIM_DesignSlot* placed);
    ~GUI_DeployedShipModuleIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    bool OnRightClick(float x, float y) override;

    void DrawBackground();
    void DrawOverlay();
    // Sets the shared hovered values while the mouse is over the icon or its pop-up is open.
    void UpdateHover();
    // The fill colours of the condition bar for an alpha, as drawn from the bottom up.
    static uint32_t ConditionColour(int alpha, bool good);

    static const SIM_DesignSlot*& HoveredSlot();
    static int& HoveredSlotIndex();
    static void ResetHover();

    CTexturedSprite icon;
    SIM_ShipModuleType* module = nullptr;
    const SIM_DesignSlot* placedModule = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
    bool atSupplyLimit = false;
    const DeployedModuleRecord* moduleRecord = nullptr;
    bool isPopupIcon = false;

private:
    void Init();
    void PlaceSprite();
    void DrawConditionBar(int alpha);
    bool MouseInside();
};
