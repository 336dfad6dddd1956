/*
 * Draws a button as one frame picture cut into three pieces with a centred label on top.
 * FrameSprite picks the picture from the enabled and hover state and derived buttons can replace
 * that choice, while DrawFrame places whichever sprite it is handed inside the button's rectangle.
 */
#include "gui/GUI_ButtonText.h"

#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"

GUI_ButtonText::GUI_ButtonText(GUI_Callback callback, const std::string& textKey, intptr_t userData)
    : GUI_ButtonBase(callback, userData), label(GetString(textKey))
{
    SetDefaultTextures();
}

void GUI_ButtonText::SetText(const std::string& key)
{
    label = GetString(key);
}

void GUI_ButtonText::SetDefaultTextures()
{
    normalTexture = "textbutton.dds";
    hoverTexture = "textbutton_h.dds";
    normalSprite.SetTexture(normalTexture);
    hoverSprite.SetTexture(hoverTexture);
    normalSprite.height = kFrameHeight;
    hoverSprite.height = kFrameHeight;
}

CTexturedSprite& GUI_ButtonText::FrameSprite()
{
    // Only a hover value of exactly 1 lights the button, and a disabled one stays normal.
    return enabled && hover == 1 ? hoverSprite : normalSprite;
}

void GUI_ButtonText::Draw()
{
    // The frame goes first because the label is drawn over it.
    DrawFrame(FrameSprite(), FrameColour());
    DrawLabel();
    GUI_ButtonBase::Draw();
}

void GUI_ButtonText::Update()
{
    GUI_ButtonBase::Update();
}

void GUI_ButtonText::DrawFrame(CTexturedSprite& sprite, uint32_t colour)
{
    const float left = static_cast<float>(rect.left);
    const float right = static_cast<float>(rect.right);
    const float centreY = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    // The span of the rectangle itself: a button placed at fractional edges may have a
    // size one pixel short of it, which would leave a gap before the right cap.
    const float middle = right - left - 64.0f;
    sprite.height = kFrameHeight;
    // The colour is packed as alpha, red, green, blue: the disabled 0xFF808080 gives alpha 255 and
    // 128 for each channel.
    sprite.SetColor(static_cast<int>(colour >> 24), static_cast<int>((colour >> 16) & 0xFF),
                    static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF));

    // Positions are centres. For edges 100 and 300 the middle is 136 wide, so the pieces centre on
    // 116, 200 and 284 and meet at 132 and 268. The rectangle must be wider than 64 or no middle
    // is left.
    sprite.width = 32.0f;
    sprite.SetTextureCoords(0.0f, 0.0f, 0.25f, 1.0f);
    sprite.SetPosition(left + 16.0f, centreY);
    sprite.Draw();

    sprite.width = middle;
    sprite.SetTextureCoords(0.5f, 0.0f, 0.75f, 1.0f);
    sprite.SetPosition(left + 32.0f + middle / 2.0f, centreY);
    sprite.Draw();

    sprite.width = 32.0f;
    sprite.SetTextureCoords(0.75f, 0.0f, 1.0f, 1.0f);
    sprite.SetPosition(right - 16.0f, centreY);
    sprite.Draw();
}

void GUI_ButtonText::DrawLabel()
{
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float centreY = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    const uint32_t colour = enabled ? 0xFFFFFFFFu : 0x40FFFFFFu;
    text.DrawText(LibTextRenderer::AlignCentre, label, static_cast<float>(rect.left),
                  centreY - 13.0f, colour, static_cast<float>(width));
}
