/*
 * Builds one square from four half-size sprites that turn together about a common middle. SetSize
 * and SetAngle store their value and pass it to the parts, but the positions of the parts are
 * worked out only in SetPosition, from the stored size and angle. Call SetPosition after either
 * changes.
 */
#include "engine/GQuadSprite.h"

#include <cmath>

GQuadSprite::GQuadSprite()
{
    parts[1].SetTextureCoords(1.0f, 0.0f, 0.0f, 1.0f);
    parts[2].SetTextureCoords(0.0f, 1.0f, 1.0f, 0.0f);
    parts[3].SetTextureCoords(1.0f, 1.0f, 0.0f, 0.0f);
}

void GQuadSprite::SetTexture(const std::string& name)
{
    texture = FindOrLoadTexture(name);
}

void GQuadSprite::SetSize(float newSize)
{
    size = newSize;
    for (auto& part : parts)
    {
        part.width = newSize / 2.0f;
        part.height = newSize / 2.0f;
    }
}

void GQuadSprite::SetAngle(float newAngle)
{
    angle = newAngle;
    for (auto& part : parts)
        part.angle = newAngle;
}

void GQuadSprite::SetAlpha(int alpha)
{
    // Alpha fills the top byte over white: 128 gives 0x80FFFFFF. Only the low eight bits count, so
    // 256 becomes 0.
    const uint32_t color = uint32_t(alpha & 0xFF) * 0x1000000u + 0xFFFFFFu;
    for (auto& part : parts)
        for (auto& vertex : part.vertices)
            vertex.color = color;
}

void GQuadSprite::SetPosition(float x, float y)
{
    // Each part sits a quarter of the size from the middle on both axes: size 64 gives parts 32
    // wide at offsets of 16.
    const float q = size * 0.25f;
    const float radians = angle * 0.017453292f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float offsets[4][2] = {{-q, -q}, {q, -q}, {-q, q}, {q, q}};
    for (size_t i = 0; i < 4; ++i)
    {
        const float dx = offsets[i][0];
        const float dy = offsets[i][1];
        parts[i].SetPosition(x + dx * c - dy * s, y + dx * s + dy * c);
    }
}

void GQuadSprite::Draw()
{
    bool bound = false;
    for (auto& part : parts)
    {
        if (!part.IsOnScreen())
            continue;
        // Binds once, for the first part on screen; a square wholly off screen binds nothing.
        if (!bound && texture)
            CLoadedTexture::Bind(texture);
        bound = true;
        part.Draw();
    }
}
