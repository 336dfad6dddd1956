#include "campaignui/GUI_WormholeFluff.h"

#include <cmath>
#include <numbers>

#include "campaignui/GUI_CampaignMap.h"
#include "engine/GRandomRings.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"

void GUI_WormholeFluff::Init(bool reversed, float startProgress, float x1, float y1, float x2,
                             float y2, float thetaDegrees, float laneLength, GRandomRings& random)
{
    reverse = reversed;
    progress = startProgress;
    startX = x1;
    startY = y1;
    endX = x2;
    endY = y2;
    length = laneLength;
    float degrees = thetaDegrees;
    if (reversed)
    {
        degrees += 180.0f;
        if (degrees >= 360.0f)
            degrees -= 360.0f;
    }
    sprite.angle = degrees;
    angle = DegreesToRadians(degrees);
    perpendicular = DegreesToRadians(degrees + 90.0f);
    BaseSprite::SetFrame(static_cast<int>(random.RangeB(0.0f, 16.0f)), sprite, 16);
    speedFactor = 0.7f + 0.8f * random.NextB();
    lateralOffset = 1.24f * random.NextB() - 0.62f;
}

void GUI_WormholeFluff::Draw(float zoom, float dt)
{
    sprite.width = zoom / 2.0f;
    sprite.height = zoom;
    progress += speedFactor * dt * 0.007f;
    if (progress > length)
        progress = 0.0f;
    const float baseX = reverse ? endX : startX;
    const float baseY = reverse ? endY : startY;
    const float mapX = baseX + progress * std::sin(angle) + lateralOffset * std::sin(perpendicular);
    const float mapY = baseY - progress * std::cos(angle) - lateralOffset * std::cos(perpendicular);
    sprite.SetPosition(GUI_CampaignMap::MapToScreenX(mapX), GUI_CampaignMap::MapToScreenY(mapY));
    sprite.SetColor(255, 255, 255, 255);
    GVertexBuffer& batch = GlobalVertexBuffer();
    if (batch.FreeVertices() < 4)
        batch.Flush();
    batch.AddVertices(sprite.vertices.data(), 4);
}
