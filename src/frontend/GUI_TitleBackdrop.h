#pragma once
#include <string>

#include "engine/CTexturedSprite.h"

// The title picture behind the main menu, also drawn once while the game starts.
class GUI_TitleBackdrop
{
public:
    GUI_TitleBackdrop();
    virtual ~GUI_TitleBackdrop() = default;
    // Clears the screen and draws the picture centred on it.
    virtual void Render();

    // "titlescreen" (or "campaign_title_" with the campaign installed) followed by
    // "1024.bmp", or "2048.bmp" when the screen is wider than 1024 pixels.
    const std::string& PictureName() const { return pictureName_; }
    static std::string PictureFor(int screenWidth, bool campaignInstalled);

private:
    std::string pictureName_;
    CTexturedSprite sprite_;
};

GUI_TitleBackdrop& GetTitleBackdrop();
