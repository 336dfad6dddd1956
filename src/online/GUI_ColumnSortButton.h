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

    static constexpr float kCaptionSize = 16.0f;
    // Room kept between the caption and each side of its cell.
    static constexpr float kCaptionInset = 3.0f;

    void Draw() override;
    void Activate() override;
    // The size the caption is written in: the header size, or less when the caption would
    // otherwise run to the edge of its cell and into the next header's caption.
    float CaptionSize() const;

    std::string caption;
    bool marked = false;
};
