#pragma once
#include <memory>
#include <vector>

class CLoadedTexture;

// The white-hot glare of a blowing reactor: grows over its first 100 ms, flickers, fades
// over its last 120 ms and is gone after 400 ms. Made on screen it shakes the camera by its
// size and nearness to the screen centre; a glare larger than 32 pushes the asteroids, the
// debris and the hulks around it. Ships are pushed by the simulation's own shockwave rule,
// the same whether the battle is drawn or not, so a glare never touches the battle.
class GUI_BlastGlare
{
public:
    GUI_BlastGlare(float size, float x, float y);

    // Advances by the frame's battle time and draws; false once it has finished.
    bool Render(float frameTime);
    bool IsAlive() const { return alive_; }
    float FullSize() const { return fullSize_; }

    // The camera shake a glare of that size at the screen point would start (0 for none).
    static float ShakeFor(float size, float screenX, float screenY);
    // The push strength of a glare of that size (0 for none).
    static float PushFor(float size);

    static std::vector<std::unique_ptr<GUI_BlastGlare>>& AllGlares();
    // Draws every glare and deletes the finished ones afterwards.
    static void RenderAll(float frameTime);
    static void DeleteAll() { AllGlares().clear(); }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float fullSize_ = 0.0f;
    float duration_ = 400.0f;
    float elapsed_ = 0.0f;
    float flickerTimer_ = 0.0f;
    bool flickerPhase_ = true;
    float intensity_ = 1.0f;
    bool alive_ = true;
};

// A glare of size s at (x, y), drawn and deleted by the frame's glare pass.
GUI_BlastGlare& CreateBlastGlare(float size, float x, float y);
