#pragma once

// The battle camera's shake after a blast: a decaying wobble of the view whose period
// lengthens as it fades. It advances by battle time, so it freezes while paused.
struct GUI_CameraShake
{
    float duration = 0.0f;
    float elapsed = 0.0f;
    float startAmplitude = 0.0f;
    float amplitude = 0.0f;
    float period = 0.0f;
    float phaseX = 0.0f;
    float phaseY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool active = false;
    // The CAMERASHAKE option, copied by the battle screen.
    bool enabled = true;

    // Strength 1 lasts 500 ms of battle time and starts 7 world units wide; a new shake
    // replaces a running one. Nothing happens while shaking is switched off.
    void Start(float strength);
    void Update(float frameTime);
};

GUI_CameraShake& GetCameraShake();
