#pragma once

#include "engine/GShaderEffect.h"

class SIM_Scenario;

// Lightning in the nebula of the backdrop: storms of one short flash followed by one to five
// longer ones, back to back, each a half sine of brightness; between storms the backdrop
// rests for half to one interval of battle time. Only the timing lives here; the camera
// draws the backdrop through the lightning effect while the intensity is above 0.
class GUI_NebulaLightning
{
public:
    GUI_NebulaLightning();

    // The scenario's interval (ms) and strength; a strength of 0 or less keeps it dark.
    void Init(const SIM_Scenario& scenario);
    void Init(float intervalMs, float strengthValue);
    // Advances by the battle's scaled frame time (0 while paused: the flash holds).
    void Update(float frameTime);
    void StartStorm();
    void EndStorm();

    // Draws the backdrop's quad through the effect when a flash is lit; false when it did
    // not begin the effect (the caller draws the quad plainly then). The flash picture is
    // bound on the second stage for the effect's use.
    bool Begin();
    void End();

    GShaderEffect effect;
    float idleTime = 0.0f;
    float flashTime = 0.0f;
    float intensity = 0.0f;
    float interval = 0.0f;
    float strength = 0.0f;
    bool storm = false;
    float flashDuration = 0.0f;
    float wait = 0.0f;
    int extraFlashes = 1;
    int flashIndex = 0;

private:
    bool began_ = false;
};

GUI_NebulaLightning& GetNebulaLightning();
