#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "data/SIM_ShipClass.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class CTexturedSprite;
class GUI_ButtonTab;
class GUI_ModulePickerIcon;
class GUI_ScrollingWindow;
class SIM_ShipDesign;
class SIM_ShipModuleType;

// The tab index of the module picker; the first four are the module categories.
enum class ModulePickerTab : std::int32_t
{
    Weapons = 0,
    Defenses = 1,
    Engines = 2,
    Other = 3,
    All = 4,
};

// The picker's four sprite batches, drawn in this order after its icons have queued into them.
enum class PickerBatch : std::int32_t
{
    SquareFrames = 0,
    HexFrames = 1,
    ModuleIcons = 2,
    Padlocks = 3,
};

// The designer's palette: under five tabs, the module types the current hull may carry, as a
// grid of 62-pixel icons, locked ones dimmed at the end. Pressing an unlocked icon starts a
// drag. It is part of the designer's layout, not a dialog Escape would close.
class GUI_ModulePicker : public GUI_Dialog, public GUI_OneOpen<GUI_ModulePicker>
{
public:
    static constexpr int kColumns = 6;
    static constexpr int kCell = 62;
    static constexpr int kTabCount = 5;
    static constexpr int kBatchCount = 4;

    GUI_ModulePicker(float left, float top);

    void Draw() override;
    bool IsDialog() override { return false; }
    void OnWheelUp() override;
    void OnWheelDown() override;

    // The offered module types of the tab for the design's hull: unlocked ones by uisortpos
    // (stable), then locked ones in registry order.
    static std::vector<SIM_ShipModuleType*> OfferedModules(const SIM_ShipDesign& design,
                                                           ModulePickerTab tab);
    void Refill(const SIM_ShipDesign& design);
    void SelectTab(ModulePickerTab tab);
    static void OnTabButton(intptr_t tab);
    // The icons of the visible rows, from the scroll bar's first line.
    void LayoutIcons(bool grow);

    // An icon's sprite joins a batch; it must stay alive and in place until the picker's
    // draw has drawn the batches.
    void Queue(PickerBatch batch, CTexturedSprite& sprite);
    const std::vector<CTexturedSprite*>& Batch(PickerBatch batch) const
    {
        return batches_[static_cast<std::size_t>(batch)];
    }

    ModulePickerTab CurrentTab() const { return tab_; }
    int FirstRow() const;
    const std::vector<SIM_ShipModuleType*>& Modules() const { return modules_; }
    const std::vector<GUI_ModulePickerIcon*>& Icons() const { return icons_; }
    GUI_ButtonTab& TabButton(ModulePickerTab tab) { return *tabs_[static_cast<std::size_t>(tab)]; }
    GUI_ScrollingWindow& ScrollBar() { return *scrollBar_; }

    SIM_ShipClass sizeClass = SIM_ShipClass::FIGHTER;

private:
    void DeleteIcons();
    void Scroll(int rows);
    // Draws and empties the batches: one texture change per batch instead of per icon.
    void DrawBatches();

    std::array<std::vector<CTexturedSprite*>, kBatchCount> batches_;
    std::vector<SIM_ShipModuleType*> modules_;
    std::vector<GUI_ModulePickerIcon*> icons_;
    std::array<GUI_ButtonTab*, kTabCount> tabs_{};
    GUI_ScrollingWindow* scrollBar_ = nullptr;
    GUI_Interlace interlace_;
    ModulePickerTab tab_ = ModulePickerTab::Weapons;
    int rows_ = 5;
    // The design the list was last filled for; the tabs refill for it.
    const SIM_ShipDesign* design_ = nullptr;
};
