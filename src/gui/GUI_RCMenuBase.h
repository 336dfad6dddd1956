#pragma once
#include <memory>
#include <string>

#include "gui/GUI_DialogBackground.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

// The base of right-click menus: a framed column of item buttons with a title. One menu is
// open at a time; a click outside closes it and still reaches what lies behind. Menus count
// as dialogs, so they are drawn with them and Escape closes them.
class GUI_RCMenuBase : public GUI_WindowBase, public GUI_OneOpen<GUI_RCMenuBase>
{
public:
    GUI_RCMenuBase();
    ~GUI_RCMenuBase() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    bool IsDialog() override { return true; }

    // Places the item under the previous one (20 high, 24 apart) and adds it.
    GUI_ButtonBase* AddItem(std::unique_ptr<GUI_ButtonBase> button);
    // Keeps the first line of the text that fits the menu.
    void SetTitle(const std::string& text);

    // Deletes the open menu, if any (openers call it before building a new one; item
    // callbacks call it to close the menu).
    static void CloseOpenMenu();

    float nextItemTop = 0.0f;
    std::string title;
    GUI_DialogBackground background;
};
