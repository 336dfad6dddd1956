#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

// The title strip of a dialog: two caps and a middle sized to the title, which is cut with
// "..." when the dialog is too narrow for it.
class GUI_TitleBar : public GUI_WindowBase
{
public:
    static constexpr float kHeight = 42.0f;

    GUI_TitleBar();

    void Draw() override;
    void SetTitle(const std::string& text);

    CTexturedSprite leftCap;
    CTexturedSprite middle;
    CTexturedSprite rightCap;
    CLoadedTexture* texture = nullptr;
    float middleWidth = 0.0f;
    std::string shownTitle;
};
