#pragma once
#include <string>
#include <vector>

#include "editors/GUI_EditorPanel.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"

class GUI_MapPickerStrip;
class SIM_Scenario;

// The scenario editor's backdrop list with a preview of the selected one. The backdrops'
// "_icon" pictures are not listed.
class GUI_MapPicker : public GUI_EditorPanel, public GUI_OneOpen<GUI_MapPicker>
{
public:
    explicit GUI_MapPicker(SIM_Scenario* scenario);

    void Layout();
    void SelectBackdrop(const std::string& name);
    const std::string& GetSelectedBackdrop() const { return selected; }
    void RebuildStrips();
    void Draw() override;
    // The listed (non-icon) names, in order.
    std::vector<std::string> ListedNames() const;

    CTexturedSprite preview;
    std::string selected;
    std::vector<std::string> names;
    std::vector<GUI_MapPickerStrip*> rows;
    GUIRect area;
    SIM_Scenario* scenario = nullptr;
};
