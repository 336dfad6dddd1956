#pragma once
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_MapPickerStrip;
class GUI_ScrollingWindow;
class SIM_Scenario;

// The scenario editor's backdrop list with a preview of the selected one. The backdrops'
// "_icon" pictures are not listed.
class GUI_MapPicker : public GUI_WindowBase
{
public:
    explicit GUI_MapPicker(SIM_Scenario* scenario);
    ~GUI_MapPicker() override;

    void Layout();
    void SelectBackdrop(const std::string& name);
    const std::string& GetSelectedBackdrop() const { return selected; }
    void RebuildStrips();
    void Draw() override;
    // The listed (non-icon) names, in order.
    std::vector<std::string> ListedNames() const;

    static GUI_MapPicker* instance;

    CTexturedSprite preview;
    std::string selected;
    std::vector<std::string> names;
    GUI_ScrollingWindow* scroll = nullptr;
    std::vector<GUI_MapPickerStrip*> rows;
    GUIRect area;
    std::string title;
    SIM_Scenario* scenario = nullptr;
};
