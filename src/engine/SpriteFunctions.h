#pragma once
#include <vector>

class BaseSprite;
class CTexturedSprite;

// Draws every sprite of the list through its own Draw, then empties the list.
void DrawSpriteList(std::vector<BaseSprite*>& sprites);
// Gathers the textured sprites into the global batch, flushing at every texture change
// and when the batch is full; flushes at the end and empties the list.
void DrawSpriteBatch(std::vector<CTexturedSprite*>& sprites);
