#pragma once
#include <vector>

class CLoadedTexture;

// The stand-alone flashes of the battle that outlive the ship that made them (shield
// impacts' explosion flashes). Each frame's pass advances them by battle time, draws the
// ones on screen in one batch per texture, and then drops the finished ones.
class GUI_BattleEffects
{
public:
    struct Explosion
    {
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
        float duration = 0.0f;
        float age = 0.0f;
        float angle = 0.0f;
    };

    // A fire ball of that radius (world units) lasting durationMs of battle time.
    void AddExplosion(float x, float y, float radius, float durationMs);
    void Update(float frameTime);
    void Render();
    void Clear();

    const std::vector<Explosion>& Explosions() const { return explosions_; }

private:
    std::vector<Explosion> explosions_;
    CLoadedTexture* flashTexture_ = nullptr;
};

GUI_BattleEffects& GetBattleEffects();
