#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_DataItem;
class SIM_ShipDesign;
class SIM_ShipModuleType;

// The module details under the module picker: the icon, name and description of one module
// type and a row per figure of it. The description types itself out when another module is
// shown; clicking a row compares that figure across the size class.
class GUI_ModuleDetails : public GUI_Dialog, public GUI_OneOpen<GUI_ModuleDetails>
{
public:
    static constexpr int kRowRectCount = 10;

    GUI_ModuleDetails();

    void Draw() override;
    bool IsDialog() override { return false; }

    // Replaces an open details window with a new one (the module picker must exist).
    static GUI_ModuleDetails* Create();
    void SetModule(SIM_ShipModuleType& type);
    // Another design (or hull) is on the blueprint: a module the picker still offers for it is
    // shown again, drawn for it (a turret's icon is its race's); any other gives way to the
    // design's first module or, on a bare hull, to the first module the picker offers.
    void FollowDesign(const SIM_ShipDesign& design);
    // The design's first module, or the crew module when it has none.
    static SIM_ShipModuleType* OpeningModule(const SIM_ShipDesign* design);

    const SIM_ShipModuleType* Module() const { return module_; }
    const CTexturedSprite& Icon() const { return icon_; }
    const std::vector<GUI_DataItem*>& Rows() const { return rows_; }

private:
    void LayoutRows();

    SIM_ShipModuleType* module_ = nullptr;
    CTexturedSprite icon_;
    std::vector<GUI_DataItem*> rows_;
    GUIRect header_;
    std::array<GUIRect, kRowRectCount> rowRects_{};
    int rowRectCount_ = 0;
    GUI_Interlace interlace_;
    GTimer timer_;
};
