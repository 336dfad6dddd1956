#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonBase.h"

// A picture button: a normal and a hover picture stretched over the button.
class GUI_IconButton : public GUI_ButtonBase
{
public:
    // Both pictures come from the file; a name of one character or none leaves them to the
    // owner.
    GUI_IconButton(GUI_Callback callback, const std::string& textureName, intptr_t userData);

    void Draw() override;
    void LayoutSprites();

    CTexturedSprite normalSprite;
    CTexturedSprite hoverSprite;
    bool showHoverPicture = true;
    bool showNormalPicture = true;
};
