#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

// One line of the unlock shop's details: a caption on the left and its value on the right,
// for a module type's data items and a hull's figures.
class GUI_UnlockDataRow : public GUI_WindowBase
{
public:
    GUI_UnlockDataRow(std::string caption, std::string value);

    void Draw() override;

    std::string caption;
    std::string value;
};
