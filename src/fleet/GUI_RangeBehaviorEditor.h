#pragma once
#include <vector>

#include "fleet/GUI_BehaviourEditor.h"
#include "gui/GUI_OneOpen.h"

class GUI_WeaponRangeStrip;
class SIM_ShipDesign;

// The editor of the three attack orders: below the sliders one row per weapon type of the
// ship, a click on which sets the engagement range to that weapon's reach. The map draws
// the range being edited around the selected ships.
class GUI_RangeBehaviorEditor : public GUI_BehaviourEditor,
                                public GUI_OneOpen<GUI_RangeBehaviorEditor>
{
public:
    explicit GUI_RangeBehaviorEditor(SIM_BehaviourType& behaviour);

    // The behaviour editor it is counts as open too; these name the range editor.
    using GUI_OneOpen<GUI_RangeBehaviorEditor>::Live;
    using GUI_OneOpen<GUI_RangeBehaviorEditor>::ForgetAndCloseLive;

    void Draw() override;
    void BuildControls() override;

    std::vector<GUI_WeaponRangeStrip*> weaponRows;
    SIM_ShipDesign* design = nullptr;
    float currentRange = 0.0f;

private:
    void LayoutRows();

    bool built_ = false;
};

void OpenRangeBehaviorEditor(SIM_BehaviourType* type);
