#pragma once
#include <array>
#include <memory>
#include <vector>

#include "frontend/SupplyLimitEntry.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_ScrollingWindow;
class GUI_SupplyLimitEditorStrip;
class SIM_Scenario;

// The scenario editor's dialog for supply limits: a limit or none for every module type,
// filtered by size class and category. Its copies reach the scenario only on SAVE.
class GUI_SupplyLimitEditor : public GUI_Dialog, public GUI_OneOpen<GUI_SupplyLimitEditor>
{
public:
    static constexpr int kColumns = 3;

    explicit GUI_SupplyLimitEditor(SIM_Scenario& scenario);
    ~GUI_SupplyLimitEditor() override;

    void Draw() override;

    void RebuildStrips();
    // The scenario's limits become the entries that have one.
    void Save();
    void ToggleClassFilter(int sizeClass);
    void ToggleCategoryFilter(int category);

    GUI_ButtonText* saveButton = nullptr;
    std::vector<std::unique_ptr<SupplyLimitEntry>> entries;
    std::vector<GUI_SupplyLimitEditorStrip*> strips;
    GUI_ScrollingWindow* scroller = nullptr;
    GUI_Interlace interlace;
    SIM_Scenario* scenario = nullptr;
    std::array<GUI_CheckButton*, 3> classBoxes{};
    std::array<bool, 3> classShown{true, true, true};
    std::array<GUI_CheckButton*, 4> categoryBoxes{};
    std::array<bool, 4> categoryShown{true, true, true, true};
};

// Replaces the open editor with one for the scenario.
GUI_SupplyLimitEditor* OpenSupplyLimitEditor(SIM_Scenario* scenario);
