#pragma once
#include <cstdint>
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GRect.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipModuleType;
struct SIM_CampaignModuleDamage;
struct SIM_CampaignDamageItem;
class GUI_ButtonText;
class GUI_CampaignRepairIcon;

// One piece of damage in the drydock's list: the module, what is wrong with it, and a button
// that repairs just this piece.
class GUI_CampaignRepairListItem : public GUI_WindowBase
{
public:
    static constexpr int kHeight = 73;

    GUI_CampaignRepairListItem(SIM_CampaignModuleDamage* record, SIM_CampaignDamageItem* item);
    void Draw() override;
    bool IsDialog() override { return false; }

    void UpdateRepairButton();
    void OnRepair();
    // The button's label for that price: "Repair ( 1,250 CR)".
    static std::string RepairLabel(int cost);

    const SIM_ShipModuleType* moduleType = nullptr;
    SIM_CampaignModuleDamage* record = nullptr;
    SIM_CampaignDamageItem* item = nullptr;
    GRect inner;
    std::string name;
    // The name as drawn: cut to the room left of the repair button, for that room.
    std::string shownName;
    float shownNameRoom = -1.0f;
    // The repair button's width, fitted to its label at the first draw.
    int buttonWidth = 0;
    std::string description;
    GUI_ButtonText* repairButton = nullptr;
    CTexturedSprite frame;
    CTexturedSprite icon;
    GUI_CampaignRepairIcon* blueprintIcon = nullptr;

private:
    void DrawConnector();
};

// A bar between two points, 2 px wider on every side, in light grey.
void DrawConnectorSegment(float x1, float y1, float x2, float y2);
