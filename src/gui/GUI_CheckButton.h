#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonBase.h"

// A check box with a label beside it; only a click on the box flips it.
class GUI_CheckButton : public GUI_ButtonBase
{
public:
    static constexpr size_t kMaxLabel = 63;

    GUI_CheckButton(GUI_Callback callback, const std::string& labelKey, intptr_t userData);

    bool OnClick(float x, float y) override;
    void Draw() override;

    std::string label;
    CTexturedSprite boxSprite;
    CTexturedSprite tickSprite;
    bool ticked = false;
    GUIRect labelBox;
    bool showLabel = true;

private:
    void PlaceBox();
};
