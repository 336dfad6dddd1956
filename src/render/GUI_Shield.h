#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/BaseSprite.h"
#include "render/GUI_ShieldRipple.h"

class CLoadedTexture;
class GShaderEffect;
class SIM_Ship;

// The drawn shield bubble of one ship: a soft bubble that shows for a second after each
// absorbed hit, bright impacts where shots stop on it, flashes that sweep the bubble where a
// shot got through (hits within 45 degrees of a running flash restart it), and, when the
// shield fails for the first time, a collapse in which the bubble shrinks and a ring of
// sparks implodes onto the ship, with the failing sound. After that it draws nothing for
// the rest of the battle. It only shows: the simulation's shield decides everything.
class GUI_Shield
{
public:
    static constexpr int kImpactSlots = 25;
    static constexpr int kHitFlashes = 4;
    static constexpr int kCollapseParticles = 256;
    static constexpr float kBubbleMs = 1000.0f;
    static constexpr float kImpactMs = 400.0f;
    static constexpr float kHitFlashMs = 800.0f;
    static constexpr float kCollapseMs = 1000.0f;
    static constexpr float kImplodeMs = 500.0f;

    enum class DrawState
    {
        RAISED,
        COLLAPSING,
        COLLAPSED
    };

    struct Impact
    {
        bool active = false;
        float x = 0.0f;
        float y = 0.0f;
        float fullSize = 0.0f;
        float elapsed = 0.0f;
        float duration = kImpactMs;
    };

    struct HitFlash
    {
        bool active = false;
        float elapsed = 0.0f;
        float angle = 0.0f;
    };

    struct CollapseParticle
    {
        enum class State
        {
            WAITING,
            IMPLODING,
            DONE
        };
        float x = 0.0f;
        float y = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float angle = 0.0f;
        float elapsed = 0.0f;
        float startDelay = 0.0f;
        float size = 5.0f;
        State state = State::WAITING;
    };

    // The race's bubble texture and its cell (0..3) of the collapse-spark sheet.
    GUI_Shield(SIM_Ship& ship, const std::string& bubbleTexture, int collapseCell);
    // A heat-haze ring still playing is taken back from the distortion manager.
    ~GUI_Shield();
    GUI_Shield(const GUI_Shield&) = delete;
    GUI_Shield& operator=(const GUI_Shield&) = delete;

    // Advances every timer by dt ms of battle time and draws what is showing.
    void Render(float dt);

    // The shield absorbed a hit: the bubble shows for a second (while raised).
    void Flash();
    void SetRaised(bool raised) { raised_ = raised; }
    // A shot stopped by the shield at the world point; false when all slots were busy (the
    // drawn ship then fires no impact explosion either).
    bool AddImpact(float size, float x, float y);
    // A shot that got through the raised shield at the world point.
    void ShowPenetratingHit(float x, float y);
    // The shield failed: the collapse plays once and the failing sound is heard.
    void StartCollapse();

    // The hit flashes' effect ("data/shaders/shieldblast.fx", global_alpha and
    // scroll_progress), shared by every shield; true once it is loaded.
    static GShaderEffect& BlastEffect();
    static bool PrepareBlastEffect();

    float Radius() const { return radius_; }
    bool IsBubbleShowing() const { return bubbleFlash_ && raised_; }
    float BubbleAlpha() const;
    DrawState State() const { return drawState_; }
    int CollapseParticleCount() const { return collapseCount_; }
    const std::array<HitFlash, kHitFlashes>& HitFlashes() const { return flashes_; }
    const std::array<Impact, kImpactSlots>& Impacts() const { return impacts_; }
    const CollapseParticle& GetCollapseParticle(int i) const
    {
        return particles_[static_cast<std::size_t>(i)];
    }

private:
    void PlaceCollapseParticles(int cell);
    void RenderRaised(float dt);
    void RenderHitFlashes(float dt, float x, float y, float side);
    void DrawHitFlash(const HitFlash& flash, float t, float x, float y, float side);
    void RenderImpacts(float dt);
    void RenderCollapse(float dt);
    void DrawBubble(float side, int alpha);

    SIM_Ship& ship_;
    std::array<Impact, kImpactSlots> impacts_{};
    std::array<HitFlash, kHitFlashes> flashes_{};
    std::vector<CollapseParticle> particles_;
    BaseSprite bubble_;
    BaseSprite spark_;
    CLoadedTexture* bubbleTexture_ = nullptr;
    CLoadedTexture* impactTexture_ = nullptr;
    CLoadedTexture* collapseTexture_ = nullptr;
    CLoadedTexture* blastTexture_ = nullptr;
    CLoadedTexture* scrollTexture_ = nullptr;
    float radius_ = 0.0f;
    float bubbleElapsed_ = 0.0f;
    float collapseElapsed_ = 0.0f;
    float angle_ = 0.0f;
    int collapseCount_ = 0;
    DrawState drawState_ = DrawState::RAISED;
    bool bubbleFlash_ = false;
    bool raised_ = true;
    bool impactsPresent_ = false;
    GUI_ShieldRipple ripple_;
};
