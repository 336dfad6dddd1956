/*
 * Launches the large wreck pieces of a destroyed ship and moves, ages and draws them. LaunchHulks
 * cuts pieces from the hull's texture and puts them in the class-wide list; RenderAll then
 * advances and draws each one, and ApplyBlastToHulks gives them a push that Render damps out
 * again. Movement and ageing happen inside Render, so RenderAll should run once per frame. Quads
 * are queued in the global vertex buffer, which makes the places where it is flushed part of the
 * drawing order.
 */
#include "render/GUI_Hulk.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipClass.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/CLoadedTexture.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_WreckageOptions.h"

namespace
{
constexpr float kTextureSize = 512.0f;

// Splits a row at commas and trims each field. A blank field between commas is kept as an empty
// string, so the fields after it keep their positions.
std::vector<std::string> SplitRow(const std::string& row)
{
    std::vector<std::string> fields;
    std::stringstream stream(row);
    std::string field;
    while (std::getline(stream, field, ','))
    {
        const auto first = field.find_first_not_of(" \t");
        const auto last = field.find_last_not_of(" \t\r");
        fields.push_back(first == std::string::npos ? std::string()
                                                    : field.substr(first, last - first + 1));
    }
    return fields;
}
} // namespace

std::vector<std::unique_ptr<GUI_Hulk>>& GUI_Hulk::AllHulks()
{
    static std::vector<std::unique_ptr<GUI_Hulk>> hulks;
    return hulks;
}

// Constructor and destructor are defined here because the header only forward declares
// GUI_ParticleEmmiter, and the emitters' unique_ptr needs the full type to delete it.
GUI_Hulk::GUI_Hulk() = default;
GUI_Hulk::~GUI_Hulk() = default;

// Scales and rotates an offset, then adds the hulk's position. At angle 90 and scale 1 the offset
// (10, 0) lands at (x, y + 10), clockwise on a screen whose y grows downwards.
void GUI_Hulk::PointOf(float ox, float oy, float& wx, float& wy) const
{
    const float c = std::cos(angle * kDegreesToRadians) * scale;
    const float s = std::sin(angle * kDegreesToRadians) * scale;
    wx = ox * c - oy * s + x;
    wy = ox * s + oy * c + y;
}

void GUI_Hulk::Render(GShaderEffect* contrastEffect)
{
    const float dt = GetEffectClock().frameTime;
    const float step = GetEffectClock().FrameStep();
    const GUI_Map& map = GetBattleMap();
    age += dt;
    const bool started = age > GUI_Hulk::kAppearMs;
    if (driftSpeed > 0.0f)
    {
        // Loses 1 % of the speed per frame step; the lower limit of 0 stops a very long step from
        // reversing the drift.
        driftSpeed = std::max(driftSpeed * (1.0f - 0.01f * step), 0.0f);
        x += step * driftSpeed * std::sin(driftHeading * kDegreesToRadians);
        y -= step * driftSpeed * std::cos(driftHeading * kDegreesToRadians);
    }
    if (pushActive)
    {
        // Damp's answer ends the push, so a hulk at rest skips this block until the next blast.
        pushActive = drift.Damp(step);
        x += step * drift.velocityX;
        y += step * drift.velocityY;
    }
    // Age 25000 gives 0.75 and age 50000 or more gives 0.5. The emitters use the same scale below.
    scale = 1.0f - 0.5f * std::clamp(age * 0.00002f, 0.0f, 1.0f);
    sprite.width = width * scale * map.zoom;
    sprite.height = height * scale * map.zoom;
    if (started)
    {
        // Adding 360 before fmod keeps a backward spin in range: 10 - 20 becomes 350.
        angle = std::fmod(angle + spin * dt + 360.0f, 360.0f);
    }
    sprite.angle = angle;
    sprite.SetPosition(map.ToScreenX(x), map.ToScreenY(y));
    // Off screen, just the quad is skipped; the movement above and the emitters below still run,
    // since smoke may reach into view.
    if (sprite.IsOnScreen())
    {
        const int alpha =
            static_cast<int>(255.0f * std::clamp(age / GUI_Hulk::kAppearMs, 0.0f, 1.0f));
        sprite.SetColor(alpha, 255, 255, 255);
        CLoadedTexture* texture = FindOrLoadTexture(textureName);
        SetBatchTexture(&texture);
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
        // Contrast falls from 1.0 to 0.75, for example 0.875 at 5 s. It differs per hulk, so the
        // quad is flushed inside its own Begin and End. Without the effect, or when Begin fails,
        // the quad stays queued for a later flush.
        if (contrastEffect != nullptr && contrastEffect->effect)
        {
            GShaderEffect::SetVariable(*contrastEffect, "contrast",
                                       0.75f +
                                           0.25f * (1.0f - std::clamp(age / 10000.0f, 0.0f, 1.0f)));
            if (GShaderEffect::Begin(*contrastEffect))
            {
                GlobalVertexBuffer().FlushWith(0);
                GShaderEffect::End(*contrastEffect);
            }
        }
    }
    for (Emitter& e : emitters)
    {
        // A hidden emitter is neither moved nor rendered here, so it picks up the hulk's position
        // again when zoomed in.
        if (map.zoom < e.smallestZoom)
        {
            continue;
        }
        // Draws the queued hulk first, so that its smoke lies on top.
        GlobalVertexBuffer().FlushWith(0);
        PointOf(e.offsetX, e.offsetY, e.emitter->x, e.emitter->y);
        e.emitter->scale = scale;
        // Fades in over one unit of zoom: with a limit of 1.4, zoom 1.65 gives 0.25.
        e.emitter->alphaMultiplier = std::clamp(map.zoom - e.smallestZoom, 0.0f, 1.0f);
        e.emitter->Render();
    }
}

