/*
 * A drag here is run by drawing: OnClick only starts it when the press lands on the knob, and each
 * Draw after that reads the mouse, moves the knob, stores the new value and calls the callback,
 * until a draw finds the button up. Outside a drag the knob is placed from value, so an owner may
 * set value directly.
 */
#include "frontend/GUI_OptionsSlider.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"

GUI_OptionsSlider::GUI_OptionsSlider(float initialValue, const std::string& captionKey,
                                     GUI_Callback onChange)
    : value(initialValue), changeCallback(onChange)
{
    if (!captionKey.empty())
        caption = GetString(captionKey);
    knob.width = kKnobSize;
    knob.height = kKnobSize;
    knob.SetTexture("gui_dragbutton.dds");
}

GUIRect GUI_OptionsSlider::TrackRect() const
{
    return {rect.left + 10, rect.bottom - 12, rect.right - 10, rect.bottom - 8};
}

bool GUI_OptionsSlider::OnClick(float x, float y)
{
    if (dragging_)
        return false;
    // The track is placed at draw time; a click before the first draw still finds the knob.
    track_ = TrackRect();
    PlaceKnob();
    const float half = kKnobSize / 2.0f;
    if (x < knobX_ - half || x > knobX_ + half || y < knobY_ - half || y > knobY_ + half)
        return false;
    dragging_ = true;
    // The gap between pointer and knob centre is kept, so the knob does not jump under the pointer
    // when it is grabbed off centre.
    grabOffsetX_ = knobX_ - x;
    grabOffsetY_ = knobY_ - y;
    return true;
}

void GUI_OptionsSlider::PlaceKnob()
{
    PlaceKnobAt(track_.left + (track_.right - track_.left) * value);
}

void GUI_OptionsSlider::PlaceKnobAt(float x)
{
    knobX_ = x;
    knobY_ = (track_.top + track_.bottom) / 2.0f;
    knob.SetPosition(knobX_, knobY_);
}

void GUI_OptionsSlider::Draw()
{
    Update();
    track_ = TrackRect();
    if (dragging_)
    {
        CInput& input = GetInput();
        // Read now but acted on at the end, so the mouse position in the releasing draw still
        // counts.
        const bool released = !input.IsLeftButtonHeld();
        const float x = std::clamp(input.MouseX(), static_cast<float>(track_.left),
                                   static_cast<float>(track_.right));
        PlaceKnobAt(x + grabOffsetX_);
        const float span = static_cast<float>(track_.right - track_.left);
        // With a track from 110 to 310 the span is 200, and a mouse at 160 gives 0.25. An empty
        // track gives 0 instead of a division by zero.
        const float next = span > 0.0f ? std::clamp((x - track_.left) / span, 0.0f, 1.0f) : 0.0f;
        // Holding the knob still causes no callbacks. The value is stored first because the
        // callback gets only 0 and its owner reads the value here.
        if (next != value)
        {
            value = next;
            if (changeCallback)
                changeCallback(0);
        }
        if (released)
            dragging_ = false;
    }
    else
    {
        PlaceKnob();
    }
    if (!caption.empty())
        DrawBox(GUI_BattleTextures::kHighlight, 8, 0.2f, true, rect.left, rect.top, rect.right,
                rect.bottom);
    GetD3DEngine().DrawFilledRect(0xFF202020,
                                  GRect{track_.left, track_.top, track_.right, track_.bottom});
    knob.Draw();
    if (!caption.empty())
    {
        LibTextRenderer& text = GetTextRenderer();
        text.SetFont("zekton16.dds", 16.0f);
        text.DrawText(LibTextRenderer::AlignCentre, caption, static_cast<float>(rect.left),
                      static_cast<float>(rect.top), 0xFFFFFFFF,
                      static_cast<float>(rect.right - rect.left));
        text.Flush();
    }
}
