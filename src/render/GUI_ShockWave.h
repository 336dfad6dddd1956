#pragma once
#include <memory>
#include <vector>

class CLoadedTexture;

// The expanding ring of a blast: it grows towards its size while slowing down and fades in
// and out along a half sine. Only drawn; the push on ships is the simulation's own.
class GUI_ShockWave
{
public:
    GUI_ShockWave(float size, float durationMs, bool immediate, float x, float y);
    virtual ~GUI_ShockWave() = default;

    // Advances by the frame time and draws; clears alive once the duration is over.
    virtual void Render(float frameTime);

    // Every wave in list order, then the finished ones are deleted.
    static void RenderAll(float frameTime);
    static void DeleteAll();
    static std::vector<std::unique_ptr<GUI_ShockWave>>& AllShockWaves();

    float elapsed = 0.0f;
    float size = 0.0f;
    float duration = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool alive = true;
    float currentSize = 0.0f;
    float growthSpeed = 0.0f;
    float startDelay = 0.0f;
    bool started = false;
    float screenSize = 0.0f;
    float brightness = 0.0f;
    bool drawn = false; // drawn in the last frame
};

GUI_ShockWave* CreateShockWave(float size, float durationMs, bool immediate, float x, float y);
