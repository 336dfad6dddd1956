#pragma once
#include <vector>

#include "battleui/GUI_StatPicker.h"

class SIM_Fleet;
class SIM_Ship;

// The graph's ship filter of one fleet: a ship icon for every ship outside a squadron, then
// one per squadron (its first ship), which stands for the whole squadron.
class GUI_StatShipPicker : public GUI_StatPicker
{
public:
    void Fill(const SIM_Fleet& fleet);
    bool IsSelected(const SIM_Ship& ship) const;
    void OnIconToggled(GUI_StatPickerIcon& icon) override;

    std::vector<const SIM_Ship*> selection;
};
