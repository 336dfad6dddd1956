#pragma once
#include <memory>
#include <vector>

// A small craft launched from a dying ship that turns towards the nearer side edge of its
// fleet (the player's flee left, the enemy's right) and flies off the map, its engine
// flame drawn additively under its body. Scenery only: the battle never sees it.
class GUI_EscapePod
{
public:
    static constexpr float kTurnRate = 0.65f; // degrees per frame step
    static constexpr float kSpeed = 0.55f;    // world units per frame step

    GUI_EscapePod(float heading, bool left, int cell, float x, float y, float mapWidth,
                  float targetYOffset);

    void Move(float frameStep);

    float x = 0.0f;
    float y = 0.0f;
    float heading = 0.0f;
    bool left = false;
    float targetX = 0.0f;
    float targetY = 0.0f;
    int cell = 0;

    static std::vector<std::unique_ptr<GUI_EscapePod>>& AllPods();
    // Moves and draws every pod: the flames, then the bodies.
    static void RenderAll();
    // Deletes the pods beyond either side edge.
    static void DeleteOffMap(float mapWidth);
    static void DeleteAll() { AllPods().clear(); }
};

// A pod of the race's cell flying off from (x, y); nothing with the ESCAPEPODS option off.
void LaunchEscapePod(float heading, bool left, int cell, float x, float y);
