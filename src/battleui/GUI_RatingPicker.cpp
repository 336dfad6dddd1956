/*
 * Shows a row of five stars and turns a click into a rating from 1 to 5. Drawing and hit testing
 * both go through PlaceStars, so what is seen and what can be clicked agree.
 */
#include "battleui/GUI_RatingPicker.h"

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "gui/GUI_SoundManager.h"

GUI_RatingPicker::GUI_RatingPicker()
{
    frontOnClick = false;
    for (CTexturedSprite& star : stars)
    {
        star.SetTexture("star_empty.dds");
        star.width = star.height = kStarSize;
        star.SetColor(255, 255, 255, 255);
    }
}

void GUI_RatingPicker::PlaceStars()
{
    for (int i = 0; i < 5; ++i)
    {
        CTexturedSprite& star = stars[static_cast<std::size_t>(i)];
        star.ChangeTexture(rating >= i + 1 ? "star_full.dds" : "star_empty.dds");
        // Positions are star centres: 18 is half of kStarSize, so the first star touches the left
        // edge and the five span 180 pixels.
        star.SetPosition(static_cast<float>(rect.left) + 18.0f + kStarSize * static_cast<float>(i),
                         static_cast<float>(rect.top) + 18.0f);
    }
}

int GUI_RatingPicker::StarAt(float x, float y)
{
    // Placed afresh, so a click is tested against the current rect even if nothing was drawn since
    // it changed.
    PlaceStars();
    for (int i = 0; i < 5; ++i)
    {
        if (stars[static_cast<std::size_t>(i)].IsInside(x, y))
            return i + 1;
    }
    return 0;
}

bool GUI_RatingPicker::OnClick(float x, float y)
{
    const int star = StarAt(x, y);
    if (star == 0)
        return false;
    rating = star;
    GetSoundManager().PlayScrollSound();
    return true;
}

void GUI_RatingPicker::Draw()
{
    GetD3DEngine().DrawFilledRect(0x20FFFFFFu, GRect{rect.left, rect.top, rect.right, rect.bottom});
    PlaceStars();
    for (CTexturedSprite& star : stars)
        star.Draw();
}
