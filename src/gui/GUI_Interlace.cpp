/*
 * Animates scan lines from two timers, one for the opening flash and one for the sweeping bright
 * line. Draw starts itself on first use, then works out the highlight and fade and leaves them in
 * members for others to read.
 */
#include "gui/GUI_Interlace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/BoxDrawing.h"

void GUI_Interlace::Start(int left, int top, int right, int bottom)
{
    rect = {left, top, right, bottom};
    started = true;
    sweepTimer.Start();
    fadeTimer.Start();
    strip.SetColor(0x80, 255, 255, 255);
    strip.width = static_cast<float>(right - left - 4);
    strip.height = 3.0f;
    strip.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.75f);
}

float GUI_Interlace::FadeLevel(double fadeMilliseconds)
{
    // Half a sine wave over 300 ms: strength 0.5 at the start, 1.0 at 150 ms, and 0.5 from 300 ms
    // on.
    const double progress = std::clamp(fadeMilliseconds / kFadeTime, 0.0, 1.0);
    const double wave = std::clamp(std::sin(progress * std::numbers::pi), 0.0, 1.0);
    return static_cast<float>(std::clamp(wave * 0.5 + 0.5, 0.0, 1.0));
}

int GUI_Interlace::StripAlpha(int strip, int highlight, float fadeLevel)
{
    // At the settled strength of 0.5 the bright strip gets 124, its two neighbours 119 and the
    // rest 114.
    int brightness = 228;
    if (strip == highlight)
        brightness = 248;
    else if (strip == highlight - 1 || strip == highlight + 1)
        brightness = 238;
    return static_cast<int>(std::lround(fadeLevel * static_cast<float>(brightness)));
}

void GUI_Interlace::Draw(int left, int top, int right, int bottom)
{
    if (!started)
        Start(left, top, right, bottom);
    rect = {left, top, right, bottom};
    sweepTimer.Update();
    fadeTimer.Update();
    // The line starts at -3 and reaches strip 7 after 500 ms. It restarts once more than three
    // past the strip count, which leaves a short pause between sweeps.
    highlight = static_cast<int>(sweepTimer.accumulatedTime / kSweepStep - 3.0);
    fade = FadeLevel(fadeTimer.accumulatedTime);
    const int strips =
        DrawInterlaceStrips(strip, left, top, right, bottom,
                            [&](int number) { return StripAlpha(number, highlight, fade); });
    if (highlight > strips + 3)
        sweepTimer.Start();
}
