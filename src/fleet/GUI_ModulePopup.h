#pragma once
#include <array>
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class SIM_ShipDesign;
class SIM_ShipModuleType;

// One module type close up: picture, name, the description typed out letter by letter, its
// data rows and, on the deployment screen, how much of the scenario's supply of it the
// fleet uses.
class GUI_ModulePopup : public GUI_Dialog, public GUI_OneOpen<GUI_ModulePopup>
{
public:
    GUI_ModulePopup(GUI_WindowBase* opener, SIM_ShipModuleType& type, const SIM_ShipDesign& design);
    ~GUI_ModulePopup() override;

    void Draw() override;

    GUI_WindowBase* opener = nullptr;
    SIM_ShipModuleType* module = nullptr;
    CTexturedSprite picture;
    std::array<GUIRect, 10> rowRects{};
    int rowCount = 0;
    GUIRect headerRect;
    GUIRect supplyRect;
    std::string supplyCaption;
    std::string supplyText;
    GTimer typingTimer;
    bool supplyShown = false;
    GUI_Interlace interlace;
};

void OpenModulePopup(GUI_WindowBase* opener, SIM_ShipModuleType* type,
                     const SIM_ShipDesign* design);
void CloseModulePopup();
