/*
 * Redirects the scene into an offscreen texture and then carries it back to the original target
 * through a chain of full-screen quads. Begin saves the current target and switches to
 * rt_offscreen1. End turns the wanted passes into a list of operations and runs them in order,
 * each pass drawing the texture bound by the read operation before it. Begin and End must pair up,
 * with began_ linking them, and savedScene_ carries the final destination from one to the other.
 */
#include "render/GUI_PostProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "platform/GfxDevice.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_Map.h"
#include "render/GUI_ScenarioFiles.h"

namespace
{
platform::GfxDevice* Device()
{
    return GetD3DEngine().Device();
}

void SetTarget(platform::GfxTexture* target)
{
    // Without a device the call does nothing. A null target is passed on, as it stands for the
    // back buffer.
    if (platform::GfxDevice* device = Device())
    {
        if (const platform::GfxResult result = device->SetRenderTarget(target);
            result != platform::GfxResult::Ok)
        {
            GetD3DEngine().LogError("Failed to set render target", result);
        }
    }
}

void ClearTarget(std::uint32_t argb)
{
    if (platform::GfxDevice* device = Device())
    {
        if (const platform::GfxResult result = device->Clear(argb);
            result != platform::GfxResult::Ok)
        {
            GetD3DEngine().LogError("ClearScreen()", result);
        }
    }
}
} // namespace

GUI_PostProcessor& GetPostProcessor()
{
    static GUI_PostProcessor processor;
    return processor;
}

void GUI_PostProcessor::SaveBackBuffer()
{
    // The device's current target; none (the back buffer itself) is a valid answer here.
    savedBackBuffer_ = Device() != nullptr ? Device()->GetRenderTarget() : nullptr;
}

void GUI_PostProcessor::SaveCurrentTarget()
{
    savedScene_ = Device() != nullptr ? Device()->GetRenderTarget() : nullptr;
}

void GUI_PostProcessor::SetTargetOffscreen2()
{
    SetTargetByName("rt_offscreen2");
}

void GUI_PostProcessor::SetTargetByName(const char* name)
{
    platform::GfxTexture* target = GetD3DEngine().GetTexture(name);
    VLT_ASSERT(target != nullptr);
    // A missing texture must not reach SetTarget, where null would select the back buffer; the
    // current target stays instead.
    if (target != nullptr)
    {
        SetTarget(target);
    }
}

bool GUI_PostProcessor::Begin()
{
    // Reset before the checks, so a Begin that fails also makes the following End do nothing,
    // whatever the previous frame left.
    began_ = false;
    D3DEngine& engine = GetD3DEngine();
    if (Device() == nullptr || engine.GetTexture("rt_offscreen1") == nullptr ||
        engine.GetTexture("rt_offscreen2") == nullptr ||
        engine.GetTexture("rt_distortion") == nullptr)
    {
        // Without its targets the scene is simply drawn straight to the screen.
        GUI_ScenarioFiles::ReportOnce("No offscreen render targets: drawn without post-processing");
        return false;
    }
    began_ = true;
    // Vertices still buffered belong to the old target and have to be drawn before it is switched.
    GlobalVertexBuffer().Flush();
    SaveBackBuffer();
    SetTargetByName("rt_distortion");
    ClearTarget(0xFF808080);
    // The original target is put back before SaveCurrentTarget, so that savedScene_ records it and
    // not rt_distortion. The last pass of End draws there.
    SetTarget(savedBackBuffer_);
    SaveCurrentTarget();
    ExecuteOp(Op::TargetOffscreen1);
    // The scene's own backdrop covers the screen, but not the margins of the target that
    // the passes' overlap reads.
    ClearTarget(0xFF000000);
    return true;
}

void GUI_PostProcessor::ClearOffscreen2()
{
    if (GetD3DEngine().GetTexture("rt_offscreen2") == nullptr)
    {
        return;
    }
    // Overwrites savedBackBuffer_, which Begin also uses. The final pass is not affected, because
    // it goes to savedScene_.
    SaveBackBuffer();
    SetTargetOffscreen2();
    ClearTarget(0xFF000000);
    SetTarget(savedBackBuffer_);
}

void GUI_PostProcessor::AddOp(Op op)
{
    // The longest plan, with three passes, takes nine of the fourteen slots: a read, a target and
    // a draw for each pass.
    if (opCount_ >= kMaxOps)
    {
        VLT_FATAL("Too much post processing attempted");
    }
    ops_[static_cast<std::size_t>(opCount_++)] = op;
}

