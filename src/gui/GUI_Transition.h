#pragma once
#include <array>

#include "engine/GTimer.h"
#include "engine/GVertex.h"

class CLoadedTexture;

// Keeps a picture of the old screen and removes it over 850 ms on top of the new one,
// alternately with a diagonal wipe and a growing circular hole.
class GUI_Transition
{
public:
    static constexpr float kDuration = 850.0f;
    static constexpr float kFadeWidth = 64.0f;

    GUI_Transition();
    virtual ~GUI_Transition() = default;

    // Captures the current mode's screen and arms the transition; called just before a
    // screen switches the game mode.
    void Begin();
    void Arm();
    void CaptureScreen();
    // Every mode's Render calls it last.
    virtual void Draw();

    // Builds the quads of the current style for progress p (0..1) without drawing them.
    void BuildDiagonal(float p);
    void BuildCircular(float p);
    // u max, v max and the half diagonal from the current screen and render-target sizes.
    void ComputeScreenScale();

    GTimer timer;
    float duration = 0.0f;
    bool active = false;
    // Diagonal wipe: the rectangle left of the line, the triangle up to it, the fading strip.
    std::array<GVertex, 4> leftRect{};
    std::array<GVertex, 3> triangle{};
    std::array<GVertex, 4> fadeStrip{};
    // Circular wipe: the four strips of old screen around the hole and the masked square.
    std::array<std::array<GVertex, 4>, 4> borderStrips{};
    std::array<GVertex2, 4> maskSquare{};
    CLoadedTexture* mask = nullptr;
    float halfDiagonal = 0.0f;
    bool restartPending = false;
    int style = 0;
    bool alternate = true;
    float uMax = 1.0f;
    float vMax = 1.0f;

private:
    GVertex Corner(float x, float y, uint32_t colour = 0xFFFFFFFF) const;
    void DrawDiagonal();
    void DrawCircular();
};

GUI_Transition& GetTransition();
