/*
 * Keeps a list of shader effects, without owning them, so that all can be dropped together; a
 * pointer is listed once at most, and a released effect stays registered for the next release.
 */
#include "engine/GUI_ShaderManager.h"

#include <algorithm>

#include "engine/GShaderEffect.h"

GUI_ShaderManager& GetShaderManager()
{
    static GUI_ShaderManager manager;
    return manager;
}

void GUI_ShaderManager::Register(GShaderEffect* effect)
{
    if (effect && std::find(effects_.begin(), effects_.end(), effect) == effects_.end())
        effects_.push_back(effect);
}

void GUI_ShaderManager::Unregister(GShaderEffect* effect)
{
    effects_.erase(std::remove(effects_.begin(), effects_.end(), effect), effects_.end());
}

void GUI_ShaderManager::ReleaseEffects()
{
    for (GShaderEffect* effect : effects_)
        if (effect->effect)
            effect->effect.reset();
}
