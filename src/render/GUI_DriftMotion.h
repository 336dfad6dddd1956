#pragma once

// The drift of things a blast can push (asteroids, debris, hulks): a velocity in world units
// per frame step that a blast replaces and that dies away by drag.
struct GUI_DriftMotion
{
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float blastReach = 65536.0f; // squared distance
    float blastResponse = 1.0f;

    // A push away from the blast when the object at (ox, oy) lies within reach: the closer,
    // the harder, by 1 - squared distance / reach (at the reach itself a push of nothing,
    // which stops it). Answers whether it pushed.
    bool ApplyBlast(float power, float blastX, float blastY, float ox, float oy);
    // False once the drift has (nearly) stopped; otherwise slows it by 4 % per frame step.
    bool Damp(float frameStep);
};
