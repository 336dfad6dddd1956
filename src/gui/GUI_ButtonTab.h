#pragma once
#include "gui/GUI_ButtonText.h"

// A text button drawn as a tab; the selected tab keeps its own picture.
class GUI_ButtonTab : public GUI_ButtonText
{
public:
    GUI_ButtonTab(GUI_Callback callback, const std::string& textKey, intptr_t userData);

    bool selected = false;
    CTexturedSprite selectedSprite;

protected:
    CTexturedSprite& FrameSprite() override;
};
