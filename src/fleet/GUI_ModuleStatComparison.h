#pragma once
#include <string>
#include <vector>

#include "data/SIM_ModuleDataItem.h"
#include "data/SIM_ShipClass.h"
#include "fleet/ModuleStatRow.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ModuleStatStrip;
class GUI_ScrollingWindow;
class SIM_ShipModuleType;

// One statistic of a module type compared across every module type of its size class that
// has it: a scrollable, draggable list sorted from the largest figure down, the compared
// module's bar in red, opened in view.
class GUI_ModuleStatComparison : public GUI_Dialog, public GUI_OneOpen<GUI_ModuleStatComparison>
{
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kMaxHeight = 700;
    static constexpr int kWidth = 600;

    GUI_ModuleStatComparison(const SIM_ShipModuleType& type, const std::string& key,
                             SIM_ModuleDataType dataType, float multiplier);
    ~GUI_ModuleStatComparison() override;

    void Draw() override;
    bool IsDialog() override { return true; }

    // Every registered module type of the size class whose config has the key, in load
    // order, then sorted by figure, largest first (ties keep load order), with shares of
    // the largest figure (all 0 when it is 0).
    static std::vector<ModuleStatRow> BuildRows(SIM_ShipClass sizeClass, const std::string& key,
                                                SIM_ModuleDataType dataType, float multiplier);
    // Rows that fit: as many 24-pixel rows as the height allows, at most 700 with borders.
    static int VisibleRowCount(int rowCount, int borders);
    // The first line that puts the compared row in the middle of the view, within range.
    static int FirstLineFor(int comparedIndex, int visibleRows, int maxFirstLine);

    const std::vector<ModuleStatRow>& Rows() const { return rows_; }
    const std::vector<GUI_ModuleStatStrip*>& Strips() const { return strips_; }
    int ComparedIndex() const { return comparedIndex_; }
    const SIM_ShipModuleType* ComparedModule() const { return moduleType_; }
    const std::string& Key() const { return key_; }

private:
    void BuildStrips();

    SIM_ShipClass sizeClass_;
    const SIM_ShipModuleType* moduleType_;
    std::string key_;
    SIM_ModuleDataType dataType_;
    float multiplier_;
    std::vector<ModuleStatRow> rows_;
    GUI_ScrollingWindow* scrollBar_ = nullptr;
    std::vector<GUI_ModuleStatStrip*> strips_;
    int visibleRows_ = 0;
    int maxFirstLine_ = 0;
    int comparedIndex_ = 0;
};

// Opens the comparison of one statistic; an open one is replaced and the new one takes its
// place on the screen.
GUI_ModuleStatComparison* OpenModuleComparison(const SIM_ShipModuleType& type,
                                               const std::string& key, SIM_ModuleDataType dataType,
                                               float multiplier);
