/*
 * Holds the rocks in one array sorted by band: 2N far ones, then middleCount_ middle ones, then
 * the front ones, and the passes find their band by offset alone. Create fills the array, and
 * RenderBackground and RenderForeground draw it on either side of the ships. RenderBackground
 * starts the drawn count at zero, so it has to run first in a frame. Draw also moves, projects and
 * spins a rock, and HitTest relies on the screen position and width that the last Draw left.
 */
#include "render/GUI_AsteroidField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/CLoadedTexture.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"

GUI_AsteroidField& GetAsteroidField()
{
    static GUI_AsteroidField field;
    return field;
}

void GUI_AsteroidField::Asteroid::Init(bool inBackground, float atDepth, float x, float y)
{
    GUI_EffectRandom& random = GetEffectRandom();
    depth = atDepth;
    background = inBackground;
    smallestZoom = 0.0f;
    if (background)
    {
        size = random.Range(1.0f, 4.0f);
        // Smaller specks need more zoom to appear: size 4 starts at zoom 1, size 1 at zoom 4.
        smallestZoom = 5.0f - size;
    }
    else if (random.Chance(0.07f))
    {
        size = random.Range(32.0f, 100.0f);
    }
    else
    {
        size = random.Range(4.0f, 32.0f);
    }
    if (size >= 64.0f)
    {
        BaseSprite::SetFrame(static_cast<int>(random.Range(0.0f, 12.0f)), sprite, 16);
    }
    else
    {
        BaseSprite::SetFrame(48 + static_cast<int>(random.Range(0.0f, 16.0f)), sprite, 64);
    }
    angle = 360.0f * random.Next();
    // Big rocks turn slowly: size 4 allows up to 0.96 degrees per unit of step either way, size
    // 100 none.
    const float s = 1.0f - size / 100.0f;
    spin = random.Range(-s, s);
    sprite.angle = angle;
    worldX = x;
    worldY = y;
    // Half the diagonal of a turned square is about 0.71 x size, so this radius keeps a rock from
    // being dropped while a corner still shows.
    cullRadius = 1.5f * size;
    hasDrift = depth > 0.8f && depth < 1.2f;
    drift = GUI_DriftMotion{0.0f, 0.0f, 65536.0f, 100.0f / size};
    driftActive = false;
}

bool GUI_AsteroidField::Asteroid::Draw()
{
    const GUI_Map& map = GetBattleMap();
    const float step = GetEffectClock().FrameStep();
    float alpha = 1.0f;
    if (background)
    {
        if (smallestZoom > map.zoom)
        {
            return false;
        }
        // A rock of size 3 starts at zoom 2, so at zoom 2.25 it is drawn with a quarter of full
        // alpha.
        alpha = std::clamp(map.zoom - smallestZoom, 0.0f, 1.0f);
    }
    else if (driftActive)
    {
        // The result decides whether the rock still drifts next frame; this frame's step is
        // applied either way. It comes before Project so the picture and later hit tests use the
        // moved position.
        driftActive = drift.Damp(step);
        worldX += step * drift.velocityX;
        worldY += step * drift.velocityY;
    }
    Project();
    const float m = cullRadius * map.zoom;
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    if (screenX < -m || screenX > w + m || screenY < -m || screenY > h + m)
    {
        return false;
    }
    sprite.width = sprite.height = size * map.zoom;
    sprite.angle = angle;
    if (size > 16.0f)
    {
        sprite.SetPosition(screenX, screenY);
    }
    else
    {
        sprite.SetPositionFast(screenX, screenY);
    }
    if (!sprite.IsOnScreen())
    {
        return false;
    }
    // Only rocks that get drawn turn; the others keep their angle until they are back on screen.
    angle += spin * step;
    if (angle >= 360.0f)
    {
        angle -= 360.0f;
    }
    else if (angle < 0.0f)
    {
        angle += 360.0f;
    }
    const auto a = static_cast<std::uint32_t>(alpha * 255.0f);
    // Far rocks are darker and bluer: they sit in the haze of the backdrop.
    const std::uint32_t tint = background ? 0x8890A8u : (depth < 1.0f ? 0xC8CCD8u : 0xFFFFFFu);
    for (GVertex& v : sprite.vertices)
    {
        v.color = (a << 24) | tint;
    }
    GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
    return true;
}

