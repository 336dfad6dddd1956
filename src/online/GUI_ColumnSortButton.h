#pragma once
#include <string>

#include "gui/GUI_ButtonBase.h"

// A header of a sortable list: a caption on a faint cell that brightens on hover and stays
// lit while its column sorts the list. Without a callback a click sorts the challenge table
// it belongs to by its column (the user word); list dialogs of their own give a callback.
class GUI_ColumnSortButton : public GUI_ButtonBase
{
public:
    GUI_ColumnSortButton(GUI_Callback callback, const std::string& captionKey, intptr_t userData);

    void Draw() override;
    void Activate() override;

    std::string caption;
    bool marked = false;
};
