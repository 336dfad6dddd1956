#pragma once
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_BehaviourPickerStrip;
class GUI_ButtonText;
class SIM_ShipOrders;

// The list of behaviours that may still be added to the selected ship, with the chosen
// one's description and ADD.
class GUI_BehaviourPicker : public GUI_Dialog, public GUI_OneOpen<GUI_BehaviourPicker>
{
public:
    explicit GUI_BehaviourPicker(SIM_ShipOrders& addTo);
    ~GUI_BehaviourPicker() override;

    void Draw() override;
    void BuildList();
    // Adds the selected behaviour to the ship and the other selected ships, then closes.
    void AddSelected();
    // Keeps the picker on the ship the details window shows: rebuilt for another ship's
    // orders, closed when no ship is shown. False when it closes.
    bool FollowDetailsShip();

    std::vector<GUI_BehaviourPickerStrip*> rows;
    SIM_ShipOrders* orders = nullptr;
    GUI_BehaviourPickerStrip* selected = nullptr;
    GUIRect descriptionBox;
    GUIRect listBox;
    GUI_ButtonText* addButton = nullptr;
    GUI_Interlace interlace;
};

void OpenBehaviourPicker(SIM_ShipOrders* orders);
void CloseBehaviourPicker();
