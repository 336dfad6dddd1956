#include "render/GUI_EffectRandom.h"

GUI_EffectRandom& GetEffectRandom()
{
    static GUI_EffectRandom random;
    return random;
}

int GUI_EffectRandom::NextInt()
{
    // A plain linear congruential step; its upper bits are good enough for effects.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

float GUI_EffectRandom::Next()
{
    return static_cast<float>(NextInt()) / 32768.0f;
}
