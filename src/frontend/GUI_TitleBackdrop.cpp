#include "frontend/GUI_TitleBackdrop.h"

#include "engine/ScreenSize.h"

GUI_TitleBackdrop::GUI_TitleBackdrop()
{
    pictureName_ =
        std::string("titlescreen") + (ScreenSize().width > 1024 ? "2048.bmp" : "1024.bmp");
}

GUI_TitleBackdrop& GetTitleBackdrop()
{
    static GUI_TitleBackdrop backdrop;
    return backdrop;
}
