/*
 * Lets the player set a number by dragging a knob or clicking on a bar. The state is position, a
 * share of the bar from 0 to 1, which SetValue and GetValue convert to and from the slider's own
 * units. OnClick starts a drag, but Draw follows the mouse and ends it. Draw also places the knob
 * and hitRect that OnClick tests, so clicks are judged against the last drawn layout.
 */
#include "fleet/GUI_OrdersSlider.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"

GUI_OrdersSlider::GUI_OrdersSlider(const std::string& sliderCaption, float sliderMinimum,
                                   float sliderMaximum, const std::string& sliderTypeName)
    : caption(sliderCaption), minimum(sliderMinimum), maximum(sliderMaximum)
{
    if (sliderTypeName == "FLOAT")
    {
        type = OrdersSliderType::FLOAT;
    }
    else if (sliderTypeName == "PERCENTAGE")
    {
        type = OrdersSliderType::PERCENTAGE;
    }
    else
    {
        // Only the two names above are accepted; any other is a fatal error, not a fallback to a
        // default type.
        VLT_FATAL("Failed to parse behavior slider type");
    }
    knob.SetTexture("gui_dragbutton.dds");
    knob.width = 16;
    knob.height = 16;
    bar.SetTexture("gui_sliderbar.dds");
    bar.height = 8;
}

void GUI_OrdersSlider::SetValue(float value)
{
    if (type == OrdersSliderType::FLOAT)
    {
        // On a scale from 100 to 500, a value of 200 gives position 0.25. An empty range gives 0
        // instead of dividing by zero.
        position = maximum != minimum ? (value - minimum) / (maximum - minimum) : 0.0f;
    }
    else
    {
        // A percentage is passed as a share, so 25% is 0.25 and not 25.
        position = value;
    }
    position = std::clamp(position, 0.0f, 1.0f);
}

float GUI_OrdersSlider::GetValue() const
{
    if (type == OrdersSliderType::FLOAT)
    {
        return minimum + (maximum - minimum) * position;
    }
    return position;
}

std::string GUI_OrdersSlider::ValueText() const
{
    if (type == OrdersSliderType::PERCENTAGE)
    {
        return FormatText("%.0f%%", position * 100.0f);
    }
    return FormatText("%.0f", GetValue());
}

void GUI_OrdersSlider::Draw()
{
    // The bar starts 16 pixels from the left and ends 66 before the right edge: a width of 282
    // leaves 200.
    const float length = static_cast<float>(width - 82);
    const float barLeft = static_cast<float>(rect.left + 16);
    const float barMiddle = static_cast<float>(rect.top + 29);
    if (dragging)
    {
        if (!GetInput().IsLeftButtonHeld())
        {
            dragging = false;
        }
        // The position is still updated in the draw that notices the release, so the knob ends
        // where the mouse is then. On a 200-pixel bar, 50 pixels from its left end give 0.25.
        const float x = std::clamp(GetInput().MouseX(), barLeft, barLeft + length);
        position = length > 0 ? (x - barLeft) / length : 0.0f;
        if (type == OrdersSliderType::PERCENTAGE)
        {
            // For a percentage, minimum and maximum limit the position itself, so with 0.1 and 0.8
            // the knob stops short of both ends. For FLOAT they are the values at the ends.
            position = std::clamp(position, minimum, maximum);
        }
    }
    DrawBox(GUI_BattleTextures::kHighlight, 8, 0.2f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    bar.width = length;
    bar.SetPosition(barLeft + length / 2, barMiddle);
    bar.Draw();
    // The clickable area reaches 5 pixels above and below the 8-pixel bar, which makes it easier
    // to hit.
    hitRect = {static_cast<int>(barLeft), static_cast<int>(barMiddle - 4 - 5),
               static_cast<int>(barLeft + length), static_cast<int>(barMiddle + 4 + 5)};
    knob.SetPosition(barLeft + length * position, barMiddle);
    knob.Draw();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, caption, static_cast<float>(rect.left),
                  static_cast<float>(rect.top - 2), 0xFFFFFFFFu, static_cast<float>(width));
    text.DrawText(LibTextRenderer::AlignRight, ValueText(), static_cast<float>(rect.right - 110),
                  static_cast<float>(rect.bottom - 24), 0xFFFFFFFFu, 105.0f);
    text.Flush();
}

bool GUI_OrdersSlider::OnClick(float x, float y)
{
    if (dragging)
    {
        return false;
    }
    // The knob is tested first because it lies over the bar; otherwise grabbing it would count as
    // a click on the bar.
    if (knob.width > 0 && x >= knob.vertices[0].x && x <= knob.vertices[3].x &&
        y >= knob.vertices[0].y && y <= knob.vertices[3].y)
    {
        dragging = true;
        GetUsageMetrics().SetFlag("ordersliderdrag", true);
        return true;
    }
    if (hitRect.right > hitRect.left && x >= static_cast<float>(hitRect.left) &&
        x <= static_cast<float>(hitRect.right) && y >= static_cast<float>(hitRect.top) &&
        y <= static_cast<float>(hitRect.bottom))
    {
        const float t = (x - static_cast<float>(hitRect.left)) /
                        static_cast<float>(hitRect.right - hitRect.left);
        // SetValue expects the slider's own units, so a FLOAT share is converted first: 0.25 on
        // 100 to 500 is passed as 200. The knob jumps there without starting a drag, and the
        // method still returns false.
        SetValue(type == OrdersSliderType::PERCENTAGE ? t : minimum + (maximum - minimum) * t);
        GetUsageMetrics().SetFlag("ordersliderclickset", true);
    }
    return false;
}