void GUI_Hulk::RenderAll(GShaderEffect* contrastEffect)
{
    auto& all = AllHulks();
    if (all.empty())
    {
        return;
    }
    for (const bool front : {true, false})
    {
        for (auto& hulk : all)
        {
            if (hulk->front == front)
            {
                hulk->Render(contrastEffect);
            }
        }
    }
    // Draws whatever is still queued before the batch texture is cleared.
    GlobalVertexBuffer().FlushWith(0);
    SetBatchTexture(nullptr);
}

void ApplyBlastToHulks(float power, float x, float y)
{
    for (auto& hulk : GUI_Hulk::AllHulks())
    {
        if (hulk->drift.ApplyBlast(power, x, y, hulk->x, hulk->y))
        {
            hulk->pushActive = true;
        }
    }
}

int LaunchHulks(const SIM_Ship& ship)
{
    const SIM_ShipHull* hull = ship.design != nullptr ? ship.design->hull : nullptr;
    if (!GetWreckageOptions().hulks || hull == nullptr || hull->hulktexture.empty())
    {
        return 0;
    }
    GUI_EffectRandom& random = GetEffectRandom();
    const SIM_ShipClass shipClass = ship.GetHullClass();
    // Upper limit of the spin in degrees per millisecond; launch picks between half of it and all
    // of it, in either direction. A cruiser piece turns 6.25 to 12.5 degrees per second, a fighter
    // 25 to 50.
    const float k = shipClass == SIM_ShipClass::CRUISER   ? 0.0125f
                    : shipClass == SIM_ShipClass::FRIGATE ? 0.025f
                                                          : 0.05f;
    const bool front = ship.fleet != nullptr && ship.fleet == ship.GetBattle().GetPlayerFleet();
    const float c = std::cos(ship.heading * kDegreesToRadians);
    const float s = std::sin(ship.heading * kDegreesToRadians);
    int made = 0;
    // Shared last step for both kinds of hulk: turns the offset from ship axes into the world,
    // sets the common fields and moves the hulk into the list. Width and emitters must be set
    // before the call, because they are read here.
    auto launch = [&](std::unique_ptr<GUI_Hulk> hulk, float ox, float oy)
    {
        hulk->angle = ship.heading;
        hulk->x = ship.x + ox * c - oy * s;
        hulk->y = ship.y + oy * c + ox * s;
        hulk->spin = random.Next() < 0.5f ? random.Range(k / 2.0f, k) : random.Range(-k, -k / 2.0f);
        hulk->front = front;
        hulk->drift.blastReach = 65536.0f;
        // Wide pieces react less: width 64 gives 1, width 32 gives 2. The lower limit of 1 avoids
        // a division by zero.
        hulk->drift.blastResponse = 64.0f / std::max(hulk->width, 1.0f);
        hulk->textureName = hull->hulktexture;
        // Emitters are created at the ship's centre; this moves them to their points before the
        // first render.
        for (GUI_Hulk::Emitter& e : hulk->emitters)
        {
            hulk->PointOf(e.offsetX, e.offsetY, e.emitter->x, e.emitter->y);
        }
        GUI_Hulk::AllHulks().push_back(std::move(hulk));
        ++made;
    };
    if (shipClass == SIM_ShipClass::FIGHTER)
    {
        auto hulk = std::make_unique<GUI_Hulk>();
        // An empty or reversed range uses its start cell.
        const int span = hull->hulkUVend - hull->hulkUVstart + 1;
        // Start 4 and end 7 give a span of 4 and a cell from 4 to 7.
        const int cell = hull->hulkUVstart + (span > 0 ? random.NextInt() % span : 0);
        BaseSprite::SetFrame(std::clamp(cell, 0, 15), hulk->sprite, 16);
        hulk->width = ship.width;
        hulk->height = ship.height;
        // Fighter hulks alone get a drift speed; pieces cut from rows keep 0 and move when a blast
        // pushes them.
        hulk->driftSpeed = ship.speed;
        hulk->driftHeading = ship.heading;
        launch(std::move(hulk), 0.0f, 0.0f);
        return made;
    }
    for (const std::string& row : hull->hulks)
    {
        const std::vector<std::string> fields = SplitRow(row);
        if (fields.size() < 4)
        {
            continue;
        }
        // strtof answers 0 for text that is no number, so a bad coordinate counts as 0 and does
        // not reject the row.
        const float x0 = std::strtof(fields[0].c_str(), nullptr);
        const float y0 = std::strtof(fields[1].c_str(), nullptr);
        const float x1 = std::strtof(fields[2].c_str(), nullptr);
        const float y1 = std::strtof(fields[3].c_str(), nullptr);
        // A rectangle without width or height has nothing to show.
        if (x1 - x0 == 0.0f || y1 - y0 == 0.0f)
        {
            // This also protects the emitter offsets below, which divide by both differences.
            continue;
        }
        auto hulk = std::make_unique<GUI_Hulk>();
        hulk->sprite.SetTextureCoords(x0 / kTextureSize, y0 / kTextureSize, x1 / kTextureSize,
                                      y1 / kTextureSize);
        // The full 512 pixels span the whole ship: for a ship 200 wide, pixels 128 to 256 make a
        // piece 50 wide.
        hulk->width = ship.width * (x1 - x0) / kTextureSize;
        hulk->height = ship.height * (y1 - y0) / kTextureSize;
        // Dividing the sum by 1024 averages the two edges and scales by 512 in one go. In the same
        // example 384 / 1024 - 0.5 = -0.125, so the piece's centre lies 25 units left of the
        // ship's.
        const float ox = ((x0 + x1) / 1024.0f - 0.5f) * ship.width;
        const float oy = ((y0 + y1) / 1024.0f - 0.5f) * ship.height;
        for (std::size_t i = 4; i < fields.size(); ++i)
        {
            const std::string& token = fields[i];
            // "(emit-x-y-config)": too short a token holds nothing.
            if (token.size() < 2)
            {
                continue;
            }
            std::vector<std::string> parts;
            // Drops the first and last character, whatever they are, as the brackets.
            std::stringstream inner(token.substr(1, token.size() - 2));
            std::string part;
            // Since '-' separates the parts, a coordinate cannot be negative, and a config name is
            // used only up to its first '-'.
            while (std::getline(inner, part, '-'))
            {
                parts.push_back(part);
            }
            if (parts.size() < 4 || parts[0] != "emit")
            {
                continue;
            }
            const float ex = std::strtof(parts[1].c_str(), nullptr);
            const float ey = std::strtof(parts[2].c_str(), nullptr);
            GUI_Hulk::Emitter e;
            // Texture pixel to offset from the piece's centre: pixel 160 on 128 to 256 is a
            // quarter across, so -0.25 * 50 = -12.5.
            e.offsetX = ((ex - x0) / (x1 - x0) - 0.5f) * hulk->width;
            e.offsetY = ((ey - y0) / (y1 - y0) - 0.5f) * hulk->height;
            // A random limit from 0.8 to 2.0 lets the smoke points appear one after another while
            // zooming in.
            e.smallestZoom = 0.8f + 1.2f * random.Next();
            e.emitter = CreateParticleEmmiter(parts[3], ship.x, ship.y, 0.0f, 0.0f);
            hulk->emitters.push_back(std::move(e));
        }
        launch(std::move(hulk), ox, oy);
    }
    return made;
}
