#pragma once
#include "engine/BaseSprite.h"
#include "engine/GTimer.h"
#include "engine/GUI_BaseElement.h"

// The animated scan lines over a dialog's client area: they flash up when first drawn,
// settle at half strength, and a brighter line sweeps down them again and again.
class GUI_Interlace
{
public:
    static constexpr float kSweepStep = 50.0f; // ms per strip of the bright line
    static constexpr float kFadeTime = 300.0f; // ms of the first flash

    virtual ~GUI_Interlace() = default;
    virtual void Draw(int left, int top, int right, int bottom);
    void Start(int left, int top, int right, int bottom);

    // The strips' alpha for this frame, in drawing order (for tests and curious callers).
    static int StripAlpha(int strip, int highlight, float fadeLevel);
    static float FadeLevel(double fadeMilliseconds);

    // The strip the bright line was on and the strength, as the last Draw drew them.
    int highlight = 0;
    float fade = 1.0f;
    bool started = false;
    GTimer sweepTimer;
    GTimer fadeTimer;
    GUIRect rect;
    BaseSprite strip;
};
