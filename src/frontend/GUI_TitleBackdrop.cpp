/*
 * Chooses the title picture once, from the screen width and the installed content, and on each
 * Render clears the screen and draws it centred.
 */
#include "frontend/GUI_TitleBackdrop.h"

#include "app/APP_ContentPackage.h"
#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"

std::string GUI_TitleBackdrop::PictureFor(int screenWidth, bool campaignInstalled)
{
    return std::string(campaignInstalled ? "campaign_title_" : "titlescreen") +
           (screenWidth > 1024 ? "2048.bmp" : "1024.bmp");
}

GUI_TitleBackdrop::GUI_TitleBackdrop()
{
    const int width = ScreenSize().width;
    pictureName_ = PictureFor(width, GetContentPackages().HasCampaignContent());
    // This test must match the one in PictureFor: a width of exactly 1024 takes the small picture,
    // 1025 the large one.
    sprite_.width = width > 1024 ? 2048.0f : 1024.0f;
    sprite_.height = 1024.0f;
}

void GUI_TitleBackdrop::Render()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxResult cleared = engine.Device()->Clear(0xFF000000);
    if (cleared != platform::GfxResult::Ok)
        engine.LogError("Clear()", cleared);
    // The texture is bound on first drawing: the title is built before the textures exist.
    sprite_.ChangeTexture(pictureName_);
    sprite_.SetPosition(static_cast<float>(ScreenSize().width / 2),
                        static_cast<float>(ScreenSize().height / 2));
    sprite_.Draw();
}

GUI_TitleBackdrop& GetTitleBackdrop()
{
    // Built at the first call, so a later change of screen width does not change the picture's
    // name or size.
    static GUI_TitleBackdrop backdrop;
    return backdrop;
}
