/*
 * Draws an arrow from a ship to the first target in its target manager, as a stretched line piece
 * and a square head. Begin and End bracket the drawing because both pieces go into the global
 * vertex batch, whose texture and blend mode they switch. Render turns a target record into screen
 * points and radii, and DrawArrow does the geometry purely in pixels.
 */
#include "render/GUI_TargetUI.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetManager.h"
#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_Map.h"

namespace
{
constexpr float kHead = 14.0f;
void Colour(BaseSprite& sprite, std::uint32_t colour)
{
    for (GVertex& v : sprite.vertices)
    {
        v.color = colour;
    }
}
} // namespace

// Returned by reference so that Begin can both have the loader fill the handle and pass its
// address to the batch.
CLoadedTexture*& GUI_TargetUI::Texture()
{
    static CLoadedTexture* texture = nullptr;
    return texture;
}

void GUI_TargetUI::Begin()
{
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Vertices already batched must go out before the blend mode and texture change, or they would
    // be drawn with the arrow's settings.
    batch.Flush();
    batch.blendMode = 0;
    if (Texture() == nullptr)
    {
        LoadTexture("gui_target.dds", Texture());
    }
    SetBatchTexture(&Texture());
}

void GUI_TargetUI::End()
{
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    batch.blendMode = 2;
}

void GUI_TargetUI::Render(const SIM_TargetManager& manager, float ownerX, float ownerY,
                          float ownRadius)
{
    if (manager.Empty())
    {
        return;
    }
    // Only the front record is shown; further targets get no arrow.
    const SIM_TargetRecord& record = manager.Targets().front();
    float tx = record.x;
    float ty = record.y;
    float targetRadius = 0.0f;
    std::uint32_t colour = kPointColour;
    if (record.kind == SIM_TargetRecord::Kind::SHIP)
    {
        if (record.ship == nullptr)
        {
            return;
        }
        tx = record.ship->x;
        ty = record.ship->y;
        // The hull counts as a circle of half its longer side, so the arrow may stop short of a
        // narrow hull. A map point keeps radius 0 and is touched by the tip.
        targetRadius = std::max(record.ship->width, record.ship->height) / 2.0f;
        colour = kShipColour;
    }
    const GUI_Map& map = GetBattleMap();
    DrawArrow(map.ToScreenX(ownerX), map.ToScreenY(ownerY), ownRadius * map.zoom, map.ToScreenX(tx),
              map.ToScreenY(ty), targetRadius * map.zoom, colour);
}

bool GUI_TargetUI::DrawArrow(float ox, float oy, float ownRadius, float tx, float ty,
                             float targetRadius, std::uint32_t colour)
{
    const float m = std::sqrt((tx - ox) * (tx - ox) + (ty - oy) * (ty - oy));
    const float w = ownRadius + kHead + targetRadius;
    // Besides hiding cramped arrows, this keeps the gap, and so the line's height, above zero.
    if (m <= w)
    {
        return false;
    }
    const float a = GetAngleBetween(ox, oy, tx, ty);
    const float s = std::sin(a * kDegreesToRadians);
    // Negated because screen y grows downwards: angle 0 gives the direction (0, -1), up the
    // screen, and 90 gives (1, 0).
    const float c = -std::cos(a * kDegreesToRadians);
    const float gap = m - w;
    GVertexBuffer& batch = GlobalVertexBuffer();
    BaseSprite line;
    line.width = kHead;
    line.height = gap;
    line.angle = a;
    line.SetTextureCoords(0.5f, 0.0f, 1.0f, 1.0f);
    // Sprites are placed by their centres. At distance 100 with radii 20 and 16, the gap is 50:
    // the line is centred at 45 and covers 20 to 70, and the head is centred at 77 and covers 70
    // to 84, the target's edge.
    const float lineCentre = ownRadius + gap / 2.0f;
    line.SetPosition(ox + s * lineCentre, oy + c * lineCentre);
    Colour(line, colour);
    if (line.IsOnScreen())
    {
        batch.AddVertices(line.vertices.data(), 4);
    }
    BaseSprite head;
    head.width = head.height = kHead;
    head.angle = a;
    head.SetTextureCoords(0.0f, 0.0f, 0.5f, 1.0f);
    const float headCentre = ownRadius + kHead / 2.0f + gap;
    head.SetPosition(ox + s * headCentre, oy + c * headCentre);
    Colour(head, colour);
    if (head.IsOnScreen())
    {
        batch.AddVertices(head.vertices.data(), 4);
    }
    return true;
}
