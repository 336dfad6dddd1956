#pragma once
#include <array>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

// Five stars in a row; a click on one sets the rating to its number.
class GUI_RatingPicker : public GUI_WindowBase
{
public:
    static constexpr float kStarSize = 36.0f;

    GUI_RatingPicker();
    bool OnClick(float x, float y) override;
    void Draw() override;
    bool IsDialog() override { return false; }

    // The star (1 to 5) under the point, 0 for none.
    int StarAt(float x, float y);

    std::array<CTexturedSprite, 5> stars;
    // 0 until a star is clicked.
    int rating = 0;

private:
    void PlaceStars();
};
