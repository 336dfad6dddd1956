/*
 * Loads a shader effect file and sets or clears its program on the device around drawing. Begin,
 * End and SetVariable do their work only after a successful Load and with shader support present.
 * The shader manager is given the address of each loaded record, so a record must withdraw itself
 * when it dies.
 */
#include "engine/GShaderEffect.h"

#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/GUI_ShaderManager.h"
#include "platform/FileSystem.h"

using platform::GfxResult;

GShaderEffect::GShaderEffect()
{
    // The manager must outlive every effect, static ones included.
    GetShaderManager();
}

GShaderEffect::~GShaderEffect()
{
    // Also runs for a record that never loaded, and so was never registered.
    GetShaderManager().Unregister(this);
}

void GShaderEffect::Load(const std::string& file, GShaderEffect& effect)
{
    auto& engine = GetD3DEngine();
    if (!engine.ShaderSupport() || !engine.Device())
        return;
    // The name is stored before loading, so it stays even when the load fails.
    effect.fileName = file;
    std::string error;
    effect.effect =
        platform::GfxEffect::LoadFile(platform::ResolvePath(file), engine.Device()->Life(), error);
    if (!effect.effect)
    {
        engine.LogError("D3DXCreateEffectFromFile failed", GfxResult::Failed);
        GetDebugLog().WriteLine(file + ": " + error);
        return;
    }
    GetShaderManager().Register(&effect);
}

// True only when a program was set; on false the device's program is left as it was.
bool GShaderEffect::Begin(GShaderEffect& effect)
{
    auto& engine = GetD3DEngine();
    if (!engine.ShaderSupport() || !effect.effect || !engine.Device())
        return false;
    platform::GfxProgram* technique = effect.effect->FirstValidTechnique();
    if (!technique)
    {
        engine.LogError("Shader Effect failed to find technique", GfxResult::Failed);
        return false;
    }
    engine.Device()->SetProgram(technique);
    return true;
}

void GShaderEffect::End(GShaderEffect& effect)
{
    auto& engine = GetD3DEngine();
    if (!engine.ShaderSupport() || !effect.effect || !engine.Device())
        return;
    // Clears the program instead of bringing back an earlier one, so Begin and End pairs do not
    // nest.
    engine.Device()->SetProgram(nullptr);
}

void GShaderEffect::SetVariable(GShaderEffect& effect, const std::string& name, float value)
{
    auto& engine = GetD3DEngine();
    if (!engine.ShaderSupport() || !effect.effect)
        return;
    if (!effect.effect->SetFloat(name, value))
        engine.LogError("GShaderEffect::SetVariable failed", GfxResult::InvalidCall);
}
