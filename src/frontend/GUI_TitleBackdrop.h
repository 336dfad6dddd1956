#pragma once
#include <string>

// The title picture behind the main menu, also drawn once while the game starts.
class GUI_TitleBackdrop
{
public:
    GUI_TitleBackdrop();
    virtual ~GUI_TitleBackdrop() = default;
    virtual void Render() {}

    // "titlescreen1024.bmp", or the 2048 picture when the screen is wider than 1024 pixels.
    const std::string& PictureName() const { return pictureName_; }

private:
    std::string pictureName_;
};

GUI_TitleBackdrop& GetTitleBackdrop();
