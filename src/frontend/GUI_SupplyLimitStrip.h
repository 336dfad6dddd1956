#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_DeployedFleet;
class SIM_ShipModuleType;

// One supply limit: the module's icon, name and limit; in the deployment form also how many
// the deployed fleet carries, as a bar that turns red past the limit.
class GUI_SupplyLimitStrip : public GUI_WindowBase
{
public:
    // The fleet is read in the deployment form only.
    GUI_SupplyLimitStrip(const std::string& moduleName, int limit, int form,
                         const SIM_DeployedFleet* fleet = nullptr);
    ~GUI_SupplyLimitStrip() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // Counts the fleet's modules of this type again (deployment form only).
    void UpdateInUse();
    // "%d %s" with the unit or units text.
    static std::string LimitText(int limit);

    std::string nameText;
    CTexturedSprite icon;
    std::string limitText;
    int form = 0;
    std::string inUseText;
    float useRatio = 0.0f;
    int limit = 0;
    int used = 0;
    SIM_ShipModuleType* moduleType = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
    const SIM_DeployedFleet* fleet = nullptr;
};
