#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonText.h"

// A text button of the bottom control panel: its face is part of the panel's backdrop, so it
// draws only a lit plate while hovered, then its caption.
class GUI_CampaignPanelButton : public GUI_ButtonText
{
public:
    static constexpr const char* kTexture = "camp_cpl_bottom_buttons.dds";

    GUI_CampaignPanelButton(GUI_Callback callback, const std::string& textKey, intptr_t userData);

    void Draw() override;
    void Update() override;

    CTexturedSprite litSprite;
};
