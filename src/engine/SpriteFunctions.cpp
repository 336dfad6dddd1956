/*
 * Fits a background picture to the screen and draws lists of sprites. CoverScreen takes the sizes
 * from the sprite's texture, lets CoverScreenCoords choose the visible part and applies it to the
 * sprite. The two draw functions use up their list: null entries are skipped and the list is empty
 * afterwards, so callers fill it again for the next draw.
 */
#include "engine/SpriteFunctions.h"

#include "engine/CTexturedSprite.h"
#include "engine/GVertexBuffer.h"

#include <algorithm>

CoverCoords CoverScreenCoords(int pictureWidth, int pictureHeight, int screenWidth,
                              int screenHeight, int textureWidth, int textureHeight)
{
    CoverCoords coords;
    if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return coords;
    // Coordinates are fractions of the whole texture, so a picture padded into a larger texture
    // divides by the texture's size, not its own.
    const float textureW = static_cast<float>(textureWidth > 0 ? textureWidth : pictureWidth);
    const float textureH = static_cast<float>(textureHeight > 0 ? textureHeight : pictureHeight);
    const float w = static_cast<float>(pictureWidth);
    const float h = static_cast<float>(pictureHeight);
    // Picture pixels per screen pixel: 1 while the picture covers the screen, less where it
    // must be stretched to.
    const float scale =
        std::min({1.0f, w / static_cast<float>(screenWidth), h / static_cast<float>(screenHeight)});
    // A 1600 x 1200 picture on a 1024 x 768 screen has scale 1 and shows its middle 1024 pixels:
    // left is 288 / 1600 = 0.18, right 0.82. An 800 x 600 picture has scale 0.78125 and is shown
    // whole.
    const float shownW = static_cast<float>(screenWidth) * scale;
    const float shownH = static_cast<float>(screenHeight) * scale;
    coords.left = (w - shownW) / 2.0f / textureW;
    coords.right = (w + shownW) / 2.0f / textureW;
    coords.top = (h - shownH) / 2.0f / textureH;
    coords.bottom = (h + shownH) / 2.0f / textureH;
    return coords;
}

void CoverScreen(CTexturedSprite& sprite, int screenWidth, int screenHeight)
{
    sprite.width = static_cast<float>(screenWidth);
    sprite.height = static_cast<float>(screenHeight);
    const platform::GfxTexture* texture =
        sprite.texture != nullptr ? sprite.texture->texture : nullptr;
    const CoverCoords c =
        texture != nullptr
            ? CoverScreenCoords(
                  texture->ImageWidth() > 0 ? texture->ImageWidth() : texture->Width(),
                  texture->ImageHeight() > 0 ? texture->ImageHeight() : texture->Height(),
                  screenWidth, screenHeight, texture->Width(), texture->Height())
            : CoverCoords{};
    sprite.SetTextureCoords(c.left, c.top, c.right, c.bottom);
    sprite.SetPosition(static_cast<float>(screenWidth) / 2.0f,
                       static_cast<float>(screenHeight) / 2.0f);
}

void DrawSpriteList(std::vector<BaseSprite*>& sprites)
{
    for (BaseSprite* sprite : sprites)
        if (sprite)
            sprite->Draw();
    sprites.clear();
}

void DrawSpriteBatch(std::vector<CTexturedSprite*>& sprites)
{
    GVertexBuffer& batch = GlobalVertexBuffer();
    for (CTexturedSprite* sprite : sprites)
    {
        if (!sprite)
            continue;
        const platform::GfxTexture* texture = sprite->texture ? sprite->texture->texture : nullptr;
        const CLoadedTexture* current = batch.BatchTexture();
        const platform::GfxTexture* batchTexture = current ? current->texture : nullptr;
        // Pending vertices belong to the previous texture, so they must be drawn before the batch
        // texture changes below.
        if (batch.pendingCount > 0 && texture != batchTexture)
            batch.Flush();
        batch.SetBatchTexture(&sprite->texture);
        // A sprite is four vertices and must not be split over two flushes.
        if (batch.FreeVertices() < 4)
            batch.Flush();
        batch.AddVertices(sprite->vertices.data(), 4);
    }
    // The list holds plain pointers: clearing it deletes no sprite.
    sprites.clear();
    batch.Flush();
}