// Adds the read and target operations for the next pass, and the caller adds the draw. It relies
// on passesLeft_ still counting that pass, so the count is lowered only afterwards. With three
// passes the image goes from rt_offscreen1 to rt_offscreen2, back to rt_offscreen1 and then to the
// scene target, and imageAt_ runs 0, 1, 0, 2. A pass thus never reads the texture it draws into.
void GUI_PostProcessor::AddPingPong()
{
    if (passesLeft_ > 1)
    {
        if (imageAt_ == 1)
        {
            AddOp(Op::ReadOffscreen2);
            AddOp(Op::TargetOffscreen1);
            imageAt_ = 0;
        }
        else
        {
            AddOp(Op::ReadOffscreen1);
            AddOp(Op::TargetOffscreen2);
            imageAt_ = 1;
        }
        return;
    }
    // The last pass leaves the chain, reading whichever offscreen texture holds the image now.
    AddOp(imageAt_ == 1 ? Op::ReadOffscreen2 : Op::ReadOffscreen1);
    AddOp(Op::TargetScene);
    imageAt_ = 2;
}

void GUI_PostProcessor::BuildOpList(bool scenarioWanted, bool distortionWanted,
                                    bool motionBlurWanted)
{
    // End walks the whole array and not just opCount_ entries, so leftovers of a longer plan would
    // otherwise run again.
    ops_.fill(Op::Nothing);
    opCount_ = 0;
    effectPasses_ = 0;
    scenarioWanted_ = scenarioWanted;
    distortionWanted_ = distortionWanted;
    motionBlurWanted_ = motionBlurWanted;
    PlaceQuad();
    passesLeft_ =
        (scenarioWanted_ ? 1 : 0) + (distortionWanted_ ? 1 : 0) + (motionBlurWanted_ ? 1 : 0);
    imageAt_ = 0;
    // With no pass wanted, the scene still sits in rt_offscreen1 and needs a plain copy to become
    // visible.
    if (passesLeft_ == 0)
    {
        AddOp(Op::ReadOffscreen1);
        AddOp(Op::TargetScene);
        AddOp(Op::Copy);
        return;
    }
    const std::array<std::pair<bool, Op>, 3> order{{{scenarioWanted_, Op::ScenarioPass},
                                                    {distortionWanted_, Op::DistortionPass},
                                                    {motionBlurWanted_, Op::MotionBlurPass}}};
    for (const auto& [wanted, op] : order)
    {
        if (wanted)
        {
            AddPingPong();
            AddOp(op);
            ++effectPasses_;
            --passesLeft_;
        }
    }
}

void GUI_PostProcessor::BuildOpList(const Passes& passes)
{
    // The effect records are kept as raw pointers and read again while the passes draw, so they
    // must outlive the run of the plan.
    passes_ = passes;
    const GUI_Map& map = GetBattleMap();
    // Blur needs a moving camera, and it is left out while the game is paused or the camera
    // follows a ship.
    const bool blur = !passes.paused && passes.motionBlurOption && map.cameraSpeed * 0.5f > 0.0f &&
                      !passes.followingShip;
    const bool scenario = passes.scenario != nullptr && passes.scenario->effect != nullptr;
    BuildOpList(scenario, GetDistortionManager().HasWork(), blur);
}

void GUI_PostProcessor::PlaceQuad()
{
    const int w = ScreenSize().width;
    const int h = ScreenSize().height;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // The screen's share of the power-of-two targets, sampled pixel for pixel, with the
    // quad 10 % larger than the screen on every side.
    const float su = fw / static_cast<float>(D3DEngine::RenderTargetSide(w));
    // At a width of 800 and a target side of 1024, su is 0.78125. The texture range then spans 1.2
    // times that, 0.9375 or 960 texels, which matches the quad's 960 pixels.
    const float sv = fh / static_cast<float>(D3DEngine::RenderTargetSide(h));
    quad_.angle = 0.0f;
    quad_.width = 1.2f * fw;
    quad_.height = 1.2f * fh;
    quad_.SetTextureCoords(-0.1f * su, -0.1f * sv, 1.1f * su, 1.1f * sv);
    quad_.SetPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
    quad_.SetColor(255, 255, 255, 255);
}

