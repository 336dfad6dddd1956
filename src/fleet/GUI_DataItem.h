#pragma once
#include <memory>
#include <string>

#include "data/SIM_ModuleDataItem.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_ShipModuleType;

// A caption and value row with a tooltip: one figure of a module type (module details, the
// deployment screen's module pop-up, the unlock shop) or any labelled figure (hull data).
// Clicking a module type's row compares that figure across the modules of its size class.
// The caller places the row and owns it.
class GUI_DataItem : public GUI_WindowBase
{
public:
    static constexpr int kTooltipDelay = 10;
    static constexpr uint32_t kHoverFill = 0x20FFFFFFu;

    GUI_DataItem();
    ~GUI_DataItem() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // A plain row; no tooltip when its text is empty.
    void SetTexts(const std::string& captionText, const std::string& valueText,
                  const std::string& tooltipText);
    // A row of the module type's [config] entry named by the key.
    void SetModuleData(SIM_ShipModuleType& type, const std::string& key,
                       SIM_ModuleDataType dataType, float dataMultiplier);

    GUI_Tooltip* Tooltip() const { return tooltip_.get(); }
    // The mouse was over the row at the last update.
    bool Hovered() const { return hovered_; }

    std::string caption;
    std::string value;
    SIM_ShipModuleType* moduleType = nullptr;
    std::string dataKey;
    SIM_ModuleDataType dataType = SIM_ModuleDataType::INTEGER;
    float multiplier = 0.0f;

private:
    std::unique_ptr<GUI_Tooltip> tooltip_;
    bool hovered_ = false;
};

// A new row for one of the module type's data items.
std::unique_ptr<GUI_DataItem> AddDataItem(SIM_ShipModuleType& type, const SIM_ModuleDataItem& item);
// A new plain row.
std::unique_ptr<GUI_DataItem> AddTextDataItem(const std::string& caption, const std::string& value,
                                              const std::string& tooltip);
