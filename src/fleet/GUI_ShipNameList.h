/*
 * Declares a selectable name row; the static LastHovered pointer is shared by all rows for their
 * hover sound.
 */
#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

// One ship-name list in the rename dialog.
class GUI_ShipNameList : public GUI_WindowBase
{
public:
    explicit GUI_ShipNameList(const std::string& listName);
    ~GUI_ShipNameList() override;

    bool OnClick(float x, float y) override;
    void Draw() override;

    std::string name;

    static GUI_ShipNameList*& LastHovered();
};
