#pragma once
#include <vector>

class GShaderEffect;

// Knows every loaded effect so that all can be released when the device is lost.
class GUI_ShaderManager
{
public:
    GUI_ShaderManager() = default;
    virtual ~GUI_ShaderManager() = default;

    void Register(GShaderEffect* effect);
    void Unregister(GShaderEffect* effect);
    // Releases every registered effect that exists; owners load theirs again after the
    // reset.
    void ReleaseEffects();

private:
    std::vector<GShaderEffect*> effects_;
};

GUI_ShaderManager& GetShaderManager();
