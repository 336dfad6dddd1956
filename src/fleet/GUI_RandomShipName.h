#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_DeploymentIcon;
class GUI_ScrollingWindow;
class GUI_ShipNameList;
class GUI_TextEditWindow;

// Renames a deployed ship: a text field that renames as the player types, one row per
// ship-name list and a button that draws a random name from the chosen list.
class GUI_RandomShipName : public GUI_Dialog, public GUI_OneOpen<GUI_RandomShipName>
{
public:
    explicit GUI_RandomShipName(GUI_DeploymentIcon& renamed);
    // Renames something that is not a deployed ship (a campaign ship): the callback takes
    // each name as it changes.
    GUI_RandomShipName(const std::string& name, std::function<void(const std::string&)> rename);

    void Draw() override;
    void BuildRows();
    void ApplyName();
    // A random name of the selected list into the field; nothing without a list.
    void DrawRandomName();

    GUI_ShipNameList* selectedRow = nullptr;
    std::vector<GUI_ShipNameList*> rows;
    GUI_ScrollingWindow* scroll = nullptr;
    GUI_ButtonText* randomButton = nullptr;
    GUI_ButtonText* okButton = nullptr;
    GUI_DeploymentIcon* icon = nullptr;
    std::function<void(const std::string&)> onRename;
    GUI_TextEditWindow* textField = nullptr;
    std::string currentName;
    GUI_Interlace interlace;

private:
    GUI_RandomShipName(GUI_DeploymentIcon* renamed, const std::string& name);
};

void OpenRandomShipNameForIcon(GUI_DeploymentIcon* icon);
void OpenRandomShipNameFor(const std::string& name, std::function<void(const std::string&)> rename);
void CloseRandomShipName();
