/*
 * One clickable size in the resolution list. A click hands the size to the options screen, and
 * drawing reads the chosen size back from there, so strips hold no selected state that could
 * disagree.
 */
#include "frontend/GUI_ResolutionStrip.h"

#include "engine/LibTextRenderer.h"
#include "frontend/GUI_Options.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"

namespace
{
}

GUI_ResolutionStrip::GUI_ResolutionStrip(GUI_Options& screen, int width, int height)
    : label(std::to_string(width) + " x " + std::to_string(height)), stripHeight(height),
      stripWidth(width), screen_(screen)
{
}

GUI_ResolutionStrip::~GUI_ResolutionStrip()
{
    // Strips are destroyed whenever the list scrolls. A new strip could get the same address and,
    // with the old pointer left behind, would miss its hover sound.
    if (LastHovered() == this)
        LastHovered() = nullptr;
}

GUI_ResolutionStrip*& GUI_ResolutionStrip::LastHovered()
{
    static GUI_ResolutionStrip* strip = nullptr;
    return strip;
}

bool GUI_ResolutionStrip::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    screen_.ChooseResolution(stripWidth, stripHeight);
    return true;
}

void GUI_ResolutionStrip::Update()
{
    if (IsMouseOver(*this))
        SetHandCursor();
    GUI_WindowBase::Update();
}

void GUI_ResolutionStrip::Draw()
{
    const bool over = IsMouseOver(*this);
    // The chosen size keeps its black box even under the mouse.
    if (stripWidth == screen_.chosenWidth && stripHeight == screen_.chosenHeight)
    {
        DrawBox(GUI_BattleTextures::kHighlightBlack, 8, 0.2f, true, rect.left, rect.top, rect.right,
                rect.bottom);
    }
    else
    {
        DrawBox(GUI_BattleTextures::kHighlight, 8, over ? 0.4f : 0.2f, true, rect.left, rect.top,
                rect.right, rect.bottom);
    }
    // The pointer is shared by all strips and is not reset when the mouse leaves, so coming back
    // to the same strip stays silent until another has been hovered.
    if (over && LastHovered() != this)
    {
        LastHovered() = this;
        GetSoundManager().PlayGuiSound(kGuiSoundMouseOver);
    }
    GetTextRenderer().DrawText(LibTextRenderer::AlignLeft, label,
                               static_cast<float>(rect.left + 20), static_cast<float>(rect.top),
                               0xFFFFFFFF);
}
