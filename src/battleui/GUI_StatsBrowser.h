#pragma once
#include <cstdint>

#include "gui/GUI_Callback.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_Stat_TimeGraph;

// The large statistics dialog holding the damage-over-time graph; its switch button swaps it
// for the ship browser. At most one is open.
class GUI_StatsBrowser : public GUI_Dialog, public GUI_OneOpen<GUI_StatsBrowser>
{
public:
    GUI_StatsBrowser();
    ~GUI_StatsBrowser() override;

    void Draw() override;

    static GUI_StatsBrowser* Create();
    static void OnMap(intptr_t);
    static void OnDeployment(intptr_t);
    static void OnSwitch(intptr_t);
    static void OnMainMenu(intptr_t);

    // The button row of both statistics views: campaign battles get the map and switch
    // buttons, others main menu, deployment and switch; each w wide from left + 16.
    static void AddButtons(GUI_Dialog& dialog, int w, GUI_Callback onMainMenu,
                           GUI_Callback onDeployment, GUI_Callback onMap, GUI_Callback onSwitch);
    // The dialog, title, client box, scan lines and children, shared with the summary.
    static void DrawStatsDialog(GUI_Dialog& dialog);

    GUI_Stat_TimeGraph* timeGraph = nullptr;
};
