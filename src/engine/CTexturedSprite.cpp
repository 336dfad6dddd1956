/*
 * Binds a sprite's own texture handle before passing its geometry on to be drawn. Without a handle
 * the draw methods leave stage 0 alone, so whatever was bound last is used.
 */
#include "engine/CTexturedSprite.h"

void CTexturedSprite::Draw()
{
    if (texture)
        CLoadedTexture::Bind(texture);
    DrawStrip(vertices);
}

void CTexturedSprite::DrawClipped(float left, float top, float right, float bottom)
{
    if (texture)
        CLoadedTexture::Bind(texture);
    BaseSprite::DrawClipped(left, top, right, bottom);
}

void CTexturedSprite::DrawInRing(float centreX, float centreY, float innerRadius, float outerRadius,
                                 float pixelsPerTexel)
{
    if (texture)
        CLoadedTexture::Bind(texture);
    BaseSprite::DrawInRing(centreX, centreY, innerRadius, outerRadius, pixelsPerTexel);
}

void CTexturedSprite::SetTexture(const std::string& name)
{
    texture = FindOrLoadTexture(name);
}

void CTexturedSprite::ChangeTexture(const std::string& name)
{
    // A matching name with a live texture skips the walk through the registry.
    if (!texture || texture->name != name || !texture->texture)
        texture = FindOrLoadTexture(name);
}
