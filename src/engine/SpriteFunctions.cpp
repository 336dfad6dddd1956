#include "engine/SpriteFunctions.h"

#include "engine/CTexturedSprite.h"
#include "engine/GVertexBuffer.h"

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
        if (batch.pendingCount > 0 && texture != batchTexture)
            batch.Flush();
        batch.SetBatchTexture(&sprite->texture);
        if (batch.FreeVertices() < 4)
            batch.Flush();
        batch.AddVertices(sprite->vertices.data(), 4);
    }
    sprites.clear();
    batch.Flush();
}
