#pragma once
#include <vector>

#include "battleui/GUI_StatPicker.h"

class SIM_Fleet;
class SIM_ShipModuleType;

// The graph's weapon filter of one fleet: one icon per weapon module type its designs carry.
class GUI_StatModulePicker : public GUI_StatPicker
{
public:
    void Fill(const SIM_Fleet& fleet);
    bool IsSelected(const SIM_ShipModuleType* type) const;
    void OnIconToggled(GUI_StatPickerIcon& icon) override;

    std::vector<const SIM_ShipModuleType*> selection;
};
