#pragma once
#include <vector>

#include "engine/BaseSprite.h"
#include "render/GUI_3DWorldObject.h"
#include "render/GUI_DriftMotion.h"

class CLoadedTexture;
class GShaderEffect;

// The asteroid belt laid across the map from the scenario's top to its bottom fraction, in
// three depth bands: far rocks (only when zoomed in), rocks just behind the ships and rocks
// in front of them. Rocks near the ships' plane drift when a blast pushes them; the ships
// never meet them, but a stray round the screen shows on a near rock ends there (HitTest).
class GUI_AsteroidField
{
public:
    struct Asteroid : GUI_3DWorldObject
    {
        float smallestZoom = 0.0f; // far rocks fade in over one zoom unit above it
        BaseSprite sprite;
        float angle = 0.0f;
        float spin = 0.0f;
        float size = 1.0f;
        bool background = false;
        float cullRadius = 1.5f;
        bool hasDrift = false;
        GUI_DriftMotion drift;
        bool driftActive = false;

        void Init(bool inBackground, float atDepth, float x, float y);
        // Appends the quad when on screen; answers whether it did.
        bool Draw();
        // A bullet's drawn position (screen pixels) against the rock as last drawn.
        bool HitTest(float x, float y) const;
    };

    // Builds the belt of N: 2N far rocks, 2 x (N div 3) middle rocks and the rest in front.
    // N of 0 or less: no asteroids.
    void Create(int count, float topFraction, float bottomFraction, float mapWidth,
                float mapHeight);
    void Clear();
    // Far and middle bands (behind the ships); the middle band through the depth effect when
    // one is given.
    void RenderBackground(GShaderEffect* depthEffect);
    void RenderForeground();
    // Pushes the rocks near the ships' plane, unless the last frame had under 5 % of its
    // budget to spare.
    void ApplyBlast(float power, float x, float y);
    // A bullet's drawn position (screen pixels) against the near rocks larger than 8; a hit
    // throws up a puff of rock dust and leaves the rock as it is.
    bool HitTest(float x, float y);
    // A point of the belt, scattered by up to 200 units either way.
    void RandomBeltPoint(float& x, float& y);

    const std::vector<Asteroid>& Asteroids() const { return asteroids_; }
    int MiddleCount() const { return middleCount_; }
    int ForegroundCount() const { return foregroundCount_; }
    int DrawnLastFrame() const { return drawn_; }

private:
    float startX_ = 0.0f;
    float startY_ = 0.0f;
    float endX_ = 0.0f;
    float endY_ = 0.0f;
    float cosine_ = 1.0f;
    float sine_ = 0.0f;
    float length_ = 0.0f;
    int count_ = 0;
    std::vector<Asteroid> asteroids_;
    int middleCount_ = 0;
    int foregroundCount_ = 0;
    int drawn_ = 0;
};

GUI_AsteroidField& GetAsteroidField();
