#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/BaseSprite.h"
#include "render/GUI_DriftMotion.h"

class GShaderEffect;
class GUI_ParticleEmmiter;
class SIM_Ship;

// A large wreck piece left where a ship broke up: a rectangle of the hull's hulk texture
// that fades in over 250 ms, then spins slowly, shrinks to half over 50 s and loses contrast
// over its first 10 s, smoking from its emitter points (shown only when zoomed in). Fighter
// hulks drift on along the ship's last course. Blasts push hulks. A class-wide list owns
// every hulk, so each is deleted exactly once, however its ship went.
class GUI_Hulk
{
public:
    struct Emitter
    {
        std::unique_ptr<GUI_ParticleEmmiter> emitter;
        float offsetX = 0.0f; // world units on the hulk, hulk axes
        float offsetY = 0.0f;
        float smallestZoom = 0.0f;
    };

    // Launched, a hulk fades in over this long while its ship's hull fades out above it;
    // only then does it start to spin and age.
    static constexpr float kAppearMs = 250.0f;

    GUI_Hulk();
    ~GUI_Hulk();

    void Render(GShaderEffect* contrastEffect);
    // The point of an offset on the hulk, with its angle and scale.
    void PointOf(float ox, float oy, float& wx, float& wy) const;

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f; // degrees per ms
    float age = 0.0f;
    float scale = 1.0f;
    float driftSpeed = 0.0f;
    float driftHeading = 0.0f;
    bool front = false; // the player's: drawn under the enemy's wrecks
    BaseSprite sprite;
    std::string textureName;
    GUI_DriftMotion drift;
    bool pushActive = false;
    std::vector<Emitter> emitters;

    static std::vector<std::unique_ptr<GUI_Hulk>>& AllHulks();
    // The player's hulks first, then the enemy's.
    static void RenderAll(GShaderEffect* contrastEffect);
    static void DeleteAll() { AllHulks().clear(); }
};

// Reads the hulk rows of the ship's hull ("x0,y0,x1,y1,(emit-x-y-config),...", pixels of a
// 512 x 512 texture) and launches the ship's hulks where it is, turned as it is. Fighters get
// one hulk from a cell of the 4 x 4 sheet. Nothing with the HULKS option off. Answers how
// many hulks it made.
int LaunchHulks(const SIM_Ship& ship);
void ApplyBlastToHulks(float power, float x, float y);
