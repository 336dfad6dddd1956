#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_OptionsSlider;
struct SupplyLimitEntry;

// One module type in the supply-limit editor: its name, its limit and a button that switches
// between no limit and a limit set with the slider from 0 to 100.
class GUI_SupplyLimitEditorStrip : public GUI_WindowBase
{
public:
    static constexpr int kMaxLimit = 100;

    explicit GUI_SupplyLimitEditorStrip(SupplyLimitEntry* entry);

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    void Refresh();
    GUIRect ModeButtonRect() const;

    SupplyLimitEntry* entry = nullptr;
    std::string nameText;
    std::string valueText;
    bool unlimited = false;
    GUI_OptionsSlider* slider = nullptr;
    std::string modeText;
};
