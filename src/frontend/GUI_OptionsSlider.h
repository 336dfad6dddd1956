#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Callback.h"
#include "gui/GUI_WindowBase.h"

// A horizontal slider for a value from 0 to 1, with an optional caption above a dark track.
// The owner either makes it a child window or draws it and passes clicks to it; drawing
// also follows a drag, so no other call is needed. The change callback gets 0 and the
// owner reads the value.
class GUI_OptionsSlider : public GUI_WindowBase
{
public:
    static constexpr float kKnobSize = 16.0f;

    // An empty caption key gives neither caption nor frame.
    GUI_OptionsSlider(float initialValue, const std::string& captionKey, GUI_Callback onChange);

    bool OnClick(float x, float y) override;
    void Draw() override;

    // The track strip inside the slider's rectangle, as the last draw placed it.
    GUIRect TrackRect() const;
    bool IsDragging() const { return dragging_; }

    float value = 0.0f;
    std::string caption;
    CTexturedSprite knob;
    GUI_Callback changeCallback = nullptr;

private:
    void PlaceKnob();
    void PlaceKnobAt(float x);

    GUIRect track_;
    bool dragging_ = false;
    float grabOffsetX_ = 0.0f;
    float grabOffsetY_ = 0.0f;
    float knobX_ = 0.0f;
    float knobY_ = 0.0f;
};
