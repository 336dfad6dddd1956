/*
 * Draws a title strip from three pieces of one texture, with the middle stretched to the title.
 * SetTitle measures and cuts the title, so it must run after the window has its width; Draw uses
 * the stored result.
 */
#include "gui/GUI_TitleBar.h"

#include <algorithm>

#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"

GUI_TitleBar::GUI_TitleBar()
{
    texture = FindOrLoadTexture("dialog_titlebar.dds");
    leftCap.SetTextureCoords(0.0f, 0.0f, 0.25f, 1.0f);
    middle.SetTextureCoords(0.25f, 0.0f, 0.75f, 1.0f);
    rightCap.SetTextureCoords(0.75f, 0.0f, 1.0f, 1.0f);
    for (CTexturedSprite* sprite : {&leftCap, &middle, &rightCap})
    {
        sprite->texture = texture;
        sprite->height = kHeight;
    }
}

void GUI_TitleBar::SetTitle(const std::string& text)
{
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("cwfont20.dds", 20.0f);
    ReportAssertFailure(width > 0, "GUI_TitleBar", 25);
    // In a bar 400 wide, a title of 100 pixels gives 140, while one of 500 is held to 360 and then
    // cut.
    middleWidth = std::min(static_cast<float>(renderer.GetTextWidth(text) + 40),
                           static_cast<float>(width - 40));
    shownTitle = text;
    renderer.TruncateText(middleWidth, shownTitle);
}

void GUI_TitleBar::Draw()
{
    const float left = static_cast<float>(rect.left);
    const float top = static_cast<float>(rect.top);
    const float m = middleWidth;
    leftCap.width = 20.0f;
    // Positions are sprite centres, chosen so the pieces meet. With m = 140 they cover 20 to 40,
    // 40 to 140 and 140 to 160 from the left edge.
    leftCap.SetPosition(left + 30.0f, top + 20.0f);
    middle.width = m - 40.0f;
    middle.SetPosition(left + 40.0f + (m - 40.0f) / 2.0f, top + 20.0f);
    rightCap.width = 20.0f;
    rightCap.SetPosition(left + m + 10.0f, top + 20.0f);
    for (CTexturedSprite* sprite : {&leftCap, &middle, &rightCap})
        sprite->Draw();
    if (shownTitle.empty())
        return;
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("cwfont20.dds", 20.0f);
    renderer.DrawText(LibTextRenderer::AlignLeft, shownTitle, left + 30.0f, top + 8.0f,
                      0xFFFFFFFFu);
    renderer.Flush();
}
