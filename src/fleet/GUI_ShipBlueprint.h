#pragma once
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "fleet/DesignBlueprintSlots.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class SIM_ShipDesign;

// The picture of the design's hull with one 44-pixel slot per hull slot. Modules dropped on
// it follow the fit rule of DesignBlueprintSlots; a press on a filled slot picks its module
// up, a right click removes it.
class GUI_ShipBlueprint : public GUI_WindowBase
{
public:
    // Place it (SetRect) before the first ShowDesign.
    GUI_ShipBlueprint();

    void Draw() override;
    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;

    // Slots and hull picture for the design (after a new design or hull).
    void ShowDesign(SIM_ShipDesign& design);
    // The statistics button (top right) exists only when the statistics are not docked.
    void PlaceButtons(bool withStatsButton);
    // Closes open design statistics, else opens floating ones.
    static void OnStatsButton(intptr_t unused);
    GUI_ButtonText* StatsButton() const { return statsButton_; }
    // Drops the slots and the design pointer before the design object goes away.
    void ForgetDesign();
    DesignBlueprintSlots& Slots() { return slots_; }
    const DesignBlueprintSlots& Slots() const { return slots_; }

private:
    void DrawSlot(const DesignBlueprintSlots::Slot& slot);

    SIM_ShipDesign* design_ = nullptr;
    GUI_ButtonText* statsButton_ = nullptr;
    DesignBlueprintSlots slots_;
    CTexturedSprite hullSprite_;
    CTexturedSprite iconSprite_;
    GUI_Interlace interlace_;
    std::vector<std::string> bonusLines_;
};