// Zero counts make the drawing, blast and hit calls return at once. The drawn count stays until
// the next RenderBackground.
void GUI_AsteroidField::Clear()
{
    asteroids_.clear();
    count_ = middleCount_ = foregroundCount_ = 0;
}

void GUI_AsteroidField::RandomBeltPoint(float& x, float& y)
{
    GUI_EffectRandom& random = GetEffectRandom();
    // The heading counts clockwise from straight up while y grows downward, hence the minus: at
    // 180 degrees the cosine is -1 and y grows by t.
    const float t = random.Range(0.0f, length_);
    x = startX_ + t * sine_;
    y = startY_ - t * cosine_;
    // The runtime generator's 15 bits: a scatter of 400 units across the belt.
    x += static_cast<float>(random.NextInt()) / 32768.0f * 400.0f - 200.0f;
    y += static_cast<float>(random.NextInt()) / 32768.0f * 400.0f - 200.0f;
}

void GUI_AsteroidField::Create(int count, float topFraction, float bottomFraction, float mapWidth,
                               float mapHeight)
{
    Clear();
    count_ = count;
    if (count <= 0)
    {
        count_ = 0;
        return;
    }
    startX_ = topFraction * mapWidth;
    startY_ = 0.0f;
    endX_ = bottomFraction * mapWidth;
    endY_ = mapHeight;
    length_ = std::hypot(endX_ - startX_, endY_ - startY_);
    const float heading = GetAngleBetween(startX_, startY_, endX_, endY_);
    cosine_ = std::cos(heading * kDegreesToRadians);
    sine_ = std::sin(heading * kDegreesToRadians);
    // A count of 10 gives 6 middle and 4 front rocks besides the 20 far ones, 30 in all. Below 3
    // the middle band is empty and its loop, with the division by middle, never runs.
    const int middle = 2 * (count / 3);
    middleCount_ = middle;
    foregroundCount_ = count - middle;
    asteroids_.resize(static_cast<std::size_t>(3 * count));
    std::size_t k = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Depth grows with the index through all three bands, so drawing in array order goes from far
    // to near. With a count of 10 the far rocks step by 0.0125, from 0.25 to 0.4875.
    float depth = 0.25f;
    for (int i = 0; i < 2 * count; ++i, ++k)
    {
        RandomBeltPoint(x, y);
        asteroids_[k].Init(true, depth, x, y);
        depth += 0.25f / static_cast<float>(2 * count);
    }
    depth = 0.5f;
    for (int i = 0; i < middle; ++i, ++k)
    {
        RandomBeltPoint(x, y);
        asteroids_[k].Init(false, depth, x, y);
        depth += 0.5f / static_cast<float>(middle);
    }
    depth = 1.0f;
    // For a count of 10 the step is 0.8 / 7, about 0.114, which puts the four front rocks at
    // depths 1.0 to about 1.34.
    const float frontStep = 0.8f / static_cast<float>(count - count / 3);
    for (int i = 0; i < foregroundCount_; ++i, ++k)
    {
        RandomBeltPoint(x, y);
        asteroids_[k].Init(false, depth, x, y);
        depth += frontStep;
    }
}

