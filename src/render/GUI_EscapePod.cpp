/*
 * Keeps a shared list of small craft that steer for a point beyond one side of the map, and draws
 * them in two passes. RenderAll moves each pod once, during the flame pass, so the body pass finds
 * it at the same place. Drawing never removes a pod; DeleteOffMap does that and has to be called
 * separately.
 */
#include "render/GUI_EscapePod.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_WreckageOptions.h"

namespace
{
// Side length in world units, turned into screen size by the map zoom.
constexpr float kSide = 4.0f;
} // namespace

std::vector<std::unique_ptr<GUI_EscapePod>>& GUI_EscapePod::AllPods()
{
    static std::vector<std::unique_ptr<GUI_EscapePod>> pods;
    return pods;
}

GUI_EscapePod::GUI_EscapePod(float startHeading, bool toLeft, int spriteCell, float startX,
                             float startY, float mapWidth, float targetYOffset)
    : x(startX), y(startY), heading(startHeading), left(toLeft), cell(spriteCell)
{
    // The target lies 100 units past the edge, but DeleteOffMap takes pods just over 10 units out,
    // so a pod can be removed before it reaches the point and starts turning back.
    targetX = left ? -100.0f : mapWidth + 100.0f;
    targetY = y + targetYOffset;
}

void GUI_EscapePod::Move(float frameStep)
{
    heading =
        TurnTowardsAngle(heading, GetAngleBetween(x, y, targetX, targetY), kTurnRate * frameStep);
    // Heading 0 points towards smaller y and 90 towards larger x, hence the sine for x and the
    // subtracted cosine for y.
    x += kSpeed * frameStep * std::sin(heading * kDegreesToRadians);
    y -= kSpeed * frameStep * std::cos(heading * kDegreesToRadians);
}

void LaunchEscapePod(float heading, bool left, int cell, float x, float y)
{
    if (!GetWreckageOptions().escapePods)
    {
        return;
    }
    // Next is in [0, 1), so the offset runs from -64 to just under 64 and pods launched from one
    // spot spread out.
    const float offset = 128.0f * GetEffectRandom().Next() - 64.0f;
    GUI_EscapePod::AllPods().push_back(std::make_unique<GUI_EscapePod>(
        heading, left, cell, x, y, GetBattleMap().mapWidth, offset));
}

void GUI_EscapePod::RenderAll()
{
    auto& pods = AllPods();
    if (pods.empty())
    {
        return;
    }
    CLoadedTexture* body = FindOrLoadTexture("escapepod.dds");
    CLoadedTexture* flame = FindOrLoadTexture("escapepodengines.dds");
    const GUI_Map& map = GetBattleMap();
    const float step = GetEffectClock().FrameStep();
    GVertexBuffer& batch = GlobalVertexBuffer();
    BaseSprite sprite;
    SetBatchTexture(&flame);
    for (auto& pod : pods)
    {
        pod->Move(step);
        BaseSprite::SetFrame(pod->cell, sprite, 4);
        sprite.width = sprite.height = kSide * map.zoom;
        sprite.angle = pod->heading;
        sprite.SetPosition(map.ToScreenX(pod->x), map.ToScreenY(pod->y));
        if (sprite.IsOnScreen())
        {
            batch.AddVertices(sprite.vertices.data(), 4);
        }
    }
    // The flames must leave the shared buffer before the body texture is set, or both would be
    // gathered into one batch.
    GlobalVertexBuffer().FlushWith(1);
    SetBatchTexture(&body);
    for (auto& pod : pods)
    {
        BaseSprite::SetFrame(pod->cell, sprite, 4);
        sprite.width = sprite.height = kSide * map.zoom;
        sprite.angle = pod->heading;
        sprite.SetPositionFast(map.ToScreenX(pod->x), map.ToScreenY(pod->y));
        if (sprite.IsOnScreen())
        {
            batch.AddVertices(sprite.vertices.data(), 4);
        }
    }
    GlobalVertexBuffer().FlushWith(0);
}

void GUI_EscapePod::DeleteOffMap(float mapWidth)
{
    // Only x is tested, so a pod above or below the map is kept, as is one at exactly -10.
    std::erase_if(AllPods(), [mapWidth](const auto& pod)
                  { return pod->x < -10.0f || pod->x > mapWidth + 10.0f; });
}
