#pragma once
#include <array>

#include "engine/BaseSprite.h"

class GShaderEffect;
namespace platform
{
class GfxTexture;
}

// With shaders on, the battle scene is drawn into the offscreen target rt_offscreen1 and
// composed onto the back buffer at the end of the scene through up to three full-screen
// passes, in this order: the scenario's own colour grade, the heat-haze distortion and the
// camera's motion blur. The passes read from one offscreen target and draw into the other;
// the last one draws onto the back buffer. Every frame is planned as a short list of
// operations first and then run, so the plan can be checked without a device.
class GUI_PostProcessor
{
public:
    enum class Op : int
    {
        TargetOffscreen1 = 0,
        TargetOffscreen2 = 1,
        ReadOffscreen1 = 2,
        ReadOffscreen2 = 3,
        ScenarioPass = 4,
        TargetScene = 5,
        MotionBlurPass = 6,
        Copy = 7,
        ClearBlack = 8,
        DistortionPass = 9,
        Nothing = 10,
    };
    static constexpr int kMaxOps = 14;

    // The shader-effect records of the battle screen and what decides the passes.
    struct Passes
    {
        GShaderEffect* scenario = nullptr;
        GShaderEffect* motionBlur = nullptr;
        GShaderEffect* distortion = nullptr;
        bool paused = false;
        bool motionBlurOption = false;
        bool followingShip = false;
    };

    // Start of the scene: rt_distortion cleared to mid grey (no offset) and the scene sent
    // into rt_offscreen1. False (and End does nothing) when the targets are missing.
    bool Begin();
    // Every battle frame, with or without shaders: rt_offscreen2 cleared to black.
    void ClearOffscreen2();
    // End of the scene: the plan is made and run; the last pass writes the back buffer.
    // Only after a Begin that answered true.
    void End(const Passes& passes);

    // Plans the frame from the wanted passes (camera speed and the distortion lists come
    // from their owners).
    void BuildOpList(const Passes& passes);
    void BuildOpList(bool scenarioWanted, bool distortionWanted, bool motionBlurWanted);
    void AddPingPong();
    void ExecuteOp(Op op);

    void SaveBackBuffer();
    void SaveCurrentTarget();
    void SetTargetOffscreen2();
    void SetTargetByName(const char* name);
    platform::GfxTexture* SavedBackBuffer() const { return savedBackBuffer_; }

    const std::array<Op, kMaxOps>& Ops() const { return ops_; }
    int OpCount() const { return opCount_; }
    bool ScenarioWanted() const { return scenarioWanted_; }
    bool MotionBlurWanted() const { return motionBlurWanted_; }
    bool DistortionWanted() const { return distortionWanted_; }

private:
    void AddOp(Op op);
    void PlaceQuad();
    void DrawQuad();
    void DrawScenarioEffectPass();
    void DrawDistortionPass();
    void DrawMotionBlurPass();

    bool scenarioWanted_ = false;
    bool motionBlurWanted_ = false;
    bool distortionWanted_ = false;
    int passesLeft_ = 0;
    int imageAt_ = 0; // 0 rt_offscreen1, 1 rt_offscreen2, 2 the back buffer
    int opCount_ = 0;
    std::array<Op, kMaxOps> ops_{};
    int effectPasses_ = 0;
    BaseSprite quad_;
    platform::GfxTexture* savedScene_ = nullptr;
    platform::GfxTexture* savedBackBuffer_ = nullptr;
    Passes passes_;
    bool began_ = false;
};

GUI_PostProcessor& GetPostProcessor();
