/*
 * Maps a value in an order to a knob on a horizontal track and back. Fraction and SetFraction are
 * inverses within the range, and both clicks and dragging go through SetFraction. OnClick starts a
 * drag, and Draw carries it on by polling the mouse. The value is held by pointer, so its owner
 * must outlive the slider.
 */
#include "battleui/GUI_BattleOrderSlider.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"

GUI_BattleOrderSlider::GUI_BattleOrderSlider(const std::string& caption, float low, float high,
                                             bool isPercentage, float& target)
    : label(caption), minimum(low), maximum(high), percentage(isPercentage), value(&target)
{
}

float GUI_BattleOrderSlider::TrackLeft() const
{
    return static_cast<float>(rect.left) + 4.0f;
}

float GUI_BattleOrderSlider::TrackRight() const
{
    return static_cast<float>(rect.right) - 4.0f;
}

float GUI_BattleOrderSlider::Fraction() const
{
    // A percentage is stored as 0 to 1 already, so minimum and maximum play no part in it.
    if (percentage)
    {
        return std::clamp(*value, 0.0f, 1.0f);
    }
    // An empty or reversed range would divide by zero or run backwards; the knob rests at the left
    // end instead.
    if (maximum <= minimum)
    {
        return 0.0f;
    }
    // With a range of 500 to 1500, a value of 750 gives 0.25.
    return std::clamp((*value - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

void GUI_BattleOrderSlider::SetFraction(float fraction)
{
    // A drag past either end of the track stops at that end's value.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    *value = percentage ? fraction : minimum + (maximum - minimum) * fraction;
}

bool GUI_BattleOrderSlider::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    dragging = true;
    // On a track from 14 to 114, a click at 39 gives 0.25. The lower limit of 1 px keeps a very
    // narrow slider from dividing by zero.
    SetFraction((x - TrackLeft()) / std::max(TrackRight() - TrackLeft(), 1.0f));
    return true;
}

void GUI_BattleOrderSlider::Draw()
{
    const CInput& input = GetInput();
    // The mouse position is not tested against the rectangle here, so a drag goes on outside it
    // until a draw finds the button released.
    if (dragging)
    {
        if (input.IsLeftButtonHeld())
        {
            SetFraction((input.MouseX() - TrackLeft()) /
                        std::max(TrackRight() - TrackLeft(), 1.0f));
        }
        else
        {
            dragging = false;
        }
    }
    D3DEngine& engine = GetD3DEngine();
    engine.SetTexture(nullptr);
    const int trackY = rect.bottom - 10;
    const int left = static_cast<int>(TrackLeft());
    const int right = static_cast<int>(TrackRight());
    engine.DrawFilledRect(0xFF202830u, GRect{left, trackY - 2, right, trackY + 2});
    const int knob = left + static_cast<int>(Fraction() * static_cast<float>(right - left));
    engine.DrawFilledRect(0xFF5A9AD0u, GRect{left, trackY - 2, knob, trackY + 2});
    engine.DrawFilledRect(0xFFE0E8F0u, GRect{knob - 3, trackY - 7, knob + 3, trackY + 7});
    // The percentage is shown clamped like the knob, while the other form prints the stored value
    // itself.
    const std::string shown = percentage
                                  ? FormatText("%.0f%%", static_cast<double>(Fraction() * 100.0f))
                                  : FormatText("%.0f", static_cast<double>(*value));
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(rect.left),
                  static_cast<float>(rect.top) - 2.0f, 0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignRight, shown, static_cast<float>(rect.left),
                  static_cast<float>(rect.top) - 2.0f, 0xFFFFFFFFu,
                  static_cast<float>(rect.right - rect.left));
    text.Flush();
}
