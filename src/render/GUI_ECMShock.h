#pragma once
#include "engine/BaseSprite.h"
#include "platform/AudioChannel.h"
#include "render/GUI_TwoTextureQuad.h"

class CLoadedTexture;
class SIM_Ship;

// A ship disabled by an ECM shock: its own picture lit through a window of crackling static
// that jumps every 25 ms of battle time, with a looping crackle from the shock's start until
// the simulation ends it. Made once per drawn ship and reused for every shock.
class GUI_ECMShock
{
public:
    static constexpr float kJitterMs = 25.0f;
    static constexpr float kTutorialMs = 500.0f;
    static constexpr const char* kSound = "data/sounds/ecmshock.ogg";

    explicit GUI_ECMShock(SIM_Ship& ship);
    ~GUI_ECMShock();
    GUI_ECMShock(const GUI_ECMShock&) = delete;
    GUI_ECMShock& operator=(const GUI_ECMShock&) = delete;

    // The shock starts: the crackle plays, once however often the shock is renewed.
    void Start();
    // The shock ended or the ship began to die: the crackle stops and the next shock
    // plays it again.
    void Stop();
    // While the ship is shocked, by dt ms of battle time.
    void Render(float dt);
    // A new quarter of the static texture for the window.
    void JitterWindow();

    bool IsStarted() const { return started_; }
    const GUI_TwoTextureQuad& Quad() const { return quad_; }
    float Side() const { return side_; }

private:
    CLoadedTexture* hullTexture_ = nullptr;
    CLoadedTexture* staticTexture_ = nullptr;
    BaseSprite placement_;
    SIM_Ship& ship_;
    float side_ = 0.0f;
    GUI_TwoTextureQuad quad_;
    float jitterTimer_ = 0.0f;
    platform::AudioChannel channel_;
    bool started_ = false;
    float tutorialTimer_ = 0.0f;
};
