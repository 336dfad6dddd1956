#pragma once
#include <memory>
#include <string>

#include "platform/GfxEffect.h"

// One effect file with its first valid technique and one pass. A loaded record registers
// with the shader manager, which releases it on a device loss; everything does nothing on
// a record without effect.
class GShaderEffect
{
public:
    GShaderEffect();
    ~GShaderEffect();
    GShaderEffect(const GShaderEffect&) = delete;
    GShaderEffect& operator=(const GShaderEffect&) = delete;

    static void Load(const std::string& file, GShaderEffect& effect);
    static bool Begin(GShaderEffect& effect);
    static void End(GShaderEffect& effect);
    static void SetVariable(GShaderEffect& effect, const std::string& name, float value);

    std::unique_ptr<platform::GfxEffect> effect;
    std::string fileName;
};