void GUI_PostProcessor::DrawQuad()
{
    platform::GfxDevice* device = Device();
    if (device == nullptr)
    {
        return;
    }
    // The composed image is opaque: no blending, no alpha test, whatever the targets'
    // alpha holds.
    device->SetAlphaBlendEnable(false);
    device->SetAlphaTestEnable(false);
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad_.vertices.data(),
                            sizeof(GVertex));
    // Both states are switched on afterwards, whatever they were before, so later drawing starts
    // with blending and alpha test enabled.
    device->SetAlphaTestEnable(true);
    device->SetAlphaBlendEnable(true);
}

void GUI_PostProcessor::DrawScenarioEffectPass()
{
    // The quad is drawn even when the effect cannot start. Skipping it would leave the next target
    // without the image and break the chain.
    if (passes_.scenario == nullptr || !GShaderEffect::Begin(*passes_.scenario))
    {
        DrawQuad();
        return;
    }
    DrawQuad();
    GShaderEffect::End(*passes_.scenario);
}

void GUI_PostProcessor::DrawDistortionPass()
{
    platform::GfxDevice* device = Device();
    if (device != nullptr)
    {
        // The scene image is already bound by the read operation; the offsets go to stage 1 beside
        // it.
        device->SetTexture(1, GetD3DEngine().GetTexture("rt_distortion"));
    }
    const bool began = passes_.distortion != nullptr && GShaderEffect::Begin(*passes_.distortion);
    DrawQuad();
    if (began)
    {
        GShaderEffect::End(*passes_.distortion);
    }
    if (device != nullptr)
    {
        // Unbound again, because the next Begin makes rt_distortion a render target.
        device->SetTexture(1, nullptr);
    }
}

void GUI_PostProcessor::DrawMotionBlurPass()
{
    const GUI_Map& map = GetBattleMap();
    GShaderEffect* blur = passes_.motionBlur;
    if (blur == nullptr || !blur->effect)
    {
        DrawQuad();
        return;
    }
    // The offset points from the camera's centre back towards where it was.
    const float a = map.motionAngle * kDegreesToRadians;
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    // The offset is one over the screen size in length: an angle of 0 gives (0, -1/h) and 90
    // degrees gives (1/w, 0).
    GShaderEffect::SetVariable(*blur, "bluroffsetx", std::sin(a) / w);
    GShaderEffect::SetVariable(*blur, "bluroffsety", -std::cos(a) / h);
    // Half the camera speed, capped at 1: a speed of 1.2 gives 0.6, and from 2 upwards the blur
    // stays at full strength.
    GShaderEffect::SetVariable(*blur, "blurintensity",
                               std::clamp(map.cameraSpeed * 0.5f, 0.0f, 1.0f));
    const bool began = GShaderEffect::Begin(*blur);
    DrawQuad();
    if (began)
    {
        GShaderEffect::End(*blur);
    }
}

void GUI_PostProcessor::ExecuteOp(Op op)
{
    D3DEngine& engine = GetD3DEngine();
    switch (op)
    {
    case Op::TargetOffscreen1:
        SetTargetByName("rt_offscreen1");
        break;
    case Op::TargetOffscreen2:
        SetTargetOffscreen2();
        break;
    case Op::ReadOffscreen1:
        engine.SetTexture(engine.GetTexture("rt_offscreen1"));
        break;
    case Op::ReadOffscreen2:
        engine.SetTexture(engine.GetTexture("rt_offscreen2"));
        break;
    case Op::ScenarioPass:
        DrawScenarioEffectPass();
        break;
    case Op::TargetScene:
        SetTarget(savedScene_);
        break;
    case Op::MotionBlurPass:
        DrawMotionBlurPass();
        break;
    case Op::Copy:
        DrawQuad();
        break;
    case Op::ClearBlack:
        ClearTarget(0xFF000000);
        break;
    case Op::DistortionPass:
        DrawDistortionPass();
        break;
    case Op::Nothing:
        break;
    }
}

void GUI_PostProcessor::End(const Passes& passes)
{
    if (!began_)
    {
        return;
    }
    // Cleared at once, so a second End without a new Begin does nothing.
    began_ = false;
    // The scene's last buffered vertices must land in rt_offscreen1 before the passes read it.
    GlobalVertexBuffer().Flush();
    BuildOpList(passes);
    GetD3DEngine().SetNormalBlending();
    for (const Op op : ops_)
    {
        if (op != Op::Nothing)
        {
            ExecuteOp(op);
        }
    }
    // The windows drawn next bind their own pictures; none may read a target by mistake.
    GetD3DEngine().SetTexture(nullptr);
}
