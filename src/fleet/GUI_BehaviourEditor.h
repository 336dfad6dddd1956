#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_OrdersSlider;
class SIM_BehaviourType;
class SIM_ShipOrder;

// Edits one order of the selected ships: its description, a slider per value, the target
// when the behaviour needs one, OK and DELETE. The order is looked up by its behaviour in
// the shown ship's orders whenever it is needed, so an order removed meanwhile (a right
// click on its strip, a cancelled target, a deleted ship) is never used; the editor then
// closes.
class GUI_BehaviourEditor : public GUI_Dialog, public GUI_OneOpen<GUI_BehaviourEditor>
{
public:
    explicit GUI_BehaviourEditor(SIM_BehaviourType& behaviour);
    ~GUI_BehaviourEditor() override;

    void Draw() override;
    virtual void BuildControls();

    // The order of this behaviour in the details window's ship, or null.
    SIM_ShipOrder* EditedOrder() const;
    // OK: writes the slider values into the order of every selected ship.
    void Confirm();
    void SetTarget();

    SIM_BehaviourType* type = nullptr;
    std::string description;
    GUI_ButtonText* okButton = nullptr;
    GUI_ButtonText* deleteButton = nullptr;
    GUI_ButtonText* setTargetButton = nullptr;
    GUI_OrdersSlider* float1Slider = nullptr;
    GUI_OrdersSlider* float2Slider = nullptr;
    GUIRect targetBox;
    std::string targetName;
    bool hadOrder = false;
    GUI_Interlace interlace;

protected:
    void LayoutControls();
    void DrawEditor();
};

void OpenBehaviourEditor(SIM_BehaviourType* type);
void CloseBehaviourEditor();
// Closes the order editor and the behaviour picker (leaving the screen).
void CloseBehaviourDialogs();
