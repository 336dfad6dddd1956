#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonBase.h"

// A button with a text label on a three-part frame (caps and a stretched middle).
class GUI_ButtonText : public GUI_ButtonBase
{
public:
    static constexpr float kFrameHeight = 34.0f;

    // The label is the localised text of the key.
    GUI_ButtonText(GUI_Callback callback, const std::string& textKey, intptr_t userData);

    void Draw() override;
    void Update() override;

    void SetText(const std::string& key);
    void SetDefaultTextures();
    void DrawFrame(CTexturedSprite& sprite, uint32_t colour);
    void DrawLabel();

    std::string label;
    std::string normalTexture;
    std::string hoverTexture;
    CTexturedSprite normalSprite;
    CTexturedSprite hoverSprite;

protected:
    // The frame sprite and colour the current state asks for.
    virtual CTexturedSprite& FrameSprite();
    uint32_t FrameColour() const { return enabled ? 0xFFFFFFFFu : 0xFF808080u; }
};
