#include "campaignui/GUI_WormholeDot.h"

#include <cmath>
#include <numbers>

#include "campaignui/GUI_CampaignMap.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"

GUI_WormholeDot::GUI_WormholeDot(float startX, float startY, float endX, float endY, float offset,
                                 float angleDegrees, float length, float startMargin,
                                 float endMargin)
    : startX(startX), startY(startY), endX(endX), endY(endY), offset(offset),
      angle(DegreesToRadians(angleDegrees)), sine(std::sin(DegreesToRadians(angleDegrees))),
      cosine(std::cos(DegreesToRadians(angleDegrees))), length(length), startMargin(startMargin),
      endMargin(endMargin)
{
    float lateral = angleDegrees + 90.0f;
    if (lateral >= 360.0f)
        lateral -= 360.0f;
    lateralAngle = DegreesToRadians(lateral);
    lateralX = std::sin(lateralAngle) * 0.5f;
    lateralY = std::cos(lateralAngle) * 0.5f;
}

bool GUI_WormholeDot::Draw(int alpha, float step)
{
    offset += step;
    if (offset > length)
        offset -= length;
    if (Hidden())
        return false;
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    const float z = map != nullptr ? map->zoom : 1.0f;
    sprite.width = sprite.height = z;
    const float mapX = startX + sine * offset + lateralX;
    const float mapY = startY - cosine * offset - lateralY;
    sprite.SetPosition(GUI_CampaignMap::MapToScreenX(mapX), GUI_CampaignMap::MapToScreenY(mapY));
    if (!sprite.IsOnScreen())
        return false;
    sprite.SetColor(alpha, 255, 255, 255);
    GVertexBuffer& batch = GlobalVertexBuffer();
    if (batch.FreeVertices() < 4)
        batch.Flush();
    batch.AddVertices(sprite.vertices.data(), 4);
    return true;
}
