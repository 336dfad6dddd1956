/*
 * Shows a blast's glare and passes its force to the scenery once. CreateBlastGlare builds a glare
 * into the shared list, and the constructor at once starts the camera shake and pushes asteroids,
 * debris and hulks. After that a glare is only a timer and a picture: RenderAll advances each one,
 * gathers the quads in the global vertex buffer, flushes them together and then erases the
 * finished.
 */
#include "render/GUI_BlastGlare.h"

#include <algorithm>
#include <cmath>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/ScreenSize.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_Map.h"

std::vector<std::unique_ptr<GUI_BlastGlare>>& GUI_BlastGlare::AllGlares()
{
    static std::vector<std::unique_ptr<GUI_BlastGlare>> glares;
    return glares;
}

// Size 64 at zoom 4, 600 pixels from the centre, gives 1 * 1 - 0.5 = 0.5, which a 2048-wide screen
// halves to 0.25. The width factor comes after the clamp, so a screen narrower than 1024 can
// exceed 1.
float GUI_BlastGlare::ShakeFor(float size, float screenX, float screenY)
{
    const ScreenSizeInfo screen = ScreenSize();
    const float cx = static_cast<float>(screen.width / 2);
    const float cy = static_cast<float>(screen.height / 2);
    const float d = std::hypot(screenX - cx, screenY - cy);
    const float k = std::clamp(size / 64.0f, 0.0f, 1.0f);
    const float f = d > 400.0f ? std::clamp((d - 400.0f) / 400.0f, 0.0f, 1.0f) : 0.0f;
    const float z = std::clamp(GetBattleMap().zoom * 0.25f, 0.0f, 1.0f);
    return std::clamp(z * k - f, 0.0f, 1.0f) * (1024.0f / static_cast<float>(screen.width));
}

// The push sets in with a jump: size 32 gives 0, anything just above it about 0.125, and 256 or
// more gives 1.
float GUI_BlastGlare::PushFor(float size)
{
    return size > 32.0f ? std::clamp(size / 256.0f, 0.0f, 1.0f) : 0.0f;
}

GUI_BlastGlare::GUI_BlastGlare(float size, float x, float y) : x_(x), y_(y), fullSize_(3.0f * size)
{
    const GUI_Map& map = GetBattleMap();
    if (!map.IsOffScreen(x, y, 128.0f))
    {
        const float shake = ShakeFor(size, map.ToScreenX(x), map.ToScreenY(y));
        // A weak shake is dropped here, because Start would replace a stronger one still running.
        if (shake > 0.1f)
        {
            GetCameraShake().Start(shake);
        }
    }
    // Outside the on-screen test, so a blast out of view still moves the scenery.
    const float push = PushFor(size);
    if (push > 0.0f)
    {
        GetAsteroidField().ApplyBlast(push, x, y);
        for (GUI_DebrisPool& pool : GetDebrisPools())
        {
            pool.ApplyBlast(push, x, y);
        }
        ApplyBlastToHulks(push, x, y);
    }
}

GUI_BlastGlare& CreateBlastGlare(float size, float x, float y)
{
    auto& all = GUI_BlastGlare::AllGlares();
    all.push_back(std::make_unique<GUI_BlastGlare>(size, x, y));
    return *all.back();
}

bool GUI_BlastGlare::Render(float frameTime)
{
    if (!alive_)
    {
        return false;
    }
    elapsed_ += frameTime;
    flickerTimer_ += frameTime;
    // Switches at most once a frame; time beyond 6 ms stays on the timer for the next.
    if (flickerTimer_ > 6.0f)
    {
        flickerTimer_ -= 6.0f;
        intensity_ = flickerPhase_ ? 0.9f : 1.0f;
        flickerPhase_ = !flickerPhase_;
    }
    const float t = elapsed_ / duration_;
    if (t >= 1.0f)
    {
        alive_ = false;
        return false;
    }
    const GUI_Map& map = GetBattleMap();
    const float grow = std::clamp(elapsed_ / (duration_ * 0.25f), 0.0f, 1.0f);
    BaseSprite sprite;
    sprite.width = sprite.height = fullSize_ * grow * map.zoom;
    // At 340 ms t is 0.85 and the fade 0.5, so alpha is 127, or 114 in the dimmer flicker phase.
    const float fade = t > 0.7f ? std::clamp((t - 0.7f) / 0.3f, 0.0f, 1.0f) : 0.0f;
    const int alpha = static_cast<int>(std::trunc(255.0f - fade * 255.0f) * intensity_);
    sprite.SetColor(std::clamp(alpha, 0, 255), 255, 255, 255);
    sprite.SetPosition(map.ToScreenX(x_), map.ToScreenY(y_));
    if (sprite.IsOnScreen())
    {
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
    }
    return true;
}

void GUI_BlastGlare::RenderAll(float frameTime)
{
    auto& all = AllGlares();
    if (all.empty())
    {
        return;
    }
    CLoadedTexture* texture = FindOrLoadTexture("blastglare.dds");
    GVertexBuffer& batch = GlobalVertexBuffer();
    SetBatchTexture(&texture);
    for (auto& glare : all)
    {
        glare->Render(frameTime);
    }
    // Light adds up.
    batch.FlushWith(1);
    // Erasing inside the loop would invalidate its iterators. References from CreateBlastGlare to
    // these glares end here.
    std::erase_if(all, [](const auto& glare) { return !glare->IsAlive(); });
}
