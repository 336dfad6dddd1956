#pragma once
#include "engine/BaseSprite.h"

class GRandomRings;

// One small ship travelling a wormhole lane, in either direction, a little off its centre line.
class GUI_WormholeFluff
{
public:
    virtual ~GUI_WormholeFluff() = default;
    void Init(bool reversed, float progress, float startX, float startY, float endX, float endY,
              float thetaDegrees, float length, GRandomRings& random);
    virtual void Draw(float zoom, float dt);

    BaseSprite sprite;
    bool reverse = false;
    float progress = 0.0f;
    float angle = 0.0f;
    float perpendicular = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float length = 0.0f;
    float speedFactor = 1.0f;
    float lateralOffset = 0.0f;
};
