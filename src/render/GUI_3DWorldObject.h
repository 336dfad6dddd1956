#pragma once

// A world point at a depth, projected with parallax: depth 1 is the ships' plane, below 1
// lies farther away and moves slower across the screen as the camera pans, above 1 nearer
// and faster. The base of asteroids, debris and smoke clouds.
struct GUI_3DWorldObject
{
    float screenX = 0.0f;
    float screenY = 0.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;
    float depth = 1.0f;

    // Writes the screen position through the battle camera.
    void Project();
};
