#pragma once
#include <memory>
#include <vector>

#include "engine/BaseSprite.h"
#include "render/GUI_3DWorldObject.h"

// A large grey smoke cloud that a dying ship leaves where it blew up: after its delay it
// swells to full size in the first twelfth of its 15 to 22 s life, turns slowly (slower as it
// ages), holds its opacity from 1 s to 8 s and thins away after. The clouds lie at slightly
// different depths, so they drift apart with parallax as the camera pans. A class-wide list
// owns every cloud; all of them are one texture batch.
class GUI_SmokeSprite : public GUI_3DWorldObject
{
public:
    enum class State
    {
        WAITING,
        SHOWN,
        FINISHED
    };

    // spinLimit: the cloud turns at up to that many degrees per ms, either way.
    GUI_SmokeSprite(float x, float y, float depth, float size, float delay, float spinLimit);

    // Ages the cloud by the frame time and places its sprite.
    void Update(float frameTime);
    // Updates and appends the quad when on screen; false once finished.
    bool Draw(float frameTime);

    float age = 0.0f;   // ms since shown (since made while waiting)
    float spin = 0.0f;  // degrees per ms
    float fade = 0.0f;  // 0 .. 1
    float size = 0.0f;  // base size, world units
    float angle = 0.0f; // degrees
    float growth = 0.0f;
    float lifetime = 0.0f; // ms
    float peakAlpha = 0.0f;
    float delay = 0.0f; // ms before it shows
    State state = State::WAITING;
    BaseSprite sprite;

    static std::vector<std::unique_ptr<GUI_SmokeSprite>>& AllClouds();
    // Draws every cloud in one batch and deletes the finished ones.
    static void RenderAll();
    static void DeleteAll() { AllClouds().clear(); }
};

// One cloud within scatter of (x, y), turning at up to spin degrees per ms, shown after a
// delay between delayMin and delayMax ms.
void SpawnSmokeSprite(float size, float scatter, float spin, float delayMin, float delayMax,
                      float x, float y);
// The clouds of a ship's final blast: count large ones at once, then five times as many
// small ones spread wider over the next two seconds.
void SpawnSmokeBurst(float size, int count, float x, float y);
