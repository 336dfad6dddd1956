/*
 * Provides the one clock that all callers share, created on first use.
 */
#include "render/GUI_EffectClock.h"

GUI_EffectClock& GetEffectClock()
{
    static GUI_EffectClock clock;
    return clock;
}
