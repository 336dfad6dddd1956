/*
 * Shows a value as a row of proportionally filled stars, drawn either at once or as part of a
 * batch. SetValue does the arithmetic in advance, storing a fill and a sprite width for each star,
 * so that drawing only has to position sprites. When queued is set, Draw merely puts the rating in
 * a shared list, and DrawQueuedRatings later paints the list layer by layer. The list holds plain
 * pointers that it does not own, so the destructor takes the rating out.
 */
#include "gui/GUI_Rating.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr uint32_t kFaintWhite = 0x20FFFFFFu;

// Ratings in the order their owners drew them this frame. A rating that goes leaves it.
std::vector<GUI_Rating*>& RatingQueue()
{
    static std::vector<GUI_Rating*> queue;
    return queue;
}
} // namespace

GUI_Rating::GUI_Rating(int kind) : kind_(kind)
{
    for (int i = 0; i < kStars; ++i)
    {
        for (BaseSprite* sprite :
             {&filled_[static_cast<size_t>(i)], &empty_[static_cast<size_t>(i)]})
        {
            sprite->width = kStarSize;
            sprite->height = kStarSize;
        }
    }
    LoadTexture("star_empty.dds", emptyTexture_);
    LoadTexture(kind == Difficulty ? "star_full.dds" : "star_red.dds", filledTexture_);
    // The stars are drawn inside the rectangle; a click on them is the owner's.
    swallowsClicks = false;
    frontOnClick = false;
    SetValue(0.0f);
    // SetValue(0) was called for the star widths, but it also built a tooltip. Dropping that one
    // keeps a rating without a tooltip until its owner sets a value.
    tooltip_.reset();
}

GUI_Rating::~GUI_Rating()
{
    auto& queue = RatingQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
}

// Hands out the fraction from left to right, at most 0.2 per star. A value of 3.5 gives 0.7: three
// stars take 0.2 each, the fourth gets the remaining 0.1 and is half full (6 pixels), and the
// fifth stays empty.
void GUI_Rating::SetValue(float value)
{
    fraction_ = std::clamp(value / 5.0f, 0.0f, 1.0f);
    float remainder = fraction_;
    for (int i = 0; i < kStars; ++i)
    {
        BaseSprite& sprite = filled_[static_cast<size_t>(i)];
        float& fill = fill_[static_cast<size_t>(i)];
        // A small tolerance, so that 5 stars (remainders like 0.19999) read as full.
        if (remainder >= 0.2f - 1e-5f)
        {
            fill = 1.0f;
            remainder -= 0.2f;
        }
        else if (remainder <= 1e-5f)
        {
            fill = 0.0f;
            remainder = 0.0f;
        }
        else
        {
            fill = remainder / 0.2f;
            remainder = 0.0f;
        }
        sprite.width = fill * kStarSize;
        // The texture is cut by the same share as the width, so a partial star looks cropped
        // instead of squeezed.
        sprite.SetTextureCoords(0.0f, 0.0f, fill, 1.0f);
    }
    std::string label;
    if (kind_ == Difficulty)
        label = GetString("RATING_DIFFICULTY");
    else if (kind_ == Enjoyment)
        label = GetString("RATING_ENJOYMENT");
    char text[160];
    // A value of 3.5 ends in "[70%]". A label too long for the buffer is cut off by snprintf, not
    // written past the end.
    std::snprintf(text, sizeof(text), "%s [%.0f%%]", label.c_str(),
                  static_cast<double>(fraction_ * 100.0f));
    tooltip_ = std::make_unique<GUI_Tooltip>(text, kTooltipDelay);
}

std::string GUI_Rating::TooltipText() const
{
    return tooltip_ && !tooltip_->lines.empty() ? tooltip_->lines.front() : std::string();
}

float GUI_Rating::StarsLeft() const
{
    // 60 is the width of all five stars (5 * 12), so in a window 100 wide they begin 20 pixels
    // from its left edge.
    return static_cast<float>(rect.left) + (static_cast<float>(width) - 60.0f) * 0.5f;
}

float GUI_Rating::StarsMiddle() const
{
    return static_cast<float>(rect.top + rect.bottom) * 0.5f;
}

void GUI_Rating::DrawBackground()
{
    GetD3DEngine().DrawFilledRect(kFaintWhite, GRect{rect.left, rect.top, rect.right, rect.bottom});
}

void GUI_Rating::DrawEmptyStars()
{
    CLoadedTexture::Bind(emptyTexture_);
    const float x0 = StarsLeft();
    for (int i = 0; i < kStars; ++i)
    {
        BaseSprite& sprite = empty_[static_cast<size_t>(i)];
        // Sprites are positioned by their centre, hence the half star added to the left edge.
        sprite.SetPosition(x0 + kStarSize * static_cast<float>(i) + kStarSize / 2.0f,
                           StarsMiddle());
        sprite.Draw();
    }
}

void GUI_Rating::DrawFilledStars()
{
    CLoadedTexture::Bind(filledTexture_);
    const float x0 = StarsLeft();
    for (int i = 0; i < kStars; ++i)
    {
        if (fill_[static_cast<size_t>(i)] <= 0.0f)
            continue;
        // A partial star keeps its left edge on its empty star's.
        BaseSprite& sprite = filled_[static_cast<size_t>(i)];
        // Half the reduced width is added here: a half-full star is 6 wide, so its centre lies 3
        // pixels from the left edge, not 6.
        sprite.SetPosition(x0 + kStarSize * static_cast<float>(i) + sprite.width / 2.0f,
                           StarsMiddle());
        sprite.Draw();
    }
}

void GUI_Rating::Draw()
{
    if (!visible)
        return;
    if (queued)
    {
        auto& queue = RatingQueue();
        // An owner may draw the same rating twice before the batch runs; it is still queued once.
        if (std::find(queue.begin(), queue.end(), this) == queue.end())
            queue.push_back(this);
    }
    else
    {
        DrawBackground();
        DrawEmptyStars();
        DrawFilledStars();
    }
    if (tooltip_)
    {
        CInput& input = GetInput();
        if (IsInside(input.MouseX(), input.MouseY()))
            tooltip_->CheckDelay();
        tooltip_->Draw();
    }
}

void DrawQueuedRatings()
{
    // Taken first: drawing never adds to it, but a rating may not outlive the walk.
    std::vector<GUI_Rating*> ratings;
    // The swap also leaves the shared queue empty for the next batch. The destructor cleans only
    // that queue, so no rating may be destroyed before these loops end.
    ratings.swap(RatingQueue());
    // One pass per layer keeps draws with the same texture next to each other, where drawing
    // rating by rating would switch textures several times for each.
    for (GUI_Rating* rating : ratings)
        rating->DrawBackground();
    for (GUI_Rating* rating : ratings)
        rating->DrawEmptyStars();
    for (GUI_Rating* rating : ratings)
        if (rating->Kind() == GUI_Rating::Difficulty)
            rating->DrawFilledStars();
    for (GUI_Rating* rating : ratings)
        if (rating->Kind() != GUI_Rating::Difficulty)
            rating->DrawFilledStars();
}
