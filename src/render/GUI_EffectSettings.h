#pragma once

// What the battle screen tells the ship effects each frame: the scaled frame time that
// their timers advance by (0 while paused) and the options that switch effects off.
class GUI_EffectSettings
{
public:
    float frameTime = 0.0f;
    bool contrails = true;
    bool runningLights = true;
    // Repair drones and the shader-drawn effects (shield hit flashes).
    bool repairBots = true;
    bool shaders = true;
};

GUI_EffectSettings& GetEffectSettings();
