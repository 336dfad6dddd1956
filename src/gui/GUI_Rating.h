#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/BaseSprite.h"
#include "gui/GUI_WindowBase.h"

class CLoadedTexture;
class GUI_Tooltip;

// A rating from 0 to 5 shown as five stars of 12 pixels that fill in proportion, with a
// tooltip naming the rating and its percentage. Kind 0 (difficulty) fills with the plain
// star, any other kind (enjoyment) with the red one. An owner that draws many ratings sets
// queued; each Draw then only queues the rating and DrawQueuedRatings draws the whole batch,
// binding each texture once.
class GUI_Rating : public GUI_WindowBase
{
public:
    static constexpr int kStars = 5;
    static constexpr float kStarSize = 12.0f;
    static constexpr int kTooltipDelay = 30;
    enum Kind
    {
        Difficulty = 0,
        Enjoyment = 1
    };

    explicit GUI_Rating(int kind);
    ~GUI_Rating() override;

    void Draw() override;
    // Sets the stars and the tooltip from a value of 0 to 5; values outside are clamped.
    void SetValue(float value);

    void DrawBackground();
    void DrawEmptyStars();
    void DrawFilledStars();

    // 0 to 1: how much of star i is filled.
    float Fill(int star) const { return fill_[static_cast<size_t>(star)]; }
    // The width of star i's filled sprite in pixels.
    float FilledWidth(int star) const { return filled_[static_cast<size_t>(star)].width; }
    // The tooltip's text, empty before the first SetValue.
    std::string TooltipText() const;
    int Kind() const { return kind_; }

    bool queued = false;

private:
    // Left edge of the first star and the stars' centre line.
    float StarsLeft() const;
    float StarsMiddle() const;

    int kind_ = 0;
    float fraction_ = 0.0f;
    std::array<float, kStars> fill_{};
    std::array<BaseSprite, kStars> filled_;
    std::array<BaseSprite, kStars> empty_;
    CLoadedTexture* emptyTexture_ = nullptr;
    CLoadedTexture* filledTexture_ = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip_;
};

// Draws every rating queued since the last call (backgrounds, empty stars, the filled stars
// of kind 0, then of the other kinds) and empties the queue.
void DrawQueuedRatings();
