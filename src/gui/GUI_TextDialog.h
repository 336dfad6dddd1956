#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"

// The look the question and notice boxes share: a client panel with scan lines and a
// wrapped text in it. They differ only in the panel's corner size and in whether the
// buttons are drawn again over the panel.
class GUI_TextDialog : public GUI_Dialog
{
public:
    // The text is shown as given.
    GUI_TextDialog(const std::string& text, float panelCorner, bool buttonsOverPanel);

    void Draw() override;

    // The height of the text wrapped to the width the panel gives it (boxes 400 wide).
    float WrappedTextHeight() const;

    std::string text;
    GUI_Interlace interlace;
    const float panelCorner;
    const bool buttonsOverPanel;
};
