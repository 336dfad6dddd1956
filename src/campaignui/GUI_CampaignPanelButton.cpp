/*
 * Draws the caption, over a lit plate stretched to the button's size while the button is enabled
 * and hovered. Callback and label are left to GUI_ButtonText.
 */
#include "campaignui/GUI_CampaignPanelButton.h"

#include "engine/LibTextRenderer.h"
#include "gui/GUI_Tooltip.h"

GUI_CampaignPanelButton::GUI_CampaignPanelButton(GUI_Callback callback, const std::string& textKey,
                                                 intptr_t userData)
    : GUI_ButtonText(callback, textKey, userData)
{
    litSprite.SetTexture(kTexture);
}

// Calls GUI_ButtonBase directly, so whatever GUI_ButtonText does in its own Update is bypassed.
void GUI_CampaignPanelButton::Update()
{
    // Hover and tooltip only: the face has no animation of its own.
    GUI_ButtonBase::Update();
}

void GUI_CampaignPanelButton::Draw()
{
    if (!visible)
        return;
    if (enabled && MouseInside())
    {
        litSprite.width = static_cast<float>(width);
        litSprite.height = static_cast<float>(height);
        litSprite.SetColor(255, 255, 255, 255);
        litSprite.SetPosition(GetCentreX(), GetCentreY());
        litSprite.Draw();
    }
    // Drawn after the plate so that the caption stays on top; a disabled button gets the same
    // white caption.
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, label, static_cast<float>(rect.left),
                  GetCentreY() - 13.0f, 0xFFFFFFFFu, static_cast<float>(width - 30));
    if (tooltip_)
        tooltip_->Draw();
}