void GUI_AsteroidField::RenderBackground(GShaderEffect* depthEffect)
{
    drawn_ = 0;
    if (count_ < 1)
    {
        return;
    }
    CLoadedTexture* texture = FindOrLoadTexture("asteroids.dds");
    SetBatchTexture(&texture);
    const std::size_t far = static_cast<std::size_t>(2 * count_);
    // The lowest zoom at which a far rock can show is 1, where its alpha is still 0, so the whole
    // band is skipped up to there.
    if (GetBattleMap().zoom > 1.0f)
    {
        for (std::size_t i = 0; i < far; ++i)
        {
            drawn_ += asteroids_[i].Draw() ? 1 : 0;
        }
        // Flushed by itself so that the depth effect below covers only the middle band.
        GlobalVertexBuffer().FlushWith(0);
    }
    SetBatchTexture(&texture);
    for (std::size_t i = far; i < far + static_cast<std::size_t>(middleCount_); ++i)
    {
        drawn_ += asteroids_[i].Draw() ? 1 : 0;
    }
    // The effect encloses the flush, where the collected quads are submitted. Without a usable
    // effect the same quads are drawn plainly.
    if (depthEffect != nullptr && depthEffect->effect && GShaderEffect::Begin(*depthEffect))
    {
        GlobalVertexBuffer().FlushWith(0);
        GShaderEffect::End(*depthEffect);
    }
    else
    {
        GlobalVertexBuffer().FlushWith(0);
    }
}

void GUI_AsteroidField::RenderForeground()
{
    if (count_ < 1)
    {
        return;
    }
    CLoadedTexture* texture = FindOrLoadTexture("asteroids.dds");
    SetBatchTexture(&texture);
    for (std::size_t i = static_cast<std::size_t>(2 * count_ + middleCount_); i < asteroids_.size();
         ++i)
    {
        drawn_ += asteroids_[i].Draw() ? 1 : 0;
    }
    GlobalVertexBuffer().FlushWith(0);
}

void GUI_AsteroidField::ApplyBlast(float power, float x, float y)
{
    if (count_ < 1 || GetEffectClock().spareTime < 0.05f)
    {
        return;
    }
    // Far rocks are passed over, and hasDrift leaves depths between 0.8 and 1.2: for a count of
    // 10, the last two middle rocks and the first two front ones.
    for (std::size_t i = static_cast<std::size_t>(2 * count_); i < asteroids_.size(); ++i)
    {
        Asteroid& rock = asteroids_[i];
        if (rock.hasDrift && rock.drift.ApplyBlast(power, x, y, rock.worldX, rock.worldY))
        {
            rock.driftActive = true;
        }
    }
}

bool GUI_AsteroidField::Asteroid::HitTest(float x, float y) const
{
    const GUI_Map& map = GetBattleMap();
    const float m = cullRadius * map.zoom;
    const auto w = static_cast<float>(ScreenSize().width);
    const auto h = static_cast<float>(ScreenSize().height);
    if (screenX < -m || screenX > w + m || screenY < -m || screenY > h + m)
    {
        return false;
    }
    // A quarter of the drawn width, itself size x zoom, scaled by the zoom once more: near
    // rocks are hit only close to their middle when zoomed out.
    const float r = 0.25f * sprite.width * map.zoom;
    if (DistanceSquared(x, y, screenX, screenY) >= r * r)
    {
        return false;
    }
    // The dust is placed by converting the screen position back, not at worldX and worldY:
    // parallax shows a rock of another depth away from its world point.
    SpawnParticleEffect("debris_destroyed", map.ToWorldX(screenX), map.ToWorldY(screenY), 0.0f,
                        0.0f);
    return true;
}

bool GUI_AsteroidField::HitTest(float x, float y)
{
    if (count_ < 1)
    {
        return false;
    }
    for (std::size_t i = static_cast<std::size_t>(2 * count_ + middleCount_); i < asteroids_.size();
         ++i)
    {
        const Asteroid& rock = asteroids_[i];
        if (rock.size > 8.0f && rock.HitTest(x, y))
        {
            // The search ends at the first rock hit, so one round raises one puff.
            return true;
        }
    }
    return false;
}
