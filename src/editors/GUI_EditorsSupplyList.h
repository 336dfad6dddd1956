#pragma once
#include <string>
#include <vector>

#include "editors/GUI_EditorPanel.h"
#include "gui/GUI_OneOpen.h"

class GUI_SupplyLimitStrip;
class SIM_Scenario;

// The scenario editor's supply list: one row per supply limit of the scenario, a scroll bar,
// and a button that opens the supply-limit editor.
class GUI_EditorsSupplyList : public GUI_EditorPanel, public GUI_OneOpen<GUI_EditorsSupplyList>
{
public:
    explicit GUI_EditorsSupplyList(SIM_Scenario* scenario);
    ~GUI_EditorsSupplyList() override;

    void Layout();
    void RebuildStrips();
    void PositionStrips();
    void Draw() override;

    std::vector<GUI_SupplyLimitStrip*> rows; // children while shown
    SIM_Scenario* scenario = nullptr;

private:
    // Rows not shown are kept here, detached.
    std::vector<std::unique_ptr<GUI_WindowBase>> hidden_;
};
