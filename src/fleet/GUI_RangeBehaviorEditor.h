#pragma once
#include <vector>

#include "fleet/GUI_BehaviourEditor.h"

class GUI_WeaponRangeStrip;
class SIM_ShipDesign;

// The editor of the three attack orders: below the sliders one row per weapon type of the
// ship, a click on which sets the engagement range to that weapon's reach. The map draws
// the range being edited around the selected ships.
class GUI_RangeBehaviorEditor : public GUI_BehaviourEditor
{
public:
    explicit GUI_RangeBehaviorEditor(SIM_BehaviourType& behaviour);
    ~GUI_RangeBehaviorEditor() override;

    void Draw() override;
    void BuildControls() override;

    std::vector<GUI_WeaponRangeStrip*> weaponRows;
    SIM_ShipDesign* design = nullptr;
    float currentRange = 0.0f;

    static GUI_RangeBehaviorEditor* instance;

private:
    void LayoutRows();

    bool built_ = false;
};

void OpenRangeBehaviorEditor(SIM_BehaviourType* type);
