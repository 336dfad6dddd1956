/*
 * Hands every caller the same settings object, built on the first call.
 */
#include "render/GUI_EffectSettings.h"

GUI_EffectSettings& GetEffectSettings()
{
    static GUI_EffectSettings settings;
    return settings;
}
